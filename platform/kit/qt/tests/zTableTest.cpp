#include "platform/kit/qt/zTable.h"

#include "DialogTestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A model of a hundred thousand rows that makes each cell when asked and counts what it was asked.
class HundredThousandRows : public zTableModel {
public:
    int columnCount() const override { return 3; }
    int rowCount() const override { return 100000; }
    RWCString cellText(int column, int row) override {
        askedRows.insert(row);
        ++asked;
        return RWCString(std::to_string(column) + ":" + std::to_string(row));
    }
    std::set<int> askedRows;
    int asked = 0;
};

// The table asks its model only for the rows it shows, and holds no widget per cell.
TEST(zTable, AsksItsModelOnlyForTheRowsItShows) {
    HundredThousandRows model;
    zTable table(nullptr, &model);
    table.resize(400, 300);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    table.grab();

    EXPECT_EQ(table.model()->rowCount(), 100000);
    const int visibleRows = table.viewport()->height() / table.verticalHeader()->defaultSectionSize() + 2;
    ASSERT_FALSE(model.askedRows.empty());
    EXPECT_LE(*model.askedRows.rbegin(), visibleRows);
    EXPECT_LE(static_cast<int>(model.askedRows.size()), visibleRows);
    EXPECT_LT(table.findChildren<QWidget*>().size(), 40);

    model.askedRows.clear();
    table.setCurrentCell(2, 50000);
    table.scrollToRow(50000);
    table.grab();
    ASSERT_FALSE(model.askedRows.empty());
    EXPECT_GE(*model.askedRows.begin(), 50000 - visibleRows);
    EXPECT_LE(*model.askedRows.rbegin(), 50000 + visibleRows);
    EXPECT_EQ(table.currentColumn(), 2);
    EXPECT_EQ(table.currentRow(), 50000);
    EXPECT_EQ(table.text(), RWCString("2:50000"));
}

// The current cell moves by whole columns and rows and stops at the edges; attributes of the large
// model reach the view; a model that goes before its table leaves the table empty.
TEST(zTable, MovesItsCurrentCellAndShowsAttributes) {
    auto model = std::make_unique<zTableLargeModel>(8, 100);
    zTable table(nullptr, model.get());
    model->setCell(2, 1, "Andersson");
    model->setAlignment({3, 1, 6, 100}, zCellAlignment::Centre);
    model->setBackColour({2, 1, 2, 1}, 0x0000FF);
    table.setColumnHeading(2, "Namn");

    table.setCurrentCell(1, 1);
    EXPECT_FALSE(table.moveCurrentCell(0, -1));
    EXPECT_TRUE(table.moveCurrentCell(1, 0));
    EXPECT_EQ(table.text(), RWCString("Andersson"));
    EXPECT_TRUE(table.moveCurrentCell(100, 200));
    EXPECT_EQ(table.currentColumn(), 8);
    EXPECT_EQ(table.currentRow(), 100);

    const QAbstractItemModel* items = table.model();
    EXPECT_EQ(items->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Namn"));
    EXPECT_EQ(items->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHCenter,
              Qt::AlignHCenter);
    EXPECT_EQ(items->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    model->setCell(1, 150, "ny rad");
    EXPECT_EQ(items->rowCount(), 150);
    model.reset();
    EXPECT_EQ(items->rowCount(), 0);
    EXPECT_EQ(table.text(), RWCString());
}

} // namespace
