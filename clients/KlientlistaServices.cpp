/*
 * Runs the register's tab dialogs and hands the service objects to whoever makes a register. Each
 * run method builds its dialog as a local, fills it from its arguments, runs it through the
 * replaceable `runner` and copies the answers out before the dialog is destroyed.
 * CKlientlistaServices owns the commands, the printer and the dialogs and gives out plain pointers
 * to them, so it has to live as long as an opener or window may use them.
 */
#include "clients/KlientlistaServices.h"

#include "clients/CKlientlistaOpener.h"
#include "clients/DSortFilter.h"
#include "clients/TabDefinitionDialogs.h"
#include "clients/WKlientlista.h"
#include "clients/register/TabSlots.h"
#include "core/SwedishText.h"

CKlientlistaDialogs::CKlientlistaDialogs(CProgramSettings& settings)
    : runner([](CDialog& dialog) { return dialog.runModal() == IDOK; }), settings_(settings) {}

std::vector<RWCString> CKlientlistaDialogs::tabCaptions(const RWCString& except) {
    std::vector<RWCString> captions;
    for (const CKlientInfo& tab : CTabSlots(settings_).definedTabs()) {
        // An empty `except` keeps every caption. Otherwise the comparison ignores case, so
        // "Basuppgifter" also leaves out a tab captioned "BASUPPGIFTER".
        if (except.isNull() || toLowerSwedish(tab.caption) != toLowerSwedish(except)) {
            captions.push_back(tab.caption);
        }
    }
    return captions;
}

CKlientlistaTabDialogs::NewTab CKlientlistaDialogs::runNewTab(QWidget* parent, CDataBase* database,
                                                              const CTextList& staff,
                                                              const CTextList& definedTabs,
                                                              const RWCString& defaultStaff) {
    DNyFlik dialog(parent);
    dialog.setDataBase(database);
    dialog.setStaffChoices(&staff);
    if (!defaultStaff.isNull()) {
        dialog.presetCreator(defaultStaff);
    }
    dialog.setTabChoices(&definedTabs);
    dialog.fillSortChoices();
    dialog.setTakenNames(tabCaptions(RWCString()));
    NewTab result;
    // Both the runner and the dialog itself must confirm; otherwise `result` goes back as
    // constructed, with `confirmed` false and empty names.
    if (runner(dialog) && dialog.isConfirmed()) {
        result.confirmed = true;
        result.name = dialog.getTabName();
        result.creator = dialog.getCreator();
    }
    return result;
}

CKlientlistaTabDialogs::ChangedTab CKlientlistaDialogs::runChangeTab(QWidget* parent, CDataBase* database,
                                                                     int tab, const RWCString& caption,
                                                                     const RWCString& staff) {
    DAndraFlik dialog(parent);
    dialog.setDataBase(database);
    dialog.setTabNumber(tab);
    dialog.setOldTabName(caption);
    dialog.setTabStaff(staff);
    // The caption decides the column choices, and the match is exact; a tab with another caption
    // gets neither call.
    if (caption == "Basuppgifter") {
        dialog.setBasicColumnChoices();
    } else if (caption == "Kelmo Bokslut") {
        dialog.setClosingColumnChoices();
    }
    // The tab's own caption is left out of the taken names, so keeping it does not clash with
    // itself.
    dialog.setTakenNames(tabCaptions(caption));
    dialog.loadTab();
    ChangedTab result;
    if (runner(dialog) && dialog.isConfirmed()) {
        result.confirmed = true;
        result.oldName = dialog.getOldTabName();
        result.newName = dialog.getTabName();
    }
    return result;
}

bool CKlientlistaDialogs::runSelection(QWidget* parent, CDataBase* database, int tab,
                                       const RWCString& caption, const RWCString& staff,
                                       CTextList* staffList) {
    DSortFilter dialog(parent);
    dialog.setStaffList(staffList);
    dialog.setDataBase(database);
    dialog.setTabNumber(tab);
    dialog.setTabCaption(caption);
    dialog.setTabStaff(staff);
    dialog.fillFromTab();
    return runner(dialog) && dialog.isConfirmed();
}

CKlientlistaServices::CKlientlistaServices(CProgramSettings& settings, CKlientNotebookHost* notebookHost)
    : commands_(notebookHost), dialogs_(settings) {}

void CKlientlistaServices::installInto(CKlientlistaOpener& opener) {
    opener.setClientCommands(&commands_);
    opener.setPrinting(&printer_);
    opener.setTabDialogs(&dialogs_);
    // The opener may already have a register open, and that one gets the services at once.
    if (WKlientlista* window = opener.current()) {
        installInto(*window);
    }
}

void CKlientlistaServices::installInto(WKlientlista& window) {
    window.setClientCommands(&commands_);
    window.setPrinting(&printer_);
    window.setTabDialogs(&dialogs_);
}
