#pragma once
// The grid of text cells of a table field, with the size it was built, reset or filled with.

#include "forms/model/CCellGrid.h"

#include <cstdint>
#include <memory>

class StorableStream;

class CFieldTable {
public:
    CFieldTable() : CFieldTable(1, 1) {}
    CFieldTable(std::uint32_t columns, std::uint32_t rows);
    CFieldTable(const CFieldTable& other);
    CFieldTable& operator=(const CFieldTable& other);

    // The counts recorded when the table was built, reset or filled from another grid; the grid's own
    // counts (grid()) are the real size and grow on writes.
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;

    const CCellGrid& grid() const { return *grid_; }

    // Columns and rows count from 1; a cell beyond the grid grows it first. 0 or less names no cell.
    void setCell(int column, int row, const RWCString& text);
    RWCString getCell(int column, int row) const;
    // Records the grid's counts, then empties it at that size.
    void reset();
    // Copies every cell of another grid into this one and records the new size.
    void restoreFrom(const CCellGrid* other);
    // Copies every cell of this table into another grid (such as a table control's).
    void saveOn(CCellGrid* other) const;
    // Gives the target the source's size and writes every source cell into it ("" for a missing
    // one). 1, or 0 when either grid is missing.
    static int copyCells(const CCellGrid* source, CCellGrid* target);

    // The column and row counts of the grid, then every cell row by row.
    void saveGuts(StorableStream& stream) const;
    // Sets the grid's size from the stream and reads its cells; the recorded counts stay. Counts that
    // the rest of the stream cannot hold fail it before anything is built.
    void restoreGuts(StorableStream& stream);

private:
    std::unique_ptr<CCellGrid> grid_;
};
