#pragma once
// The main window as the start-up, the reports, the other programs of the family and the client
// notebook see it: one small object each, over the window, so that their operations keep their
// own names beside the framework's. Only the main window's own files include this.

#include "app/WMain.h"
#include "app/commands/MainCommandHost.h"
#include "app/startup/CStartupWindow.h"
#include "clients/DErsatt.h"
#include "clients/DUppdrag.h"
#include "clients/KlientNotebookHost.h"
#include "data/ui/CommandIds.h"
#include "framework/dialogs/FrameToolsInterfaces.h"
#include "framework/siblings/CCopyDataReceiver.h"
#include "reports/CReportHost.h"
#include "reports/DeferralHost.h"

class WMain::StartupSide : public CStartupWindow {
public:
    explicit StartupSide(WMain& window) : w_(window) {}

    void runFrameworkStartUp() override;
    void enableImportCommands(bool enable) override { w_.enableImportCommands(enable); }
    void updateMenuState() override { w_.updateMenuState(); }
    void stopStatusTimer() override { w_.stopStatusTimer(); }
    void placeWindow(int showCommand) override;
    void enableCompactCommand(bool enable) override { w_.enableCommand(cmd::kKomprimeraDatabas, enable); }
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
    bool printForms(std::int32_t formKey, const RWCString& clientKey) override;
    void addForm(std::int32_t formNo, std::int32_t copyNo) override { w_.addFormInstance(formNo, copyNo); }
    void addFormToGroup(std::int32_t formNo, std::int32_t copyNo, std::int32_t group) override {
        w_.addFormInstance(formNo, copyNo, group);
    }
    void openRekoForKlient(const RWCString& clientKey) override;
    void openReko2ForKlient(const RWCString& clientKey) override;
    void openByrarutinerForKlient(const RWCString& clientKey) override {
        w_.openByrarutinerForKlient(clientKey);
    }
    void setCurrentClientKey(const RWCString& clientKey) override { w_.currentClientKey_ = clientKey; }
    bool startOrActivateProgram(const RWCString& program, const RWCString& document) override;
    CFormWindowTabs* activeFormWindow() override { return nullptr; }
    bool closeActiveFormWindow() override { return w_.TQMain::closeActiveFormWindow() == 0; }
    CClientNotebookResult runClientNotebook(const CKlientNotebookRequest& request) override;
    bool chooseClient(const CTextList& personalNos, const CTextList& customNos, const CTextList& names,
                      RWCString& chosen) override;
    bool runNoteDialog(const CNoteDialogRequest& request, CNoteDialogResult& note) override;
    std::optional<std::int32_t> importFiledDatesOfClient(std::int32_t kind,
                                                         const RWCString& clientKey) override;
    std::optional<RWCString> chooseLetterToDelete(const CTextList& names) override;
    std::optional<RWCString> chooseTemplateToDelete(const CTextList& names) override;
    std::optional<std::pair<RWCString, RWCString>> askLetterRename(const CTextList& names) override;
    std::optional<RWCString> askLetterName(const RWCString& offered) override;
    std::optional<RWCString> chooseNotification(const CTextList& names, bool forDeletion) override;
    std::optional<RWCString> askNotificationName() override;
    std::optional<CNotificationGuideChoice> runNotificationGuide() override;
    bool runFirmDataDialog() override;
    std::optional<RWCString> chooseFolder(const RWCString& title, const RWCString& start) override;
    void runStaffRegister() override;
    CBusinessInfoEnd runBusinessInfo(const RWCString& name, const RWCString& key,
                                     CBasinfoRec& client) override;
    bool runVisitingTimeDialog(const RWCString& kundnrText, const RWCString& namnText, RWCString& date,
                               RWCString& time) override;
    bool chooseTaxOffice(std::array<RWCString, 3>& lines) override;
    std::vector<RWCString> tabClientKeys(std::int32_t tab) override;
    void openAllmannaVillkor() override;
    void openUppdragsbrevForKlient(const RWCString& clientKey) override;
    CAgreedServices runAgreedServices(const RWCString& name, const RWCString& key,
                                      bool showLetterButtons) override;
    bool runClientReminders(const RWCString& key) override;
    bool runReminderList() override;
    void showToolTip(std::int32_t fieldId, const RWCString& text) override;
    RWCString printFormToPdf(const RWCString& title, const RWCString& clientKey) override;
    std::optional<RWCString> askTemplateName() override;
    std::optional<CVatPeriodChoice> runVatPeriod(const RWCString& key, int typeId) override;
    void fillKlientFields(const RWCString& key, const RWCString& kind) override;
    std::int32_t chooseMateriallistaCopy() override { return w_.chooseMateriallistaCopy(); }
    std::optional<CDocumentDescription> askDocumentDescription(std::int32_t letterKind, const RWCString& text,
                                                               const RWCString& date) override;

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
    void showReminders(const RWCString& key) override;
    BusinessInfoEnd runBusinessInfo(const RWCString& name, const RWCString& key,
                                    CBasinfoRec& client) override;
    CAgreedServicesEnd runAgreedServices(const RWCString& name, const RWCString& key) override;
    std::optional<CNewCompany> newCompany() override;
    std::optional<CTaxTableRow> selectFromTaxTable() override;
    void runProgramOptions() override;

private:
    WMain& w_;
};

