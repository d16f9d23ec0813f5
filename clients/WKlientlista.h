#pragma once
// The client register window: an MDI child of the main frame with the register's toolbar, a strip
// of its tabs and the grid of the current tab's clients. It turns the user's commands into the
// tab, selection, bulk and client commands, reloads the grid, answers the main window's request
// for the selected client, and keeps that client's data in the settings when it closes.
//
// What the main window calls: the constructor (through CKlientlistaOpener, which also remakes the
// register on another tab), and requestSelectedClient to learn the selected client.

#include "data/ui/CommandIds.h"
#include "platform/kit/qt/zMDIChildFrame.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDataBase;
class CKlientListToolbar;
class CKlientlistaClientCommands;
class CKlientlistaHost;
class CKlientlistaPrinting;
class CKlientlistaTabDialogs;
class CProgramSettings;
class KlientlistaTable1;
class QWidget;
class zTabCtrl;
struct CKlientInfo;

class WKlientlista : public zMDIChildFrame {
    Q_OBJECT
public:
    // Commands of the window's menus.
    enum Command : std::uint16_t {
        kNewClient = cmd::kRegNyKlient,
        kChangeClient = cmd::kRegAndraKlient,
        kDeleteClient = cmd::kRegTaBortKlient,
        kSearch = cmd::kRegSok,
        kSelection = cmd::kRegUrval,
        kDeferralByPlan = cmd::kRegAnstandEnligtTidsplan,
        kExportViaSru = cmd::kRegExportViaSru,
        kDeleteClientAndCases = cmd::kRegTaBortKlientOchArenden,
        kRemoveFromTab = cmd::kRegTaBortFranFlik,
        kPrintOptions = cmd::kRegUtskriftsalternativ,
        kPrintAll = cmd::kRegSkrivUtAllt,
        kPrintSelection = cmd::kRegSkrivUtUrval,
        kNewTab = cmd::kRegNyFlik,
        kChangeTab = cmd::kRegAndraFlik,
        kDeleteTab = cmd::kRegTaBortFlik,
        kNoExportViaSru = cmd::kRegIngenExportViaSru,
        // The main window's request for the selected client: the request's pointer is the caller's
        // RWCString, which gets the key; the answer 1 says that a register answered.
        kSelectedClient = cmd::kRegValdKlient,
    };
    // The tab control's id.
    static constexpr int kTabControlId = 101;
    static constexpr int kTabStripHeight = 40;

    // `settings` and `database` are the main window's (not owned; without settings the program's
    // own are used). The rows are loaded once the window is on screen.
    WKlientlista(zMDIAppFrame* frame, const RWCString& title, CProgramSettings* settings, CDataBase* database,
                 int tabNumber, CKlientlistaHost* host = nullptr);
    ~WKlientlista() override;

    // Answered by the handlers the command table names for the register, the window's own first,
    // then its grid's.
    std::int32_t handleCommand(RequestRecord& event) override;
    const zCommandHandlers& commandHandlers() const { return commandHandlers_; }
    // The handlers of the window that the command table does not name; none when all is well.
    const QStringList& unknownCommandHandlers() const { return unknownCommandHandlers_; }
    // The handlers of the toolbar's buttons, which the command table names for the register's
    // toolbar.
    const zCommandHandlers& toolbarHandlers() const { return toolbarHandlers_; }

    // The commands this window leaves to others; without them theirs are greyed.
    void setClientCommands(CKlientlistaClientCommands* commands);
    void setPrinting(CKlientlistaPrinting* printing);
    void setTabDialogs(CKlientlistaTabDialogs* dialogs);

    // Reloads the grid for the current tab in place, or has the register made anew on another tab.
    void reloadTab();
    // The tab strip from the settings with `tabNumber` selected; none for fewer than two tabs.
    void buildTabStrip(int tabNumber);
    void removeTabStrip();

    // The tab selected in the strip, or without a strip the window's own tab.
    int currentTab() const;
    int tabNumber() const { return tabNumber_; }
    void setTabNumber(int tab) { tabNumber_ = tab; }
    int selectedTabNumber() const { return selectedTabNumber_; }
    // The key and number of the grid's current row (empty and 0 for none).
    RWCString selectedClient() const;
    int selectedRow() const;

