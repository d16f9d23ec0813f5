/*
 * Shows the client register as a child window with a toolbar, a strip of tabs and a grid holding
 * the rows of one tab. Menu, popup, toolbar and grid events end in shared actions, which pass the
 * work to interfaces set from outside or to the register actions, then reload the grid or ask the
 * host for the register again. The settings say which tabs exist. The strip, the grid and two
 * members each hold a tab number, and reloadTab() settles any difference between them. Closing
 * stores the current client and the column widths once.
 */
#include "clients/WKlientlista.h"

#include "clients/CKlientListToolbar.h"
#include "clients/CRegisterPopup.h"
#include "clients/KlientlistaInterfaces.h"
#include "clients/KlientlistaTable1.h"
#include "clients/register/RegisterActions.h"
#include "clients/register/TabSlots.h"
#include "core/CTextList.h"
#include "core/HelpContexts.h"
#include "data/ui/CommandIds.h"
#include "db/CDataBase.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/kit/qt/zStaticControls.h"
#include "platform/kit/qt/zToolbar.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "reports/CRvForm.h"
#include "reports/ReportSettings.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr const char* kReadingText = "Läser in klienter från databasen. Var god dröj..."_cp;
constexpr int kMainKeyTable = 500;
constexpr int kExportToExcel = 841;

zControlLayout tabControlLayout() {
    zControlLayout layout;
    layout.kind = zControlKind::TabControl;
    layout.id = WKlientlista::kTabControlId;
    layout.style = 4;
    return layout;
}

} // namespace

