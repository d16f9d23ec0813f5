/*
 * Gives a table field its cell grid, with access by column and row counted from 1, copying between
 * grids, and a stream form. The cells live in the grid that the table owns; saveGuts and copyCells
 * go by the grid's own counts, not by the members columns and rows.
 */
#include "forms/model/CFieldTable.h"

#include "platform/kit/StorableStream.h"

CFieldTable::CFieldTable(std::uint32_t columns_, std::uint32_t rows_)
    : columns(columns_), rows(rows_), grid_(std::make_unique<CCellGrid>(columns_, rows_)) {}

// The copy gets a grid of its own, so each table deletes only what it owns.
CFieldTable::CFieldTable(const CFieldTable& other)
    : columns(other.columns), rows(other.rows), grid_(std::make_unique<CCellGrid>(*other.grid_)) {}

CFieldTable& CFieldTable::operator=(const CFieldTable& other) {
    if (this != &other) {
        columns = other.columns;
        rows = other.rows;
        *grid_ = *other.grid_;
    }
    return *this;
}

void CFieldTable::setCell(int column, int row, const RWCString& text) {
    // Tested before the cast, which would turn -1 into 4294967295.
    if (column < 1 || row < 1) {
        return;
    }
    grid_->setCell(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row), text);
}

RWCString CFieldTable::getCell(int column, int row) const {
    if (column < 1 || row < 1) {
        return RWCString();
    }
    return grid_->getCell(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row));
}

void CFieldTable::reset() {
    // The counts are taken from the grid first, so clearing keeps its real size even if the
    // members were changed.
    columns = grid_->columnCount();
    rows = grid_->rowCount();
    grid_->clear(columns, rows);
}

void CFieldTable::restoreFrom(const CCellGrid* other) {
    // A null source copies nothing, and the counts are still refreshed from the grid.
    copyCells(other, grid_.get());
    columns = grid_->columnCount();
    rows = grid_->rowCount();
}

void CFieldTable::saveOn(CCellGrid* other) const {
    copyCells(grid_.get(), other);
}

// Returns 1 when the target holds the source's cells and 0 when either grid is missing. A grid
// copied onto itself is left alone, so it is not resized while being its own source.
int CFieldTable::copyCells(const CCellGrid* source, CCellGrid* target) {
    if (!source || !target) {
        return 0;
    }
    if (source == target) {
        return 1;
    }
    target->setSize(source->columnCount(), source->rowCount());
    // A grid without columns or without rows has no cells, however large its other count.
    if (source->columnCount() == 0) {
        return 1;
    }
    // The counters are 64 bits wide: with 4294967295 rows a 32-bit counter would wrap to 0 and the
    // loop would never end.
    for (std::uint64_t r = 1; r <= source->rowCount(); ++r) {
        for (std::uint64_t c = 1; c <= source->columnCount(); ++c) {
            const auto column = static_cast<std::uint32_t>(c);
            const auto row = static_cast<std::uint32_t>(r);
            target->setCell(column, row, source->getCell(column, row));
        }
    }
    return 1;
}

void CFieldTable::saveGuts(StorableStream& stream) const {
    stream.putUInt32(grid_->columnCount());
    stream.putUInt32(grid_->rowCount());
    if (grid_->columnCount() == 0) {
        return;
    }
    // Cells go out row by row: 2 columns and 3 rows give the two counts and then six texts, the
    // order restoreGuts reads them in.
    for (std::uint64_t r = 1; r <= grid_->rowCount() && stream.good(); ++r) {
        for (std::uint64_t c = 1; c <= grid_->columnCount(); ++c) {
            stream.putText(grid_->getCell(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(r)));
        }
    }
}

void CFieldTable::restoreGuts(StorableStream& stream) {
    std::uint32_t columnCount = 0;
    std::uint32_t rowCount = 0;
    if (!stream.getUInt32(columnCount) || !stream.getUInt32(rowCount)) {
        return;
    }
    // Every cell takes at least its 4-byte count.
    if (!stream.expectRecords(columnCount, rowCount, 4)) {
        return;
    }
    grid_->clear(columnCount, rowCount);
    if (columnCount == 0) {
        return;
    }
    for (std::uint64_t row = 1; row <= rowCount; ++row) {
        for (std::uint64_t column = 1; column <= columnCount; ++column) {
            RWCString text;
            if (!stream.getText(text)) {
                // The cells read so far stay in the grid; the rest remain empty.
                return;
            }
            // A cell stored empty reads like one never written; only cells with text take memory.
            if (!text.isNull()) {
                grid_->setCell(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row), text);
            }
        }
    }
}
