// The geometry of the primitives on a bitmap: which pixels at the edges a figure covers.

#include "DisplayTestSupport.h"

#include "platform/kit/qt/zBitmap.h"
#include "platform/kit/qt/zDeviceDisplays.h"

#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using displaytest::inkBox;
using displaytest::pixelClass;

namespace {

// Draws small figures at known coordinates on fresh bitmaps and checks pixels on both sides of
// their edges. The first test runs a table: each Case draws with a black pen and a red brush
// already pushed, and its Pixels are then compared with the class letters of the image, such as
// 'k' for black and 'w' for white. The other tests use the same letters for text cells, copied
// pixels and hatches. Where the exact pixels depend on the font, they compare the box around the
// ink with the measured extent instead.
struct Pixel {
    int x, y;
    char expected;
};

// One figure of the table. Only the listed pixels are looked at, so a case has to name points on
// both sides of an edge to pin it. A draw function pops what it pushes, but may leave an origin or
// a clip set, as the origin case does, because the next case gets a new display.
struct Case {
    const char* name;
    std::function<void(zDisplay&)> draw;
    std::vector<Pixel> pixels;
};

// Pushed by address, so they live at namespace scope and outlast the displays that use them.
zPen blackPen(0, 0, zColors::black);
zBrush redBrush(zColors::red);

} // namespace

