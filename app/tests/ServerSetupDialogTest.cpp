// The database set-up dialog on screen: the radio buttons and the four fields follow the kind the
// user chooses, OK stores what the dialog shows, "Avbryt" nothing, and the password goes to the
// settings' protected form.

#include "app/CProgramApp.h"
#include "app/DServerSetup.h"
#include "app/startup/CServerSetup.h"
#include "core/CProgramSettings.h"
#include "core/ProgramYear.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPalette>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class ServerSetupDialog : public testing::Test {
protected:
    CProgramSettings settings() { return CProgramSettings(kProgramYear); }
    void store(int kind) {
        CProgramSettings s = settings();
        s.setSettingDatabasTyp(kind);
        s.setSettingString(keys::kDatabasServer, "gammal");
        s.setSettingString(keys::kDatabasNamn, "klienter");
        s.setSettingString(keys::kDatabasAnvandarnamn, "kelmo");
        s.setSettingString(keys::kDatabasLosenord, "hemligt");
    }
    static bool fieldsEditable(DServerSetup& d) {
        bool all = true;
        for (const int id : {int(DServerSetup::kServer), int(DServerSetup::kDatabase),
                             int(DServerSetup::kUser), int(DServerSetup::kPassword)}) {
            zControl* field = d.control(id);
            const bool white = field->widget()->palette().color(QPalette::Base) == QColor(255, 255, 255);
            EXPECT_EQ(white, field->isEnabled()) << id;
            all = all && field->isEnabled();
        }
        return all;
    }

    CTempFolder home_{"kelmo-dialog-"};
    CEnvScope config_{"XDG_CONFIG_HOME", home_.path().string()};
    CEnvScope state_{"XDG_STATE_HOME", home_.path().string()};
    int argc_ = 1;
    char program_[9] = "rovantak";
    char* argv_[2] = {program_, nullptr};
    CProgramApp app_{argc_, argv_};
    CRecordingServices boxes_;
    CServicesScope scope_{boxes_};
};

} // namespace

TEST_F(ServerSetupDialog, ShowsTheChosenKindAndStoresItOnOKOnly) {
    const struct {
        const char* name;
        int stored;
        int chosen; // 0: the user leaves the choice
        int button;
        int kindAfter;
        const char* serverAfter;
        // Whether OK stored another database, which the running program takes only at its next
        // start (the options' database settings then say so).
        bool changed;
    } cases[] = {
        {"server chosen, Avbryt", 1, DServerSetup::kSqlServer, IDCANCEL, 1, "gammal", false},
        {"server chosen, OK", 1, DServerSetup::kSqlServer, IDOK, 2, "ny", true},
        {"file chosen, OK", 2, DServerSetup::kAccess, IDOK, 1, "gammal", true},
        {"another server, OK", 2, 0, IDOK, 2, "ny", true},
        {"file kept, OK", 1, 0, IDOK, 1, "gammal", false},
        {"never set, OK", 0, 0, IDOK, 1, "gammal", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.stored);
        const RWCString before = storedDatabaseOf(settings());
        DServerSetup dialog(nullptr, settings());
        ASSERT_TRUE(dialog.control(DServerSetup::kAccess));
        const int shownKind = c.stored == 2 ? DServerSetup::kSqlServer : DServerSetup::kAccess;
        EXPECT_EQ(dialog.control(shownKind)->checkState(), 1);
        EXPECT_EQ(fieldsEditable(dialog), c.stored != 1);
        QTimer::singleShot(0, &dialog, [&] {
            if (c.chosen != 0) {
                dialog.controlAs<zRadioButton>(c.chosen)->click();
                EXPECT_EQ(fieldsEditable(dialog), c.chosen == DServerSetup::kSqlServer);
            }
            if (dialog.control(DServerSetup::kServer)->isEnabled()) {
                dialog.control(DServerSetup::kServer)->setText("ny");
            }
            dialog.press(c.button);
        });
        EXPECT_EQ(dialog.runModal() == IDOK, c.button == IDOK);
        CProgramSettings s = settings();
        EXPECT_EQ(s.getSettingDatabasTyp(), c.kindAfter);
        EXPECT_EQ(s.getSettingString(keys::kDatabasServer), c.serverAfter);
        EXPECT_EQ(storedDatabaseOf(settings()) != before, c.changed);
    }
    // The password reads back in clear, and is not what the settings file holds.
    CProgramSettings s = settings();
    EXPECT_EQ(s.getSettingDatabasLosenord(), "hemligt");
    const RWCString stored = s.getSettingString(keys::kDatabasLosenord);
    EXPECT_FALSE(stored.isNull());
    EXPECT_NE(stored, "hemligt");
}

// The two kinds are named as what they are: a SQLite file in the data folder and a PostgreSQL
// server.
TEST_F(ServerSetupDialog, NamesTheKindsAsWhatTheyAre) {
    DServerSetup dialog(nullptr, settings());
    EXPECT_EQ(dialog.control(DServerSetup::kAccess)->text(), "SQLite-fil");
    EXPECT_EQ(dialog.control(DServerSetup::kSqlServer)->text(), "PostgreSQL-server");
    for (const QAbstractButton* box : dialog.findChildren<QAbstractButton*>()) {
        EXPECT_FALSE(box->text().contains(QStringLiteral("Access"))) << box->text().toStdString();
        EXPECT_FALSE(box->text().contains(QStringLiteral("SQL Server"))) << box->text().toStdString();
    }
    for (const QGroupBox* frame : dialog.findChildren<QGroupBox*>()) {
        EXPECT_FALSE(frame->title().contains(QStringLiteral("Access"))) << frame->title().toStdString();
        EXPECT_FALSE(frame->title().contains(QStringLiteral("SQL Server"))) << frame->title().toStdString();
    }
}
