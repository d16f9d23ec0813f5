// Start-up to the first painted main window: the program's main window (the application object
// with its resource tables, the menus, keys, toolbar, zoom box and status line, the framework's
// start-up, the database checks on an installed file database, the start page) beside the plain
// Qt window with menus, a toolbar, a status line and one text in an MDI child, shown maximized as
// the program's window is (built beside this benchmark, linking Qt Widgets alone), which is the
// anchor; all started as new processes, in turn, round by round. Also: the empty Qt MDI window,
// from that program and from this build, which loads all of the program's libraries (both at
// three quarters of the screen): their difference is what the libraries beyond Qt
// Widgets cost; and the time from the showing of the start page (of the plain window's text) to
// the end of its first paint, with its parts: up to the paint pass, the window's paint up to the
// page's paint event (the page's background fill comes just before that event, so it is counted
// here), the page's own paint up to the next widget's paint event, and the rest of the pass.
// Prints the medians, their ratios and the lowest and highest ratio of a round. The installation
// the program starts on is made once, in a temporary home of the benchmark's own.
//   rovantak_startup_bench [runs]          (20 runs each by default)
// Run it with a display, under Xvfb (xvfb-run -a), or with QT_QPA_PLATFORM=offscreen.

#include "app/CProgramApp.h"
#include "app/WMain.h"
#include "core/CProgramSettings.h"
#include "core/ProgramYear.h"
#include "db/CDataBase.h"
#include "platform/rw/HelperThread.h"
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
        // The watcher is there before the window, which opens its start page as it is made.
        bench::FirstPaint watcher(nullptr);
        WMain window{RWCString()};
        watcher.setWindow(&window);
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

struct Timed {
    double ms = -1;    // to the "painted" line; negative when the child failed
    double child = -1; // its MDI child's showing to the end of its first paint, when it said so
    // The same stretch in parts: to the pass's first paint event, on to the first paint of the
    // child's contents, through those contents, and the rest of the pass.
    std::array<double, 4> parts{-1, -1, -1, -1};
};

// The time from starting `program` with `args` to its "painted" line.
Timed timeChild(const std::string& program, std::vector<const char*> args = {}) {
    Timed timed;
    int out[2];
    if (::pipe(out) != 0) {
        return timed;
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
    if (spawned == 0) {
        std::string text;
        char buffer[256];
        ssize_t n = 0;
        while (text.find("painted\n") == std::string::npos &&
               (n = ::read(out[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        if (text.find("painted\n") != std::string::npos) {
            timed.ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        if (const std::size_t at = text.find("child "); at != std::string::npos) {
            double end = -1, pass = -1, content = -1, after = -1;
            if (std::sscanf(text.c_str() + at + 6, "%lf %lf %lf %lf", &end, &pass, &content, &after) == 4) {
                timed.child = end;
                timed.parts = {pass, content - pass, after - content, end - after};
            }
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    ::close(out[0]);
    return timed;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The child that starts the program's window begins its reads as the program does (app/main).
void beginReads(int argc, char** argv, char** environment) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "kit") == 0) {
        rwGrowHeapsInLargeSteps();
        zApp::beginFontConfigurationRead(environment);
    }
}
[[gnu::section(".preinit_array"), gnu::used]] void (*const startUpArray)(int, char**, char**) = &beginReads;

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        return runChild(argc, argv, argv[2]);
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    // A home of the benchmark's own, with the installation the program starts on; kept, for a
    // profiler's runs of the children, when KELMO_BENCH_HOME names an empty folder for it.
    char pattern[] = "/tmp/kelmo-bench-XXXXXX";
    const char* kept = std::getenv("KELMO_BENCH_HOME");
    const char* home = kept && *kept ? kept : ::mkdtemp(pattern);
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
        return std::array<Timed, 4>{timeChild(qtProgram), timeChild(qtProgram, {"--texts"}),
                                    timeChild(self, {"--child", "kit"}),
                                    timeChild(self, {"--child", "empty"})};
    };
    // One of each first, unmeasured, so that all find the libraries in the page cache.
    runAll();
    std::array<std::vector<double>, 4> samples;
    std::vector<double> startPage, plainText;
    std::array<std::vector<double>, 4> pageParts, textParts;
    for (int i = 0; i < runs; ++i) {
        const std::array<Timed, 4> times = runAll();
        if (std::any_of(times.begin(), times.end(), [](const Timed& t) { return t.ms < 0; })) {
            std::fprintf(stderr, "a child did not paint (no display? try QT_QPA_PLATFORM=offscreen)\n");
            if (!kept || !*kept) {
                std::filesystem::remove_all(home, ignored);
            }
            return 1;
        }
        for (std::size_t k = 0; k < times.size(); ++k) {
            samples[k].push_back(times[k].ms);
        }
        plainText.push_back(times[1].child);
        startPage.push_back(times[2].child);
        for (std::size_t k = 0; k < 4; ++k) {
            textParts[k].push_back(times[1].parts[k]);
            pageParts[k].push_back(times[2].parts[k]);
        }
    }
    const auto ratios = [&](std::size_t a, std::size_t b) {
        std::vector<double> r;
        for (int i = 0; i < runs; ++i) {
            r.push_back(samples[a][static_cast<std::size_t>(i)] / samples[b][static_cast<std::size_t>(i)]);
        }
        std::sort(r.begin(), r.end());
        return std::make_pair(r.front(), r.back());
    };
    const double p = median(samples[0]);
    const double t = median(samples[1]);
    const double k = median(samples[2]);
    const double e = median(samples[3]);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("start-up to the first painted window, medians of %d runs in turn (%s)\n", runs,
                platform ? platform : "the display's platform");
    std::printf("  plain Qt window, maximized, menus, toolbar, status line, one text (anchor): %6.1f ms\n",
                t);
    const auto [lowest, highest] = ratios(2, 1);
    std::printf("  rovantak main window:                                                      %6.1f ms  "
                "ratio %.2f (rounds %.2f-%.2f; goal at most 1.15)\n",
                k, k / t, lowest, highest);
    std::printf("  empty Qt MDI window, Qt Widgets alone:                                     %6.1f ms\n", p);
    std::printf("  empty Qt MDI window of this build, with the program's libraries:           %6.1f ms  "
                "libraries %+.1f ms (goal at most 2)\n",
                e, e - p);
    std::printf("  the start page, from its showing to the end of its first paint:            %6.1f ms  "
                "(goal at most 8; the plain window's text: %.1f ms)\n",
                median(startPage), median(plainText));
    std::printf(
        "    its parts (medians): to the paint pass %.1f, the window up to the page's paint %.1f, the\n"
        "    page's own paint %.1f, the rest of the pass %.1f ms (the plain window: %.1f, %.1f, %.1f, "
        "%.1f)\n",
        median(pageParts[0]), median(pageParts[1]), median(pageParts[2]), median(pageParts[3]),
        median(textParts[0]), median(textParts[1]), median(textParts[2]), median(textParts[3]));
    if (!kept || !*kept) {
        std::filesystem::remove_all(home, ignored);
    }
    return 0;
}
