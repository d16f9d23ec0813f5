#pragma once
// The grid of the reference-table look-ups: a read-only kit table over a table file's rows with the
// column captions and widths of its table kind. A second left click within the double-click time
// runs the owner's double-click handler; command 499 goes on to the owner.

#include "platform/kit/qt/zTable.h"

#include <cstdint>
#include <functional>

class isTable : public zTable {
    Q_OBJECT
public:
    isTable(QWidget* parent, zTableModel* model, char kind);

    char kind() const { return kind_; }
    void setDoubleClickHandler(std::function<int()> handler) { doubleClick_ = std::move(handler); }
    void setCommandHandler(std::function<int(int command)> handler) { commandHandler_ = std::move(handler); }
    // Command 499 goes to the owner's handler; other commands are not the grid's (0).
    int onCommand(int command);
    // Centres the grid across its owner (except for the share tables S and I), sets the column
    // widths of its kind from its own width, and shows it.
    void showTable();
    // Makes the row current and selects its columns 1 to lastColumn, scrolled into view.
    void selectRow(int row, int lastColumn);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setColumnWidths();

    std::function<int()> doubleClick_;
    std::function<int(int)> commandHandler_;
    std::uint32_t lastTick_ = 0;
    bool recorded_ = false;
    char kind_;
};
