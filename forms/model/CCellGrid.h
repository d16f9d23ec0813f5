#pragma once
// A grid of text cells addressed (column, row) from 1, with column and row counts that grow when a
// cell beyond them is written; a cell never written does not exist and reads as "". The table
// fields of the document model keep their cells in it, and the page view's table control shows it.

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <map>
#include <utility>

class CCellGrid {
public:
    CCellGrid() = default;
    CCellGrid(std::uint32_t columns, std::uint32_t rows) : columns_(columns), rows_(rows) {}

    std::uint32_t columnCount() const { return columns_; }
    std::uint32_t rowCount() const { return rows_; }
    // Sets the counts; cells outside the new size are dropped.
    void setSize(std::uint32_t columns, std::uint32_t rows);

    // Writes a cell, growing the counts to reach it; column and row 0 name no cell and are ignored.
    void setCell(std::uint32_t column, std::uint32_t row, const RWCString& text);
    RWCString getCell(std::uint32_t column, std::uint32_t row) const;
    bool cellExists(std::uint32_t column, std::uint32_t row) const;
    // Empties the grid and sets its size.
    void clear(std::uint32_t columns, std::uint32_t rows);

private:
    std::uint32_t columns_ = 0;
    std::uint32_t rows_ = 0;
    std::map<std::pair<std::uint32_t, std::uint32_t>, RWCString> cells_; // (row, column)
};
