#include "platform/kit/qt/zApp.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zSwedishQtTexts.h"

#include "platform/rw/HelperThread.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImageReader>
#include <QThread>

#include <fontconfig/fontconfig.h>
#include <locale.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <latch>
#include <system_error>
#include <thread>

namespace {
zApp* application = nullptr;

// The program's Qt application: every event passes its notify, where an exception that escaped
// the event's handler is caught, told, and the event taken as not handled.
class zQtApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            zApp::reportEscapedException(e.what());
        } catch (...) {
            zApp::reportEscapedException(nullptr);
        }
        return false;
    }
};

// Made before the members that need it: the Qt application, unless the process has one.
std::unique_ptr<QApplication> makeQt(int& argc, char** argv) {
    if (QCoreApplication::instance()) {
        return nullptr;
    }
    return std::make_unique<zQtApplication>(argc, argv);
}

// The desktop hands the program a start-up token in the environment (DESKTOP_STARTUP_ID on X11,
// XDG_ACTIVATION_TOKEN on Wayland), which the making of the Qt application takes out of it.
bool startupTokenSet() {
    return std::getenv("DESKTOP_STARTUP_ID") != nullptr || std::getenv("XDG_ACTIVATION_TOKEN") != nullptr;
}

// Reads the system's font configuration on the calling thread, in a locale of its own: the one
// that setlocale(LC_ALL, "") gives (the C locale when the environment names none that loads),
// as the making of the Qt application sets it meanwhile. Without a locale nothing is read here,
// and Qt reads the configuration with the font list.
void readFontConfiguration() {
    locale_t locale = ::newlocale(LC_ALL_MASK, "", nullptr);
    if (!locale) {
        locale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    }
    if (locale) {
        ::uselocale(locale);
        FcInit();
        ::uselocale(LC_GLOBAL_LOCALE);
        ::freelocale(locale);
    }
}

// The read that the program begins from its very start (zApp::beginFontConfigurationRead).
// Constant-initialized, so that it is there before any of the program's own initialization.
struct ProgramStartRead {
    std::atomic<bool> begun{false};
    std::latch done{1};
};
constinit ProgramStartRead programStartRead;

} // namespace

void zApp::beginFontConfigurationRead(char** environment) {
    // Before the C library's own initialization its environment is not in place yet; it is the
    // one the program was started with, as the library sets it a moment later.
    if (environ == nullptr) {
        environ = environment;
    }
    if (programStartRead.begun.load() || startupTokenSet()) {
        return;
    }
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return;
    }
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (cpu_set_t processors; rwProcessorsBesideCaller(processors)) {
        pthread_attr_setaffinity_np(&attributes, sizeof processors, &processors);
    }
    pthread_t reader;
    const bool started = pthread_create(
                             &reader, &attributes,
                             [](void*) -> void* {
                                 readFontConfiguration();
                                 programStartRead.done.count_down();
                                 return nullptr;
                             },
                             nullptr) == 0;
    pthread_attr_destroy(&attributes);
    programStartRead.begun.store(started);
}

// The system's font configuration, its files and the font caches they name, is most of the time
// the font list takes, and reading it needs nothing of Qt: it is read on a thread of its own from
// before the Qt application is made, when the process has none yet, first of the object's reads,
// as the main thread waits for it first. A program that began the read from its start
// (beginFontConfigurationRead) has it read sooner still, and the object waits for that one. The
// read takes the environment as it is, which the making of the application changes only to take
// the desktop's start-up token out of it: with a token there, the configuration is read after the
// application is made, with the font list.
struct zApp::FontConfigRead {
    FontConfigRead() {
        if (programStartRead.begun.load()) {
            fromProgramStart = true;
            done.count_down();
            return;
        }
        if (QCoreApplication::instance() || startupTokenSet()) {
            done.count_down();
            return;
        }
        try {
            reader = rwStartHelperThread([this] {
                readFontConfiguration();
                done.count_down();
            });
        } catch (const std::system_error&) {
            // No thread: Qt reads the configuration with the font list.
            done.count_down();
        }
    }
    // The program's start read is over before the object goes, as the object's own is.
    ~FontConfigRead() { wait(); }
    // From any thread: the configuration is read (or is not read here).
    void wait() {
        done.wait();
        if (fromProgramStart) {
            programStartRead.done.wait();
        }
    }

    bool fromProgramStart = false;
    std::latch done{1};
    std::jthread reader; // after the latch, which it counts down
};

