// The font factory: the kit's printer-point measure, the faces, and what the height of a
// description means.

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/kit/qt/zFont.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>

// The product of tenths and dpi is divided by 72 and truncated, 5 is added whatever the sign, and
// the division by 10 truncates again. The added 5 rounds a positive size to nearest but pulls a
// negative one towards zero, so 80 at 96 dpi gives 11 and -80 gives -10. Rounding by sign, or
// dividing once by 720, would break the negative rows.
TEST(FontFactory, PrinterPointsBecomePixelsWithEveryDivisionTruncatedTowardsZero) {
    struct Case {
        std::int32_t tenths;
        std::int32_t dpiY;
        std::int32_t pixels;
    };
    // The row for 100 at 300 dpi runs trunc(416.67) = 416, then 421 / 10 = 42.
    const Case cases[] = {
        {80, 96, 11},     // trunc(106.67) = 106, trunc(11.1) = 11
        {-80, 96, -10},   // -106 + 5 = -101, trunc(-10.1) = -10: a negative size is not the mirror image
        {-120, 96, -15},  // -160 + 5 = -155 -> -15
        {-80, 600, -66},  // trunc(-666.67) = -666 -> -66
        {-100, 600, -82}, // -833 + 5 = -828 -> -82
        {100, 300, 42},   {0, 96, 0}, {-5, 72, 0}, // -5 + 5 = 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zFontFactory::printerPointsToPixels(c.tenths, c.dpiY), c.pixels)
            << c.tenths << " at " << c.dpiY;
    }
}

TEST(FontFactory, NamedFacesMapToTheirMetricTwinsAndPitchBitsChooseOnlyWithoutAFace) {
    struct Case {
        const char* face;
        std::int32_t pitchAndFamily;
        const char* family;
    };
    // Case does not matter in a known face, and a name without a twin, such as Small Fonts, is
    // passed through as its own family instead of falling back to a default.
    const Case cases[] = {
        {"Arial", 0, "Liberation Sans"},
        {"Arial", 0x31, "Liberation Sans"}, // fixed pitch, modern: the face still wins
        {"arial", 0x02, "Liberation Sans"},
        {"Times New Roman", 0, "Liberation Serif"},
        {"Courier New", 0, "Liberation Mono"},
        {"Helv", 0, "Liberation Sans"},
        {"", 0x01, "Liberation Mono"},
        {"", 0x31, "Liberation Mono"},
        {"", 0x12, "Liberation Serif"},
        {"", 0x22, "Liberation Sans"},
        {"", 0, "Liberation Sans"},
        {"Small Fonts", 0, "Small Fonts"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zFontFactory::family(c.face, c.pitchAndFamily).toStdString(), c.family) << c.face;
    }
    // Arial counts as existing although family() answers with its twin. Small Fonts does not,
    // although family() hands its name back, so a family name in return is no proof that the face
    // can be had.
    EXPECT_TRUE(zFontFactory::faceExists("Arial"));
    EXPECT_TRUE(zFontFactory::faceExists("Courier New"));
    EXPECT_FALSE(zFontFactory::faceExists("Small Fonts"));
}

// The sign of the height selects what it measures. At -16 the pixel size is 16 and the cell is 16
// plus the internal leading; at 16 the whole cell, leading included, has to come to about 16,
// which leaves fewer pixels for the characters.
TEST(FontFactory, ANegativeHeightIsTheCharacterHeightAndAPositiveOneTheCellHeight) {
    zBitmapDisplay display(10, 10);
    for (const std::int32_t height : {-8, -11, -16, -40}) {
        zFont font(zFontDesc{.face = "Arial", .height = height});
        EXPECT_EQ(font.pixelSize(), -height);
        // The display is handed the address of a font local to the loop body, so each pass pops it
        // before the body ends and destroys it.
        display.pushFont(&font);
        const zTextMetrics m = display.textMetrics();
        EXPECT_EQ(m.height - m.internalLeading, -height) << "the cell less its internal leading";
        EXPECT_GT(m.internalLeading, 0) << height;
        display.popFont();
    }
    for (const char* face : {"Arial", "Times New Roman", "Courier New"}) {
        for (const std::int32_t height : {12, 18, 24, 40}) {
            zFont font(zFontDesc{.face = face, .height = height});
            display.pushFont(&font);
            // One pixel of slack is allowed, so a requested cell of 18 may measure 17 to 19.
            EXPECT_LE(std::abs(display.textMetrics().height - height), 1) << face << " cell " << height;
            EXPECT_LT(font.pixelSize(), height);
            display.popFont();
        }
    }
    // With no height given, the factory's default character height applies.
    zFont unsized(zFontDesc{.face = "Arial"});
    EXPECT_EQ(unsized.pixelSize(), zFontFactory::defaultCharacterHeight);
}

