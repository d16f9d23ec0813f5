/*
 * Exercises a table of text cells addressed by column and then row, both from 1. The grid grows
 * with its cells, while the recorded counts in columns and rows are separate: writing a cell and
 * reading from a stream leave them alone, reset and restoreFrom bring them up to date. The stream
 * tests fix the byte layout and the refusal of counts that the data cannot fill.
 */
#include "forms/model/CFieldTable.h"

#include "ModelTestSupport.h"

#include "platform/kit/StorableStream.h"

using modeltest::Bytes;

TEST(CFieldTable, WritingBeyondTheGridGrowsIt) {
    CFieldTable t(3, 1);
    t.setCell(5, 2, "a");
    EXPECT_EQ(t.grid().columnCount(), 5u);
    EXPECT_EQ(t.grid().rowCount(), 2u);
    EXPECT_EQ(t.getCell(4, 1), "");
    EXPECT_EQ(t.getCell(5, 2), "a");
    EXPECT_EQ(t.columns, 3u) << "the recorded counts do not follow the growth";
    t.setCell(0, 1, "ingen");
    t.setCell(1, -1, "ingen");
    EXPECT_EQ(t.getCell(0, 1), "");
    // getCell gives an empty text for a missing cell as well, so only cellExists shows that
    // nothing was stored.
    EXPECT_FALSE(t.grid().cellExists(0, 1));
}

TEST(CFieldTable, ResetRecordsTheSizeAndEmptiesEveryCell) {
    CFieldTable t(1, 1);
    t.setCell(4, 6, "x");
    t.reset();
    EXPECT_EQ(t.columns, 4u);
    EXPECT_EQ(t.rows, 6u);
    EXPECT_EQ(t.getCell(4, 6), "");
    EXPECT_FALSE(t.grid().cellExists(4, 6));
}

TEST(CFieldTable, CopyingCellsBetweenGrids) {
    CFieldTable source(2, 2);
    source.setCell(2, 1, "b");
    CCellGrid control(9, 9);
    control.setCell(9, 9, "gammal");
    // The target takes the size of the source, so its old cell at 9, 9 is gone instead of being
    // left outside the copy.
    source.saveOn(&control);
    EXPECT_EQ(control.columnCount(), 2u);
    EXPECT_EQ(control.rowCount(), 2u);
    EXPECT_EQ(control.getCell(2, 1), "b");
    EXPECT_TRUE(control.cellExists(1, 1)) << "missing source cells are written as empty cells";
    EXPECT_FALSE(control.cellExists(9, 9));

    CFieldTable target;
    control.setCell(3, 3, "c");
    target.restoreFrom(&control);
    EXPECT_EQ(target.columns, 3u);
    EXPECT_EQ(target.rows, 3u);
    EXPECT_EQ(target.getCell(3, 3), "c");
    EXPECT_EQ(CFieldTable::copyCells(nullptr, &control), 0);
    EXPECT_EQ(CFieldTable::copyCells(&control, nullptr), 0);
}

TEST(CFieldTable, TheTableRecordHoldsEveryCellRowByRow) {
    CFieldTable t(2, 2);
    t.setCell(2, 1, "b");
    StorableStream out;
    t.saveGuts(out);
    // The column runs fastest: "b" at column 2, row 1 is the second text.
    EXPECT_EQ(out.bytes(), Bytes().u32(2).u32(2).text("").text("b").text("").text("").str());

    StorableStream in(out.bytes());
    CFieldTable read(7, 7);
    read.restoreGuts(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(read.grid().columnCount(), 2u);
    EXPECT_EQ(read.getCell(2, 1), "b");
    EXPECT_EQ(read.columns, 7u) << "reading leaves the recorded counts";
}

// In 32 bits the product of the two huge counts wraps to 1, which the single text would satisfy.
// The 3 by 3 grid needs at least 9 * 4 = 36 bytes for its text lengths, and only 10 follow.
TEST(CFieldTable, CountsTheStreamCannotHoldFailWithoutBuildingCells) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"huge grid", Bytes().u32(0xFFFFFFFFu).u32(0xFFFFFFFFu).text("a").str()},
        {"more cells than bytes", Bytes().u32(3).u32(3).text("a").text("b").str()},
        {"cut text", Bytes().u32(1).u32(1).u32(10).raw("abc").str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StorableStream in(c.bytes);
        CFieldTable t;
        t.restoreGuts(in);
        EXPECT_FALSE(in.good());
    }
}

TEST(CFieldTable, AGridWithoutColumnsHasNoCellsHoweverManyRows) {
    // Found by the document fuzz target: these counts once kept the reader and writer looping.
    StorableStream in(Bytes().u32(0).u32(0xFFFFFFFFu).str());
    CFieldTable t;
    t.restoreGuts(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(t.grid().rowCount(), 0xFFFFFFFFu);
    StorableStream out;
    t.saveGuts(out);
    EXPECT_EQ(out.bytes(), Bytes().u32(0).u32(0xFFFFFFFFu).str());
    CCellGrid copy;
    // The result is 1 although there was no cell to copy; 0 is for a missing grid.
    EXPECT_EQ(CFieldTable::copyCells(&t.grid(), &copy), 1);
    EXPECT_EQ(copy.rowCount(), 0xFFFFFFFFu);
}
