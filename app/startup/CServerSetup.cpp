/*
 * Holds the state behind the database set-up dialog and turns it into stored settings or a test
 * connection. The constructor loads the four texts, applies the administrator's right and last
 * shows the stored kind, which may change what the right "1" enabled. After that the radio buttons
 * move kind and enabled state together in memory, and onOK checks the names and writes kind and
 * texts to the settings. The connection test works on the texts as they stand in the fields, so it
 * can run before anything is stored.
 */
#include "app/startup/CServerSetup.h"

#include "db/CMyADODataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

namespace {

const SettingKey& kRightKey = keys::kZada2013IsAdminEnableChangeDB_RV;

// A text that the connection string takes as it stands: the layer refuses ';', '{', '}' and
// blanks at either end in the server, database and user names.
bool plain(const RWCString& text) {
    return text.first(';') == RW_NPOS && text.first('{') == RW_NPOS && text.first('}') == RW_NPOS &&
           text.strip(RWCString::both) == text;
}

} // namespace

// The password is left out, so a new password alone does not count as another database. A server
// "db1" with database "firm" and user "anna" gives "2;db1;firm;anna"; a kind other than 2 gives
// "1", whatever server texts are still stored.
RWCString storedDatabaseOf(CProgramSettings settings) {
    if (settings.getSettingDatabasTyp() != 2) {
        return "1";
    }
    return "2;" + settings.getSettingDatabasServer() + ";" + settings.getSettingDatabasNamn() + ";" +
           settings.getSettingDatabasAnvandarnamn();
}

RWCString databaseChangedAtNextStartText() {
    return "Den nya databasen används först när programmet startas om. Till dess arbetar programmet "
           "vidare i den databas det startade med."_cp;
}

CServerSetup::CServerSetup(CProgramSettings settings, RWCString moduleTitle)
    : settings_(std::move(settings)) {
    fillFields();
    if (moduleTitle == "rovantak" && settings_.hasSharedSetting(kRightKey)) {
        right_ = settings_.getSharedSettingString(kRightKey);
    }
    // With neither "1" nor "0" the members keep their initial values, which leave the controls
    // enabled, until the stored kind is shown.
    if (right_ == "1") {
        kindEnabled_ = true;
        folderButtonEnabled_ = true;
        setFieldsEnabled(true);
    } else if (right_ == "0") {
        kindEnabled_ = false;
        setFieldsEnabled(false);
        folderButtonVisible_ = false;
    }
    // Has to come after right_ is set, because setFieldsEnabled looks at it: with the right "0" a
    // stored server kind still leaves the fields disabled.
    showStoredDatabaseKind();
}

void CServerSetup::fillFields() {
    server = settings_.getSettingDatabasServer();
    database = settings_.getSettingDatabasNamn();
    user = settings_.getSettingDatabasAnvandarnamn();
    password = settings_.getSettingDatabasLosenord();
}

void CServerSetup::setFieldsEnabled(bool enabled) {
    // Under the right "0" the fields stay disabled whatever the kind.
    fieldsEnabled_ = enabled && right_ != "0";
}

void CServerSetup::showStoredDatabaseKind() {
    switch (settings_.getSettingDatabasTyp()) {
    case 1:
        kind_ = kAccess;
        folderButtonEnabled_ = true;
        setFieldsEnabled(false);
        break;
    case 2:
        kind_ = kSqlServer;
        folderButtonEnabled_ = false;
        setFieldsEnabled(true);
        fillFields();
        break;
    // Any other stored value leaves the kind as it was, which is kAccess when the constructor
    // calls.
    default:
        break;
    }
}

void CServerSetup::onDatabaseKindChanged(int id) {
    if (id == kAccess) {
        folderButtonEnabled_ = true;
        setFieldsEnabled(false);
        kind_ = kAccess;
    } else if (id == kSqlServer) {
        folderButtonEnabled_ = false;
        setFieldsEnabled(true);
        // Reads the stored texts again, so text typed but not yet stored is replaced when the user
        // chooses the server.
        fillFields();
        kind_ = kSqlServer;
    }
}

int CServerSetup::onOK() {
    // Disabled fields are not checked, since the user could not correct them and the dialog would
    // never close with OK.
    if (kind_ == kSqlServer && fieldsEnabled_) {
        const struct {
            const RWCString& text;
            RWCString what;
        } names[] = {{server, "Servernamnet"}, {database, "Databasnamnet"}, {user, "Användarnamnet"_cp}};
        for (const auto& n : names) {
            if (!plain(n.text)) {
                services().messageBox(
                    n.what + " får inte innehålla ; { } eller inledande och avslutande blanksteg."_cp,
                    kBoxCaption, MB_OK | MB_ICONWARNING);
                return 1;
            }
        }
    }
    // Read before the next line overwrites it. Going from server to file (stored 2, new 1) still
    // writes the four texts; staying with the file leaves them untouched.
    const int stored = settings_.getSettingDatabasTyp();
    settings_.setSettingDatabasTyp(kind_ == kSqlServer ? 2 : 1);
    if (kind_ == kSqlServer || stored == 2) {
        settings_.setSettingString(keys::kDatabasServer, server);
        settings_.setSettingString(keys::kDatabasNamn, database);
        settings_.setSettingString(keys::kDatabasAnvandarnamn, user);
        // Stored in the settings' protected form for passwords.
        settings_.setSettingString(keys::kDatabasLosenord, password);
    }
    return 0;
}

// The driver comes from the settings, the rest from the fields.
RWCString CServerSetup::connectionString() {
    return CMyADODataBase::serverConnectionString(settings_.getSettingDatabasOdbcDrivrutin(), server, user,
                                                  password, database);
}

bool CServerSetup::testConnection(RWCString& reason) {
    try {
        _ConnectionPtr connection;
        connection.CreateInstance("ADODB.Connection");
        // ADO takes the time-out only while the connection is closed, so it is set before Open.
        connection->PutConnectionTimeout(CMyADODataBase::connectionTimeout);
        connection->Open(connectionString(), "", "", adConnectUnspecified);
        connection->Close();
        reason = RWCString();
        return true;
    } catch (const _com_error& e) {
        reason = RWCString(e.Description());
        // The reason is shown to the user, and a driver's message may repeat the password. An
        // empty password has nothing to mask.
        if (!password.isNull()) {
            reason.replaceAll(password, "***");
        }
        return false;
    }
}