// The common rule is half-open: a figure given 10 to 20 covers pixels 10 to 19. The cases after
// the first show where a missing pen, a line's end, a wide pen, a clip or an origin changes what
// that means.
TEST(DisplayEdgeRules, FiguresCoverTheirLeftAndTopEdgeButNotTheirRightAndBottomEdge) {
    const std::vector<Case> cases = {
        {"rectangle with a one-pixel pen: the outline runs on left..right-1, the brush inside",
         [](zDisplay& d) { d.rectangle(10, 10, 20, 20); },
         {{10, 10, 'k'},
          {19, 19, 'k'},
          {19, 15, 'k'},
          {15, 19, 'k'},
          {11, 11, 'r'},
          {18, 18, 'r'},
          {20, 15, 'w'},
          {15, 20, 'w'},
          {9, 15, 'w'},
          {15, 9, 'w'}}},
        {"corners given the other way round make the same rectangle",
         [](zDisplay& d) { d.rectangle(20, 20, 10, 10); },
         {{10, 10, 'k'}, {19, 19, 'k'}, {20, 20, 'w'}}},
        {"rectangle without a pen: the brush fills one pixel less to the right and below",
         [](zDisplay& d) {
             // Without an outline the brush stops at 18, so 19 stays white. fillRect with the same
             // corners, in the next case, does reach 19, so the two calls are not interchangeable.
             d.pushPen(zPen::stock(zPen::Stock::Null));
             d.rectangle(10, 10, 20, 20);
             d.popPen();
         },
         {{10, 10, 'r'}, {18, 18, 'r'}, {19, 18, 'w'}, {18, 19, 'w'}}},
        {"filled rectangle: left and top edge in, right and bottom edge out",
         [](zDisplay& d) {
             d.fillRect({10, 10, 20, 20}, redBrush);
         },
         {{10, 10, 'r'}, {19, 19, 'r'}, {20, 19, 'w'}, {19, 20, 'w'}, {9, 10, 'w'}}},
        {"line leaves out its last point",
         [](zDisplay& d) { d.line(10, 10, 20, 10); },
         {{10, 10, 'k'}, {19, 10, 'k'}, {20, 10, 'w'}}},
        {"vertical line leaves out its last point",
         [](zDisplay& d) { d.line(10, 10, 10, 20); },
         {{10, 10, 'k'}, {10, 19, 'k'}, {10, 20, 'w'}}},
        {"polyline leaves out only its very last point",
         [](zDisplay& d) {
             // The corner (20, 10) ends the first segment but also starts the second, so it is
             // drawn; only (20, 20) is left out.
             const zPoint points[] = {{10, 10}, {20, 10}, {20, 20}};
             d.polyline(points, 3);
         },
         {{20, 10, 'k'}, {20, 19, 'k'}, {20, 20, 'w'}}},
        {"ellipse within its box, right and bottom edge out",
         [](zDisplay& d) {
             // The hollow brush leaves the middle white. The box 10 to 21 spans 11 pixels, 10 to
             // 20, so its middle falls exactly on 15 and the four outermost points can be named as
             // single pixels.
             d.pushBrush(zBrush::stock(zBrush::Stock::Hollow));
             d.ellipse(10, 10, 21, 21);
             d.popBrush();
         },
         {{15, 10, 'k'},
          {15, 20, 'k'},
          {10, 15, 'k'},
          {20, 15, 'k'},
          {15, 15, 'w'},
          {15, 21, 'w'},
          {21, 15, 'w'}}},
        {"rounded rectangle: straight edges on left..right-1, corners cut",
         [](zDisplay& d) { d.roundRect(10, 10, 30, 30, 8, 8); },
         {{10, 20, 'k'},
          {29, 20, 'k'},
          {20, 29, 'k'},
          {30, 20, 'w'},
          {20, 30, 'w'},
          {10, 10, 'w'},
          {20, 20, 'r'}}},
        {"inside-frame pen of width 3 keeps its band inside the rectangle",
         [](zDisplay& d) {
             // The band takes pixels 10 to 12 and 17 to 19, leaving 13 to 16 to the brush. The pen
             // is local, so it has to be popped before the function returns.
             zPen frame(6, 3, zColors::black);
             d.pushPen(&frame);
             d.rectangle(10, 10, 20, 20);
             d.popPen();
         },
         {{10, 10, 'k'},
          {12, 12, 'k'},
          {13, 13, 'r'},
          {16, 16, 'r'},
          {17, 17, 'k'},
          {19, 19, 'k'},
          {20, 20, 'w'},
          {9, 9, 'w'}}},
        {"clip region cuts at its right edge",
         [](zDisplay& d) {
             // The first fill keeps columns and rows 10 to 14. The second lies wholly outside the
             // old clip, so its red pixel proves that removeClip took effect.
             d.setClipRect({0, 0, 15, 15});
             d.fillRect({10, 10, 20, 20}, redBrush);
             d.removeClip();
             d.fillRect({30, 30, 32, 32}, redBrush);
         },
         {{14, 14, 'r'}, {15, 14, 'w'}, {14, 15, 'w'}, {31, 31, 'r'}}},
        {"the origin moves the page: page (10, 10) is device (5, 5); the clip stays in device units",
         [](zDisplay& d) {
             // The fill's page corner 10 lands on device 5 and its edge 20 on device 15. The clip
             // edge 12 cuts at device 12; taken as a page coordinate it would cut at 7, and (11,
             // 14) would be white.
             d.setOrigin({5, 5});
             d.setClipRect({0, 0, 12, 40});
             d.fillRect({10, 10, 20, 20}, redBrush);
         },
         {{5, 5, 'r'}, {11, 14, 'r'}, {12, 14, 'w'}, {14, 15, 'w'}, {4, 5, 'w'}}},
        {"pie: the slice from three o'clock counter-clockwise through 90 degrees",
         [](zDisplay& d) { d.pie(20, 20, 10, 0.0f, 90.0f); },
         {{24, 16, 'r'}, {16, 24, 'w'}, {24, 24, 'w'}, {16, 16, 'w'}, {25, 20, 'k'}}},
        {"dotted pen of width 0 leaves gaps; a dashed pen of width 3 is solid",
         [](zDisplay& d) {
             // The width decides whether the gaps show. At width 0 the pixel at x 4 is white
             // between black ones at 0 and 6; at width 3 the points at 10, 20 and 27 are black
             // although the style is not solid.
             zPen dotted(2, 0, zColors::black);
             d.pushPen(&dotted);
             d.line(0, 5, 30, 5);
             d.popPen();
             zPen wide(1, 3, zColors::black);
             d.pushPen(&wide);
             d.line(5, 40, 35, 40);
             d.popPen();
         },
         {{0, 5, 'k'}, {4, 5, 'w'}, {6, 5, 'k'}, {10, 40, 'k'}, {20, 40, 'k'}, {27, 40, 'k'}}},
    };
    for (const Case& c : cases) {
        // A display of its own for each case keeps a clip, an origin or leftover ink from reaching
        // the next one.
        zBitmapDisplay display(50, 50);
        display.pushPen(&blackPen);
        display.pushBrush(&redBrush);
        c.draw(display);
        const QImage& image = display.image();
        for (const Pixel& p : c.pixels) {
            // One line checks the whole table, so the message must carry the case and the point.
            EXPECT_EQ(pixelClass(image, p.x, p.y), p.expected)
                << c.name << " at (" << p.x << ", " << p.y << ")";
        }
    }
}

