#pragma once
// The program's main window: the document framework's main frame with this program's identity,
// menus, toolbar and zoom box, status line and database object. Its constructor is the program's
// whole start-up (the framework's start-up, the data folder and database checks, the schema
// upgrades, the one-time tasks, the default staff member and the start page); when a step of it
// ends the program, the constructor asks the framework to quit and returns, and the loop then
// ends at once. It answers the framework's questions (texts, menu ids, the form factory, titles,
// the project tree's items), the menu commands of its menu bar, the messages of the other
// programs of the family (434 opens the client sheet), and what the reports and the client
// notebook ask of it.
//
// Files: WMain.cpp (construction, start-up, destruction), WMainSlots.cpp (the framework's slots
// and the window's services), WMainCommands.cpp (the menu commands), WMainZoom.cpp (the zoom box),
// WMainHosts.cpp (what the start-up, the reports, the other programs and the client notebook ask),
// WMainCommandHost.cpp (what the commands of app/commands ask: dialogs of the other parts and the
// printing over the print engine).

#include "framework/main/TQMain.h"

#include <cstdint>
#include <memory>
#include <optional>

class CDataBase;
class CDatabaseImportCommands;
class CKlientlistaOpener;
class CKlientlistaServices;
class CMainCommands;
class CProgramSettings;
class CProgramMessages;
class CReportHostScope;
class CDeferralHostScope;
class QComboBox;
namespace win {
class RegWriteBatch;
}

class WMain : public TQMain {
    Q_OBJECT
public:
    // The version the program stores and shows.
    static constexpr std::int32_t kProgramNumber = 991;

    // `commandLine` replaces the process's arguments as the text the framework's start-up reads
    // (tests give one; the program gives none).
    explicit WMain(std::optional<RWCString> commandLine = std::nullopt,
                   const zResources& resources = kitResources());
    ~WMain() override;

    // True once the start-up ended the program from inside the constructor.
    bool startupEndedProgram() const { return startupEnded_; }
    CDataBase* database() const { return database_.get(); }
    // The client register window made last, or none.
    QMdiSubWindow* clientList() const;
    const RWCString& currentClientKey() const { return currentClientKey_; }
    QComboBox* zoomBox() const;
    // The commands of base data, firm data, filed dates, printing, deferrals, notes, the
    // spreadsheet export and the options, and the letter services; none before the database.
    CMainCommands* commands() const { return commands_.get(); }

    // Enables, or disables and greys, the commands of the command table's named state (its enable
    // set, cmd::state). An item whose command has no handler yet stays greyed.
    void enableState(const char* name, bool enable);
    // The state "import": the six import items of the Arkiv menu.
    void enableImportCommands(bool enable);
    // Enables a command in the menu and on the toolbar, or disables and greys it; a command without
    // a handler stays greyed.
    void enableCommand(int id, bool enabled);

    // --- The framework's slots. ---
    // Every copy-data message is answered here: 434 opens the client sheet, the others are taken
    // without effect (the framework's export request 437 among them).
    std::int32_t handleCopyData(std::uint32_t id, const std::string& bytes) override;
    std::unique_ptr<CFormControl> createFormControl(std::int32_t pageKey, std::int32_t copyNo,
                                                    CFormCollection& collection) override;
    std::int32_t getCompanionForm(std::int32_t mainFormNo, std::int32_t formNo) override;
    RWCString getFormTitle(std::int32_t formNo, std::int32_t copyNo) override;
    void onFormListChanged(std::int32_t formNo) override;
    std::int32_t getFormItemInfo(std::int32_t formNo, std::int32_t copyNo, std::int32_t& picture,
                                 std::uint32_t& colour, RWCString& title, std::int32_t& printMark,
                                 std::int32_t& finishedMark) override;
    std::int32_t queryCloseDocument() override;
    std::int32_t setZoom(RequestRecord& command) override;
    void onFormPageShown(std::int32_t pageKey) override;
    void refreshForms() override;
    // A form whose class the program does not have yet opens nothing and says so.
    std::int32_t openFormWindow(std::int32_t formNo, std::int32_t copyNo, std::int32_t pageKey,
                                std::int32_t fieldNo) override;
    RWCString getText(int n) override;
    int getMenuId(int n) override;
    // "Blanketthanteraren" with the firm's name (basuppgifter\namn) as the document's client name
    // at the root of its tree, its help topic and the two hints of its create dialog.
    QMdiSubWindow* createProjectManager() override;
    // Documents are saved and opened through the save/retrieve engine.
    std::unique_ptr<CFrameDocumentEngine> createSaveRetrieveEngine() override;