// The font list and the list of picture formats, made on threads of their own once the Qt
// application that the object made is there: the first text measured waits for the font list
// and the first picture read for the formats, while the program builds its menus, which need
// neither. They have ended before the application goes.
struct zApp::StartupReads {
    explicit StartupReads(FontConfigRead& config)
        : fonts(rwStartHelperThread([&config] {
              config.wait();
              QFontDatabase::families();
          })),
          images(rwStartHelperThread([] { QImageReader::supportedImageFormats(); })) {}
    void wait() {
        for (std::jthread* read : {&fonts, &images}) {
            if (read->joinable()) {
                read->join();
            }
        }
    }
    std::jthread fonts;
    std::jthread images;
};

// The resource tables, read on a thread of their own while the Qt application is made: reading
// them needs nothing of it. The program's own work meanwhile runs beside them on another, as the
// application waits for both. take() waits for them.
struct zApp::TableRead {
    TableRead(const QString& folder, const std::map<QString, QString>& variables,
              std::function<void()> meanwhile)
        : qtMainThread(QThread::currentThread()),
          ownWork(meanwhile ? rwStartHelperThread(std::move(meanwhile)) : std::jthread()),
          reader(rwStartHelperThread([this, folder, variables] {
              for (const auto& [name, value] : variables) {
                  tables.setVariable(name, value);
              }
              loaded = tables.load(folder, &error);
          })) {}
    zResources take() {
        for (std::jthread* thread : {&reader, &ownWork}) {
            if (thread->joinable()) {
                thread->join();
            }
        }
        return std::move(tables);
    }

    // Qt takes the first thread that asks for its thread state as the process's main thread, and
    // the reader's first file is a Qt object. Asked here, before the reader starts, that thread is
    // the one that makes the application; were it the reader, the application would be made on a
    // thread Qt takes for another, and its loop could hang or crash.
    QThread* qtMainThread;
    zResources tables;
    bool loaded = false;
    QString error;
    std::jthread ownWork; // the program's work meanwhile
    std::jthread reader;  // last: it starts once the rest is there
};

zApp::zApp(int& argc, char** argv, const QString& resourceFolder, const std::map<QString, QString>& variables,
           std::function<void()> meanwhile)
    // In this order (a braced list is evaluated from the left): the font configuration, the
    // longest of the reads, begins first.
    : zApp{argc, argv, std::make_unique<FontConfigRead>(),
           TableRead(resourceFolder, variables, std::move(meanwhile))} {}

zApp::zApp(int& argc, char** argv, std::unique_ptr<FontConfigRead> fontConfig, TableRead&& read)
    : fontConfig_(std::move(fontConfig)), ownQt_(makeQt(argc, argv)),
      reads_(ownQt_ ? std::make_unique<StartupReads>(*fontConfig_) : nullptr),
      qtTexts_(std::make_unique<zSwedishQtTexts>()), servicesScope_(services_), resources_(read.take()),
      resourcesScope_(resources_), timer_(std::make_unique<zTimer>()) {
    application = this;
    loaded_ = read.loaded;
    if (!loaded_) {
        services_.messageBox(toRWCString(read.error + QStringLiteral("\n\nProgrammet avslutas.")),
                             toRWCString(QCoreApplication::applicationName()), MB_OK | MB_ICONERROR);
        quit(1);
    }
}

zApp::~zApp() {
    timer_.reset();
    if (application == this) {
        application = nullptr;
    }
}

void zApp::waitForFontConfiguration() {
    fontConfig_->wait();
}

void zApp::waitForStartupReads() {
    if (reads_) {
        reads_->wait();
    }
}

zApp* zApp::instance() {
    return application;
}

int zApp::exec() {
    if (quitRequested_) {
        return quitCode_;
    }
    return QApplication::exec();
}

void zApp::reportEscapedException(const char* what) {
    const RWCString cause = what && *what ? RWCString(what) : RWCString("okänt fel"_cp);
    const RWCString text = "Ett oväntat fel har inträffat:\n\n"_cp + cause +
                           "\n\nDitt arbete finns kvar och programmet fortsätter."_cp;
    // The box runs events of its own; a handler that fails again while it is up (a paint that
    // throws on every paint) is written on the standard error, not told in a box on top of the
    // box, which would never end.
    static bool telling = false;
    if (telling) {
        std::fprintf(stderr, "%s\n", toQString(text).toUtf8().constData());
        return;
    }
    telling = true;
    struct Told {
        ~Told() { telling = false; }
    } told;
    services().messageBox(text, kBoxCaption, MB_OK | MB_ICONERROR);
}

void zApp::quit(int code) {
    quitRequested_ = true;
    quitCode_ = code;
    QCoreApplication::exit(code);
}
