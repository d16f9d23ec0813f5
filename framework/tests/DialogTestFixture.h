#pragma once
// What the dialog tests share: the program's dialog layouts, a recorder in place of the user, and
// the running of a modal dialog by a body that answers it.

#include "core/CProgramSettings.h"
#include "core/ProgramYear.h"
#include "platform/kit/qt/tests/DialogTestSupport.h"
#include "platform/kit/qt/zDialogResources.h"
#include "platform/services/CRecordingServices.h"
#include "platform/win/WinFiles.h"
#include "platform/win/tests/TestHome.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace dialogtest {

// Runs `body` with the modal dialog that opens next, as soon as it is shown; a dialog the body
// leaves open is a failure and is closed, so that the test goes on.
inline void whenModal(std::function<void(QWidget*)> body) {
    QTimer::singleShot(0, [body] {
        QWidget* modal = QApplication::activeModalWidget();
        body(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            dialog->reject();
        }
    });
}

using ::focusedId;
using ::showActive;

class DialogFixture : public testing::Test {
protected:
    DialogFixture() {
        zDialogResources::setFolder(
            (std::filesystem::path(KELMO_TEST_DATA) / "../../../data/dialogs").string());
    }
    ~DialogFixture() override { zDialogResources::setFolder(std::string()); }

    CRecordingServices recorder;
    CServicesScope scope{recorder};
};

// A dialog test with the program's settings store in a home of its own, the program file named
// rovantak as the keys expect.
class SettingsDialogFixture : public DialogFixture {
protected:
    SettingsDialogFixture() { winSetModuleFileName(RWCString(home.root + "/bin/rovantak")); }
    ~SettingsDialogFixture() override { winSetModuleFileName(""); }

    testhome::TempHome home;
    CProgramSettings& settings() {
        if (!settings_) {
            settings_.emplace(kProgramYear, ".mdb", "Klienthanteringsfil", "Dizoro");
        }
        return *settings_;
    }
    int readInt(const SettingKey& key) { return settings().readSettingInt(key); }
    void writeInt(const SettingKey& key, int value) { settings().writeSettingInt(key, value); }

private:
    std::optional<CProgramSettings> settings_;
};

} // namespace dialogtest