// The order of the steps matters. The settings must exist before buildTabStrip() and the grid use
// them, and the toolbar and grid must exist before updateCommandStates() and setFocus() are called
// on them. No rows are loaded here; that is left to the timer at the end.
WKlientlista::WKlientlista(zMDIAppFrame* frame, const RWCString& title, CProgramSettings* settings,
                           CDataBase* database, int tabNumber, CKlientlistaHost* host)
    : zMDIChildFrame(frame, title), database_(database), tabNumber_(tabNumber), settings_(settings),
      host_(host) {
    unknownCommandHandlers_ =
        bindCommandHandlers(commandHandlers_, kitResources(), QStringLiteral("register"), this,
                            {
                                KIT_HANDLER(WKlientlista, onFieldClipboard),
                                KIT_HANDLER(WKlientlista, onHelpTopic),
                                KIT_HANDLER(WKlientlista, onNewClient),
                                KIT_HANDLER(WKlientlista, onChangeClient),
                                KIT_HANDLER(WKlientlista, onDeleteClient),
                                KIT_HANDLER(WKlientlista, onFind),
                                KIT_HANDLER(WKlientlista, onChoose),
                                KIT_HANDLER(WKlientlista, onPlannedDeferral),
                                KIT_HANDLER(WKlientlista, onSruExport),
                                KIT_HANDLER(WKlientlista, onNoSruExport),
                                KIT_HANDLER(WKlientlista, onDeleteClientAndCases),
                                KIT_HANDLER(WKlientlista, onTabRemoval),
                                KIT_HANDLER(WKlientlista, onPrintOptions),
                                KIT_HANDLER(WKlientlista, onPrintAll),
                                KIT_HANDLER(WKlientlista, onPrintSelection),
                                KIT_HANDLER(WKlientlista, onAddTab),
                                KIT_HANDLER(WKlientlista, onEditTab),
                                KIT_HANDLER(WKlientlista, onRemoveTab),
                                KIT_HANDLER(WKlientlista, onSelectedClient),
                            });
    // The toolbar gets a table of its own, because its buttons arrive through onToolbarButton()
    // and do not pass handleCommand(). The results of both bindings are added up in one member.
    unknownCommandHandlers_ +=
        bindCommandHandlers(toolbarHandlers_, kitResources(), QStringLiteral("registerbar"), this,
                            {
                                KIT_HANDLER(WKlientlista, onNewClient),
                                KIT_HANDLER(WKlientlista, onChangeClient),
                                KIT_HANDLER(WKlientlista, onDeleteClient),
                                KIT_HANDLER(WKlientlista, onDeleteClientAndCases),
                                KIT_HANDLER(WKlientlista, onFind),
                                KIT_HANDLER(WKlientlista, onSaveWidths),
                                KIT_HANDLER(WKlientlista, onPrintOptions),
                                KIT_HANDLER(WKlientlista, onPrintSelection),
                                KIT_HANDLER(WKlientlista, onPrintAll),
                                KIT_HANDLER(WKlientlista, onCellLeft),
                                KIT_HANDLER(WKlientlista, onCellRight),
                                KIT_HANDLER(WKlientlista, onCellUp),
                                KIT_HANDLER(WKlientlista, onCellDown),
                                KIT_HANDLER(WKlientlista, onAddTab),
                                KIT_HANDLER(WKlientlista, onEditTab),
                                KIT_HANDLER(WKlientlista, onRemoveTab),
                                KIT_HANDLER(WKlientlista, onChoose),
                            });
    // Without settings from the caller the window owns a set made from the report settings, so
    // settings() can return a reference in both cases. A set the caller passes in stays the
    // caller's and must outlive the window.
    if (!settings_) {
        ownSettings_ = std::make_unique<CProgramSettings>(reportSettings());
    }
    body_ = new QWidget(this);
    body_->setAutoFillBackground(true);
    QPalette palette = body_->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    body_->setPalette(palette);
    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    toolbar_ = new CKlientListToolbar(
        body_, [this](int id) { onToolbarButton(id); }, frame->resources());
    layout->addWidget(toolbar_);

    tabStrip_ = new QWidget(body_);
    tabStrip_->setFixedHeight(kTabStripHeight);
    auto* stripLayout = new QVBoxLayout(tabStrip_);
    stripLayout->setContentsMargins(2, 6, 2, 0);
    layout->addWidget(tabStrip_);
    buildTabStrip(tabNumber);

    grid_ = new KlientlistaTable1(body_, settings_ ? settings_ : ownSettings_.get(), database, tabNumber);
    layout->addWidget(grid_, 1);
    // The grid's events call the same actions as the menu commands, so a change made in an action
    // holds for both routes.
    grid_->setDoubleClickHandler([this](QMouseEvent*) {
        onRowDoubleClick();
        return 1;
    });
    grid_->setChangeHandler([this](int) {
        onChangeKlient();
        return 1;
    });
    grid_->setNewHandler([this](int) {
        onNewKlient();
        return 1;
    });
    grid_->setDeleteHandler([this](int) {
        onDeleteKlient();
        return 1;
    });
    grid_->setRightClickHandler([this](QPoint point) { onButtonDown(point); });
    setWidget(body_);
    loadChildKeys(kMainKeyTable, frame->resources());

    // The register's toolbar stands in for the main window's export to Excel while it is there.
    frame->enableMenuItem(kExportToExcel, false);
    for (zToolbar* bar : frame->toolbars()) {
        bar->enableButton(kExportToExcel, false);
    }
    updateCommandStates();

    grid_->setFocus();
    showMaximized();
    // The rows are loaded from the message loop, once the window is on screen, whether or not it
    // has a tab strip whose selection would ask for them.
    QTimer::singleShot(0, this, [this] { reloadTab(); });
}

WKlientlista::~WKlientlista() = default;

CProgramSettings& WKlientlista::settings() const {
    return settings_ ? *settings_ : *ownSettings_;
}

// tabList_ is null after removeTabStrip(), which also runs when just one tab is defined. The
// static empty vector gives the returned reference something to refer to then.
const std::vector<CKlientInfo>& WKlientlista::tabList() const {
    static const std::vector<CKlientInfo> none;
    return tabList_ ? *tabList_ : none;
}

void WKlientlista::setClientCommands(CKlientlistaClientCommands* commands) {
    clientCommands_ = commands;
    updateCommandStates();
}

