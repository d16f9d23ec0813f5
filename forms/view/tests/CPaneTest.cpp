// The drawing pane base: the clip test at its edges, which values each primitive transforms, the
// printer rules, numbers with grouped digits, and rendering onto another display.

#include "forms/view/CPane.h"

#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/kit/qt/zRecordingDisplay.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A pane that draws on a recording display.
class RecordingPane : public CPane {
public:
    // `recording` is a member, so it is already built when the constructor body pushes it. The
    // wide clip rectangle is needed because a fresh pane's is empty and would suppress the clipped
    // primitives.
    RecordingPane() {
        pushDisplay(recording);
        clipRect = {0, 0, 1000, 1000};
    }
    // The destructor body runs before the members are destroyed, so the pane lets go of the
    // recording display while it still exists.
    ~RecordingPane() override { popDisplay(); }
    std::vector<std::string> drawings() const { return recording.describedDrawings(); }
    zRecordingDisplay recording;
};

// A pane of its own units: every coordinate doubled, as the report panes scale theirs.
class DoublingPane : public RecordingPane {
public:
    // The coordinate is changed in place. Doubling makes each transformed value differ from the
    // one passed in, so a missed or repeated transform shows in the recorded text.
    void transformX(std::int32_t& x) override { x *= 2; }
    void transformY(std::int32_t& y) override { y *= 2; }
};

using Strings = std::vector<std::string>;

} // namespace

TEST(CPane, APrimitiveDrawsOnlyWhenItsBoxOverlapsTheClipRectangle) {
    struct Case {
        const char* name;
        zRect clip;
        std::function<void(CPane&)> draw;
        Strings drawn;
    };
    // Boxes that share only an edge with the clip rectangle do not overlap it. A line's box is one
    // unit larger at its far ends, which keeps a horizontal line from having an empty box.
    const std::vector<Case> cases = {
        {"a fresh pane's clip rectangle is empty",
         {0, 0, 0, 0},
         [](CPane& p) {
             p.drawLine(1, 1, 50, 50);
             p.drawRectangle(1, 1, 50, 50);
             p.drawTextAt(1, 1, "Moms");
         },
         {}},
        {"a line's box (100, 10, 121, 11) only touches the clip",
         {0, 0, 100, 100},
         [](CPane& p) { p.drawLine(100, 10, 120, 10); },
         {}},
        {"a line from 99 overlaps",
         {0, 0, 100, 100},
         [](CPane& p) { p.drawLine(99, 10, 120, 10); },
         {"polyline 99 10 120 10"}},
        {"a line drawn from right to left is tested as the same box",
         {0, 0, 100, 100},
         [](CPane& p) {
             p.drawLine(120, 10, 99, 10);
             p.drawLine(120, 10, 100, 10);
         },
         {"polyline 120 10 99 10"}},
        {"a rectangle ending at the clip's left edge is not drawn",
         {50, 0, 100, 100},
         [](CPane& p) {
             // The right edge 50 equals the clip's left edge, so the first call draws nothing; one
             // unit more, 51, overlaps and is drawn whole, not cut to the clip.
             p.drawRectangle(10, 10, 50, 40);
             p.drawRectangle(10, 10, 51, 40);
         },
         {"rectangle 10 10 51 40"}},
        {"an upward text is tested with its box turned the right way",
         {0, 0, 100, 100},
         [](CPane& p) {
             // Here the top value is larger than the bottom one. Taken as 40 to 90 the first box
             // lies inside the clip; the second, 140 to 190, lies below it.
             p.drawText(10, 90, 20, 40, "Upp", 1);
             p.drawText(10, 190, 20, 140, "Utanför"_cp, 1);
         },
         {"textOut 10 90 Upp"}},
        {"a text's box is its extent from the point (6 per character, 12 high)",
         {0, 0, 100, 100},
         [](CPane& p) {
             // "Moms" is 4 * 6 = 24 wide. At x = -24 it ends at 0 and only touches the clip, at
             // -23 it reaches 1 and is drawn; at y = -12 its height of 12 ends at 0 in the same
             // way.
             p.drawTextAt(100, 10, "Moms");
             p.drawTextAt(99, 10, "Moms");
             p.drawTextAt(10, -12, "Moms");
             p.drawTextAt(-24, 10, "Moms");
             p.drawTextAt(-23, 10, "Moms");
         },
         {"textOut 99 10 Moms", "textOut -23 10 Moms"}},
        {"the pie is never tested",
         {0, 0, 10, 10},
         [](CPane& p) { p.drawPie(500, 500, 20, 0.0f, 45.0f); },
         {"pie 500 500 20 0 45"}},
    };
    for (const Case& c : cases) {
        RecordingPane pane;
        // The row's clip rectangle replaces the wide one that the constructor set.
        pane.clipRect = c.clip;
        c.draw(pane);
        EXPECT_EQ(pane.drawings(), c.drawn) << c.name;
    }
}

