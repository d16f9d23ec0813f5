// The database set-up dialog's logic: what it shows for the stored kind and the administrator's
// right, what OK and "Avbryt" leave in the settings, and the connection it builds and tests.

#include "StartupTestSupport.h"

#include "app/startup/CServerSetup.h"
#include "core/ProgramYear.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/DataProtection.h"

using namespace startuptest;

namespace {

// Gives each test settings of its own in a temporary home. The order of the members matters: home_
// must exist before config_ and state_ take its path, and boxes before scope_ is given it.
// Destruction runs the other way round, so both environment scopes end before the folder they
// name.
class ServerSetup : public testing::Test {
protected:
    ServerSetup() : scope_(boxes) {}
    CProgramSettings settings() { return CDataBase(kProgramYear).makeSettings(); }
    // Writes the kind and all four server texts, so that no row of a table inherits what the row
    // before it stored. The password goes in as plain text, and getSettingDatabasLosenord is
    // expected to give such a text back unchanged.
    void store(int kind) {
        CProgramSettings s = settings();
        s.setSettingDatabasTyp(kind);
        s.setSettingString(keys::kDatabasServer, "gammal");
        s.setSettingString(keys::kDatabasNamn, "klienter");
        s.setSettingString(keys::kDatabasAnvandarnamn, "kelmo");
        s.setSettingString(keys::kDatabasLosenord, "hemligt");
    }

    CTempFolder home_{"kelmo-setup-"};
    CEnvScope config_{"XDG_CONFIG_HOME", home_.path().string()};
    CEnvScope state_{"XDG_STATE_HOME", home_.path().string()};
    CRecordingServices boxes;
    CServicesScope scope_;
};

} // namespace

// Second row traced: kind 1 is stored, so the dialog opens on kAccess; the change to kSqlServer
// enables the fields, "ny" is typed, and OK leaves kind 2 and server "ny". "Avbryt" has no call of
// its own: the dialog is simply dropped without onOK. A kind of 0 shows as the file database, and
// OK stores it as 1.
TEST_F(ServerSetup, StoresTheChosenKindOnOKOnlyAndTheServerTextsWithTheServer) {
    const struct {
        const char* name;
        int stored;
        int chosen; // 0: the radio buttons left alone
        bool ok;
        int kindAfter;
        RWCString serverAfter;
    } cases[] = {
        {"file database, server chosen, Avbryt", 1, CServerSetup::kSqlServer, false, 1, "gammal"},
        {"file database, server chosen, OK", 1, CServerSetup::kSqlServer, true, 2, "ny"},
        {"server, file database chosen, OK", 2, CServerSetup::kAccess, true, 1, "gammal"},
        {"server, untouched, OK", 2, 0, true, 2, "gammal"},
        {"never set, OK", 0, 0, true, 1, "gammal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.stored);
        CServerSetup dialog(settings(), "rovantak");
        EXPECT_EQ(dialog.kind(), c.stored == 2 ? CServerSetup::kSqlServer : CServerSetup::kAccess);
        if (c.chosen != 0) {
            dialog.onDatabaseKindChanged(c.chosen);
        }
        // The last condition keeps the untouched server row from being edited; its expected server
        // text is still "gammal".
        if (dialog.fieldsEnabled() && dialog.kind() == CServerSetup::kSqlServer && c.chosen != 0) {
            dialog.server = "ny";
        }
        if (c.ok) {
            EXPECT_EQ(dialog.onOK(), 0);
        }
        EXPECT_EQ(settings().getSettingDatabasTyp(), c.kindAfter);
        EXPECT_EQ(settings().getSettingDatabasServer(), c.serverAfter);
        EXPECT_EQ(settings().getSettingDatabasLosenord(), "hemligt");
    }
}

// The kind decides whether the folder button and the fields are enabled; the right decides whether
// the kind can be changed and the folder button is seen. Without the right the fields are disabled
// for a stored server too. A right that was not stored counts as granted, and a kind of 0 enables
// both the button and the fields.
TEST_F(ServerSetup, TheControlsFollowTheStoredKindAndTheAdministratorsRight) {
    const struct {
        const char* right; // nullptr: no right stored
        int stored;
        bool kindEnabled, folderVisible, folderEnabled, fieldsEnabled;
    } cases[] = {
        {nullptr, 1, true, true, true, false}, {nullptr, 2, true, true, false, true},
        {nullptr, 0, true, true, true, true},  {"1", 1, true, true, true, false},
        {"0", 1, false, false, true, false},   {"0", 2, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.right ? c.right : "-") + " " + std::to_string(c.stored));
        store(c.stored);
        CProgramSettings s = settings();
        if (c.right) {
            s.setSettingZada2013IsAdminEnableChangeDB_RV(c.right);
        } else {
            // Removes the key itself, so that the row tests a missing right whatever an earlier
            // row stored.
            s.deleteSharedSetting(keys::kZada2013IsAdminEnableChangeDB_RV);
        }
        CServerSetup dialog(s, "rovantak");
        EXPECT_EQ(dialog.kindEnabled(), c.kindEnabled);
        EXPECT_EQ(dialog.folderButtonVisible(), c.folderVisible);
        EXPECT_EQ(dialog.folderButtonEnabled(), c.folderEnabled);
        EXPECT_EQ(dialog.fieldsEnabled(), c.fieldsEnabled);
        EXPECT_EQ(dialog.server, "gammal");
    }
    // Another program reading the same settings has no such right.
    settings().setSettingZada2013IsAdminEnableChangeDB_RV("0");
    EXPECT_TRUE(CServerSetup(settings(), "annat").kindEnabled());
}