void WKlientlista::setPrinting(CKlientlistaPrinting* printing) {
    printing_ = printing;
    updateCommandStates();
}

void WKlientlista::setTabDialogs(CKlientlistaTabDialogs* dialogs) {
    tabDialogs_ = dialogs;
    updateCommandStates();
}

// Buttons whose interface has not been set are greyed. Each of the three setters calls this again,
// so an interface may be set, or taken away with null, at any time after construction.
void WKlientlista::updateCommandStates() {
    for (int id : {cmd::kKnappNyKlient, cmd::kKnappAndraKlient, cmd::kKnappTaBortKlient,
                   cmd::kKnappTaBortKlientOchArenden, cmd::kKnappSok}) {
        toolbar_->enableButton(id, clientCommands_ != nullptr);
    }
    for (int id : {cmd::kKnappUtskriftsalternativ, cmd::kKnappSkrivUtUrval, cmd::kKnappSkrivUtAllt}) {
        toolbar_->enableButton(id, printing_ != nullptr);
    }
    for (int id : {cmd::kKnappNyFlik, cmd::kKnappAndraFlik, cmd::kKnappUrval}) {
        toolbar_->enableButton(id, tabDialogs_ != nullptr);
    }
}

// The number comes from the tab's data, not from its position, since the defined tabs may have
// gaps: with tabs 1, 2 and 4 in the strip, index 2 gives tab 4. Without a strip, or with nothing
// selected in it, the member tabNumber_ decides.
int WKlientlista::currentTab() const {
    if (tabControl_ && tabControl_->currentIndex() >= 0) {
        return tabControl_->tabData(tabControl_->currentIndex()).toInt();
    }
    return tabNumber_;
}

RWCString WKlientlista::selectedClient() const {
    return grid_ ? grid_->currentKey() : RWCString();
}

int WKlientlista::selectedRow() const {
    return grid_ ? grid_->currentRow() : 0;
}

// Grid rows count from 1, so three rows give the keys of rows 1, 2 and 3 in the order shown. Bulk
// actions take these keys and so reach just the clients listed in the grid.
std::vector<RWCString> WKlientlista::listedKeys() const {
    std::vector<RWCString> keys;
    for (int row = 1; row <= grid_->rows(); ++row) {
        keys.push_back(grid_->keyOfRow(row));
    }
    return keys;
}

// Reads the defined tabs anew from the settings, so it must run after a change to the tab slots
// and not before. It sets selectedTabNumber_ but leaves tabNumber_ and the grid as they are;
// loading rows is a separate step.
void WKlientlista::buildTabStrip(int tabNumber) {
    tabsEnabled_ = 1;
    tabStripVisible_ = 1;
    selectedTabNumber_ = tabNumber;
    tabCount_ = 0;
    tabList_ = std::make_unique<std::vector<CKlientInfo>>(CTabSlots(settings()).definedTabs());
    if (tabList_->empty()) {
        tabStrip_->hide();
        return;
    }
    // A single tab offers no choice, so the whole strip goes, with the list of tabs too.
    // currentTab() then answers from tabNumber_.
    if (tabList_->size() == 1) {
        removeTabStrip();
        return;
    }
    tabCount_ = static_cast<int>(tabList_->size());
    if (!tabControl_) {
        tabControl_ = new zTabCtrl(tabStrip_, tabControlLayout());
        tabStrip_->layout()->addWidget(tabControl_);
        tabControl_->setExpanding(false);
        tabControl_->installEventFilter(this);
        // A selection the user changes is handled from the message loop, as the control's
        // notification would be.
        connect(
            tabControl_, &QTabBar::currentChanged, this, [this](int) { reloadTab(); }, Qt::QueuedConnection);
    }
    // Emptying and refilling the bar changes its current index several times. Without the blocker
    // each change would queue a reloadTab() although the user has chosen nothing.
    const QSignalBlocker blocker(tabControl_);
    while (tabControl_->count() > 0) {
        tabControl_->removeTab(tabControl_->count() - 1);
    }
    for (const CKlientInfo& tab : *tabList_) {
        const int index = tabControl_->addTab(toQString(tab.caption));
        tabControl_->setTabData(index, tab.number);
        tabControl_->setTabToolTip(index, toQString(tab.caption));
        // If no defined tab has the wanted number, the first tab stays selected, because Qt makes
        // the first tab added to an empty bar the current one.
        if (tab.number == tabNumber) {
            tabControl_->setCurrentIndex(index);
        }
    }
    tabStrip_->setVisible(tabStripVisible_ != 0);
}

