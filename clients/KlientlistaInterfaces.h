#pragma once
// What the client register window needs of the windows around it, as interfaces that their owners
// implement: the main window (which makes and remakes the register), the client commands that
// work through the client notebook and the search, the printing of the list, and the dialogs
// that define a tab and its selection. A register without one of them greys what it would do.

#include "platform/rw/RWCString.h"

#include <cstdint>

class CDataBase;
class CTextList;
class QWidget;
class WKlientlista;

// The main window's side: the register is made anew on another tab, and the row it selects when
// it first loads is remembered across the remaking.
class CKlientlistaHost {
public:
    virtual ~CKlientlistaHost() = default;
    // Closes the register (the active window) and makes it anew on the tab. The register calls it
    // only from the message loop, never while one of its own handlers runs.
    virtual void reopenKlientlista(int tab) = 0;
    // The main window's command 814 with the tab as its parameter, posted: the register is made
    // anew on the tab when it is 2 to 9, else on tab 1.
    virtual void postKlientlista(int tab) = 0;
    // The grid row the next register selects at its first load.
    virtual int rememberedRow() const = 0;
    virtual void setRememberedRow(int row) = 0;
};

// The client commands of the register: new and change (through the client notebook), the three
// deletions and the search. Each reads the selected client from the window (selectedClient,
// selectedRow) and reloads it (reloadTab, grid()->loadRows) as it needs.
class CKlientlistaClientCommands {
public:
    virtual ~CKlientlistaClientCommands() = default;
    virtual void onNewKlient(WKlientlista& window) = 0;
    virtual void onChangeKlient(WKlientlista& window) = 0;
    virtual void onDeleteKlient(WKlientlista& window) = 0;
    virtual void onDeleteKlientAndCases(WKlientlista& window) = 0;
    virtual void onRemoveFromTab(WKlientlista& window) = 0;
    virtual void onSearch(WKlientlista& window) = 0;
};

// The printing of the list: the options dialog, all of it, and the grid's selected block.
class CKlientlistaPrinting {
public:
    virtual ~CKlientlistaPrinting() = default;
    virtual void showPrintOptions(WKlientlista& window) = 0;
    virtual void printAll(WKlientlista& window) = 0;
    virtual void printSelection(WKlientlista& window) = 0;
};

// The dialogs that define a tab (its name, creator, columns and order) and its selection. Each
// runs modally over `parent` and writes the tab's FLIKINST row itself when confirmed.
class CKlientlistaTabDialogs {
public:
    virtual ~CKlientlistaTabDialogs() = default;

    struct NewTab {
        bool confirmed = false;
        RWCString name;
        // The staff member chosen in "Vem som skapar fliken", or "ingen".
        RWCString creator;
    };
    // The new-tab dialog with the staff list and the tabs already defined; `defaultStaff` presets
    // both of its staff choices when it is not empty.
    virtual NewTab runNewTab(QWidget* parent, CDataBase* database, const CTextList& staff,
                             const CTextList& definedTabs, const RWCString& defaultStaff) = 0;

    struct ChangedTab {
        bool confirmed = false;
        RWCString oldName;
        RWCString newName;
    };
    // The change dialog of the tab with its caption and staff setting.
    virtual ChangedTab runChangeTab(QWidget* parent, CDataBase* database, int tab, const RWCString& caption,
                                    const RWCString& staff) = 0;

    // The selection dialog of the tab; true when confirmed.
    virtual bool runSelection(QWidget* parent, CDataBase* database, int tab, const RWCString& caption,
                              const RWCString& staff, CTextList* staffList) = 0;
};