TEST(DisplayEdgeRules, TextIsPlacedByItsTopLeftCornerAndPaintsItsCellOnlyWhenOpaque) {
    zFont font(zFontDesc{.face = "Arial", .height = -20});
    for (const bool opaque : {false, true}) {
        zBitmapDisplay display(200, 100);
        display.pushFont(&font);
        display.setBackgroundColor(zColors::blue);
        display.setBackgroundMode(opaque ? zBackgroundMode::Opaque : zBackgroundMode::Transparent);
        display.textOut(30, 20, "HÅ");
        // Measured while the font is still pushed, since the extent is that of the current font.
        const zDimension extent = display.textExtent("HÅ");
        const QImage& image = display.image();
        // No letter reaches the cell's very corner, so its colour tells whether the cell itself
        // was painted.
        EXPECT_EQ(pixelClass(image, 30, 20), opaque ? 'b' : 'w') << "the cell's top-left corner";
        EXPECT_EQ(pixelClass(image, 29, 20), 'w');
        // The cell is half-open too: this point is the first one past it in both directions.
        EXPECT_EQ(pixelClass(image, 30 + extent.width, 20 + extent.height), 'w');
        // Only the transparent round can look at the ink, because the painted cell would otherwise
        // hide where the letters end.
        if (!opaque) {
            const auto ink = inkBox(image, {0, 0, 200, 100});
            ASSERT_TRUE(ink);
            EXPECT_GE(ink->left, 30);
            EXPECT_GE(ink->top, 20) << "nothing above the point";
            EXPECT_LE(ink->right, 30 + extent.width + 1);
            EXPECT_LE(ink->bottom, 20 + extent.height);
            // With the lower limit of 20 above, this holds the top of the ink within the internal
            // leading and one pixel.
            EXPECT_LE(ink->top, 20 + display.textMetrics().internalLeading + 1)
                << "the ring of Å reaches the top";
        }
    }
}

// The escapement counts tenths of a degree counter-clockwise, so 900 runs up and 2700 runs down.
// In both turns the cell's top-left corner stays on the given point.
TEST(DisplayEdgeRules, TurnedTextRunsFromItsPointUpwardsOrDownwards) {
    struct Turn {
        std::int32_t escapement;
        // The ink lies right of the point and above it (upwards), or left of it and below (downwards).
        bool upwards;
    };
    for (const Turn turn : {Turn{900, true}, Turn{2700, false}}) {
        zFont font(zFontDesc{.face = "Arial", .height = -16, .escapement = turn.escapement});
        zBitmapDisplay display(200, 200);
        display.pushFont(&font);
        display.setBackgroundMode(zBackgroundMode::Transparent);
        display.textOut(100, 100, "Summa");
        // The limits below use the width as the length along the text and the height as the depth
        // across it, so on the turned text the width bounds the vertical reach and the height the
        // horizontal one.
        const zDimension extent = display.textExtent("Summa");
        const auto ink = inkBox(display.image(), {0, 0, 200, 200});
        ASSERT_TRUE(ink) << turn.escapement;
        // The word is longer than it is high, so ink taller than it is wide shows that it was
        // turned.
        EXPECT_GT(ink->height(), ink->width()) << turn.escapement;
        if (turn.upwards) {
            EXPECT_GE(ink->left, 100);
            EXPECT_LE(ink->right, 100 + extent.height);
            EXPECT_LE(ink->bottom, 101);
            EXPECT_GE(ink->top, 100 - extent.width - 1);
        } else {
            EXPECT_LE(ink->right, 101);
            EXPECT_GE(ink->left, 100 - extent.height);
            EXPECT_GE(ink->top, 99);
            EXPECT_LE(ink->bottom, 100 + extent.width + 1);
        }
    }
}

