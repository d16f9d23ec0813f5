// Start-up to the first painted main window: the program's main window (the application object
// with its resource tables, the menus, keys, toolbar, zoom box and status line, the framework's
// start-up, the database checks on an installed file database, the start page) beside an empty
// QMainWindow with a QMdiArea, all started as new processes of this build, in turn. Prints the
// median of each and their ratio; and, for comparison, the empty frame with menus, a toolbar, a
// status line and one text, which is what a window pays for its first texts. The installation the
// program starts on is made once, in a temporary home of the benchmark's own.
//   rovantak_startup_bench [runs]          (20 runs each by default)
// Run it with a display, under Xvfb, or with QT_QPA_PLATFORM=offscreen.

#include "app/CProgramApp.h"
#include "app/WMain.h"
#include "core/CProgramSettings.h"
#include "core/ProgramYear.h"
#include "db/CDataBase.h"
#include "platform/services/CRecordingServices.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Says "painted" once a widget of the window has painted for the first time, then ends the loop.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : window_(window) {
        qApp->installEventFilter(this);
        // A child that never paints ends with an error rather than keep the benchmark waiting.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(2); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && !seen_ && widget && widget->window() == window_) {
            seen_ = true;
            // After this paint pass, with every child widget painted and flushed.
            QTimer::singleShot(0, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    bool seen_ = false;
};

// The installation of a user who has started the program before: the settings, the file database
// in the data folder and the default staff member.
void prepareInstallation(const std::string& dataFolder) {
    CProgramSettings s(kProgramYear);
    s.setSettingMapparData(dataFolder.c_str());
    s.setSettingDatabasTyp(1);
    s.setSettingProgramInformationImportExportReg(1);
    s.setSettingProgramInformationVersionsNummer(kProgramVersion);
    s.setSettingString("programInformation\\versionsId", kProgramVersionText);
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
        FirstPaint watcher(&window);
        window.show();
        const int code = app.exec();
        if (kind == "kit" && !boxes.messages.empty()) {
            std::fprintf(stderr, "the start-up showed a message: %s\n", boxes.messages.front().text.data());
            return 3;
        }
        return code;
    }
    QApplication app(argc, argv);
    QMainWindow frame;
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    if (kind == "text") {
        // What any window with texts has: menus, a toolbar, a status line and a text in a child.
        for (const char* title :
             {"Arkiv", "Redigera", "Visa", "Klienter", "Blanketter", "Rapporter", "Verktyg", "Hjälp"}) {
            QMenu* menu = frame.menuBar()->addMenu(QString::fromUtf8(title));
            for (int i = 1; i <= 10; ++i) {
                menu->addAction(QStringLiteral("Kommando %1").arg(i));
            }
        }
        QToolBar* bar = frame.addToolBar(QStringLiteral("Verktyg"));
        for (int i = 1; i <= 15; ++i) {
            bar->addAction(QStringLiteral("K%1").arg(i));
        }
        frame.statusBar()->showMessage(QString::fromUtf8("Välkommen"));
        auto* text = new QLabel(QString::fromUtf8("Klienter, deklarationer och byråns rutiner"));
        text->setFont(QFont(QStringLiteral("Arial"), 14));
        area->addSubWindow(text)->showMaximized();
    }
    // The program's frame takes three quarters of the screen; so does this one.
    frame.resize(QGuiApplication::primaryScreen()->availableSize() * 3 / 4);
    FirstPaint watcher(&frame);
    frame.show();
    return QApplication::exec();
}

// Milliseconds from starting the child to its "painted" line; negative when it failed.
double timeChild(const char* self, const char* kind) {
    int out[2];
    if (::pipe(out) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* args[] = {const_cast<char*>(self), const_cast<char*>("--child"), const_cast<char*>(kind), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ);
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
    // The first start of this version in the home writes what later starts only read.
    timeChild("/proc/self/exe", "first");
    std::vector<double> kit;
    std::vector<double> empty;
    std::vector<double> text;
    // One of each first, unmeasured, so that all find the libraries in the page cache.
    for (const char* kind : {"empty", "kit", "text"}) {
        timeChild("/proc/self/exe", kind);
    }
    for (int i = 0; i < runs; ++i) {
        const double e = timeChild("/proc/self/exe", "empty");
        const double k = timeChild("/proc/self/exe", "kit");
        const double t = timeChild("/proc/self/exe", "text");
        if (e < 0 || k < 0 || t < 0) {
            std::fprintf(stderr, "a child did not paint (no display? try QT_QPA_PLATFORM=offscreen)\n");
            return 1;
        }
        empty.push_back(e);
        kit.push_back(k);
        text.push_back(t);
    }
    const double e = median(empty);
    const double k = median(kit);
    const double t = median(text);
    std::printf("empty QMainWindow + QMdiArea: %.1f ms (median of %d)\n", e, runs);
    std::printf("rovantak main window:         %.1f ms (median of %d)\n", k, runs);
    std::printf("ratio: %.2f (goal at most 2)\n", k / e);
    // For comparison: the same empty frame with menus, a toolbar, a status line and one text.
    std::printf("Qt window with texts:         %.1f ms, ratio %.2f\n", t, t / e);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return 0;
}