TEST(FontFactory, StyleWeightAndWidthReachTheFont) {
    zFontDesc desc{.face = "Times New Roman", .height = -20, .weight = 700};
    // The three bits are set together, so the checks below prove that italic, underline and
    // strike-out all arrive, but not which bit stands for which.
    desc.setStyleBits(1 | 2 | 4);
    zFont styled(desc);
    EXPECT_EQ(styled.qfont().weight(), QFont::Bold);
    EXPECT_TRUE(styled.qfont().italic());
    EXPECT_TRUE(styled.qfont().underline());
    EXPECT_TRUE(styled.qfont().strikeOut());
    // A weight of 0 yields the normal weight, not the lightest one.
    EXPECT_EQ(zFont(zFontDesc{.face = "Arial", .weight = 0}).qfont().weight(), QFont::Normal);

    zBitmapDisplay display(10, 10);
    zFont natural(zFontDesc{.face = "Arial", .height = -20});
    display.pushFont(&natural);
    const std::int32_t average = display.textMetrics().aveCharWidth;
    const std::int32_t naturalWidth = display.textExtent("Kvitto Kvitto").width;
    display.popFont();
    // The width of a description is the wanted average character width, not a scale factor, so the
    // natural average is measured first and doubled here.
    zFont wide(zFontDesc{.face = "Arial", .height = -20, .width = 2 * average});
    display.pushFont(&wide);
    const std::int32_t wideWidth = display.textExtent("Kvitto Kvitto").width;
    // The average is a whole number of pixels, and its rounding error is carried through the whole
    // text. An average of 8.8 reported as 9 makes the request 18, a stretch of about 2.05, hence
    // the tolerance of a fifth of the natural width.
    EXPECT_NEAR(wideWidth, 2 * naturalWidth, naturalWidth / 5)
        << "a width twice the average doubles the text";
    // The lambda pops the font it pushes, so the wide font is on top again afterwards. The two
    // arguments may therefore be evaluated in either order.
    EXPECT_EQ(display.textMetrics().height, [&] {
        display.pushFont(&natural);
        const std::int32_t h = display.textMetrics().height;
        display.popFont();
        return h;
    }()) << "the width leaves the height alone";
}

TEST(FontFactory, CharacterWidthsAndInkWidthsAddUpToTheTextExtent) {
    zBitmapDisplay display(10, 10);
    zFont font(zFontDesc{.face = "Arial", .height = -20});
    display.pushFont(&font);
    const zCharWidths table = display.charWidths();
    const RWCString text("Moms ÅÄÖ"_cp); // Moms ÅÄÖ
    std::int32_t sum = 0;
    for (const char c : text.view()) {
        // A plain char may be signed: without the cast, Å (0xC5) would index the table at -59.
        sum += table.widths[static_cast<unsigned char>(c)];
    }
    // Each table width is rounded to a whole pixel by itself while the extent is rounded once for
    // the text, so the sum of eight characters may drift a little.
    EXPECT_NEAR(display.textExtent(text).width, sum, 3);
    EXPECT_EQ(table.cellHeight, display.textMetrics().height);
    EXPECT_EQ(table.widths[0], 0);
    for (const int code : {0x4D, 0x66, 0xC5}) { // M f Å
        // The three parts are the space before the ink, the ink, and the space after it. The outer
        // two can be negative where a glyph overhangs its neighbours, but together the three must
        // make exactly the advance in the table.
        const zABC abc = display.abcWidths(static_cast<unsigned char>(code));
        EXPECT_EQ(abc.a + abc.b + abc.c, table.widths[static_cast<std::size_t>(code)]) << code;
        EXPECT_GT(abc.b, 0) << code;
    }
}

