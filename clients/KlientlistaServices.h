#pragma once
// The register's services as the main window installs them: the client commands (through the
// main window's side of the client notebook), the printing of the list and the tab dialogs. The
// main window keeps one object for as long as it makes registers, and installs it into its opener
// once (or into a register it makes itself):
//
//     registerServices_ = std::make_unique<CKlientlistaServices>(*settings(), &notebookSide_);
//     registerServices_->installInto(*clientLists_);

#include "clients/CKlientlistaCommands.h"
#include "clients/CKlientlistaPrinter.h"
#include "clients/KlientlistaInterfaces.h"

#include <functional>
#include <vector>

class CDialog;
class CKlientlistaOpener;
class CKlientNotebookHost;
class CProgramSettings;

// The tab dialogs: "Ny Flik", "Ändra flik" and the selection dialog, each run modally and writing
// the tab's FLIKINST row when confirmed. The names of the register's tabs come from the settings.
class CKlientlistaDialogs : public CKlientlistaTabDialogs {
public:
    explicit CKlientlistaDialogs(CProgramSettings& settings);

    NewTab runNewTab(QWidget* parent, CDataBase* database, const CTextList& staff,
                     const CTextList& definedTabs, const RWCString& defaultStaff) override;
    ChangedTab runChangeTab(QWidget* parent, CDataBase* database, int tab, const RWCString& caption,
                            const RWCString& staff) override;
    bool runSelection(QWidget* parent, CDataBase* database, int tab, const RWCString& caption,
                      const RWCString& staff, CTextList* staffList) override;

    // How a dialog runs: modally by default (true when confirmed).
    std::function<bool(CDialog&)> runner;

private:
    std::vector<RWCString> tabCaptions(const RWCString& except);

    CProgramSettings& settings_;
};

class CKlientlistaServices {
public:
    // Not owned; both outlive the object.
    CKlientlistaServices(CProgramSettings& settings, CKlientNotebookHost* notebookHost);

    // Every register the opener makes (from now on) gets the services.
    void installInto(CKlientlistaOpener& opener);
    // The register gets them.
    void installInto(WKlientlista& window);

    CKlientlistaCommands& commands() { return commands_; }
    CKlientlistaPrinter& printer() { return printer_; }
    CKlientlistaDialogs& dialogs() { return dialogs_; }

private:
    CKlientlistaCommands commands_;
    CKlientlistaPrinter printer_;
    CKlientlistaDialogs dialogs_;
};