// A semicolon ends a value in a connection string and braces quote one, so a server name holding
// them is refused: onOK returns 1, shows one box and stores nothing. The password may hold the
// same characters, because it is written in braces.
TEST_F(ServerSetup, RefusesTextsTheConnectionCannotCarryAndStoresThePasswordProtected) {
    store(2);
    CServerSetup dialog(settings(), "rovantak");
    for (const char* bad : {"a;b", "{x}", " blank"}) {
        dialog.server = bad;
        boxes.clear();
        EXPECT_EQ(dialog.onOK(), 1) << bad;
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_TRUE(boxes.messages[0].text.startsWith("Servernamnet")) << boxes.messages[0].text;
        EXPECT_EQ(settings().getSettingDatabasServer(), "gammal");
    }
    dialog.server = "server";
    dialog.password = "p;{å}"_cp;
    EXPECT_EQ(dialog.onOK(), 0);
    // getSettingString reads the value as it is stored, the typed getter below as clear text;
    // comparing both shows that only the stored form is protected.
    const RWCString stored = settings().getSettingString(keys::kDatabasLosenord);
    EXPECT_NE(stored, dialog.password);
    EXPECT_TRUE(win::isProtectedData(stored));
    EXPECT_EQ(settings().getSettingDatabasLosenord(), dialog.password);
    // Inside the braces a closing brace is doubled: p;{å} becomes p;{å}} and, with the outer pair,
    // {p;{å}}}.
    EXPECT_TRUE(dialog.connectionString().contains("pwd={p;{å}}}"_cp)) << dialog.connectionString();
}

TEST_F(ServerSetup, TestsTheConnectionOfTheFields) {
    if (!serverAvailable()) {
        GTEST_SKIP() << "no database server (KELMO_PG_HOST is not set)";
    }
    // Comes after the skip, which returns from the test, so that CoInitialize is matched by the
    // CoUninitialize at the end.
    CoInitialize(nullptr);
    store(2);
    CServerSetup dialog(settings(), "rovantak");
    dialog.server = testServer().c_str();
    dialog.database = "postgres";
    dialog.user = std::getenv("KELMO_PG_USER");
    dialog.password = std::getenv("KELMO_PG_PASSWORD");
    RWCString reason;
    EXPECT_TRUE(dialog.testConnection(reason)) << reason;
    dialog.password = "fel-lösenord"_cp;
    EXPECT_FALSE(dialog.testConnection(reason));
    EXPECT_FALSE(reason.isNull());
    EXPECT_FALSE(reason.contains(dialog.password)) << reason;
    CoUninitialize();
}
