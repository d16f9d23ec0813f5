#pragma once
// The document framework's main window: an MDI frame that holds one open document of numbered
// forms (the form collection, the header and the client part) and what serves it: the settings
// object, the save/retrieve engine, the help files, the two timer entries, the file drop, the
// window's placement, zoom and print margins, and the identity of the program it runs in. The
// program's main window derives from it, sets the identity, calls startUp and overrides the virtual
// operations through which the framework asks the program for texts, menu ids, form controllers
// and titles.

#include "core/SettingsKeys.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CFormControl.h"
#include "forms/model/CMainWindowRequests.h"
#include "forms/model/CPrivatePart.h"
#include "forms/model/CPublicPart.h"
#include "forms/view/CTreeCtrl.h"
#include "framework/main/core/FrameStatusAnimation.h"
#include "framework/print/CFramePrinting.h"
#include "platform/kit/qt/zMDIAppFrame.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDocumentOperations;
class CDragDropDevice;
class CDropEvent;
class CFormExterior;
class CFrameDocumentEngine;
class CFrameFormWindow;
class CHelpFiles;
class CProgramSettings;
class CProjectManagerHost;
class CServices;
class CServicesScope;
class QAction;
class QMdiSubWindow;
class QMenu;
class QPoint;
class QTreeWidgetItem;
class TQMainFormWindow;
struct CFormFrameButton;
class RWZone;
class WinNamedMutex;
class zStatusItemProgBar;
class zTimer;
class zTimerEntry;

// A window message as the frame's message handler takes it: the message's second parameter, its
// first parameter and its number.
struct CFrameMessage {
    std::int32_t lParam = 0;
    std::int32_t wParam = 0;
    std::uint32_t message = 0;
};

// The messages the frame answers, by number.
enum : std::uint32_t {
    kMessageEndSession = 22,
    kMessageSettingsChanged = 26,
    kMessageSysCommand = 274,
    kMessageExportRequest = 437,
    kMessageShowField = 11005,
};
// The navigation tree posts kMessageRebuildFormWindow (11013) after its width was dragged.
// The system command that closes the window (first parameter of kMessageSysCommand).
inline constexpr std::int32_t kSysCommandClose = 0xF060;
// The name of the window message by which another program asks the active form to paste.
inline constexpr const char* kPasteMessageName = "DevuRazudad";

// A child window that takes the frame's window messages itself (the word-processor window).
class CFrameMessageWindow {
public:
    virtual ~CFrameMessageWindow() = default;
    virtual std::int32_t handleMessage(CFrameMessage& message) = 0;
};

class TQMain : public zMDIAppFrame, public CMainWindowRequests {
    Q_OBJECT
public:
    // Builds the kit frame and the members with their initial values; opens nothing and reads no
    // settings: that is startUp.
    explicit TQMain(const RWCString& caption, int firstChildId = 2000,
                    const zResources& resources = kitResources());
    // Stores the window's placement, printer and margins, empties the recovery keys, closes the
    // document and frees what the frame owns.
    ~TQMain() override;

    // The main frame of the program; null when there is none.
    static TQMain* instance();

    // --- Identity, set by the program's main window before startUp. ---
    RWCString displayName;
    RWCString year;
    RWCString documentExtension;
    RWCString documentTypeName;
    std::int32_t versionNumber = 0;
    std::int32_t oldestConvertibleVersion = 0;
    std::int32_t conversionVersion = 0;
    std::int32_t versionType = 0;
    RWCString revisionId;
    // The start-up reads the command line while this is set.
    bool readCommandLine = true;
    // The main window's bars (not owned); the bar switches show and hide them.
    void setBars(zToolbar* toolbar, zStatusLine* statusLine);
    zToolbar* toolbar() const { return toolbar_; }
    // The argument text the start-up reads (commandLineText of the process's arguments when none
    // is set).
    void setCommandLineText(const RWCString& text) {
        commandLine_ = text;
        commandLineSet_ = true;
    }
    // The printers and print engine of the program (owned); without one the frame looks for
    // printers through Qt and has no print engine.
    void setPrinting(std::unique_ptr<CFramePrinting> printing);