// The strip's widget is only hidden, so buildTabStrip() can put a new control in it later. The
// pointer is cleared after the delete because currentTab() and eventFilter() test it. A second
// call finds no control and changes nothing.
void WKlientlista::removeTabStrip() {
    if (tabControl_) {
        tabControl_->removeEventFilter(this);
        delete tabControl_;
        tabControl_ = nullptr;
    }
    if (tabStrip_) {
        tabStrip_->hide();
    }
    tabList_.reset();
    tabCount_ = 0;
}

// Loads the current tab's rows, or hands over to the host when the strip shows another tab than
// the grid. Call it also after data has changed on the same tab: the host's remembered row then
// becomes the current one again.
void WKlientlista::reloadTab() {
    if (!grid_) {
        return;
    }
    const int tab = currentTab();
    // The remembered row is set to 1 first, since a row number from the old tab says nothing about
    // the new one.
    if (tab != grid_->tabNumber() && host_) {
        // Another tab: the register is made anew on it, after this handler has returned.
        host_->setRememberedRow(1);
        // The pointer is copied so that the lambda does not capture this window, which may be gone
        // when the timer fires. For the same reason the timer's context is the frame.
        CKlientlistaHost* host = host_;
        QTimer::singleShot(0, frame(), [host, tab] { host->reopenKlientlista(tab); });
        return;
    }
    // Qt keeps override cursors on a stack, so this call needs exactly one
    // restoreOverrideCursor(). Any early return added below must restore the cursor, turn the
    // grid's updates on again and clear the status text.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (database_) {
        database_->reportStatusText(kReadingText);
    }
    grid_->setTabNumber(tab);
    // A screen reader names the list by the tab a person sees above it.
    QString caption = QStringLiteral("Klientförteckning");
    if (tabList_) {
        for (const CKlientInfo& info : *tabList_) {
            if (info.number == tab) {
                caption = toQString(info.caption);
            }
        }
    }
    grid_->setAccessibleName(caption);
    grid_->setUpdatesEnabled(false);
    // The grid still has the old tab's columns here, so their widths are stored under the old
    // number before the new rows come in. Going from tab 1 to tab 3 without a host stores the
    // widths for 1, loads the rows of 3, lays out the columns of 3, sets both members to 3 and
    // goes to row 1.
    if (tab != selectedTabNumber_) {
        grid_->layoutColumns(selectedTabNumber_, true);
    }
    grid_->loadRows(tab);
    if (tab != selectedTabNumber_) {
        grid_->layoutColumns(tab, false);
        selectedTabNumber_ = tab;
        tabNumber_ = tab;
        grid_->goToRow(1);
    } else {
        grid_->goToRow(host_ ? host_->rememberedRow() : 1);
    }
    grid_->setUpdatesEnabled(true);
    // The grid lays out its new rows now (its scroll bars, its row headings' width) rather than
    // from the message loop after its first paint, which would then paint it a second time.
    grid_->doItemsLayout();
    QApplication::restoreOverrideCursor();
    if (database_) {
        database_->reportStatusText(RWCString());
    }
}