TEST(DisplayEdgeRules, PixelsCopyUnscaledAndStretchedBetweenDisplaysAndFromPictureFiles) {
    // Red with a blue upper left quarter: a shifted, mirrored or badly scaled copy puts the colour
    // change in the wrong place.
    zBitmapDisplay source(10, 10);
    source.fillRect({0, 0, 10, 10}, redBrush);
    source.fillRect({0, 0, 5, 5}, zBrush(zColors::blue));

    CTempFolder folder("zbitmap");
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    ASSERT_TRUE(green.save(QString::fromStdString((folder.path() / "strip.bmp").string()), "BMP"));
    // A name without any "." is a bitmap file.
    const auto picture = zBitmap::fromFile(folder.text() + "/strip");
    // The picture is dereferenced below, so the test has to stop here when it was not read.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 4);
    EXPECT_FALSE(zBitmap::fromFile(folder.text() + "/missing.bmp"));

    // The plain copy covers 10 to 19 and changes colour at 15. The stretched one doubles 10 pixels
    // to 20, covers 40 to 59 and changes at 50. The picture takes 70 to 73 at its own size, and
    // stretched from 4 to 8 it takes columns 80 to 87 and rows 10 to 17.
    zBitmapDisplay target(100, 100);
    EXPECT_TRUE(target.bitBlt(10, 10, 10, 10, source, 0, 0));
    EXPECT_TRUE(target.stretchBlt(40, 40, 20, 20, source, 0, 0, 10, 10));
    EXPECT_TRUE(target.drawBitmap(70, 70, *picture));
    EXPECT_TRUE(target.stretchBitmap(80, 10, 8, 8, *picture));
    const QImage& image = target.image();
    const std::vector<Pixel> pixels = {
        {10, 10, 'b'}, {14, 14, 'b'}, {15, 15, 'r'}, {19, 19, 'r'}, {20, 20, 'w'}, {9, 9, 'w'},
        {40, 40, 'b'}, {49, 49, 'b'}, {50, 50, 'r'}, {59, 59, 'r'}, {60, 60, 'w'}, {70, 70, 'g'},
        {73, 73, 'g'}, {74, 74, 'w'}, {80, 10, 'g'}, {87, 17, 'g'}, {88, 18, 'w'},
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(pixelClass(image, p.x, p.y), p.expected) << "(" << p.x << ", " << p.y << ")";
    }
}

TEST(DisplayEdgeRules, HatchGapsShowTheBackgroundColourOnlyWhenOpaque) {
    for (const bool opaque : {false, true}) {
        for (const std::int32_t hatch : {0, 1, 2, 3, 4, 5}) {
            zBitmapDisplay display(32, 32);
            display.setBackgroundColor(zColors::blue);
            display.setBackgroundMode(opaque ? zBackgroundMode::Opaque : zBackgroundMode::Transparent);
            zBrush hatched(hatch, zColors::red);
            display.pushPen(zPen::stock(zPen::Stock::Null));
            display.pushBrush(&hatched);
            // The size is 17 because a rectangle without a pen fills one pixel less: this covers 0
            // to 15, a full 16 by 16 area. The fillRect beside it needs no such addition.
            display.rectangle(0, 0, 17, 17);
            display.fillRect({16, 16, 32, 32}, hatched);
            const QImage& image = display.image();
            for (const zRect area : {zRect{0, 0, 16, 16}, zRect{16, 16, 32, 32}}) {
                std::map<char, int> counts;
                for (int y = area.top; y < area.bottom; ++y) {
                    for (int x = area.left; x < area.right; ++x) {
                        ++counts[pixelClass(image, x, y)];
                    }
                }
                EXPECT_GT(counts['r'], 0) << hatch;
                // Red and the gap colour together must make 16 times 16, or 256, so no pixel may
                // have a third class, such as a blend or the wrong background. A class that was
                // never counted reads as 0.
                EXPECT_EQ(counts[opaque ? 'b' : 'w'] + counts['r'], 256)
                    << hatch << (opaque ? " opaque" : "");
            }
        }
    }
}
