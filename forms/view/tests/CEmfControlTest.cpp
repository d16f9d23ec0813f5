// The page picture: its size from the picture's frame, and playing it whole or with the colour
// filter of black-and-white printing.

#include "forms/view/CEmfControl.h"

#include "platform/kit/qt/tests/DisplayTestSupport.h"
#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/kit/qt/zRecordingDisplay.h"
#include "platform/rw/cp1252.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A page picture of 40 × 20 mm: a red background, a blue box, a black box, a black line and a
// green text.
constexpr const char* kPicture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40mm" height="20mm" viewBox="0 0 40 20" viewport-fill="#ff0000">)"
    R"(<rect x="0" y="0" width="40" height="20" style="fill:#ff0000"/>)"
    R"(<g fill="#0000ff"><rect x="2" y="2" width="8" height="8"/></g>)"
    R"(<rect x="12" y="2" width="8" height="8" fill="black"/>)"
    R"(<line x1="22" y1="15" x2="38" y2="15" stroke="#000000" stroke-width="1"/>)"
    R"(<text x="22" y="8" font-size="6" fill="#00ff00">Aa</text></svg>)";

// The stream is a temporary that is closed at the end of its statement, so the text is on disk
// before the path is returned. Calls that leave `name` out write over the same file in the folder.
RWCString writePicture(const CTempFolder& folder, const std::string& text, const char* name = "990000.rgb") {
    std::ofstream(folder.path() / name) << text;
    return utf8ToCp1252((folder.path() / name).string());
}

// The page picture played at 4 pixels per millimetre.
QImage played(CEmfControl& picture, int enumerate) {
    // 160 × 80 pixels for 40 × 20 mm, so a pixel divided by 4 gives the millimetre of kPicture:
    // (24, 24) is 6, 6 mm, inside the blue box from 2 to 10 mm.
    zBitmapDisplay bitmap(160, 80);
    picture.targetDisplay = &bitmap;
    picture.targetLeft = 0;
    picture.targetTop = 0;
    picture.targetRight = 160;
    picture.targetBottom = 80;
    EXPECT_EQ(picture.play(enumerate), 1);
    bitmap.finish();
    return bitmap.image();
}

} // namespace

TEST(CEmfControl, ThePictureIsSizedInWholeMillimetresFromItsFrame) {
    CTempFolder folder("emf");
    // Fractions are rounded to the nearest millimetre: 10.55 mm gives 11, 8.5 inches are 215.9 mm
    // and give 216, 11 inches are 279.4 mm and give 279. With no width or height the viewBox
    // counts at 96 units per inch, so 96 × 48 is 25.4 × 12.7 mm and gives 25 × 13.
    const struct {
        const char* size;
        std::int32_t width, height;
    } cases[] = {
        {R"(width="210mm" height="297mm")", 210, 297},
        {R"(width="21cm" height="10.55mm")", 210, 11},
        {R"(width="8.5in" height="11in")", 216, 279},
        {R"(viewBox="0 0 96 48")", 25, 13},
    };
    for (const auto& c : cases) {
        CEmfControl picture(
            writePicture(folder, std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + c.size + "/>"));
        EXPECT_TRUE(picture.hasPicture()) << c.size;
        EXPECT_EQ(picture.width(), c.width) << c.size;
        EXPECT_EQ(picture.height(), c.height) << c.size;
    }
    // A file that is no picture and an empty file both leave the control without a picture and
    // with width 0.
    for (const std::string& bad : {std::string("inte en bild"), std::string()}) {
        CEmfControl picture(writePicture(folder, bad));
        EXPECT_FALSE(picture.hasPicture());
        EXPECT_EQ(picture.width(), 0);
    }
    // No file of this name is written. Playing then returns 0 even though a target display is set.
    CEmfControl missing(utf8ToCp1252((folder.path() / "saknas.rgb").string()));
    EXPECT_FALSE(missing.hasPicture());
    zRecordingDisplay display;
    missing.targetDisplay = &display;
    EXPECT_EQ(missing.play(0), 0);
}

TEST(CEmfControl, TheColourFilterDropsColouredFillsAndTheBackgroundButKeepsBlackAndTexts) {
    CTempFolder folder("emf");
    CEmfControl picture(writePicture(folder, kPicture));
    ASSERT_TRUE(picture.hasPicture());
    using displaytest::pixelClass;
    // The points probed, in millimetres: (2, 70) is 0.5, 17.5, outside all the shapes; (64, 24) is
    // 16, 6 in the black box; (120, 60) further down is 30, 15 on the line.
    const QImage whole = played(picture, 0);
    EXPECT_EQ(pixelClass(whole, 2, 70), 'r') << "the background";
    EXPECT_EQ(pixelClass(whole, 24, 24), 'b');
    EXPECT_EQ(pixelClass(whole, 64, 24), 'k');

    picture.keepColours = 0;
    const QImage filtered = played(picture, 1);
    EXPECT_EQ(pixelClass(filtered, 2, 70), 'w') << "no background";
    EXPECT_EQ(pixelClass(filtered, 24, 24), 'w') << "no coloured fill";
    EXPECT_EQ(pixelClass(filtered, 64, 24), 'k') << "black fills stay";
    EXPECT_EQ(pixelClass(filtered, 120, 60), 'k') << "lines stay";
    // The text's colour is looked up in the filtered source, since the pixels of a glyph depend on
    // the font at hand.
    EXPECT_TRUE(CEmfControl::filterColours(kPicture).contains("fill=\"#00ff00\""))
        << "the text keeps its colour";

    picture.keepColours = 1;
    EXPECT_EQ(played(picture, 1), whole) << "keeping the colours plays the picture as a whole play does";
}

TEST(CEmfControl, TheBoundsAreWhereThePictureStartsToDraw) {
    CTempFolder folder("emf");
    // The bounds are cut off, not rounded: 10 mm is 37.8 dots and gives 37, 20 mm is 75.6 dots and
    // gives 75.
    CEmfControl picture(writePicture(
        folder,
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="100mm" viewBox="0 0 100 100">)"
        R"(<rect x="10" y="20" width="5" height="5"/></svg>)"));
    // 10 and 20 mm on a reference device of 96 dots per inch.
    EXPECT_EQ(picture.bounds(), (zPoint{37, 75}));
}