std::int32_t WKlientlista::handleCommand(RequestRecord& event) {
    // The main window asks before it destroys the list (Arkiv > Stäng, a new document): the list
    // keeps its client and its widths as when its own close box closes it, and does not refuse.
    if (event.id == cmd::kFarStanga) {
        finish();
        return 0;
    }
    // The window's own table is asked first, then the grid, then the base class. A grid answer of
    // 0 means the grid did not take the command, so it goes on to the frame's handling.
    std::int32_t answer = 0;
    if (commandHandlers_.run(event, answer)) {
        return answer;
    }
    if (grid_) {
        if (const std::int32_t gridAnswer = grid_->handleCommand(event)) {
            return gridAnswer;
        }
    }
    return zMDIChildFrame::handleCommand(event);
}

// The main window's F1 asks whether the register is a window with a help topic of its own: it is,
// and the topic comes with the answer.
std::int32_t WKlientlista::onHelpTopic(RequestRecord& event) {
    event.data = 1;
    event.extra = help::kKlientregister;
    return 1;
}

// The register has no field to cut from or paste into: the clipboard commands are taken.
std::int32_t WKlientlista::onFieldClipboard(RequestRecord&) {
    return 1;
}

// The handlers from here on answer 1 even when the interface behind the action is not set, so the
// sender sees the command as taken although nothing was done.
std::int32_t WKlientlista::onNewClient(RequestRecord&) {
    onNewKlient();
    return 1;
}

std::int32_t WKlientlista::onChangeClient(RequestRecord&) {
    onChangeKlient();
    return 1;
}

std::int32_t WKlientlista::onDeleteClient(RequestRecord&) {
    onDeleteKlient();
    return 1;
}

std::int32_t WKlientlista::onFind(RequestRecord&) {
    onSearch();
    return 1;
}

std::int32_t WKlientlista::onChoose(RequestRecord&) {
    onSelection();
    return 1;
}

std::int32_t WKlientlista::onPlannedDeferral(RequestRecord&) {
    onDeferralByPlan();
    return 1;
}

std::int32_t WKlientlista::onSruExport(RequestRecord&) {
    onExportViaSru(true);
    return 1;
}

std::int32_t WKlientlista::onNoSruExport(RequestRecord&) {
    onExportViaSru(false);
    return 1;
}

std::int32_t WKlientlista::onDeleteClientAndCases(RequestRecord&) {
    onDeleteKlientAndCases();
    return 1;
}

std::int32_t WKlientlista::onTabRemoval(RequestRecord&) {
    onRemoveFromTab();
    return 1;
}

std::int32_t WKlientlista::onAddTab(RequestRecord&) {
    onNewTab();
    return 1;
}

std::int32_t WKlientlista::onEditTab(RequestRecord&) {
    onChangeTab();
    return 1;
}

std::int32_t WKlientlista::onRemoveTab(RequestRecord&) {
    onDeleteTab();
    return 1;
}

std::int32_t WKlientlista::onPrintOptions(RequestRecord&) {
    if (grid_ && printing_) {
        printing_->showPrintOptions(*this);
    }
    return 1;
}

std::int32_t WKlientlista::onPrintAll(RequestRecord&) {
    if (grid_ && printing_) {
        printing_->printAll(*this);
    }
    return 1;
}

std::int32_t WKlientlista::onPrintSelection(RequestRecord&) {
    if (grid_ && printing_) {
        printing_->printSelection(*this);
    }
    return 1;
}

// The sender passes the address of an RWCString in event.pointer, and the key is written there
// before the call returns. With a null pointer the command is still answered with 1, but nothing
// is written.
std::int32_t WKlientlista::onSelectedClient(RequestRecord& event) {
    if (event.pointer) {
        *static_cast<RWCString*>(event.pointer) = selectedClient();
    }
    return 1;
}

// Uses the toolbar's own table, so a button id missing from it is dropped here without reaching
// the grid or the base class.
void WKlientlista::onToolbarButton(int id) {
    RequestRecord event = commandEvent(static_cast<std::uint16_t>(id));
    std::int32_t answer = 0;
    toolbarHandlers_.run(event, answer);
}

