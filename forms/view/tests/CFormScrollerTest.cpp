// The page pane's scroller: its steps and their limits, bringing a field into view, the hand drag
// and the focus memory and tab labels of a form window.

#include "forms/view/CFormScroller.h"
#include "forms/view/CFormWindowRecords.h"

#include "platform/kit/qt/zPane.h"

#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// A pane of 300 x 200 pixels over a page of 2000 x 3000 that notes whether the focus was to
// follow each scroll.
class Pane : public zPane {
public:
    // The style picks which bars exist. A direction the base class leaves at ScrollBarAlwaysOff
    // stays off, so a test can build a pane with one bar; the others are forced on.
    explicit Pane(std::uint32_t style = zPANE_HSCROLL | zPANE_VSCROLL) : zPane(nullptr, {}, style) {
        setHorizontalScrollBarPolicy(horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                                         ? Qt::ScrollBarAlwaysOff
                                         : Qt::ScrollBarAlwaysOn);
        setVerticalScrollBarPolicy(verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                                       ? Qt::ScrollBarAlwaysOff
                                       : Qt::ScrollBarAlwaysOn);
        // The viewport is fixed, not the pane, so bar thickness and frame of the running style do
        // not change the expected ranges.
        viewport()->setFixedSize(300, 200);
        adjustSize();
        scroller = std::make_unique<CFormScroller>(this);
        scroller->setContentExtent({2000, 3000});
    }
    // In this class x() and y() are scroll offsets, not the widget's position, which QWidget's
    // functions of the same names would give.
    int x() const { return horizontalScrollBar()->value(); }
    int y() const { return verticalScrollBar()->value(); }
    // Setting the bars scrolls the pane and so adds to `follows`; clearing it afterwards leaves
    // only the entries of the step under test.
    void moveTo(int px, int py) {
        horizontalScrollBar()->setValue(px);
        verticalScrollBar()->setValue(py);
        follows.clear();
    }
    std::unique_ptr<CFormScroller> scroller;
    std::vector<int> follows;

protected:
    // Qt calls this when a bar's value changes, so the flag is read in the middle of a scroll. The
    // base constructor and the sizing run before `scroller` exists; 1 is noted for a scroll at
    // that time.
    void scrollContentsBy(int dx, int dy) override {
        follows.push_back(scroller ? scroller->follows() : 1);
        zPane::scrollContentsBy(dx, dy);
    }
};

} // namespace

TEST(CFormScroller, StepsByLinesAndPagesWithinTheRanges) {
    Pane pane;
    // The maximum is the page less the viewport: 2000 - 300 = 1700 across and 3000 - 200 = 2800
    // down. A page step is a whole number of line steps: 4 * 29 = 116 down, 6 * 42 = 252 across.
    EXPECT_EQ(pane.horizontalScrollBar()->maximum(), 1700);
    EXPECT_EQ(pane.verticalScrollBar()->maximum(), 2800);
    EXPECT_EQ(pane.verticalScrollBar()->singleStep(), 29);
    EXPECT_EQ(pane.verticalScrollBar()->pageStep(), 116);
    EXPECT_EQ(pane.horizontalScrollBar()->pageStep(), 252);

    struct Case {
        const char* what;
        void (CFormScroller::*step)();
        int fromX, fromY, toX, toY;
    };
    // Steps are cut off at the ends of the range: 2750 + 116 = 2866 becomes 2800, and 100 - 116
    // becomes 0. The coordinate of the other direction must stay as it was, hence the 10 in the
    // last two rows.
    const Case cases[] = {
        {"line down", &CFormScroller::scrollLineDown, 0, 0, 0, 29},
        {"line up at the top", &CFormScroller::scrollLineUp, 0, 0, 0, 0},
        {"line up", &CFormScroller::scrollLineUp, 0, 100, 0, 71},
        {"page down", &CFormScroller::scrollPageDown, 0, 100, 0, 216},
        {"page down near the end", &CFormScroller::scrollPageDown, 0, 2750, 0, 2800},
        {"page up", &CFormScroller::scrollPageUp, 0, 100, 0, 0},
        {"line right", &CFormScroller::scrollLineRight, 0, 0, 42, 0},
        {"line left", &CFormScroller::scrollLineLeft, 50, 0, 8, 0},
        {"page right", &CFormScroller::scrollPageRight, 1600, 0, 1700, 0},
        {"page left", &CFormScroller::scrollPageLeft, 300, 0, 48, 0},
        {"the other name of a line down", &CFormScroller::lineDown, 0, 0, 0, 29},
        {"to the bottom", &CFormScroller::toBottom, 10, 0, 10, 2800},
        {"to the top", &CFormScroller::toTop, 10, 500, 10, 0},
    };
    for (const Case& c : cases) {
        pane.moveTo(c.fromX, c.fromY);
        (pane.scroller.get()->*c.step)();
        EXPECT_EQ(pane.x(), c.toX) << c.what;
        EXPECT_EQ(pane.y(), c.toY) << c.what;
    }

    // A larger window shows more of the page: the ranges follow its size.
    pane.show();
    pane.viewport()->setFixedSize(500, 1000);
    pane.adjustSize();
    // Layout and resize events may still be queued after the size change; they are delivered
    // before the new maximum, 3000 - 1000 = 2000, is read.
    QApplication::processEvents();
    EXPECT_EQ(pane.verticalScrollBar()->maximum(), 2000);
}