    // --- The window's services. ---
    // The database object's status texts: "END" sets the caption again; any other text goes to
    // the status line (and, while the window is minimised, to the caption).
    void showDatabaseMessage(RWCString text);
    // Recomputes (true) the list forms and the two REKO sheets of the document that are not up to
    // date, or (false) marks them all as not up to date. The answer of the last marking.
    std::int32_t refreshListForms(bool recalculate);
    static RWCString getProgramDisplayName(const RWCString& programKey);
    // Shows the firm routines (form 701) and the client document register (form 806) for the client.
    void openByrarutinerForKlient(const RWCString& clientKey);
    // "Val av exemplar" over the copies of the material list (form 800), without a new copy: the
    // chosen copy, 1 when the document holds none, 0 after Avbryt.
    std::int32_t chooseMateriallistaCopy();
    // Reads `mappar\data` and runs the database object's check on that folder.
    void recheckDatabase();
    // The load-client message of another program: the client sheet (form 180) for the key.
    std::int32_t loadClient(const RWCString& clientKey);
    // Adds the form instance to the open document when it is missing, in the given group (0: the
    // form's own); a form the document may not take is refused with a message. True when the
    // instance is there afterwards.
    bool addFormInstance(std::int32_t formNo, std::int32_t copyNo, std::int32_t group = 0);
    // True, after saying so, when the program has no class for the form yet.
    bool refuseMissingForm(std::int32_t formNo);
    // Writes a field of a form instance of the open document (nothing when it is missing).
    void setFormField(std::int32_t fieldId, std::int32_t copyNo, const RWCString& text);
    void setFormField(std::int32_t fieldId, std::int32_t copyNo, double value);
    // Tells the form that the field changed, so that it fills itself.
    void notifyFormField(std::int32_t fieldId, std::int32_t copyNo);

    // --- The zoom box. ---
    // The box's entry chosen: the frame's factors from its text; 1.
    std::int32_t applyZoomBox();

