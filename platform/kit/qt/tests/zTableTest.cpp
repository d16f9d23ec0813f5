#include "platform/kit/qt/zTable.h"

#include "DialogTestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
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

// The colour of a cell's text as drawn: the pixel of the cell farthest from its background.
QColor inkOf(const QImage& image, const QRect& cell, const QColor& background) {
    QColor ink = background;
    int farthest = -1;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
        for (int x = cell.left() + 1; x < cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int distance = std::abs(c.red() - background.red()) +
                                 std::abs(c.green() - background.green()) +
                                 std::abs(c.blue() - background.blue());
            if (distance > farthest) {
                farthest = distance;
                ink = c;
            }
        }
    }
    return ink;
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
           std::abs(a.blue() - b.blue()) <= 8;
}

// A cell draws its text in the colour it names, black included, whatever the palette; a cell that
// names none draws in the palette's text colour, the disabled one when the table is disabled. The
// lines between the cells take the table's own colour, and its headings and scroll bars keep the
// application's style.
TEST(zTable, DrawsEveryCellInItsOwnColourOverAnyPalette) {
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor blue(0, 0, 255);
    const QColor grey(120, 120, 120);
    struct Case {
        const char* what;
        QColor text;
        QColor base;
        bool enabled;
        QColor namedBlack, namedBlue, named;
    };
    const Case cases[] = {
        {"light", black, white, true, black, blue, black},
        {"dark", white, QColor(40, 40, 40), true, black, blue, white},
        {"light, disabled", black, white, false, black, blue, grey},
        {"dark, disabled", white, QColor(40, 40, 40), false, black, blue, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // On the second row, away from the current cell's frame.
        zTableLargeModel model(3, 2);
        for (int column = 1; column <= 3; ++column) {
            model.setCell(column, 2, "HHH");
        }
        model.setTextColour({1, 2, 1, 2}, 0x000000);
        model.setTextColour({2, 2, 2, 2}, 0xFF0000);
        zTable table(nullptr, &model);
        table.setGridColour(0x0000FF);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(24);
        font.setBold(true);
        table.setFont(font);
        table.verticalHeader()->setDefaultSectionSize(36);
        QPalette palette = table.palette();
        palette.setColor(QPalette::Text, c.text);
        palette.setColor(QPalette::Base, c.base);
        palette.setColor(QPalette::Disabled, QPalette::Text, grey);
        table.setPalette(palette);
        table.QWidget::setEnabled(c.enabled);
        table.resize(500, 200);
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
        const QImage image = table.viewport()->grab().toImage();
        const QAbstractItemModel* items = table.model();
        const QColor inks[] = {inkOf(image, table.visualRect(items->index(1, 0)), c.base),
                               inkOf(image, table.visualRect(items->index(1, 1)), c.base),
                               inkOf(image, table.visualRect(items->index(1, 2)), c.base)};
        EXPECT_TRUE(near(inks[0], c.namedBlack)) << inks[0].name().toStdString();
        EXPECT_TRUE(near(inks[1], c.namedBlue)) << inks[1].name().toStdString();
        EXPECT_TRUE(near(inks[2], c.named)) << inks[2].name().toStdString();
        const QRect first = table.visualRect(items->index(1, 0));
        EXPECT_EQ(image.pixelColor(first.right() + 1, first.center().y()), QColor(255, 0, 0));
        EXPECT_EQ(table.horizontalHeader()->style(), QApplication::style());
        EXPECT_EQ(table.verticalScrollBar()->style(), QApplication::style());
    }
}

} // namespace