    // The framework start-up, once, from the main window's constructor.
    void startUp();

    // --- The open document and the frame's state, as the engine and the windows use them. ---
    CFormCollection& forms() { return forms_; }
    CPublicPart& header() { return header_; }
    CPrivatePart& client() { return client_; }
    CProgramSettings* settings() const { return settings_.get(); }
    CHelpFiles* helpFiles() const { return helpFiles_.get(); }
    CFrameDocumentEngine* engine() const { return engine_.get(); }
    std::int32_t& modifiedFlag() { return modified_; }
    RWCString& documentPath() { return documentPath_; }
    RWCString& saveAsSuggestion() { return saveAsSuggestion_; }
    RWCString& backupFile() { return backupFile_; }
    float zoomX() const { return zoomX_; }
    float zoomY() const { return zoomY_; }
    void setZoomFactors(float x, float y);
    // The six print margins: top RSV, top normal, left normal odd, left normal even, left RSV odd,
    // left RSV even.
    const std::array<std::int32_t, 6>& margins() const { return margins_; }
    void setMargins(const std::array<std::int32_t, 6>& margins) { margins_ = margins; }
    // The printer chosen for printing; none until the first print or a choice.
    const std::optional<CPrinterIdentity>& printer() const { return printer_; }
    void setPrinter(std::optional<CPrinterIdentity> printer) { printer_ = std::move(printer); }
    // The number of the window message "DevuRazudad" (given by the start-up).
    std::uint32_t registeredMessage() const { return registeredMessage_; }
    // Whether another run of the program held the program's mutex at this run's start.
    bool anotherInstanceRunning() const { return anotherInstance_; }
    const CStatusAnimation& statusAnimation() const { return animation_; }
    zTimerEntry* statusTimerEntry() const { return statusTimer_.get(); }
    zTimerEntry* backupTimerEntry() const { return backupTimer_.get(); }
    zTimer& timer();