// The engagement services dialog's hooks: the program lists and rows of the base, and the VAT range
// shown in the open document's VAT period form.
class WMain::UppdragSide : public CUppdragHost {
public:
    explicit UppdragSide(WMain& window) : w_(window) {}

    void setDataBase(CDataBase* database) { database_ = database; }
    void vatRangeChosen(const RWCString& fran, const RWCString& till) override;

private:
    WMain& w_;
};

// What the commands of app/commands ask of the main window: its document, its register, its
// database check and the dialogs of the framework and the client dialogs.
class WMain::CommandSide : public CMainCommandHost,
                           public CSpreadsheetFrame,
                           public CDataFolderEngine,
                           public CProgramStarter {
public:
    explicit CommandSide(WMain& window) : w_(window) {}

    void addForm(std::int32_t formNo, std::int32_t copyNo) override { w_.addFormInstance(formNo, copyNo); }
    void addFormToGroup(std::int32_t formNo, std::int32_t copyNo, std::int32_t group) override {
        w_.addFormInstance(formNo, copyNo, group);
    }
    void beforeSave() override { w_.refreshForms(); }
    void reopenKlientlista(std::int32_t tab) override { w_.reopenKlientlista(tab); }
    void recheckDatabase() override { w_.recheckDatabase(); }
    // "Ändra anstånd": the bulk change of the clients' rows.
    void runChangeDeferrals(QWidget* owner, CDataBase& database, std::int32_t tab) override {
        runBulkChangeDialog(owner, database, tab);
    }
    void postOptionsCommand() override;
    bool runFolderSettings(QWidget* owner) override;
    bool storeDataFolder(const RWCString& folder) override;
    bool runFontDialog(QWidget* owner) override;
    void runDatabaseSettings(QWidget* owner) override;
    void runReminders(QWidget* owner) override;
    void runMarginSettings(QWidget* owner) override;
    bool chooseTaxOffice(QWidget* owner, TaxOfficeRecord& record) override;
    std::optional<bool> chooseOwnLetter(QWidget* owner) override;
    std::optional<RWCString> chooseExternalLetter(QWidget* owner,
                                                  const std::vector<RWCString>& names) override;
    std::int32_t chooseRekoLetter(QWidget* owner) override;
    bool runNoteDialog(QWidget* owner, const CNoteDialogRequest& request, CNoteDialogResult& note) override;
    void exportSpreadsheet(std::int32_t formNo, const RWCString& proposedName) override;

    // The spreadsheet export's document.
    void recalculateForms(std::int32_t formNo) override;
    // The folder dialog's checks, through the save/retrieve engine.
    int checkDocumentFolder(const RWCString& folder) override;
    int setDocumentFolder(const RWCString& folder) override;
    // The about box's links.
    void startOrActivateProgram(const RWCString& programPath, const RWCString& documentPath) override;

private:
    CProgramSettings& settings();

    WMain& w_;
    // The database the settings named when the database settings were first opened: the one the
    // running program uses.
    RWCString runningDatabase_;
};

// The printers of the system and the print engine over a printer or, for PDF, the document
// converter.
class WMain::PrintSide : public CCommandPrinting {
public:
    explicit PrintSide(WMain& window) : w_(window) {}

    std::vector<CPrinterIdentity> installedPrinters() override;
    std::optional<CPrinterIdentity> defaultPrinter() override;
    void runPrinterSetup(QWidget* owner, const CPrinterIdentity& printer) override;
    CPrintStart startJob(TQMain& frame, CFramePrintJob job, const CCommandPrintOptions& options,
                         std::unique_ptr<CFramePrintEngine>& engine) override;

private:
    WMain& w_;
};

// The deferral forms' choosers and pages: the tax-office table, the Tax Agency's page and web
// guide, and the change-deferral dialog, each over the main window.
class WMain::DeferralSide : public CDeferralHost {
public:
    explicit DeferralSide(WMain& window) : w_(window) {}

    bool chooseTaxOffice(TaxOfficeRecord& record) override;
    void openTaxAgencyWebPage() override;
    void showWebGuide() override;
    bool changeDeferral(CDeferralChange& change) override;
    void showBusy(bool on) override;

private:
    WMain& w_;
};

// The message of a command whose work this version of the program does not do yet.
void showNotInThisVersion(const RWCString& what);
