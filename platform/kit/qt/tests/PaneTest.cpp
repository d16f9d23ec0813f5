// The kit's pane: its drawing reaches the screen through its own display and another display
// through its display stack, with the screen display current again afterwards.

#include "DisplayTestSupport.h"

#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/kit/qt/zPane.h"
#include "platform/kit/qt/zRecordingDisplay.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using displaytest::pixelClass;

namespace {

// Draws a red square at page (10, 10) and notes the displays it prepared and drew on.
class SquarePane : public zPane {
public:
    using zPane::zPane;
    // The event may be null. An empty area is noted then, which keeps areas in step with drawnOn,
    // entry by entry.
    int draw(const zDrawEvt* event) override {
        drawnOn.push_back(display());
        areas.push_back(event ? event->area : zRect{});
        zBrush red(zColors::red);
        display()->fillRect({10, 10, 30, 30}, red);
        return 1;
    }
    // Notes whichever display is current at the time of the call, so the list shows the order in
    // which displays were prepared.
    int prepareDisplay() override {
        preparedFor.push_back(display());
        return 0;
    }
    std::vector<zDisplay*> drawnOn;
    std::vector<zDisplay*> preparedFor;
    std::vector<zRect> areas;
};

} // namespace

TEST(Pane, RendersOntoAnotherDisplayAndComesBackToTheScreen) {
    SquarePane pane(nullptr, {0, 0, 100, 80});
    // Passing the screen display makes the bitmap compatible with it, which is what the resolution
    // check below relies on.
    zBitmapDisplay bitmap(60, 60, &pane.screenDisplay());
    EXPECT_EQ(bitmap.kind(), zDisplayKind::Bitmap);
    EXPECT_EQ(bitmap.dpiY(), pane.screenDisplay().dpiY())
        << "a compatible bitmap answers the screen's resolution";

    EXPECT_EQ(pane.renderOn(bitmap, {0, 0, 60, 60}), 0);
    ASSERT_EQ(pane.drawnOn.size(), 1u);
    EXPECT_EQ(pane.drawnOn[0], &bitmap);
    // Preparation runs twice for one drawing: for the bitmap once it is current, and again for the
    // screen display when that comes back.
    EXPECT_EQ(pane.preparedFor, (std::vector<zDisplay*>{&bitmap, &pane.screenDisplay()}));
    EXPECT_EQ(pane.display(), &pane.screenDisplay());
    // A depth of 1 means that only the screen display is left on the stack.
    EXPECT_EQ(pane.displayDepth(), 1u);
    EXPECT_EQ(pixelClass(bitmap.image(), 10, 10), 'r');
    // The right and bottom edges lie outside the square, so it covers pixels 10 to 29 and 30 is
    // still white.
    EXPECT_EQ(pixelClass(bitmap.image(), 30, 30), 'w');

    // The screen display is never popped.
    EXPECT_EQ(pane.popDisplay(), nullptr);
    EXPECT_EQ(pane.display(), &pane.screenDisplay());
}

TEST(Pane, PaintsTheScreenThroughItsDisplayAtTheScrolledOrigin) {
    SquarePane pane(nullptr, {0, 0, 120, 100}, zPANE_HSCROLL | zPANE_VSCROLL);
    pane.setBackgroundColor(zColors::white);
    pane.show();
    // The pane has to be exposed first, as the checks below depend on a first paint having taken
    // place.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    EXPECT_FALSE(pane.preparedFor.empty()) << "prepared before the first paint";
    EXPECT_EQ(pane.preparedFor.front(), &pane.screenDisplay());

    QImage shot = pane.viewport()->grab().toImage();
    EXPECT_EQ(pixelClass(shot, 10, 10), 'r');
    EXPECT_EQ(pixelClass(shot, 29, 29), 'r');
    EXPECT_EQ(pixelClass(shot, 30, 30), 'w');
    EXPECT_EQ(pane.drawnOn.back(), &pane.screenDisplay());

    // Scrolled by (5, 7): page (10, 10) shows at (5, 3).
    pane.horizontalScrollBar()->setRange(0, 100);
    pane.verticalScrollBar()->setRange(0, 100);
    pane.horizontalScrollBar()->setValue(5);
    pane.verticalScrollBar()->setValue(7);
    EXPECT_EQ(pane.screenDisplay().origin(), (zPoint{5, 7}));
    shot = pane.viewport()->grab().toImage();
    // Page pixels 10 to 29 less the origin (5, 7) give x 5 to 24 and y 3 to 22. The four probes
    // sit on both sides of the first and last corners.
    EXPECT_EQ(pixelClass(shot, 5, 3), 'r');
    EXPECT_EQ(pixelClass(shot, 4, 3), 'w');
    EXPECT_EQ(pixelClass(shot, 24, 22), 'r');
    EXPECT_EQ(pixelClass(shot, 25, 23), 'w');
    EXPECT_EQ(pane.areas.back().left, 5) << "the paint area is in page coordinates";
    EXPECT_EQ(pane.areas.back().top, 7);
}

TEST(Pane, ARecordingDisplayCanMeasureWithTheFontsOfAnotherDisplay) {
    zRecordingDisplay recording;
    zFont font(zFontDesc{.face = "Arial", .height = -20});
    recording.pushFont(&font);
    // Without a measuring display the font's height plays no part: four characters come to 24 by
    // 12 even with a 20 pixel font.
    EXPECT_EQ(recording.textExtent("Moms"), (zDimension{24, 12})) << "fixed metrics";

    zBitmapDisplay bitmap(10, 10);
    zInformationDisplay information(bitmap);
    EXPECT_EQ(information.kind(), zDisplayKind::Information);
    EXPECT_EQ(information.dpiX(), bitmap.dpiX());
    recording.setMeasuringDisplay(&information);
    // The bitmap gets the font only so that its own answers can be compared; the recording display
    // measures through the information display.
    bitmap.pushFont(&font);
    EXPECT_EQ(recording.textExtent("Moms"), bitmap.textExtent("Moms"));
    EXPECT_EQ(recording.textMetrics(), bitmap.textMetrics());
    // The bitmap still holds its font at this point, so the information display counts its own
    // fonts apart from those of the display it was made from.
    EXPECT_EQ(information.fontDepth(), 0u) << "the measuring display's font is popped again";
}