TEST(CPane, EachPrimitiveTransformsItsCoordinatesButNotItsSizes) {
    struct Case {
        const char* name;
        std::function<void(CPane&)> draw;
        Strings drawn;
    };
    // The 7 and 5 that end the recorded bitmap texts are the picture's own size, which stays
    // undoubled.
    zBitmap bitmap(QImage(7, 5, QImage::Format_RGB32));
    // The circle shows the order: the centre (10, 20) becomes (20, 40), and only then is the
    // radius 5 taken off and added, giving 15 35 25 45. The shadow's offset of two is added before
    // the transform: 30 + 2 = 32 becomes 64, and 20 + 2 = 22 becomes 44.
    const std::vector<Case> cases = {
        {"line", [](CPane& p) { p.drawLine(1, 2, 3, 4); }, {"polyline 2 4 6 8"}},
        {"rectangle", [](CPane& p) { p.drawRectangle(1, 2, 3, 4); }, {"rectangle 2 4 6 8"}},
        {"rounded rectangle: the corner too",
         [](CPane& p) { p.drawRoundRect(1, 2, 3, 4, 5, 6); },
         {"roundRect 2 4 6 8 10 12"}},
        {"circle: the centre, not the radius",
         [](CPane& p) { p.drawCircle(10, 20, 5); },
         {"ellipse 15 35 25 45"}},
        {"ellipse", [](CPane& p) { p.drawEllipse(1, 2, 3, 4); }, {"ellipse 2 4 6 8"}},
        {"pie: the centre, not the radius",
         [](CPane& p) { p.drawPie(10, 20, 5, 90.0f, -30.0f); },
         {"pie 20 40 5 90 -30"}},
        {"text", [](CPane& p) { p.drawText(1, 2, 30, 40, "Summa", 0); }, {"textOut 2 4 Summa"}},
        {"two texts",
         [](CPane& p) { p.drawTwoTexts(1, 50, 2, "A", "B"); },
         {"textOut 2 4 A", "textOut 100 4 B"}},
        {"stretched bitmap: all four",
         [&](CPane& p) { p.drawBitmapStretched(1, 2, 3, 4, bitmap); },
         {"stretchBitmap 2 4 6 8 7 5"}},
        {"bitmap: the point", [&](CPane& p) { p.drawBitmap(1, 2, bitmap); }, {"drawBitmap 2 4 7 5"}},
        {"shadow: the rectangle, then the two shadow lines two units out",
         [](CPane& p) { p.drawShadowRect(10, 10, 20, 30); },
         {"rectangle 20 20 40 60", "polyline 20 64 40 64", "polyline 44 20 44 60"}},
        {"light-grey rectangle", [](CPane& p) { p.fillRectangle(1, 2, 3, 4); }, {"rectangle 2 4 6 8"}},
    };
    for (const Case& c : cases) {
        DoublingPane pane;
        c.draw(pane);
        EXPECT_EQ(pane.drawings(), c.drawn) << c.name;
    }

    DoublingPane pane;
    pane.fillRectangle(1, 2, 3, 4);
    ASSERT_EQ(pane.recording.drawings().size(), 1u);
    // The brush is kept with the recorded drawing, so its colour can be checked although the brush
    // stack is already empty again.
    EXPECT_EQ(pane.recording.drawings()[0].brush.color, zColors::lightGray);
    EXPECT_EQ(pane.recording.brushDepth(), 0u) << "the previous brush is back";
}

TEST(CPane, OnADisplayWithPrinterRulesLinesBecomeRulesAndRectanglesFourOfThem) {
    RecordingPane pane;
    pane.recording.setKind(zDisplayKind::Printer);
    pane.recording.setPatternRules(true);
    // The pane copies the display's ability into `patternRules` here, so the kind and the rules
    // must be set on the display first.
    pane.prepareDisplay();
    ASSERT_EQ(pane.patternRules, 1);
    // The pen's width, 3, becomes the thickness of the rules: the line from 10 to 110 turns into a
    // rectangle 100 wide and 3 high, the upright one into 3 by 60.
    zPen pen(0, 3, zColors::black);
    pane.recording.pushPen(&pen);
    pane.drawLine(10, 10, 110, 10);
    pane.drawLine(50, 20, 50, 80);
    pane.drawRectangle(0, 0, 40, 30);
    pane.drawRoundRect(0, 0, 40, 30, 4, 4);
    // The order is top, right, left, bottom. The right and bottom rules start at 40 and 30,
    // outside the rectangle's far edges. The rounded rectangle gives the same four, its corners
    // being dropped.
    const Strings rectangleRules = {"patternRect 0 0 40 3 0 0", "patternRect 40 0 3 30 0 0",
                                    "patternRect 0 0 3 30 0 0", "patternRect 0 30 40 3 0 0"};
    Strings expected = {"patternRect 10 10 100 3 0 0", "patternRect 50 20 3 60 0 0"};
    expected.insert(expected.end(), rectangleRules.begin(), rectangleRules.end());
    expected.insert(expected.end(), rectangleRules.begin(), rectangleRules.end());
    EXPECT_EQ(pane.drawings(), expected);

    // Our devices have no rules: the same line is a line.
    zBitmapDisplay bitmap(10, 10);
    pane.pushDisplay(bitmap);
    // Pushing a display does not by itself refresh `patternRules`; preparing again does. The pop
    // must come before `bitmap` leaves its scope.
    pane.prepareDisplay();
    EXPECT_EQ(pane.patternRules, 0);
    pane.popDisplay();
}