    // --- The framework's virtual operations, in slot order. ---
    // 1: window messages of the frame: "DevuRazudad", a change of the desktop's settings, the end of
    // the session, the close command, and the two messages the system posts to itself (11005 show
    // a field, 11013 rebuild the form window). 1 when handled, otherwise the kit's answer (0).
    virtual std::int32_t handleMessage(CFrameMessage& message);
    // 8: the frame's menu and request commands, which the command table routes to the frame
    // (owner frame); others go to the active child.
    std::int32_t handleCommand(RequestRecord& event) override;
    // The frame's own commands as bound, and the names of its handlers that the command table
    // lacks (none when the table and the frame agree).
    const zCommandHandlers& frameHandlers() const { return frameHandlers_; }
    const QStringList& unknownFrameHandlers() const { return unknownFrameHandlers_; }
    // 12: a button pressed over the page of a form window: the right button opens the window's
    // navigation popup (1); any other event answers 0.
    virtual std::int32_t showNavigationPopup(const CFormFrameButton& event);
    // 31: the start-up noticed a new version. Does nothing.
    virtual void versionUpdated(std::int32_t storedVersion, std::int32_t currentVersion, int migrated);
    // 32: a command-line option the framework does not know. Does nothing, answers true.
    virtual bool handleCommandLineOption(const RWCString& firstFile, const RWCString& option);
    // 33: removes a form from the document.
    virtual void removeForm(std::int32_t formNo, std::int32_t copyNo);
    // 34, 35: attach the form of enclosure number enclNo of the serie to link number linkNo.
    virtual void linkFormIn(CFormCollection& collection, std::int32_t enclNo, std::int32_t linkNo,
                            std::int32_t serieNo);
    virtual void linkForm(std::int32_t enclNo, std::int32_t linkNo, std::int32_t serieNo);
    // 36: the document's save/retrieve engine. None here: the program makes it.
    virtual std::unique_ptr<CFrameDocumentEngine> createSaveRetrieveEngine();
    // 37: the form factory: the controller of a page of a copy. None here.
    virtual std::unique_ptr<CFormControl> createFormControl(std::int32_t pageKey, std::int32_t copyNo,
                                                            CFormCollection& collection);
    // 38: the form that is added together with a form. 0 (none) here.
    virtual std::int32_t getCompanionForm(std::int32_t mainFormNo, std::int32_t formNo);
    // 39: the title of a form window.
    virtual RWCString getFormTitle(std::int32_t formNo, std::int32_t copyNo);
    // 40: a form was added (with its number) or the document closed (with 0). Does nothing.
    virtual void onFormListChanged(std::int32_t formNo);
    // 41: the progress item of the status line; none without a status line.
    virtual zStatusItemProgBar* createProgressItem();
    // 42: a document file dropped on the frame. 1.
    virtual std::int32_t openDroppedFile(const RWCString& path);
    // 43: a word-processor window on the file, loaded, with the frame's modified flag; shown.
    virtual QMdiSubWindow* openWordProcessorWindow(const RWCString& path);
    // 44: the project-manager window "Blanketthanteraren" (text 13) on the open document, asking
    // the frame's project host for its dialogs; shown maximised with its tree.
    virtual QMdiSubWindow* createProjectManager();
    // 45: answers 1.
    virtual std::int32_t defaultAcceptHook();
    // 46: an empty text.
    virtual RWCString getFormExtraText(std::int32_t formNo, std::int32_t copyNo);
    // 47: what the project tree shows for a form. 1.
    virtual std::int32_t getFormItemInfo(std::int32_t formNo, std::int32_t copyNo, std::int32_t& picture,
                                         std::uint32_t& colour, RWCString& title, std::int32_t& printMark,
                                         std::int32_t& finishedMark);
    // 48: stores 2 in kind.
    virtual void getFormItemKind(std::int32_t a, std::int32_t b, std::int32_t& kind, std::int32_t c,
                                 std::int32_t d, std::int32_t e);
    // 49: greys the page navigation of the toolbar (or the menu). 1.
    virtual std::int32_t updateMenuState();
    // 50: asks about unsaved changes and closes the document: 0 when it was closed, 1 when closing
    // must stop.
    virtual std::int32_t queryCloseDocument();
    // 51: a document named with "/p" was opened. Answers 0.
    virtual std::int32_t printOpenedDocument();
    // 52: opens the project manager in place of the active child and hands it the frame's
    // operations: 0, or the answer of the child that refused to close.
    virtual std::int32_t openProjectManager();
    // 53, 54, 55: the engine's open dialog, save and save as.
    virtual std::int32_t openWithDialog(int fromCurrentYear = 1);
    virtual std::int32_t saveDocument();
    virtual std::int32_t saveDocumentAs();
    // 56: the zoom commands 413 to 430 store their percentage in both zoom members (1); any other
    // command (412, 431 among them) changes nothing (0).
    virtual std::int32_t setZoom(RequestRecord& command);
    // 57: closes every form window and empties the document: 0, or the answer of a window that
    // refused (the document is then unchanged).
    virtual std::int32_t closeDocument();
    // 58: before a form window shows the page. Does nothing.
    virtual void onFormPageShown(std::int32_t pageKey);
    // 59: before forms are printed or listed. Does nothing.
    virtual void refreshForms();
    // 60: shows a page and field of a copy of a form in the form window, adding the form to the
    // document first when it is missing; the active form window is reused. Form 0: the page key's;
    // copy 0: the user chooses; page key 0: the form's first page. 1 when shown or when nothing was
    // to be shown (the copy choice cancelled); 0 when the form was refused or is missing.
    virtual std::int32_t openFormWindow(std::int32_t formNo, std::int32_t copyNo, std::int32_t pageKey,
                                        std::int32_t fieldNo);
    // 61: the framework's text number n.
    virtual RWCString getText(int n);
    // 62: the menu command id of framework function n; 0: no such item.
    virtual int getMenuId(int n);

