// Start-up to the first painted main window: the program's main window (the application object
// with its resource tables, the menus, keys, toolbar, zoom box and status line, the framework's
// start-up, the database checks on an installed file database, the start page) beside an empty Qt
// MDI program (a QMainWindow with a QMdiArea, built beside this benchmark and linking Qt Widgets
// alone), all started as new processes, in turn. Prints the median of each and their ratio. For
// comparison it also starts that program with menus, a toolbar, a status line and one text, which
// is what a Qt window pays for its first texts; and the empty window from this build, which loads
// all of the program's libraries, so that its ratio is the program's own work. The installation the
// program starts on is made once, in a temporary home of the benchmark's own.
//   rovantak_startup_bench [runs]          (20 runs each by default)
// Run it with a display, under Xvfb, or with QT_QPA_PLATFORM=offscreen.

#include "app/CProgramApp.h"
#include "app/WMain.h"
#include "core/CProgramSettings.h"
#include "core/ProgramYear.h"
#include "db/CDataBase.h"
#include "platform/services/CRecordingServices.h"

#include "BenchWindows.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The installation of a user who has started the program before: the settings, the file database
// in the data folder and the default staff member.
void prepareInstallation(const std::string& dataFolder) {
    CProgramSettings s(kProgramYear);
    s.setSettingMapparData(dataFolder.c_str());
    s.setSettingDatabasTyp(1);
    s.setSettingProgramInformationImportExportReg(1);
    s.setSettingProgramInformationVersionsNummer(kProgramVersion);
    s.setSettingString(keys::kProgramInformationVersionsId, kProgramVersionText);
    s.setSettingProgramInformationForstaGangen201310(2);
    s.setSettingProgramInformationForstaGangen20131(1);
    s.setSettingProgramInformationStartsida(1);
    s.setSettingBasuppgifterDefaulthandlaggare("AB");
    CDataBase db(kProgramYear);
    db.initDatabaseFiles(dataFolder.c_str());
    db.addNewHandlaggare("AB", "Anna Berg", "", "", "", "", 1, 0, 0);
}

int runChild(int argc, char** argv, const std::string& kind) {
    if (kind == "kit" || kind == "first") {
        CProgramApp app(argc, argv);
        // A message box would stop the run: each is answered and counted.
        CRecordingServices boxes;
        CServicesScope scope(boxes);
        // The benchmark's own arguments are no document to open.
        WMain window{RWCString()};
        bench::FirstPaint watcher(&window);
        window.show();
        const int code = app.exec();
        if (kind == "kit" && !boxes.messages.empty()) {
            std::fprintf(stderr, "the start-up showed a message: %s\n", boxes.messages.front().text.data());
            return 3;
        }
        return code;
    }
    return bench::runQtWindow(argc, argv, false);
}

// Milliseconds from starting `program` with `args` to its "painted" line; negative when it failed.
double timeChild(const std::string& program, std::vector<const char*> args = {}) {
    int out[2];
    if (::pipe(out) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    args.insert(args.begin(), program.c_str());
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char* const*>(args.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    double elapsed = -1;
    if (spawned == 0) {
        std::string text;
        char buffer[256];
        ssize_t n = 0;
        while (text.find("painted\n") == std::string::npos &&
               (n = ::read(out[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        if (text.find("painted\n") != std::string::npos) {
            elapsed =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    ::close(out[0]);
    return elapsed;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        return runChild(argc, argv, argv[2]);
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    // A home of the benchmark's own, with the installation the program starts on.
    char pattern[] = "/tmp/kelmo-bench-XXXXXX";
    const char* home = ::mkdtemp(pattern);
    if (!home) {
        std::perror("mkdtemp");
        return 1;
    }
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const std::string folder = std::string(home) + "/" + name;
        ::mkdir(folder.c_str(), 0700);
        ::setenv(name, folder.c_str(), 1);
    }
    const std::string dataFolder = std::string(home) + "/data";
    ::mkdir(dataFolder.c_str(), 0700);
    prepareInstallation(dataFolder);
    // The empty Qt program is built beside this benchmark.
    std::error_code ignored;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ignored).string();
    const std::string qtProgram = (std::filesystem::path(self).parent_path() / "rovantak_empty_qt").string();
    // The first start of this version in the home writes what later starts only read.
    timeChild(self, {"--child", "first"});
    // The empty program, the program with texts, the program's window, the empty window of this build.
    const auto runAll = [&] {
        return std::array<double, 4>{timeChild(qtProgram), timeChild(qtProgram, {"--texts"}),
                                     timeChild(self, {"--child", "kit"}),
                                     timeChild(self, {"--child", "empty"})};
    };
    // One of each first, unmeasured, so that all find the libraries in the page cache.
    runAll();
    std::array<std::vector<double>, 4> samples;
    for (int i = 0; i < runs; ++i) {
        const std::array<double, 4> times = runAll();
        if (*std::min_element(times.begin(), times.end()) < 0) {
            std::fprintf(stderr, "a child did not paint (no display? try QT_QPA_PLATFORM=offscreen)\n");
            std::filesystem::remove_all(home, ignored);
            return 1;
        }
        for (std::size_t k = 0; k < times.size(); ++k) {
            samples[k].push_back(times[k]);
        }
    }
    const double p = median(samples[0]);
    const double t = median(samples[1]);
    const double k = median(samples[2]);
    const double e = median(samples[3]);
    std::printf("empty Qt MDI program:         %.1f ms (median of %d)\n", p, runs);
    std::printf("rovantak main window:         %.1f ms (median of %d)\n", k, runs);
    std::printf("ratio: %.2f (goal at most 2)\n", k / p);
    // For comparison: the empty program's window with menus, a toolbar, a status line and one
    // text, which is what a Qt window pays for its first texts.
    std::printf("Qt program with texts:        %.1f ms, ratio %.2f\n", t, t / p);
    // The empty window started from this build, which loads all of the program's libraries: what
    // is left is the program's own work.
    std::printf("empty window of this build:   %.1f ms, ratio %.2f\n", e, k / e);
    std::filesystem::remove_all(home, ignored);
    return 0;
}
