// The register grid driven with keys and the mouse, on both engines: the callbacks of Insert,
// Enter, Delete and the double click, the moves of the grid's commands and keys, and the commands
// it leaves to the kit's table.

#include "RegisterWindowSupport.h"
#include "data/ui/CommandIds.h"

#include <QScrollBar>

using namespace dbtest;
using namespace registertest;

namespace {

class KlientlistaTable1Test : public RegisterWindowTest {
protected:
    void SetUp() override {
        RegisterWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Thirty clients on the first tab.
        for (int i = 0; i < 24; ++i) {
            env().addClient(RWCString("9") + std::to_string(10000 + i) + "-0000", "Kund");
        }
        KlientlistaTable1::tickCount = [this] { return tick; };
    }
    void TearDown() override {
        KlientlistaTable1::tickCount = nullptr;
        RegisterWindowTest::TearDown();
    }
    std::vector<std::string> callNames() const {
        std::vector<std::string> names;
        for (const auto& call : commands.calls) {
            names.push_back(call.name);
        }
        return names;
    }

    std::uint32_t tick = 100000;
};

} // namespace

TEST_P(KlientlistaTable1Test, KeysReachTheOwnersCallbacks) {
    WKlientlista* w = open(1);
    KlientlistaTable1* grid = w->grid();
    ASSERT_EQ(grid->rows(), 30);
    grid->goToRow(3);
    QTest::keyClick(grid, Qt::Key_Insert);
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(callNames(), (std::vector<std::string>{"new", "change", "change", "delete"}));
    EXPECT_EQ(commands.calls[3].key, kAsa);
    EXPECT_EQ(commands.calls[3].row, 3);
}

TEST_P(KlientlistaTable1Test, TheMoveKeysAndCommandsGoToTheirRows) {
    WKlientlista* w = open(1);
    KlientlistaTable1* grid = w->grid();
    struct Move {
        int from;
        std::uint16_t command;
        int to;
    };
    const Move moves[] = {
        {15, KlientlistaTable1::kPageDown, 30}, {5, KlientlistaTable1::kPageDown, 25},
        {15, KlientlistaTable1::kPageUp, 1},    {25, KlientlistaTable1::kPageUp, 5},
        {12, KlientlistaTable1::kFirstRow, 1},  {12, KlientlistaTable1::kLastRow, 30},
        {1, KlientlistaTable1::kRowUp, 1},      {30, KlientlistaTable1::kRowDown, 30},
        {7, KlientlistaTable1::kRowDown, 8},
    };
    for (const Move& m : moves) {
        grid->goToRow(m.from);
        EXPECT_EQ(w->sendCommand(m.command), 1);
        EXPECT_EQ(grid->currentRow(), m.to) << m.command << " from " << m.from;
    }
    // The keys of the main window's table, inside the grid.
    grid->setFocus();
    grid->goToRow(5);
    QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_EQ(grid->currentRow(), 25);
    EXPECT_TRUE(grid->viewport()->rect().contains(cellPoint(grid, 3, 25)));
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->currentRow(), 1);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 2);

    // Enter as the command answers the change callback's answer.
    EXPECT_EQ(w->sendCommand(KlientlistaTable1::kChange), 1);
    EXPECT_EQ(commands.calls.back().name, "change");

    // The kit's table answers the commands the grid does not take.
    grid->goToRow(4);
    EXPECT_EQ(w->sendCommand(cmd::kCtrlHoger), 1);
    EXPECT_EQ(grid->currentColumn(), 8);
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_EQ(w->sendCommand(cmd::kCtrlNer), 1);
    EXPECT_EQ(grid->currentRow(), 30);
    EXPECT_EQ(w->sendCommand(cmd::kCtrlVanster), 1);
    EXPECT_EQ(grid->currentColumn(), 2);
    EXPECT_EQ(w->sendCommand(cmd::kCtrlRetur), 0);
}

TEST_P(KlientlistaTable1Test, TwoPressesWithinTheDoubleClickTimeOpenTheClientOnce) {
    WKlientlista* w = open(1);
    KlientlistaTable1* grid = w->grid();
    const QPoint row4 = cellPoint(grid, 3, 4);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row4);
    EXPECT_EQ(grid->currentRow(), 4);
    tick += 100;
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row4);
    ASSERT_EQ(callNames(), std::vector<std::string>{"change"});
    EXPECT_EQ(commands.calls[0].key, kZeta);

    // A third press within the time begins a new click; a press after the time too.
    tick += 100;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellPoint(grid, 3, 2));
    EXPECT_EQ(commands.calls.size(), 1u);
    tick += 5000;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellPoint(grid, 3, 2));
    EXPECT_EQ(commands.calls.size(), 1u);
    EXPECT_EQ(grid->currentRow(), 2);
    tick += 10;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellPoint(grid, 3, 2));
    ASSERT_EQ(commands.calls.size(), 2u);
    EXPECT_EQ(commands.calls[1].key, kStift);
}

KELMO_ON_BOTH_ENGINES(KlientlistaTable1Test);