    // --- Inter-process messages (the listener of the local socket calls these). ---
    // A copy-data message: identifier and bytes. 437 is the export request (open, save, end); every
    // other identifier is left to the program's main window. 1 when handled, else 0.
    virtual std::int32_t handleCopyData(std::uint32_t id, const std::string& bytes);

    // --- Document operations of the frame: the rules are CDocumentOperations's, over the collection. ---
    void renumberEnclosures(CFormCollection& collection, std::int32_t serieNo);
    void relinkForms(CFormCollection& collection, std::int32_t oldLink, std::int32_t newLink,
                     std::int32_t serieNo);
    void keepMainFormLast(CFormCollection& collection, std::int32_t serieNo);
    void setEnclosureNumber(CFormCollection& collection, std::int32_t oldNo, std::int32_t newNo,
                            std::int32_t serieNo);
    CFormItem* markForm(std::int32_t formNo, std::int32_t copyNo, int mode);
    int isFormMarked(std::int32_t formNo, std::int32_t copyNo) const;
    void sendRecalculate(std::int32_t pageKey, std::int32_t copyNo);
    void recalculateForms(std::int32_t formNo);
    void recalculateFormCopies(std::int32_t pageKey);
    void recalculateFirstSerie();
    // A field-changed notice (process code 4) for the field to a controller the caller holds; none
    // when the object or its entry is missing.
    void sendFieldChanged(CFormControl* object, CProcessOperation operation, std::int32_t fieldId);

    // --- Adding forms to the document (TQMainForms.cpp). ---
    // The form in its default serie; nothing when it is in the document already.
    void addForm(std::int32_t formNo, std::int32_t copyNo);
    // The form in the serie: refused with a message when the document may not hold it; its companion
    // form first; the serie's main form stays last and the forms linked to it follow it.
    void addFormToGroup(std::int32_t formNo, std::int32_t copyNo, std::int32_t serieNo);
    // The form that comes with the form (slot 38), added in its own serie; its number and copy, 0
    // and 0 when there is none.
    void addCompanionForm(std::int32_t formNo, std::int32_t copyNo, std::int32_t& companionNo,
                          std::int32_t& companionCopy, std::int32_t serieNo);

    // --- Navigation and view (TQMainNavigation.cpp). ---
    // The active form window when it is the frame's own form window; none otherwise.
    TQMainFormWindow* activeFormExterior() const;
    // Fills the four label lists of a form window for the page it is about to show.
    void buildTabRows(CFormExterior& window, std::int32_t pageKey, std::int32_t copyNo);
    // Fills an empty navigation tree: per serie the main form with the forms linked to it, and the
    // free-standing forms with theirs.
    void buildNavigationTree(CTreeCtrl& tree);
    // The forms of the serie linked to the enclosure, under the parent, and theirs below them; a
    // form is shown once, however its links run.
    void addLinkedTreeItems(CTreeCtrl& tree, QTreeWidgetItem* parent, std::int32_t serieNo,
                            std::int32_t linkNo);
    // "Bredd", "Sida" or a percentage text into the zoom pair, handed to the active form window.
    void applyZoomText(const RWCString& text);
    // The zoom settings for the zoom list's text, from the zoom pair.
    void storeZoom(const RWCString& text);
    // The height of the toolbar when it is shown; 0 otherwise.
    int getToolbarHeight() const;

    // --- Status line, animation and menu set-up. ---
    void setStatusText(const RWCString& text);
    void setProgress(float percentage);
    void onStatusTimer();
    std::int32_t stopStatusTimer(int unused = 0);
    std::int32_t installMenuHandlers();

