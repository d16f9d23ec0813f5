#pragma once
// The main window as the start-up, the reports, the other programs of the family and the client
// notebook see it: one small object each, over the window, so that their operations keep their
// own names beside the framework's. Only the main window's own files include this.

#include "app/WMain.h"
#include "app/startup/CStartupWindow.h"
#include "clients/KlientNotebookHost.h"
#include "framework/siblings/CCopyDataReceiver.h"
#include "reports/CReportHost.h"

class WMain::StartupSide : public CStartupWindow {
public:
    explicit StartupSide(WMain& window) : w_(window) {}

    void runFrameworkStartUp() override;
    void enableImportCommands(bool enable) override { w_.enableImportCommands(enable); }
    void updateMenuState() override { w_.updateMenuState(); }
    void stopStatusTimer() override { w_.stopStatusTimer(); }
    void placeWindow(int showCommand) override;
    void enableCompactCommand(bool enable) override { w_.enableCommand(848, enable); }
    bool runDataFolderDialog() override { return w_.chooseDataFolder(); }
    bool runServerSetupDialog() override;
    bool runDefaultStaffDialog(CDataBase& database) override;
    void importPreviousYearDatabase() override;
    void updateKommunalskatter() override;
    void openForm(int form) override { w_.openForm(form, 1); }
    void prepareFirmRoutineForm() override;

private:
    WMain& w_;
};

class WMain::ReportSide : public CReportHost {
public:
    explicit ReportSide(WMain& window) : w_(window) {}

    CDataBase* database() override { return w_.database(); }
    void enableCommand(std::int32_t command, bool enabled) override { w_.enableCommand(command, enabled); }
    void postCommand(std::int32_t command, std::int32_t value) override;
    void printForms(std::int32_t formKey, const RWCString& clientKey) override;
    void addForm(std::int32_t formNo, std::int32_t copyNo) override { w_.addFormInstance(formNo, copyNo); }
    void addFormToGroup(std::int32_t formNo, std::int32_t copyNo, std::int32_t group) override {
        w_.addFormInstance(formNo, copyNo, group);
    }
    void openRekoForKlient(const RWCString& clientKey) override;
    void openReko2ForKlient(const RWCString& clientKey) override;
    void openByrarutinerForKlient(const RWCString& clientKey) override {
        w_.openByrarutinerForKlient(clientKey);
    }
    bool startOrActivateProgram(const RWCString& program, const RWCString& document) override;
    CFormWindowTabs* activeFormWindow() override { return nullptr; }
    bool closeActiveFormWindow() override { return w_.TQMain::closeActiveFormWindow() == 0; }
    CClientNotebookResult runClientNotebook(const CClientNotebookRequest& request) override;
    bool chooseClient(const CTextList& personalNos, const CTextList& customNos, const CTextList& names,
                      RWCString& chosen) override;
    bool runNoteDialog(const CNoteDialogRequest& request, CNoteDialogResult& note) override;

private:
    WMain& w_;
};

class WMain::MessageSide : public CCopyDataTarget {
public:
    explicit MessageSide(WMain& window) : w_(window) {}

    std::int32_t loadClient(const RWCString& clientKey, const RWCString&) override {
        return w_.loadClient(clientKey);
    }
    // This program opens no document for another program, and runs no export for one.
    std::int32_t openDocument(const RWCString&) override { return 1; }
    std::int32_t exportRequest(const RWCString&) override { return 1; }
    std::int32_t otherCopyData(std::uint32_t, std::string_view) override { return 1; }

private:
    WMain& w_;
};

class WMain::NotebookSide : public CKlientNotebookHost {
public:
    explicit NotebookSide(WMain& window) : w_(window) {}

    bool startPageIsActive() override;
    void reopenStartPage() override;
    void archivedClientsChanged() override;
    void printClientSheet(const RWCString& key) override;
    void openEngagementLetter(const RWCString& key, int kind) override;
    void openFirmRoutines(const RWCString& key) override { w_.openByrarutinerForKlient(key); }
    void runStaffRegister() override;
    void startOrActivateProgram(const RWCString& program, const RWCString& document) override;

private:
    WMain& w_;
};

// The message of a command whose work this version of the program does not do yet.
void showNotInThisVersion(const RWCString& what);
