#pragma once
// The grid of the client register: one row per client of a tab, the client key in the first,
// hidden column and the tab's seven chosen columns after it, over a virtual row model, so that a
// register of a hundred thousand clients costs what its visible rows cost. The grid moves in the
// list, reports the user's wish to open, add or delete a client to its owner through four
// callbacks, and spreads, applies and stores the tab's column widths.

#include "clients/CKlientlistaModel.h"
#include "data/ui/CommandIds.h"
#include "platform/kit/qt/zCommand.h"
#include "platform/kit/qt/zTable.h"
#include "platform/kit/zEvH.h"

#include <cstdint>
#include <functional>
#include <memory>

class CDataBase;
class CProgramSettings;
class QMouseEvent;

class KlientlistaTable1 : public zTable {
public:
    // The grid's commands, from the main window's key table.
    enum Command : std::uint16_t {
        kChange = cmd::kRetur,
        kRowUp = cmd::kPilUpp,
        kRowDown = cmd::kPilNer,
        kPageUp = cmd::kBladdraUpp,
        kPageDown = cmd::kBladdraNer,
        kFirstRow = cmd::kCtrlHem,
        kLastRow = cmd::kCtrlSlut,
    };
    static constexpr int kPageRows = 20;

    // The tab's settings are read and its stored widths applied at once; the rows come with
    // loadRows. `settings` is the main window's and is not read by the grid itself.
    KlientlistaTable1(QWidget* parent, CProgramSettings* settings, CDataBase* database, int tabNumber);
    ~KlientlistaTable1() override;

    // Rebuilds the rows of the tab.
    virtual void loadRows(int tabNumber);
    // The tab's columns, headings, widths and sort keys from its settings.
    void loadTabSettings(int tabNumber);
    // Applies (storeWidths false) or stores in FLIKINST (true) the column widths of the tab.
    void layoutColumns(int tabNumber, bool storeWidths);
    void halveRowHeadingWidth();
    // Row `row` current in the key column, scrolled to and repainted.
    void goToRow(int row);

    // The grid's command slot: the list moves, answered by the handlers the command table names
    // for the register; 0 for an id it does not handle.
    std::int32_t handleCommand(RequestRecord& event);
    const zCommandHandlers& commandHandlers() const { return commandHandlers_; }
    // The handlers of the grid that the command table does not name; none when all is well.
    const QStringList& unknownCommandHandlers() const { return unknownCommandHandlers_; }

    // The owner's callbacks; each answers for the event.
    void setDoubleClickHandler(std::function<std::int32_t(QMouseEvent*)> handler) {
        doubleClickHandler_ = std::move(handler);
    }
    void setChangeHandler(std::function<std::int32_t(int)> handler) { changeHandler_ = std::move(handler); }
    void setNewHandler(std::function<std::int32_t(int)> handler) { newHandler_ = std::move(handler); }
    void setDeleteHandler(std::function<std::int32_t(int)> handler) { deleteHandler_ = std::move(handler); }
    // Where a right click goes, after it made the clicked cell current (the owner's menu), with the
    // point in the grid's coordinates.
    void setRightClickHandler(std::function<void(QPoint)> handler) {
        rightClickHandler_ = std::move(handler);
    }

    int tabNumber() const { return tabNumber_; }
    void setTabNumber(int tab) { tabNumber_ = tab; }
    const RWCString& printTitle() const { return printTitle_; }
    CDataBase* database() const { return database_; }
    CProgramSettings* settings() const { return settings_; }
    const CRegisterLoader& loader() const { return loader_; }
    const CTabSettings& tabSettings() const { return loader_.settings(); }
    int columnWidthMember(int k) const { return columnWidths_[static_cast<std::size_t>(k - 1)]; }

    int rows() const { return model_->rowCount(); }
    // The key column's text of a row, and of the current row; empty when there is none.
    RWCString keyOfRow(int row) const;
    RWCString currentKey() const;

    // The tick count of the double-click timing, in milliseconds; tests fix it.
    static inline std::function<std::uint32_t()> tickCount;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The key-down handling: Insert, Enter and Delete go to the callbacks; 0 for other keys.
    std::int32_t onKey(int virtualKey);
    // Every button press: the double-click timing, then the left, right or other button's work;
    // false when the kit's own handling is to run.
    bool onButtonDown(QMouseEvent* event);

private:
    std::int32_t onChangeRow(RequestRecord& event);
    std::int32_t onRowUp(RequestRecord& event);
    std::int32_t onRowDown(RequestRecord& event);
    std::int32_t onPageUp(RequestRecord& event);
    std::int32_t onPageDown(RequestRecord& event);
    std::int32_t onFirstRow(RequestRecord& event);
    std::int32_t onLastRow(RequestRecord& event);
    std::int32_t onTopRow(RequestRecord& event);
    std::int32_t onBottomRow(RequestRecord& event);
    std::int32_t onLastColumn(RequestRecord& event);
    std::int32_t onFirstColumn(RequestRecord& event);
    std::int32_t onPageLeft(RequestRecord& event);
    std::int32_t onPageRight(RequestRecord& event);
    // The kit table's own moves (Ctrl with the arrows and the page keys): the step gets the
    // columns, the rows and the current row and column; 0 without rows or columns.
    template <class Step> std::int32_t moveInCells(Step step);
    zCommandHandlers commandHandlers_;
    QStringList unknownCommandHandlers_;

    std::uint32_t now() const;
    void applyOrStore(int tabNumber, bool storeWidths);
    int clientWidth() const;

    RWCString printTitle_;
    std::uint32_t lastClickTick_ = 0;
    std::function<std::int32_t(QMouseEvent*)> doubleClickHandler_;
    std::function<std::int32_t(int)> changeHandler_, newHandler_, deleteHandler_;
    std::function<void(QPoint)> rightClickHandler_;
    int tabNumber_;
    CProgramSettings* settings_;
    CDataBase* database_;
    CRegisterLoader loader_;
    std::unique_ptr<CKlientlistaModel> model_;
    std::array<int, CTabSettings::kColumns> columnWidths_{};
    int columnCount_ = CKlientlistaModel::kColumns;
    // Sets the grid's widths with one relayout and repaint for all of them.
    class WidthsAtOnce;
    // The widths are spread over the grid as it takes its place in the window, until the user
    // sizes a column.
    bool spreading_ = true;
    bool applying_ = false;
};