    // --- Commands and menu state. ---
    std::int32_t onInitMenu();
    std::int32_t setFullScreen(int on);

    // --- Frame services. ---
    CFrameFormWindow* getActiveFormWindow() const;
    QMdiSubWindow* getActiveListWindow() const;
    QMdiSubWindow* getActiveProjectManager() const;
    QMdiSubWindow* getActiveWindow13001() const;
    QMdiSubWindow* getActiveWordProcessorWindow() const;
    // The active MDI child of any kind; none when there is none.
    QMdiSubWindow* activeMdiChild() const;
    // Passes a command or request to an MDI child's command handler; 0 when it has none.
    static std::int32_t sendToChild(QMdiSubWindow* child, RequestRecord& request);
    std::int32_t closeActiveFormWindow();
    // Builds the active form window anew on the page, copy and field it shows. What the user typed
    // is kept: the form's closing step runs first, as when its window is closed, and a form that
    // refuses it keeps its window as it is. Answers the refusal, 0 once rebuilt.
    std::int32_t rebuildActiveFormWindow();
    std::int32_t closeAllFormWindows();
    std::int32_t exitApplication();
    std::int32_t showHelpContext(int context);
    // The menu commands the main window binds (the command table names them).
    std::int32_t showHelpContents(RequestRecord& command);
    std::int32_t showHelpSearch(RequestRecord& command);
    std::int32_t openRecentFile(RequestRecord& command);
    std::int32_t cutCommand(RequestRecord& command);
    std::int32_t copyCommand(RequestRecord& command);
    std::int32_t pasteCommand(RequestRecord& command);
    std::int32_t deleteCommand(RequestRecord& command);
    std::int32_t nextPageCommand(RequestRecord& command);
    std::int32_t previousPageCommand(RequestRecord& command);
    std::int32_t copyPage(RequestRecord& command);
    std::int32_t openDownloadPage(RequestRecord& command);
    std::int32_t openMyPages(RequestRecord& command);
    std::int32_t openSupportPage(RequestRecord& command);
    std::int32_t openReadme(RequestRecord& command);
    std::int32_t showWebGuide(RequestRecord& command);
    std::int32_t openTaxAgencyWebPage(RequestRecord& command);
    std::int32_t sendSupportQuestion(RequestRecord& command);
    // Menu items by id.
    void addMenuItem(QMenu* menu, int id, const RWCString& text, int enabled);
    void enableMenuItem(int id, int enabled);
    void setMenuItemChecked(int id, int on);
    // The show command of the window's placement: 1 normal, 2 minimised, 3 maximised.
    int getShowState() const;

    // --- Printing and bars. ---
    void printForm(std::int32_t formNo, std::int32_t copyNo, std::int32_t printFlag, bool allCopies);
    CFramePrintEngine* printEngine() const { return printEngine_.get(); }
    void updateCaption();
    // The copy chooser for the form (new copies allowed): the chosen copy, 1 for a form without a
    // choice, 0 when cancelled.
    virtual std::int32_t runCopiesDialog(std::int32_t formNo);
    // The calculation help of a numeric field of the form collection: its sheet in the document's
    // storage form, the sum into the field when the user confirms it.
    virtual void runCalculationHelpDialog(std::int32_t fieldId, std::int32_t copyNo);
    std::int32_t showToolbar(int shown);
    std::int32_t showStatusLine(int shown);
    std::int32_t showPageTabs(int shown);
    std::int32_t showSerieTabs(int shown);
    std::int32_t showFormTabs(int shown);
    std::int32_t showNumberTabs(int shown);
    std::int32_t showNavigationTree(int shown);
    std::int32_t showToolbox(int shown);
    std::int32_t showProjectManagerInfo(int shown);
    bool toolbarShown() const { return toolbarShown_; }
    bool statusLineShown() const { return statusLineShown_; }