std::int32_t WKlientlista::onSaveWidths(RequestRecord&) {
    onSaveColumnWidths();
    return 1;
}

// The first argument of moveCurrentCell() is the step in columns and the second the step in rows:
// left is (-1, 0) and down is (0, 1).
std::int32_t WKlientlista::onCellLeft(RequestRecord&) {
    grid_->moveCurrentCell(-1, 0);
    return 1;
}

std::int32_t WKlientlista::onCellRight(RequestRecord&) {
    grid_->moveCurrentCell(1, 0);
    return 1;
}

std::int32_t WKlientlista::onCellUp(RequestRecord&) {
    grid_->moveCurrentCell(0, -1);
    return 1;
}

std::int32_t WKlientlista::onCellDown(RequestRecord&) {
    grid_->moveCurrentCell(0, 1);
    return 1;
}

void WKlientlista::onNewKlient() {
    if (clientCommands_) {
        clientCommands_->onNewKlient(*this);
    }
}

void WKlientlista::onChangeKlient() {
    if (clientCommands_) {
        clientCommands_->onChangeKlient(*this);
    }
}

void WKlientlista::onRowDoubleClick() {
    onChangeKlient();
}

void WKlientlista::onDeleteKlient() {
    if (clientCommands_) {
        clientCommands_->onDeleteKlient(*this);
    }
}

void WKlientlista::onDeleteKlientAndCases() {
    if (clientCommands_) {
        clientCommands_->onDeleteKlientAndCases(*this);
    }
}

void WKlientlista::onRemoveFromTab() {
    if (clientCommands_) {
        clientCommands_->onRemoveFromTab(*this);
    }
}

void WKlientlista::onSearch() {
    if (clientCommands_) {
        clientCommands_->onSearch(*this);
    }
}

// The rows are reloaded only when the dialog reports a change by returning true. The focus goes
// back to the grid in either case, so the keyboard keeps working in the list.
void WKlientlista::onSelection() {
    if (tabDialogs_) {
        const int tab = currentTab();
        CTextList* staff = database_ ? database_->getAcountantNameList() : nullptr;
        if (tabDialogs_->runSelection(this, database_, tab, getTabText(tab), getTabHandlaggare(tab), staff)) {
            reloadTab();
        }
    }
    grid_->setFocus();
}

// Gives the tab a tab command acts on and uses up the popup's choice. With tab 1 current and a
// right click on tab 3, the command gets 3; the next one, from the toolbar, gets 1 again. A number
// of 0 becomes 1, so callers always have a tab to work on.
int WKlientlista::tabForCommand() {
    const int tab = menuTab_ != 0 ? menuTab_ : currentTab();
    menuTab_ = 0;
    return tab == 0 ? 1 : tab;
}