TEST(CFormScroller, AStepOnADirectionWithoutABarDoesNothing) {
    Pane pane(zPANE_VSCROLL);
    pane.moveTo(0, 100);
    pane.scroller->scrollPageRight();
    pane.scroller->scrollLineRight();
    // The field lies far to the right but within the visible rows 100 to 300, so only a horizontal
    // move could show it, and without that bar none happens.
    pane.scroller->makeVisible({0, 100, 300, 300}, {900, 120, 950, 140});
    EXPECT_EQ(pane.x(), 0);
    pane.scroller->scrollLineDown();
    EXPECT_EQ(pane.y(), 129);
}

TEST(CFormScroller, BringsAFieldIntoViewThreeStepsBeyondItsFarEdge) {
    struct Case {
        const char* what;
        int fromX, fromY;
        zRect field;
        int toX, toY;
    };
    // The count is the distance between the far edges divided by the step, rounded towards zero,
    // plus 3. To the right: (460 - 300) / 42 + 3 = 6 steps, 252 pixels. Upwards, (420 - 700) / 29
    // + 3 = -6 gives 500 - 174 = 326. In the last row 80 / 42 + 3 and 50 / 29 + 3 are both 4
    // steps, 168 and 116.
    const Case cases[] = {
        {"inside, edges included", 0, 0, {0, 0, 300, 200}, 0, 0},
        {"100 pixels below: 100 / 29 + 3 steps", 0, 0, {10, 250, 60, 300}, 0, 174},
        {"above with a positive top: a negative count scrolls up", 0, 500, {10, 400, 60, 420}, 0, 326},
        {"at top 0: never down", 0, 0, {10, 0, 60, 260}, 0, 0},
        {"beyond the right edge", 0, 0, {400, 10, 460, 30}, 252, 0},
        {"at left 0: never across", 0, 0, {0, 10, 460, 30}, 0, 0},
        {"below and to the right", 0, 0, {350, 230, 380, 250}, 168, 116},
    };
    for (const Case& c : cases) {
        // A new pane for each row keeps the repaint count at one call's worth. One repaint is
        // expected even where nothing moves, and updates must be enabled again afterwards.
        Pane pane;
        pane.moveTo(c.fromX, c.fromY);
        const zRect visible{pane.x(), pane.y(), pane.x() + 300, pane.y() + 200};
        pane.scroller->bringIntoView(visible, c.field);
        EXPECT_EQ(pane.x(), c.toX) << c.what;
        EXPECT_EQ(pane.y(), c.toY) << c.what;
        EXPECT_EQ(pane.scroller->repaints(), 1) << c.what;
        EXPECT_TRUE(pane.viewport()->updatesEnabled()) << c.what;
    }
}

TEST(CFormScroller, ADragStepMovesOneStepEachWayWithoutTheFocusFollowing) {
    struct Case {
        int dx, dy;
        int toX, toY;
    };
    // From (420, 580): towards the side the pointer came from; 0 counts as left and up.
    const Case cases[] = {
        {15, 12, 462, 609}, {-15, 12, 378, 609}, {15, -12, 462, 551}, {0, 0, 378, 551}, {0, 11, 378, 609},
    };
    // Only the sign of the distance counts, not its size: 11 and 12 both give 580 + 29 = 609.
    // `follows` holds two zeros because each bar's change scrolls the contents once; the flag must
    // be 1 again when pan returns.
    for (const Case& c : cases) {
        Pane pane;
        pane.moveTo(420, 580);
        pane.scroller->pan(c.dx, c.dy);
        EXPECT_EQ(pane.x(), c.toX) << c.dx << "," << c.dy;
        EXPECT_EQ(pane.y(), c.toY) << c.dx << "," << c.dy;
        EXPECT_EQ(pane.follows, (std::vector<int>{0, 0})) << "the pane's scrolling sees the drag";
        EXPECT_EQ(pane.scroller->follows(), 1);
    }
    Pane pane;
    pane.moveTo(0, 0);
    pane.scroller->scrollLineDown();
    EXPECT_EQ(pane.follows, (std::vector<int>{1})) << "other scrolls move the focus along";
}

TEST(CCursorPosSlist, LeavingAPageRemembersItsFieldAndShowingItRecallsTheLastRecord) {
    CCursorPosSlist memory;
    // A page and copy without a record recalls 0, the same answer as a remembered field 0.
    EXPECT_EQ(memory.recall(180000, 1), 0);
    memory.remember(180000, 1, 12);
    memory.remember(180001, 1, 3);
    memory.remember(180000, 2, 7);
    EXPECT_EQ(memory.entries(), 3u);
    EXPECT_EQ(memory.recall(180000, 1), 12);
    EXPECT_EQ(memory.recall(180000, 2), 7);
    // Remembering a known page and copy overwrites its record, so the count stays 3 even when the
    // new field is 0.
    memory.remember(180000, 1, 0);
    EXPECT_EQ(memory.entries(), 3u);
    EXPECT_EQ(memory.recall(180000, 1), 0);

    // Two records of one page and copy: leaving updates both, showing takes the last.
    memory.append(std::make_unique<CCursorPos>(190000, 1, 4));
    memory.append(std::make_unique<CCursorPos>(190000, 1, 5));
    EXPECT_EQ(memory.recall(190000, 1), 5);
    memory.remember(190000, 1, 9);
    for (const auto& record : memory.records()) {
        if (record->pageKey == 190000) {
            EXPECT_EQ(record->fieldNo, 9);
        }
    }
    const TabLabel label("Sida 2", 2);
    EXPECT_EQ(label.text, RWCString("Sida 2"));
    EXPECT_EQ(label.number, 2);
    EXPECT_EQ(label.value, 0);
}