// A screen's texts are drawn glyph by glyph from a face made once for all its sizes: what they
// look like and measure must be what the system's own font of that size draws and measures.
TEST(FontFactory, ScreenTextsLookAndMeasureAsTheSystemsFontOfTheirSize) {
    // Collects the cp1252 characters from the space upwards, leaving out delete, the soft hyphen
    // and the five codes that cp1252 does not assign. That makes 224 - 7 = 217 characters, which
    // the texts below cut into three runs of 48 and a last one of 73.
    RWCString printable;
    for (int code = 0x20; code < 0x100; ++code) {
        if (code != 0x7F && code != 0x81 && code != 0x8D && code != 0x8F && code != 0x90 && code != 0x9D &&
            code != 0xAD) {
            printable += RWCString(static_cast<char>(code));
        }
    }
    const RWCString texts[] = {"Moms 25 % ÅÄÖ åäö – 1 234,50 €"_cp, printable(0, 48), printable(48, 48),
                               printable(96, 48), printable(144, printable.length() - 144)};
    struct Face {
        const char* face;
        std::int32_t weight;
        std::int32_t styleBits;
    };
    const Face faces[] = {{"Arial", 400, 0},      {"Arial", 700, 0}, {"Arial", 400, 2},
                          {"Arial", 700, 4},      {"Arial", 400, 1}, {"Times New Roman", 400, 0},
                          {"Courier New", 700, 0}};
    // The sizes come in an order that makes each face first at a small size, as a page zoomed out does.
    const std::int32_t sizes[] = {4, 19, 6, 9, 10, 8, 13, 40};
    for (const Face& f : faces) {
        for (const std::int32_t size : sizes) {
            zFontDesc desc{.face = f.face, .height = -size, .weight = f.weight};
            desc.setStyleBits(f.styleBits);
            zFont font(desc);
            const QFontMetricsF system(font.qfont());
            // Declared after the font, so the font, which is left pushed, outlives it.
            zBitmapDisplay display(size * 40, size * 8);
            display.pushFont(&font);
            // QPainter draws text without a background by default, and the display must do the
            // same for the images to agree.
            display.setBackgroundMode(zBackgroundMode::Transparent);
            const zTextMetrics m = display.textMetrics();
            const std::string where = std::string(f.face) + " " + std::to_string(f.weight) + " " +
                                      std::to_string(f.styleBits) + " at " + std::to_string(size);
            // The ascent is rounded up, while the other measures go to the nearest pixel. The 1e-6
            // absorbs floating-point noise: 14.48 gives 15, but 15.0000001 stays 15 and does not
            // become 16.
            EXPECT_EQ(m.ascent, static_cast<int>(std::ceil(system.ascent() - 1e-6))) << where;
            EXPECT_EQ(m.descent, std::lround(system.descent())) << where;
            EXPECT_EQ(m.externalLeading, std::max(0L, std::lround(system.leading()))) << where;
            EXPECT_EQ(m.aveCharWidth, std::lround(system.averageCharWidth())) << where;
            EXPECT_EQ(m.maxCharWidth, std::lround(system.maxWidth())) << where;
            // The twins' bearings come from their faces at every size, measured as the system does.
            EXPECT_TRUE(display.bearingsFromFace()) << where;
            const zCharWidths widths = display.charWidths();
            for (const char c : printable.view()) {
                const QChar ch = toQString(RWCString(c)).front();
                const auto code = static_cast<unsigned char>(c);
                // ASSERT ends the test at the first wrong character, where EXPECT could report
                // thousands. The plus sign makes the code print as a number and not as a
                // character.
                ASSERT_EQ(widths.widths[code], std::lround(system.horizontalAdvance(ch)))
                    << where << " " << +code;
                const zABC abc = display.abcWidths(code);
                ASSERT_EQ(abc.a, std::lround(system.leftBearing(ch))) << where << " " << +code;
                ASSERT_EQ(abc.c, std::lround(system.rightBearing(ch))) << where << " " << +code;
            }
            // Size and format are taken from the display's own image, because the comparison at
            // the end is between whole images and exact to the pixel.
            QImage expected(display.image().size(), display.image().format());
            expected.fill(Qt::white);
            QPainter painter(&expected);
            painter.setFont(font.qfont());
            painter.setPen(Qt::black);
            std::int32_t y = 2;
            for (const RWCString& text : texts) {
                const QString s = toQString(text);
                ASSERT_EQ(display.textExtent(text).width, std::lround(system.horizontalAdvance(s))) << where;
                display.textOut(3, y, text);
                // drawText with a point places the baseline there, while textOut takes the top of
                // the cell, so the ascent is added.
                painter.drawText(QPointF(3, y + m.ascent), s);
                y += m.height;
            }
            painter.end();
            display.finish();
            EXPECT_TRUE(display.image() == expected) << where;
        }
    }
    // A face keeps only its latest sizes: the sizes let go of measure as before when asked again.
    zBitmapDisplay display(10, 10);
    // Twenty different sizes are followed by 5 and 6 again, each with nineteen others in between,
    // so that both are asked for once more after they may have been let go.
    for (const std::int32_t size :
         {5, 6, 7, 8, 9, 11, 12, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 5, 6}) {
        zFont font(zFontDesc{.face = "Arial", .height = -size});
        display.pushFont(&font);
        const QString s = toQString(texts[0]);
        EXPECT_EQ(display.textExtent(texts[0]).width,
                  std::lround(QFontMetricsF(font.qfont()).horizontalAdvance(s)))
            << size;
        display.popFont();
    }
}
