#pragma once
// The main window's tests: the start-up tests' settings home, data folder and database on each
// engine, the program's application object, a runtime folder of the test's own (the window listens
// there), the message boxes answered by the recorder, and the modal dialogs driven from a timer.

#include "app/CProgramApp.h"
#include "app/WMain.h"
#include "app/startup/tests/StartupTestSupport.h"
#include "platform/rw/cp1252.h"

#include <QApplication>
#include <QObject>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>

namespace wmaintest {

class WMainTest : public startuptest::StartupTest {
protected:
    void SetUp() override {
        // The test's settings and folders are set in the environment, which the application's
        // start-up reads are still reading.
        app.waitForStartupReads();
        StartupTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        const std::string run = env().root() + "/run";
        std::filesystem::create_directories(run);
        std::filesystem::permissions(run, std::filesystem::perms::owner_all);
        runtime_ = std::make_unique<CEnvScope>("XDG_RUNTIME_DIR", run);
    }
    void TearDown() override {
        forgetQuit();
        runtime_.reset();
        StartupTest::TearDown();
    }

    // A start that ended the program asked Qt to quit before any loop ran, and Qt keeps that until
    // its loop next starts: one empty run of it, so that the dialogs of a next start run.
    void forgetQuit() {
        if (app.quitRequested()) {
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
        }
    }

    // The settings of an installation that has run this version before.
    void configure() {
        env().configureInstalled();
        CProgramSettings s = env().settings();
        // This version's greeting of a new version was shown before.
        s.setSettingString(keys::kProgramInformationVersionsId, "2013.12.102");
    }
    // The same with its database and default staff member.
    void install() {
        configure();
        env().createDatabase();
        env().addDefaultStaffMember();
    }
    // The main window on the settings, with a command line of its own (none).
    std::unique_ptr<WMain> startWindow() { return std::make_unique<WMain>(RWCString()); }

    // Runs `act` on the modal dialog that the next modal loop shows (a failure when none shows).
    void onNextModal(std::function<void(QWidget*)> act) {
        QTimer::singleShot(0, &guard_, [act = std::move(act)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                ADD_FAILURE() << "no modal dialog was shown";
                return;
            }
            act(modal);
        });
    }

    bool boxShown(const char* utf8) const { return shown(utf8); }
    static RWCString cp(const char* utf8) { return utf8ToCp1252(utf8); }

    int argc_ = 1;
    char program_[9] = "rovantak";
    char* argv_[2] = {program_, nullptr};
    CProgramApp app{argc_, argv_};

private:
    QObject guard_;
    std::unique_ptr<CEnvScope> runtime_;
};

} // namespace wmaintest
