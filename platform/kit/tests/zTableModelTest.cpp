#include "platform/kit/zTableModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Writing beyond the size grows it, attributes set later win, and shrinking drops the cells
// beyond; every change reaches the listeners.
TEST(zTableLargeModel, GrowsKeepsAttributesAndTellsItsTables) {
    zTableLargeModel model(8, 100);
    std::vector<zTableModel::Change> told;
    const int listener = model.addListener([&told](zTableModel::Change change) { told.push_back(change); });

    model.setCell(2, 3, "Andersson");
    model.setCell(9, 120, "utanför");
    EXPECT_EQ(model.columnCount(), 9);
    EXPECT_EQ(model.rowCount(), 120);
    EXPECT_EQ(model.cellText(2, 3), RWCString("Andersson"));
    EXPECT_EQ(model.cellText(4, 4), RWCString());
    model.setCell(0, 1, "ingen");
    EXPECT_EQ(model.columnCount(), 9);

    model.setBackColour({1, 1, 9, 120}, 0xFFFFFF);
    model.setBackColour({2, 3, 2, 3}, 0x00FF00);
    model.setAlignment({3, 1, 6, 120}, zCellAlignment::Centre);
    model.setReadOnly({1, 1, 9, 120}, true);
    const zCellAttributes cell = model.cellAttributes(2, 3);
    EXPECT_EQ(cell.backColour, 0x00FF00u);
    EXPECT_FALSE(cell.alignment.has_value());
    EXPECT_TRUE(cell.readOnly);
    EXPECT_EQ(model.cellAttributes(4, 50).alignment, zCellAlignment::Centre);

    model.setRowCount(50);
    EXPECT_EQ(model.cellText(9, 120), RWCString());
    model.setRowCount(200);
    EXPECT_EQ(model.cellText(9, 120), RWCString());

    const std::vector<zTableModel::Change> expected{zTableModel::Change::Cells, zTableModel::Change::Shape,
                                                    zTableModel::Change::Cells, zTableModel::Change::Cells,
                                                    zTableModel::Change::Cells, zTableModel::Change::Cells,
                                                    zTableModel::Change::Shape, zTableModel::Change::Shape};
    EXPECT_EQ(told, expected);
    model.removeListener(listener);
    model.setCell(1, 1, "x");
    EXPECT_EQ(told.size(), expected.size());
}

class CountingRows : public zTableVirtualRowModel {
public:
    CountingRows() : zTableVirtualRowModel(2, 1000) {}
    std::vector<int> loaded;

protected:
    int loadRow(int row) override {
        loaded.push_back(row);
        setCell(1, row, RWCString("rad ") + RWCString(std::to_string(row)));
        setCell(2, row, "x");
        return 1;
    }
};

// A row is loaded once for all its cells, and again only after it was given up.
TEST(zTableVirtualRowModel, LoadsARowWhenItsCellsAreAskedFor) {
    CountingRows model;
    EXPECT_EQ(model.cellText(1, 7), RWCString("rad 7"));
    EXPECT_EQ(model.cellText(2, 7), RWCString("x"));
    EXPECT_EQ(model.cellText(1, 1001), RWCString());
    EXPECT_EQ(model.loaded, std::vector<int>{7});
    for (int row = 1; row <= 300; ++row) {
        model.cellText(1, row);
    }
    model.loaded.clear();
    model.cellText(1, 7);
    EXPECT_EQ(model.loaded, std::vector<int>{7});
}

} // namespace