    KlientlistaTable1* grid() const { return grid_; }
    CDataBase* database() const { return database_; }
    CProgramSettings& settings() const;
    CKlientlistaHost* host() const { return host_; }
    CKlientListToolbar* toolbar() const { return toolbar_; }
    zTabCtrl* tabControl() const { return tabControl_; }
    const std::vector<CKlientInfo>& tabList() const;

    // The operations of the commands, the toolbar and the grid.
    void onNewKlient();
    void onChangeKlient();
    void onRowDoubleClick();
    void onDeleteKlient();
    void onDeleteKlientAndCases();
    void onRemoveFromTab();
    void onSearch();
    void onSelection();
    void onNewTab();
    void onChangeTab();
    void onDeleteTab();
    void onSaveColumnWidths();
    void onDeferralByPlan();
    void onExportViaSru(bool on);
    // The right-click menu of the grid, at a point of the grid's cells.
    void onButtonDown(QPoint gridPoint);
    // The tab strip's right-click menu; false when the point is on no tab.
    bool onTabButtonDown(QPoint stripPoint);

protected:
    // Closing keeps the selected client's data in the settings and the tab's column widths.
    bool queryClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::int32_t onFieldClipboard(RequestRecord& event);
    std::int32_t onHelpTopic(RequestRecord& event);
    std::int32_t onNewClient(RequestRecord& event);
    std::int32_t onChangeClient(RequestRecord& event);
    std::int32_t onDeleteClient(RequestRecord& event);
    std::int32_t onFind(RequestRecord& event);
    std::int32_t onChoose(RequestRecord& event);
    std::int32_t onPlannedDeferral(RequestRecord& event);
    std::int32_t onSruExport(RequestRecord& event);
    std::int32_t onNoSruExport(RequestRecord& event);
    std::int32_t onDeleteClientAndCases(RequestRecord& event);
    std::int32_t onTabRemoval(RequestRecord& event);
    std::int32_t onPrintOptions(RequestRecord& event);
    std::int32_t onPrintAll(RequestRecord& event);
    std::int32_t onPrintSelection(RequestRecord& event);
    std::int32_t onAddTab(RequestRecord& event);
    std::int32_t onEditTab(RequestRecord& event);
    std::int32_t onRemoveTab(RequestRecord& event);
    std::int32_t onSelectedClient(RequestRecord& event);
    std::int32_t onSaveWidths(RequestRecord& event);
    std::int32_t onCellLeft(RequestRecord& event);
    std::int32_t onCellRight(RequestRecord& event);
    std::int32_t onCellUp(RequestRecord& event);
    std::int32_t onCellDown(RequestRecord& event);
    void onToolbarButton(int id);
    void updateCommandStates();
    void finish();
    std::vector<RWCString> listedKeys() const;
    // The tab the tab commands act on: the one the tab menu was opened on, or the current one.
    int tabForCommand();

    zCommandHandlers commandHandlers_;
    QStringList unknownCommandHandlers_;
    zCommandHandlers toolbarHandlers_;
    KlientlistaTable1* grid_ = nullptr;
    CDataBase* database_;
    int tabNumber_;
    int tabsEnabled_ = 1;
    int tabStripVisible_ = 1;
    zTabCtrl* tabControl_ = nullptr;
    QWidget* tabStrip_ = nullptr;
    int selectedTabNumber_ = 0;
    std::unique_ptr<std::vector<CKlientInfo>> tabList_;
    int tabCount_ = 0;
    CProgramSettings* settings_;
    std::unique_ptr<CProgramSettings> ownSettings_;
    CKlientlistaHost* host_;
    CKlientlistaClientCommands* clientCommands_ = nullptr;
    CKlientlistaPrinting* printing_ = nullptr;
    CKlientlistaTabDialogs* tabDialogs_ = nullptr;
    CKlientListToolbar* toolbar_ = nullptr;
    QWidget* body_ = nullptr;
    int menuTab_ = 0;
    bool finished_ = false;
};

// Asks the frame's active window for its selected client (request 14209): true, with the key,
// when the active window is a client register; false, the key untouched, otherwise.
bool requestSelectedClient(zMDIAppFrame& frame, RWCString& key);
