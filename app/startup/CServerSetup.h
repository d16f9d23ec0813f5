#pragma once
// What the database set-up dialog "Server inställningar" (DServerSetup, template 720) knows and
// does, without its window: the kind of database chosen (radio buttons 347 "SQLite-fil", the file
// database in the data folder, and 348 "PostgreSQL-server"), the four connection texts of the
// server (fields 146, 148, 108 and 149), which controls the administrator's right and the kind
// leave enabled, the check and the storing on OK, and a test of the connection the fields describe.
// The dialog shows this state and passes its events on.
//
// Unlike the dialog of earlier versions, nothing is stored before OK: choosing "PostgreSQL-server"
// and then "Avbryt" leaves the database kind as it was.

#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"

class CServerSetup {
public:
    static constexpr int kAccess = 347;
    static constexpr int kSqlServer = 348;

    // Fills the fields from the settings, reads the right (only for the program "rovantak") and
    // shows the stored kind.
    explicit CServerSetup(CProgramSettings settings, RWCString moduleTitle = getModuleFileTitle());

    // The texts of the four edit fields: server, database, user name and password.
    RWCString server, database, user, password;

    // The radio button chosen.
    int kind() const { return kind_; }
    // The right `zada2013\isAdmin\enableChangeDB_RV` as read: "1", "0", or anything else for none.
    const RWCString& right() const { return right_; }
    bool kindEnabled() const { return kindEnabled_; }
    bool folderButtonEnabled() const { return folderButtonEnabled_; }
    bool folderButtonVisible() const { return folderButtonVisible_; }
    // The four fields; disabled ones are shown with the light-grey background.
    bool fieldsEnabled() const { return fieldsEnabled_; }

    // Sets the radio buttons and the fields from the stored `databas\typ`.
    void showStoredDatabaseKind();
    // The user chose radio button 347 or 348.
    void onDatabaseKindChanged(int id);
    // Button 1: 0 when the choice was stored and the dialog may end, 1 to keep it open after the
    // message about a text that cannot be used.
    int onOK();

    // The server database's connection string of the four fields.
    RWCString connectionString();
    // Opens and closes a connection with the four fields, waiting at most the database object's
    // connection time-out; true when the server let the user in, else the reason in `reason`.
    bool testConnection(RWCString& reason);

private:
    void fillFields();
    void setFieldsEnabled(bool enabled);

    CProgramSettings settings_;
    RWCString right_;
    int kind_ = kAccess;
    bool kindEnabled_ = true;
    bool folderButtonEnabled_ = true;
    bool folderButtonVisible_ = true;
    bool fieldsEnabled_ = true;
};

// The database the settings name, as one text: the kind (never set is the file database) and, for
// the server, where it is and who logs in. Two texts differ when the settings name another database;
// the running program keeps the one it opened at start and opens the stored one at the next start.
RWCString storedDatabaseOf(CProgramSettings settings);
// What the database settings say when OK stored another database than the running program's.
RWCString databaseChangedAtNextStartText();