TEST(CPane, NumbersAreRoundedGroupedAndEndAtTheirPoint) {
    struct Case {
        double value;
        std::int32_t decimalsFlag;
        std::int32_t decimals;
        std::int32_t showZeros;
        const char* text; // null: nothing drawn
    };
    // Whether a value counts as zero is decided after rounding: 0.004 with two decimals is 0,00
    // and is left out unless zeros are shown. A flag of 0 drops the decimals whatever their
    // number, so 1234.5 is rounded to 1 235. Five decimals are honoured, while seven give none.
    const Case cases[] = {
        {0.004, 1, 2, 0, nullptr},        {0.004, 1, 2, 1, "0,00"},
        {1234.5, 0, 0, 0, "    1 235"},   {0.0, 1, 7, 1, "0"},
        {0.0, 1, 5, 1, "0,00000"},        {0.4, 0, 2, 1, "0"},
        {-1234.0, 0, 0, 0, "    -1 234"}, {1234567.5, 1, 2, 0, "   1 234 567,50"},
    };
    for (const Case& c : cases) {
        RecordingPane pane;
        pane.showZeros = c.showZeros;
        pane.drawNumber(500, 20, c.value, c.decimalsFlag, c.decimals);
        if (!c.text) {
            EXPECT_EQ(pane.drawings(), Strings{}) << c.value;
            continue;
        }
        const std::string text = c.text;
        // x is the right end of the text, and the leading blanks count in its width: "    1 235"
        // has 9 characters, so it starts at 500 - 54 = 446.
        const std::int32_t x = 500 - 6 * static_cast<std::int32_t>(text.size());
        EXPECT_EQ(pane.drawings(), Strings{"textOut " + std::to_string(x) + " 20 " + text}) << c.value;
    }

    RecordingPane pane;
    // The second coordinate is the number's right end: its 10 characters, five of them blanks,
    // start at 200 - 60 = 140. The label and the unit start at their own coordinates.
    pane.drawLabelNumberUnit(10, 200, 300, 40, "Summa", 12.5, "kr", 1);
    EXPECT_EQ(pane.drawings(),
              (Strings{"textOut 10 40 Summa", "textOut 140 40      12,50", "textOut 300 40 kr"}));
}

TEST(CPane, DigitGroupingFillsFromTheRightAndKeepsTheSignWithItsDigits) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Five blanks are available in front, and each group separator uses up one: 1234567.50 needs
    // two and keeps three. A sign is not a digit, so -123456 gets no blank between the sign and
    // 123. A point comes out as a comma, and a comma is kept.
    const Case cases[] = {
        {"1234567.50", "   1 234 567,50"},
        {"-123", "     -123"},
        {"-1234", "    -1 234"},
        {"-123456", "    -123 456"},
        {"12,5", "     12,5"},
        {"999", "     999"},
        {"1000", "    1 000"},
        // More digits than five group blanks hold: every digit is kept.
        {"1234567890123456789012", "1 234 567 890 123 456 789 012"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(groupDigits(c.in), c.out) << c.in;
    }
}

TEST(CPane, MarkTextsDrawOnlyForTheirFourKinds) {
    RecordingPane pane;
    pane.markTexts = {"Kopia", "", "Utkast", "Makulerad"};
    // Kinds 1 to 4 select the texts in order, so kind 1 is the first. Kinds 0 and 5 lie outside
    // the list and draw nothing, and neither does kind 2, whose text is empty.
    for (const std::int32_t kind : {0, 1, 2, 3, 4, 5}) {
        pane.drawMarkText(10, 10, 100, 30, kind, 0);
    }
    EXPECT_EQ(pane.drawings(),
              (Strings{"textOut 10 10 Kopia", "textOut 10 10 Utkast", "textOut 10 10 Makulerad"}));
    pane.clipRect = {200, 200, 300, 300};
    // Earlier drawings are dropped so that an empty list proves the clip test stopped this one.
    pane.recording.clear();
    pane.drawMarkText(10, 10, 100, 30, 1, 0);
    EXPECT_EQ(pane.drawings(), Strings{});
}