void WKlientlista::onNewTab() {
    // A free slot of 0 means that all slots are taken. This is tested before the dialog opens, so
    // that the user does not fill in a definition that cannot be stored.
    if (CTabSlots(settings()).firstFreeSlot() == 0) {
        services().messageBox("Du kan inte skapa mer än 5 flikar. "_cp, kBoxCaption,
                              MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!tabDialogs_ || !database_) {
        return;
    }
    // The current tab is read before buildTabStrip() selects the new one, because the host is
    // given the tab the user was on.
    const int before = currentTab();
    CTextList staff, tabs;
    database_->getHandlaggareTableList(staff);
    database_->getTabNameList("Alla handläggare"_cp, tabs);
    const CKlientlistaTabDialogs::NewTab result =
        tabDialogs_->runNewTab(this, database_, staff, tabs, database_->getDefaultHandlaggare());
    if (!result.confirmed || result.name.isNull()) {
        return;
    }
    // A slot of 0 means the tab was not added, and the strip and the register stay as they were.
    const int slot = addTabToSlots(settings(), result.name, result.creator);
    if (slot != 0) {
        buildTabStrip(slot);
        if (host_) {
            host_->postKlientlista(before);
        }
    }
}

void WKlientlista::onChangeTab() {
    const int tab = tabForCommand();
    if (!tabDialogs_) {
        return;
    }
    const CKlientlistaTabDialogs::ChangedTab result = tabDialogs_->runChangeTab(
        this, database_, tab, CTabSlots(settings()).caption(tab), getTabHandlaggare(tab));
    if (!result.confirmed) {
        return;
    }
    // The dialog is opened by tab number, but the slot is found by the old name, so the dialog
    // must return the name as it was stored.
    renameTabInSlots(settings(), result.oldName, result.newName);
    buildTabStrip(tab);
    if (host_) {
        host_->postKlientlista(tab);
    }
}

void WKlientlista::onDeleteTab() {
    const int tab = tabForCommand();
    // Any other result than Deleted leaves the strip untouched. After a deletion the host is given
    // tab 1, as the deleted tab can no longer be shown.
    if (deleteTab(settings(), database_, tab) == CTabDeletion::Deleted) {
        buildTabStrip(tab);
        if (host_) {
            host_->postKlientlista(1);
        }
    }
}

// The widths must be stored before the host is called, since a register opened again lays out its
// columns from what is stored.
void WKlientlista::onSaveColumnWidths() {
    const int tab = currentTab();
    grid_->layoutColumns(tab, true);
    if (host_) {
        host_->postKlientlista(tab);
    }
}

void WKlientlista::onDeferralByPlan() {
    // Only the first two tabs list the persons whose deferral this sets; elsewhere it is greyed.
    if (!database_ || (tabNumber_ != 1 && tabNumber_ != 2)) {
        return;
    }
    // The keys are those listed now, so a client who is not in the grid keeps the old setting. The
    // reload afterwards makes the grid show the new values.
    setDeferralByPlanOnPersons(*database_, tabNumber_, listedKeys());
    reloadTab();
    services().messageBox("Anstånd Enligt plan är satt på alla fysiker."_cp, kBoxCaption,
                          MB_OK | MB_ICONINFORMATION);
}

// Works like onDeferralByPlan() but on every tab, and `on` chooses both the value written and the
// message shown.
void WKlientlista::onExportViaSru(bool on) {
    if (!database_) {
        return;
    }
    setExportViaSru(*database_, tabNumber_, listedKeys(), on);
    reloadTab();
    services().messageBox(on ? "Alla klienter är satta till att exporteras via sru."_cp
                             : "Alla klienter är satta att de ej är exporterade via sru"_cp,
                          kBoxCaption, MB_OK | MB_ICONINFORMATION);
}

// The menu is built anew on each click, because its entries depend on the tab and on which
// interfaces are set. Entries without their interface are shown greyed rather than left out. An
// empty item makes a separator.
void WKlientlista::onButtonDown(QPoint gridPoint) {
    const bool commands = clientCommands_ != nullptr;
    const bool printing = printing_ != nullptr;
    const RWCString caption = getTabText(currentTab());
    std::vector<CPopupItem> items = {
        {kNewClient, "Ny...", commands},
        {kChangeClient, "Ändra..."_cp, commands},
        {kDeleteClient, "Ta bort...", commands},
    };
    // The test is on the caption, exactly as written, not on the tab's number. On these two tabs
    // the client can only be taken off the tab from this menu; on the others the entry deletes the
    // client with all cases.
    if (caption == "Kelmo Skatt" || caption == "Kelmo Bokslut") {
        items.push_back({kRemoveFromTab, "Ta bort klienten från aktuell flik"_cp, commands});
    } else {
        items.push_back({kDeleteClientAndCases, "Ta bort klient och alla ärenden..."_cp, commands});
    }
    items.push_back({});
    items.push_back({kSearch, "Sök..."_cp, commands});
    items.push_back({kSelection, "Urval...", tabDialogs_ != nullptr});
    items.push_back({});
    items.push_back({kDeferralByPlan, "Sätt anstånd Enligt plan på alla fysiker..."_cp,
                     database_ && (tabNumber_ == 1 || tabNumber_ == 2)});
    items.push_back({kExportViaSru, "Sätt Export via SRU på alla..."_cp, database_ != nullptr});
    items.push_back({kNoExportViaSru, "Sätt Ej export via SRU på alla..."_cp, database_ != nullptr});
    items.push_back({});
    items.push_back({kPrintOptions, "&Utskriftsalternativ...", printing});
    items.push_back({kPrintAll, "&Skriv ut allting...", printing});
    items.push_back({kPrintSelection, "Skriv &ut avsnitt...", printing});
    const int chosen = trackPopup(this, items, grid_->viewport()->mapToGlobal(gridPoint));
    // A choice of 0 means the menu was closed without one. Otherwise the choice is sent as a
    // command, so it takes the same way as one from the menu bar.
    if (chosen != 0) {
        sendCommand(static_cast<std::uint16_t>(chosen));
    }
}

// Returns false when the click hit no tab, and the event then goes on to the tab bar. The delete
// entry is always enabled, because onDeleteTab() needs no dialog interface, unlike the other two.
bool WKlientlista::onTabButtonDown(QPoint stripPoint) {
    if (!tabControl_) {
        return false;
    }
    const int index = tabControl_->tabAt(stripPoint);
    if (index < 0) {
        return false;
    }
    const RWCString caption = toRWCString(tabControl_->tabText(index));
    const std::vector<CPopupItem> items = {
        {kNewTab, "Skapa ny flik...", tabDialogs_ != nullptr},
        {},
        {kChangeTab, "Redigera flik " + caption + " ...", tabDialogs_ != nullptr},
        {},
        {kDeleteTab, "Ta bort flik " + caption + " ...", true},
    };
    const int chosen = trackPopup(this, items, tabControl_->mapToGlobal(stripPoint));
    if (chosen != 0) {
        // The tab the menu named is the one its commands act on.
        menuTab_ = tabControl_->tabData(index).toInt();
        sendCommand(static_cast<std::uint16_t>(chosen));
        // Needed for commands that do not call tabForCommand(), such as a new tab. Otherwise the
        // number would stay and steer a later command from the toolbar to the wrong tab.
        menuTab_ = 0;
    }
    return true;
}

// A right press is taken only while the left button is up, so a left press in progress is not
// interrupted by the menu. Returning true keeps the event from the tab bar, so the right click
// does not reach its own handling.
bool WKlientlista::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabControl_ && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && !(mouse->buttons() & Qt::LeftButton)) {
            return onTabButtonDown(mouse->position().toPoint());
        }
    }
    return zMDIChildFrame::eventFilter(watched, event);
}