    // --- The frame's tools (TQMainTools.cpp). ---
    // The about box over the frame: the product name, the version text (text 7) and the frame's
    // settings and engine for its links.
    void runAboutBox(const RWCString& productName);
    // The spreadsheet export of the form under the proposed name, with the frame's cursor, status
    // line and progress; a missing form is added to the document and recalculated first.
    void exportSpreadsheet(std::int32_t formNo, const RWCString& proposedName);
    // What the project manager asks of the frame besides its document operations: the frame's
    // command slot, the dialogs of enclosure numbers, new forms and sorting, and the printers.
    CProjectManagerHost& projectManagerHost();
    // The files of a drop on the frame: the first one goes to openDroppedFile (slot 42).
    std::int32_t onDropFiles(CDropEvent& event);
    // The device that takes the desktop's file drops on the frame; none before the start-up.
    CDragDropDevice* dropTarget() const { return dropTarget_.get(); }

    // --- CMainWindowRequests: what the form scripting interface asks of the main window. ---
    void postMessage(std::uint32_t message, std::int32_t first, std::int32_t second) override;
    const CPrivatePart* privatePart() const override { return &client_; }

protected:
    // Ends the message loop (the application's quit).
    virtual void postQuitMessage();
    // Shows a popup menu at the screen position until the user chooses; the chosen item (whose
    // command has then been sent), none when the menu was left. Tests choose without a modal loop.
    virtual QAction* execPopupMenu(QMenu& menu, const QPoint& globalPosition);
    // The process's show command at its start (2 or 7: started minimised); 1 here.
    virtual int processShowCommand() const;

    bool queryClose() override;
    void menuOpening() override;
    void menuItemHighlighted(int id) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Start-up and shutdown (TQMainStartUp.cpp).
    void checkVersion(int migrated);
    void writeDefaults();
    void readCommandLineAndOpen();
    void setUpWindow();
    void applyWindowPlacement();
    bool recoverInterruptedRun();
    void openCommandLineDocuments();
    void setUpSaveRetrieveEngine();
    void storeStateAtExit();
    RWCString makeBackupFileName() const;

    // Commands (TQMainCommands.cpp): the frame's own, bound by the names the command table gives
    // them (owner frame).
    QStringList bindFrameCommands();
    std::int32_t onToolboxSwitch(RequestRecord& event);
    std::int32_t onGoToPage(RequestRecord& event);
    std::int32_t onCalculationHelp(RequestRecord& event);
    std::int32_t onTransferMark(RequestRecord& event);
    std::int32_t onSiblingProgram(RequestRecord& event);
    std::int32_t onTaken(RequestRecord& event);
    std::int32_t onInstallationAddress(RequestRecord& event);
    std::int32_t onSettingsFile(RequestRecord& event);
    std::int32_t onNavigate(RequestRecord& event);
    std::int32_t onFieldNumbers(RequestRecord& event);
    std::int32_t onMenuState(RequestRecord& event);
    std::int32_t onShowPage(RequestRecord& event);
    std::int32_t onShowForm(RequestRecord& event);
    std::int32_t onNumberTabCopy(RequestRecord& event);
    std::int32_t onExtraPages(RequestRecord& event);
    std::int32_t onFirstCopy(RequestRecord& event);
    std::int32_t onNextCopy(RequestRecord& event);
    std::int32_t onPageHelp(RequestRecord& event);
    std::int32_t onFieldFontSize(RequestRecord& event);
    std::int32_t onPrintActiveForm(RequestRecord& event);
    std::int32_t onFullScreen(RequestRecord& event);
    std::int32_t onShowSerie(RequestRecord& event);
    std::int32_t goToPage(CFrameFormWindow& window, int n);
    std::int32_t navigate(CFrameFormWindow& window, std::uint16_t id);
    std::int32_t calculationHelp(RequestRecord& event, CFrameFormWindow& window);
    void toggleTransferMark(CFrameFormWindow& window);
    void startSiblingProgram(std::uint16_t id);
    void exportOrImportSettings(bool exporting);
    std::int32_t copyForNumberTab(std::int32_t entry, std::int32_t formNo) const;
    void updateSiblingItems();
    std::int32_t forwardToChild(RequestRecord& event);