TEST(CPane, TheInkWidthLeavesOutTheSpaceBeforeTheFirstAndAfterTheLastCharacter) {
    RecordingPane pane;
    pane.recording.metrics.abcA = 1;
    pane.recording.metrics.abcC = 2;
    EXPECT_EQ(pane.textWidthWithOverhang("Moms"), (zDimension{24 - 1 - 2, 12}));
    // An empty text has no first or last character to trim; it gives 0 by 0, not a negative width
    // or a line's height.
    EXPECT_EQ(pane.textWidthWithOverhang(""), (zDimension{0, 0}));
}

TEST(CPane, PreparingADisplaySetsTheFactorsForItsResolutionAndZoom) {
    RecordingPane pane;
    zDisplayIdentity printer{zDisplayKind::Printer, 600, 600, 4960, 7016, 210, 297};
    pane.recording.setIdentityForTest(printer);
    pane.zoomX = 1.0f;
    pane.zoomY = 2.0f;
    pane.prepareDisplay();
    // The factor is the resolution divided by 240, times the zoom: 600 / 240 = 2.5 across, and
    // twice that down. The millimetre factors use the page's pixels over its millimetres, with the
    // same zoom.
    EXPECT_FLOAT_EQ(pane.unitsPerPointX, 2.5f);
    EXPECT_FLOAT_EQ(pane.unitsPerPointY, 5.0f);
    EXPECT_FLOAT_EQ(pane.unitsPerMmX, 4960.0f / 210.0f);
    EXPECT_FLOAT_EQ(pane.unitsPerMmY, 2.0f * 7016.0f / 297.0f);
    EXPECT_EQ(pane.recording.backgroundMode(), zBackgroundMode::Transparent);
    // Being a printer is not enough: this display has not been given pattern rules.
    EXPECT_EQ(pane.patternRules, 0);

    pane.recording.setIdentityForTest(zRecordingDisplay::a4Screen());
    pane.zoomY = 1.0f;
    // computeScale alone renews the factors after a change of display data or zoom: 96 / 240 =
    // 0.4.
    pane.computeScale();
    EXPECT_FLOAT_EQ(pane.unitsPerPointX, 0.4f) << "96 pixels per inch";
}

TEST(CPane, RenderingOnAnotherDisplayDrawsThereOnceAndLeavesThePaneOnItsOwnDisplay) {
    class Renderer : public CPane {
    public:
        int draw(const zDrawEvt*) override {
            // The display and scale are noted during the call, because renderOn puts both back
            // before it returns.
            seen.push_back({display(), unitsPerPointX});
            drawRectangle(0, 0, 10, 10);
            return 1;
        }
        std::vector<std::pair<zDisplay*, float>> seen;
    };
    Renderer pane;
    pane.clipRect = {0, 0, 100, 100};
    zRecordingDisplay printer({zDisplayKind::Printer, 600, 600, 4960, 7016, 210, 297});
    // The result is renderOn's own: it is 0 although draw returns 1.
    EXPECT_EQ(pane.renderOn(printer, {0, 0, 50, 50}), 0);
    ASSERT_EQ(pane.seen.size(), 1u);
    EXPECT_EQ(pane.seen[0].first, &printer);
    EXPECT_FLOAT_EQ(pane.seen[0].second, 2.5f) << "prepared for the printer before drawing";
    EXPECT_EQ(printer.describedDrawings(), Strings{"rectangle 0 0 10 10"});
    EXPECT_EQ(pane.display(), &pane.screenDisplay());
    EXPECT_FLOAT_EQ(pane.unitsPerPointX, pane.screenDisplay().dpiX() / 240.0f)
        << "prepared again for the screen";
}

TEST(CPane, ScaledBitmapsHoldTheOldAreaStretched) {
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    const zBitmap old(image);
    // The old area is 2 by 2 of the 4 by 2 picture, stretched to 8 by 8, so each old pixel covers
    // 4 by 4 new ones. (3, 3) is the last red pixel on the diagonal and (4, 4) the first white
    // one.
    const auto scaled = scaleBitmap(nullptr, old, 8, 8, 2, 2);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->width(), 8);
    EXPECT_EQ(scaled->height(), 8);
    EXPECT_EQ(scaled->image().pixel(3, 3), qRgb(255, 0, 0)) << "the old pixel (0, 0) fills a quarter";
    EXPECT_EQ(scaled->image().pixel(4, 4), qRgb(255, 255, 255));
}