    // --- The menu commands. ---
    std::int32_t onWindowMenu(RequestRecord& event);
    std::int32_t onClose(RequestRecord& event);
    std::int32_t onExit(RequestRecord& event);
    std::int32_t onHandlaggare(RequestRecord& event);
    std::int32_t onGaTill(RequestRecord& event);
    std::int32_t onVisaInstallning(RequestRecord& event);
    std::int32_t onVisaStartsida(RequestRecord& event);
    std::int32_t onNyKlient(RequestRecord& event);
    std::int32_t onKlientlista(RequestRecord& event);
    std::int32_t onByrarutiner(RequestRecord& event);
    // "Sök anstånd": the firm's sender data made complete, the guide, then the form it filled.
    std::int32_t onAnstandsguide(RequestRecord& event);
    std::int32_t onUppdragsanmalan(RequestRecord& event);
    std::int32_t onAnstandsfordelning(RequestRecord& event);
    std::int32_t onAnstandsansokan(RequestRecord& event);
    std::int32_t onOversiktRapporter(RequestRecord& event);
    std::int32_t onStatusDeklarationer(RequestRecord& event);
    std::int32_t onAnstand(RequestRecord& event);
    std::int32_t onListaMedStandardhandlaggare(RequestRecord& event);
    std::int32_t onSammanstallningHandlaggare(RequestRecord& event);
    std::int32_t onStatusrapportBokslut(RequestRecord& event);
    std::int32_t onStatusKlientEttProgram(RequestRecord& event);
    std::int32_t onStatusKlientAllaProgram(RequestRecord& event);
    std::int32_t onDiagram(RequestRecord& event);
    std::int32_t onEtiketter(RequestRecord& event);
    std::int32_t onEtiketterSkv(RequestRecord& event);
    std::int32_t onNoteringslista(RequestRecord& event);
    std::int32_t onFoljebrev(RequestRecord& event);
    std::int32_t onFax(RequestRecord& event);
    std::int32_t onAnvandarinfo(RequestRecord& event);
    std::int32_t onRepareraDatabas(RequestRecord& event);
    std::int32_t onKomprimeraDatabas(RequestRecord& event);
    std::int32_t onHjalp(RequestRecord& event);
    // "Blanketthanteraren": the project manager of the open document.
    std::int32_t onBlanketthanteraren(RequestRecord& event);
    std::int32_t onOm(RequestRecord& event);
    // The client register on the tab, without a command event (the imports call it so).
    std::int32_t openKlientlista(int tab);
    void reopenKlientlista(int tab);

private:
    class StartupSide;
    class ReportSide;
    class MessageSide;
    class NotebookSide;
    class CommandSide;
    class PrintSide;
    class UppdragSide;
    class DeferralSide;

    void bindCommands();
    // The client registers' opener, with the registers' services, made on first use.
    void makeClientListOpener();
    // Makes the commands of app/commands over the database and binds them into the menu.
    void bindMainCommands();
    void buildToolbar(const CProgramSettings& startupSettings);
    void runStartupSteps();
    void endStartupBatchWhenPainted();
    void startListening();
    // The start-up's folder dialog: a folder for the file database, checked and stored.
    bool chooseDataFolder();
    // Opens the form's window for copy 1 after closing the active form window.
    void closeActiveAndOpen(std::int32_t formNo);
    std::int32_t openForm(std::int32_t formNo, std::int32_t copyNo);
    void selectZoomEntry(int index);
    void storeZoom();
    bool commandBound(int id) const;

    // The start-up's settings, gathered until the window's first paint.
    std::unique_ptr<win::RegWriteBatch> startupBatch_;
    std::unique_ptr<CDataBase> database_;
    std::unique_ptr<StartupSide> startupSide_;
    std::unique_ptr<ReportSide> reportSide_;
    std::unique_ptr<MessageSide> messageSide_;
    std::unique_ptr<NotebookSide> notebookSide_;
    std::unique_ptr<CReportHostScope> reportScope_;
    std::unique_ptr<DeferralSide> deferralSide_;
    std::unique_ptr<CDeferralHostScope> deferralScope_;
    std::unique_ptr<CProgramMessages> messages_;
    // The registers' services, made with the opener; declared first, they outlive it.
    std::unique_ptr<CKlientlistaServices> registerServices_;
    std::unique_ptr<CKlientlistaOpener> clientLists_;
    // The commands' own settings object (the frame's exists only after the framework's start-up).
    std::unique_ptr<CProgramSettings> commandSettings_;
    std::unique_ptr<CommandSide> commandSide_;
    std::unique_ptr<PrintSide> printSide_;
    std::unique_ptr<UppdragSide> uppdragSide_;
    std::unique_ptr<CMainCommands> commands_;
    std::unique_ptr<CDatabaseImportCommands> databaseImports_;
    zToolbar* mainToolbar_ = nullptr;
    // 1 while an import from a sibling program or another year's database runs.
    int importRunning_ = 0;
    // The client last chosen by "alla program" (832); the new-client command reads it in mode 4.
    RWCString currentClientKey_;
    bool startupEnded_ = false;
};
