/*
 * Keeps only the written cells, in a map keyed row first, apart from the two counts, so a large
 * grid with few texts stays small.
 */
#include "forms/model/CCellGrid.h"

#include <algorithm>

void CCellGrid::setSize(std::uint32_t columns, std::uint32_t rows) {
    columns_ = columns;
    rows_ = rows;
    // The key's first part is the row: setSize(2, 3) drops the cell at column 1, row 4.
    std::erase_if(cells_,
                  [&](const auto& cell) { return cell.first.first > rows || cell.first.second > columns; });
}

void CCellGrid::setCell(std::uint32_t column, std::uint32_t row, const RWCString& text) {
    if (column == 0 || row == 0) {
        return;
    }
    columns_ = std::max(columns_, column);
    rows_ = std::max(rows_, row);
    // Empty text makes a cell too: it reads like a missing one, but cellExists tells them apart.
    cells_[{row, column}] = text;
}

RWCString CCellGrid::getCell(std::uint32_t column, std::uint32_t row) const {
    const auto it = cells_.find({row, column});
    return it == cells_.end() ? RWCString() : it->second;
}

bool CCellGrid::cellExists(std::uint32_t column, std::uint32_t row) const {
    return cells_.contains({row, column});
}

void CCellGrid::clear(std::uint32_t columns, std::uint32_t rows) {
    cells_.clear();
    columns_ = columns;
    rows_ = rows;
}
