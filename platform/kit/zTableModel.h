#pragma once
// The row models of the kit's tables. A table asks its model for the text and attributes of a cell
// only when it shows the cell, so a model of a hundred thousand rows costs what its visible rows
// cost. Columns and rows count from 1.
//
// zTableLargeModel holds its cells: the table's real size grows when a cell beyond it is written.
// zTableVirtualRowModel holds nothing of its own: it loads a row when one of its cells is asked
// for, keeping the last rows it loaded.

#include "platform/kit/zEvH.h"
#include "platform/rw/RWCString.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// A colour as the system writes it: red in the lowest byte, then green, then blue.
using zColour = std::uint32_t;

enum class zCellAlignment { Left, Centre, Right };

struct zCellAttributes {
    std::optional<zColour> textColour;
    std::optional<zColour> backColour;
    std::optional<zCellAlignment> alignment;
    bool readOnly = false;
};

// A block of cells, corners included.
struct zCellRange {
    int firstColumn = 1;
    int firstRow = 1;
    int lastColumn = 1;
    int lastRow = 1;
    bool contains(int column, int row) const {
        return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
    }
};

class zTableModel : public zEvH {
public:
    // What a model tells the tables that show it; Gone when it is being destroyed, so that a table
    // that outlives its model lets go of it.
    enum class Change { Cells, Shape, Gone };
    using Listener = std::function<void(Change)>;

    zTableModel() = default;
    ~zTableModel() override;
    zTableModel(const zTableModel&) = delete;
    zTableModel& operator=(const zTableModel&) = delete;

    virtual int columnCount() const = 0;
    virtual int rowCount() const = 0;
    // The text of a cell; the empty text outside the table.
    virtual RWCString cellText(int column, int row) = 0;
    virtual zCellAttributes cellAttributes(int column, int row) const;

    // Tables register themselves while they show the model; the number identifies the listener.
    int addListener(Listener listener);
    void removeListener(int id);

protected:
    void changed(Change change);

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

// A model that holds its text cells and the attributes set over blocks of them.
class zTableLargeModel : public zTableModel {
public:
    zTableLargeModel(int columns, int rows);

    int columnCount() const override { return columns_; }
    int rowCount() const override { return rows_; }
    RWCString cellText(int column, int row) override;
    zCellAttributes cellAttributes(int column, int row) const override;

    // Writing beyond the size grows it; writing outside the first quadrant does nothing.
    void setCell(int column, int row, const RWCString& text);
    // Shrinking drops the cells beyond the new size.
    void setColumnCount(int columns);
    void setRowCount(int rows);
    void clearCells();
    void setTextColour(const zCellRange& range, zColour colour);
    void setBackColour(const zCellRange& range, zColour colour);
    void setAlignment(const zCellRange& range, zCellAlignment alignment);
    void setReadOnly(const zCellRange& range, bool readOnly);

private:
    struct Attribute {
        zCellRange range;
        zCellAttributes value;
    };
    void dropBeyond();

    int columns_;
    int rows_;
    std::map<std::pair<int, int>, RWCString> cells_; // (row, column)
    std::vector<Attribute> attributes_;              // later ones win
};

// A model whose rows are loaded on demand by the derived class.
class zTableVirtualRowModel : public zTableModel {
public:
    zTableVirtualRowModel(int columns, int rows);

    int columnCount() const override { return columns_; }
    int rowCount() const override { return rows_; }
    RWCString cellText(int column, int row) override;

    void setRowCount(int rows);
    // Forgets the loaded rows, so that the next request loads them again.
    void forgetRows();

protected:
    // Loads one row with setCell; 0 when there is no such row.
    virtual int loadRow(int row) = 0;
    void setCell(int column, int row, const RWCString& text);

private:
    static constexpr std::size_t kHeldRows = 256;
    int columns_;
    int rows_;
    std::map<int, std::vector<RWCString>> held_;
    std::deque<int> order_;
};