    // Form windows (TQMainForms.cpp).
    void setUpFormWindow(TQMainFormWindow& window);
    void updatePageNavigation(const CFrameFormWindow& window);
    void addLinkedTreeItems(CTreeCtrl& tree, QTreeWidgetItem* parent, std::int32_t serieNo,
                            std::int32_t linkNo, std::vector<const CFormItem*>& shownForms);

    // Messages (TQMainMessages.cpp).
    void settingsChanged();
    void exportRequest(const RWCString& path);
    void rebuildFormWindow();

    // The document operations over the collection, with the frame's rules and modified flag
    // (TQMainForms.cpp).
    CDocumentOperations documentOperations(CFormCollection& collection);

    // Services (TQMainServices.cpp).
    std::int32_t forwardCommand(std::uint16_t id, RequestRecord* record = nullptr);
    void openAddress(const RWCString& address);
    // Opens the web address of the shared setting; without one, says where it is set.
    void openAddressOf(const SettingKey& key);
    std::int32_t showBar(int shown, bool& flag, QWidget* bar, int menuFunction, const SettingKey& key);
    // `strip` is the form window's tab row the setting switches; -1 is its navigation tree.
    std::int32_t showFormWindowPart(int shown, int menuFunction, const SettingKey& key, int strip);
    void checkFunctionItem(int menuFunction, bool checked);

    // The document and the frame's state.
    CFormCollection forms_;
    CPublicPart header_;
    CPrivatePart client_;
    std::unique_ptr<CProgramSettings> settings_;
    std::unique_ptr<CHelpFiles> helpFiles_;
    std::unique_ptr<CFrameDocumentEngine> engine_;
    std::unique_ptr<CFramePrinting> printing_;
    std::unique_ptr<CFramePrintEngine> printEngine_;
    std::unique_ptr<CDragDropDevice> dropTarget_;
    std::unique_ptr<CProjectManagerHost> projectHost_;
    std::optional<CPrinterIdentity> printer_;
    std::array<std::int32_t, 6> margins_{};
    float zoomX_ = 0.0F;
    float zoomY_ = 0.0F;
    std::int32_t modified_ = 0;
    CStatusAnimation animation_;
    RWCString backupFile_;
    RWCString documentPath_;
    RWCString saveAsSuggestion_;
    RWCString commandLine_;
    bool commandLineSet_ = false;
    std::uint32_t registeredMessage_ = 0;
    std::array<int, 8> savedBars_{1, 0, 0, 0, 1, 0, 0, 1};
    zCommandHandlers frameHandlers_;
    QStringList unknownFrameHandlers_;

    // The bars of the main window and the progress item.
    zToolbar* toolbar_ = nullptr;
    zStatusLine* statusLine_ = nullptr;
    zStatusItemProgBar* progressItem_ = nullptr;
    bool toolbarShown_ = false;
    bool statusLineShown_ = false;

    // Timer entries, the program's mutex, the time zone and the process-wide scopes.
    std::unique_ptr<zTimer> ownTimer_;
    std::unique_ptr<zTimerEntry> statusTimer_;
    std::unique_ptr<zTimerEntry> backupTimer_;
    std::unique_ptr<WinNamedMutex> instanceMutex_;
    bool anotherInstance_ = false;
    std::unique_ptr<RWZone> zone_;
    const RWZone* previousZone_ = nullptr;
    std::unique_ptr<CServices> services_;
    std::unique_ptr<CServicesScope> servicesScope_;
    CMainWindowRequests* previousRequests_ = nullptr;
    TQMain* previousFrame_ = nullptr;
    bool startedUp_ = false;
};
