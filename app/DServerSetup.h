#pragma once
// "Server inställningar" (dialog 720): the kind of database the program uses, the file database in
// the data folder or a database server, and the server's four connection texts. The choices and
// what they enable live in CServerSetup; the dialog shows them and passes the user's clicks on.
// Nothing is stored unless the dialog closes with OK; the password goes to the settings' protected
// form.

#include "data/dialogs/DialogControls.h"
#include "platform/kit/qt/zFormDialog.h"

#include <memory>

class CProgramSettings;
class CServerSetup;

class DServerSetup : public zFormDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 720;
    enum Control : int {
        kAccess = dlg720::kAccess,
        kSqlServer = dlg720::kSqlServer,
        kFolderButton = dlg720::kFolderButton,
        kServer = dlg720::kServer,
        kDatabase = dlg720::kDatabase,
        kUser = dlg720::kUser,
        kPassword = dlg720::kPassword,
    };

    // `settings` are the program's per-year settings; the dialog keeps a copy.
    DServerSetup(QWidget* parent, const CProgramSettings& settings);
    ~DServerSetup() override;

    // Shows the stored kind again (the options dialog calls it before the run).
    void showStoredDatabaseKind();
    CServerSetup& state() { return *state_; }

private:
    void onDatabaseKindChanged(int id);
    // Every control as the state says: the chosen kind, what is enabled and shown, the texts.
    void showState();
    void postOptionsCommand();

    std::unique_ptr<CServerSetup> state_;
};

// The set-up dialog over `parent`, modal; true when it closed with OK (the choice is then stored).
bool runServerSetupDialog(QWidget* parent, const CProgramSettings& settings);
