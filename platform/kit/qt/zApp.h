#pragma once
// The application object: the process's Qt application, the services over Qt, the resource
// tables, the window timer, and the loop. It is the one place where the kit's process-wide state
// is set, in this order, and it is undone in the reverse order when the object goes:
//   1. the Qt application (in tests the one that exists already is used), with Qt's own texts
//      (its dialogs, the text fields' context menu) in Swedish (zSwedishQtTexts);
//   2. the services (platform/services) over Qt, so that every later step can tell the user;
//   3. the resource tables, read from the resource folder; a fault is told in a message box and
//      the loop then ends at once;
//   4. the window timer of the timer entries.
// When the object makes the Qt application, the system's font configuration is read from before
// it, and the font list and the list of picture formats are made once it is there, each on a
// thread of its own while the program builds its first window, which waits for them at its first
// measured text and its first read picture (FontConfigRead and StartupReads in zApp.cpp).
// The Qt application the object makes is the kit's own: an exception that escapes an event
// handler ends there, is told to the user through the services, and the loop goes on, so that the
// open documents stay as they were.
// The clock stays the system's. A program whose layers above the kit have process-wide state of
// their own (the form model's environment, say) sets it in the constructor of its subclass of
// zApp, which runs after these four, and it is undone before them.

#include "platform/kit/qt/zQtServices.h"
#include "platform/kit/qt/zResources.h"
#include "platform/kit/qt/zTimer.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

class QApplication;
class zSwedishQtTexts;

class zApp {
public:
    // `variables` are put in place of ${name} in the tables' texts. `meanwhile` is work of the
    // program's own that needs nothing of the Qt application: it runs on a thread of its own while
    // the application is made, and it has ended when the constructor returns. It must not read the
    // environment, which the making of the application may change.
    zApp(int& argc, char** argv, const QString& resourceFolder,
         const std::map<QString, QString>& variables = {}, std::function<void()> meanwhile = {});
    virtual ~zApp();
    zApp(const zApp&) = delete;
    zApp& operator=(const zApp&) = delete;

    // The application object; null when there is none.
    static zApp* instance();

    const zResources& resources() const { return resources_; }
    zTimer& timer() { return *timer_; }
    CServices& qtServices() { return services_; }
    // False when the resource tables could not be read.
    bool resourcesLoaded() const { return loaded_; }

    // Runs the loop until quit; answers the code given to quit. When quit was asked for before
    // the loop started (the start-up ended the program), it answers at once.
    int exec();
    // Ends the loop with `code`: when it runs, once the running work has returned to it; when it
    // has not started yet, as soon as it starts.
    void quit(int code = 0);
    bool quitRequested() const { return quitRequested_; }

    // Waits for the font and picture format lists begun as the object was made. They read the
    // process's environment, so a caller that changes it (a test) waits first.
    void waitForStartupReads();
    // Waits for the system's font configuration that the object began to read before it made the
    // Qt application. A text measured while it is still being read would have the configuration
    // read a second time on the measuring thread: the window that measures the program's first
    // text (the frame's status line) waits here first.
    void waitForFontConfiguration();

    // Begins reading the system's font configuration on a thread of its own, for the application
    // object that the program makes later (see FontConfigRead in zApp.cpp), from the program's
    // very start: a function of the program's start-up array (.preinit_array), which runs before
    // the libraries are initialized, calls it with the environment it was given; it uses nothing of
    // Qt or of the C++ library's run time, which are not initialized then. Nothing is begun where
    // the desktop handed the program a start-up token, or a second time.
    static void beginFontConfigurationRead(char** environment);

    // The last chance for an exception that escaped an event handler: tells the user, in a box of
    // the services in force, that an unexpected error happened, what it was (`what`, null when
    // unknown), and that the work is kept.
    static void reportEscapedException(const char* what);

private:
    struct TableRead;
    struct FontConfigRead;
    struct StartupReads;
    zApp(int& argc, char** argv, std::unique_ptr<FontConfigRead> fontConfig, TableRead&& read);

    // First: its reading begins before the Qt application is made, and before the tables'.
    std::unique_ptr<FontConfigRead> fontConfig_;
    std::unique_ptr<QApplication> ownQt_;
    // After the application: its threads use it, and they have ended before it goes.
    std::unique_ptr<StartupReads> reads_;
    std::unique_ptr<zSwedishQtTexts> qtTexts_;
    zQtServices services_;
    CServicesScope servicesScope_;
    zResources resources_;
    zResourcesScope resourcesScope_;
    std::unique_ptr<zTimer> timer_;
    bool loaded_ = false;
    bool quitRequested_ = false;
    int quitCode_ = 0;
};