// Both the close command and queryClose() come here, and one closing may pass both. The flag makes
// the second call do nothing, so the client and the widths are stored once.
void WKlientlista::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    const RWCString key = selectedClient();
    // With no current client nothing is stored, so the client remembered earlier is kept.
    if (database_ && !key.isNull()) {
        storeCurrentClient(settings(), *database_, key);
    }
    // The widths go under the grid's own tab number, since the strip may already have another tab
    // selected that the grid has not loaded.
    if (grid_ && grid_->tabNumber() != 0) {
        grid_->layoutColumns(grid_->tabNumber(), true);
    }
    removeTabStrip();
}

bool WKlientlista::queryClose() {
    finish();
    return true;
}

// The answer is written to a local string and copied only on success, so `key` keeps its value
// when false is returned. True means that the register answered; the key may still be empty when
// no client is selected.
bool requestSelectedClient(zMDIAppFrame& frame, RWCString& key) {
    RWCString answer;
    RequestRecord event = commandEvent(WKlientlista::kSelectedClient);
    event.pointer = &answer;
    // The active child is checked first, so the command is not sent at all when another kind of
    // window is in front.
    if (!qobject_cast<WKlientlista*>(frame.activeChild()) || frame.sendCommand(event) == 0) {
        return false;
    }
    key = answer;
    return true;
}
