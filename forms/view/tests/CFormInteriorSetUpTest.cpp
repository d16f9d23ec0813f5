// The page pane's set-up: the zoom of the fit modes and of fixed zooms, the page size, the five
// fonts, the page offset of picture pages, the enlargement step, and mouse releases.

#include "PaneTestSupport.h"

#include "forms/view/CEmfControl.h"

#include <QScrollBar>

#include <cmath>

using namespace panetest;

namespace {

// The picture tests write a file named 990000.rgb, which must carry this same number for the pane
// to find it.
constexpr std::int32_t kPage = 990000;

// Stands in for the window around the pane and records what the pane passes on, so a test can
// check both the calls and their order.
class PaneFrame : public CPaneFrame {
public:
    void setFrameCaption(const RWCString& text) override { captions.push_back(text); }
    void setFrameBackground(std::uint8_t r, std::uint8_t g, std::uint8_t b) override {
        backgrounds.push_back(zColor(r, g, b));
    }
    int frameButtonReleased(int button, zPoint) override {
        releases.push_back(button);
        // Differs from the 1 the pane returns for a release it handles itself, so the result tells
        // who took the release.
        return 7;
    }
    std::vector<RWCString> captions;
    std::vector<zColor> backgrounds;
    std::vector<int> releases;
};

// An SVG page picture of the size in millimetres whose only shape starts at (left, top) mm.
std::string svgPicture(double widthMm, double heightMm, double leftMm, double topMm) {
    // QString::number writes a decimal point in every locale, as SVG needs; a comma in 6.2 would
    // spoil the attribute.
    auto n = [](double v) { return QString::number(v).toStdString(); };
    // The viewBox repeats the size in millimetres, so one drawing unit is one millimetre and the
    // rectangle's x and y are the margins themselves.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n(widthMm) + "mm\" height=\"" +
           n(heightMm) + "mm\" viewBox=\"0 0 " + n(widthMm) + " " + n(heightMm) + "\"><rect x=\"" +
           n(leftMm) + "\" y=\"" + n(topMm) + "\" width=\"20\" height=\"10\" fill=\"#000000\"/></svg>";
}

} // namespace

TEST(CFormInteriorSetUp, TheZoomFitsThePageTheWidthOrStaysAsGiven) {
    PaneEnvironment env;
    env.writeControls(kPage, {});
    // Two zeros fit the whole page, so the smaller ratio wins: 0.951 becomes 0.96. Zero across
    // with 1 down fits the width alone, 0.978 becoming 0.98, and the page may then run past the
    // bottom, hence the vertical bar. Other zooms are kept as given, with both bars.
    struct Case {
        float zoomX, zoomY;
        float expected;
        bool horizontalBar, verticalBar;
    } cases[] = {
        // 800 × 0.97 / (96 × 8.2677) = 0.978 and 1100 × 0.97 / (96 × 11.6929) = 0.951, each rounded up.
        {0.0f, 0.0f, 0.96f, false, false},
        {0.0f, 1.0f, 0.98f, false, true},
        {1.2f, 1.2f, 1.2f, true, true},
    };
    for (const Case& c : cases) {
        PaneOnPage p(kPage, c.zoomX, c.zoomY, 800, 1100);
        // The expected zooms are worked out for 96 dpi, so at another resolution the checks below
        // would mean nothing.
        ASSERT_EQ(p.pane.display()->dpiX(), 96) << "the offscreen screen";
        EXPECT_FLOAT_EQ(p.pane.zoomX, c.expected) << c.zoomX << "," << c.zoomY;
        EXPECT_FLOAT_EQ(p.pane.zoomY, c.expected) << c.zoomX << "," << c.zoomY;
        EXPECT_EQ(p.pane.horizontalBarShown(), c.horizontalBar);
        EXPECT_EQ(p.pane.verticalBarShown(), c.verticalBar);
        EXPECT_FLOAT_EQ(p.pane.setUpZoomX(), c.expected);
    }
}

TEST(CFormInteriorSetUp, APageWithoutPictureIsAnA4PageAtTheZoom) {
    PaneEnvironment env;
    env.writeControls(kPage, {});
    PaneOnPage p(kPage);
    zRecordingDisplay screen;
    p.build(screen);
    EXPECT_FLOAT_EQ(p.pane.unitsPerPointX, 0.4f);
    zDimension size;
    EXPECT_EQ(p.pane.getPageSize(size), 1);
    // 96 × 8.2677 = 793.7 and 96 × 11.6929 = 1122.5. The fractions are cut off, not rounded, or
    // the width would be 794.
    EXPECT_EQ(size, (zDimension{793, 1122}));
}

TEST(CFormInteriorSetUp, TheFiveFontsFollowTheBaseFontTheZoomAndTheEnlargement) {
    PaneEnvironment env;
    env.writeControls(kPage, {});
    struct Case {
        const char* what;
        float zoom;
        std::int32_t enlargement;
        std::int32_t smallFontsLimit;
        zDisplayKind kind;
        std::int32_t charSet;
        // Pixel heights of the five fonts at 96 dpi (a negative height is the character height).
        std::int32_t heights[5];
        const char* face;
    } cases[] = {
        {"8 points", 1.0f, -20, 0, zDisplayKind::Screen, 0, {-10, -10, -10, -10, -10}, "Arial"},
        {"enlarged: 10 points but the first",
         1.0f,
         20,
         0,
         zDisplayKind::Screen,
         0,
         {-10, -12, -12, -12, -12},
         "Arial"},
        {"below the small-fonts limit",
         0.8f,
         -20,
         70,
         zDisplayKind::Screen,
         0,
         {-8, -8, -8, -8, -8},
         "Small Fonts"},
        {"the limit does not hold on paper",
         0.8f,
         -20,
         70,
         zDisplayKind::Printer,
         0,
         {-8, -8, -8, -8, -8},
         "Arial"},
        {"an unknown character set",
         1.0f,
         -20,
         0,
         zDisplayKind::Screen,
         1,
         {-10, -10, -10, -10, -10},
         "Arial"},
    };
    for (const Case& c : cases) {
        PaneOnPage p(kPage, c.zoom, c.zoom);
        p.pane.fontEnlargement = c.enlargement;
        p.pane.smallFontsLimit = c.smallFontsLimit;
        p.pane.baseCharSet = c.charSet;
        zRecordingDisplay display;
        display.setKind(c.kind);
        p.pane.pushDisplay(display);
        // The fonts depend on the enlargement, the limit, the character set and the kind of the
        // display on top of the stack, so these must be in place before this call.
        p.pane.makeFonts();
        for (int n = 1; n <= 5; ++n) {
            ASSERT_NE(p.pane.font(n), nullptr);
            EXPECT_EQ(p.pane.font(n)->desc().height, c.heights[n - 1]) << c.what << ", font " << n;
            // The last case hands in character set 1 and still expects 0 in the five fonts.
            EXPECT_EQ(p.pane.font(n)->desc().charSet, 0) << c.what;
        }
        EXPECT_EQ(p.pane.font(1)->desc().face, c.face) << c.what;
        // The small face replaces that of the first font; the fifth stays Arial even below the
        // limit.
        EXPECT_EQ(p.pane.font(5)->desc().face, "Arial") << c.what;
        // In tenths of a degree: the third font is turned a quarter turn, for text running
        // upwards.
        EXPECT_EQ(p.pane.font(3)->desc().escapement, 900);
        EXPECT_TRUE(p.pane.font(4)->desc().underline);
        // The recording display measures every character 6 pixels wide in a cell of 12 + 2.
        EXPECT_DOUBLE_EQ(p.pane.firstFontCharWidth, 6.0) << c.what;
        EXPECT_DOUBLE_EQ(p.pane.firstFontLineHeight, 14.0) << c.what;
        EXPECT_DOUBLE_EQ(p.pane.secondFontLineSpacing, 19.0) << c.what;
        p.pane.popDisplay();
    }
}

TEST(CFormInteriorSetUp, APicturePageTakesThePicturesOwnMarginOffTheScreenButNotOffPaper) {
    PaneEnvironment env;
    env.writeControls(kPage, {});
    env.writeFile("990000.rgb", svgPicture(210, 297, 6.2, 4.0));
    {
        PaneOnPage p(kPage, 0.0f, 0.0f);
        ASSERT_TRUE(p.pane.picturePresent());
        ASSERT_NE(p.pane.pagePicture(), nullptr);
        EXPECT_EQ(p.pane.pagePicture()->width(), 210);
        EXPECT_EQ(p.pane.pagePicture()->height(), 297);
        // The margin is taken in whole millimetres, rounded up: 6.2 gives 7 and 4.0 stays 4. The
        // minus sign shifts the page left and up by that much.
        EXPECT_EQ(p.pane.pageOffsetX, -7);
        EXPECT_EQ(p.pane.pageOffsetY, -4);
    }
    {
        zRecordingDisplay printer;
        printer.setKind(zDisplayKind::Printer);
        CPageItem page(kPage, 0);
        CFieldValueTable values;
        std::int32_t modified = 0;
        // Declared after the display, the table and the flag it is given, so it is destroyed
        // before them.
        CFormInterior pane;
        // Has to come before setUp, which looks at the kind of the current display to decide
        // whether the picture's margin comes off.
        pane.pushDisplay(printer);
        pane.setUp(page.collectFieldValues(values), kPage, 1, 0, 1.0f, 1.0f, &modified, 1, 1);
        EXPECT_EQ(pane.pageOffsetX, 0);
        EXPECT_EQ(pane.pageOffsetY, 0);
    }
}

TEST(CFormInteriorSetUp, TheEnlargementStepOfAPicturePageMultipliesTheZoomAndComesBack) {
    PaneEnvironment env;
    env.writeControls(kPage, {});
    env.writeFile("990000.rgb", svgPicture(210, 297, 0, 0));
    PaneOnPage p(kPage, 1.0f, 1.0f);
    p.pane.setFontEnlargement(20);
    p.pane.setFontEnlargement(20);
    EXPECT_NEAR(p.pane.zoomX, 1.44f, 1e-5);
    EXPECT_NEAR(p.pane.zoomY, 1.44f, 1e-5);
    // Goes straight back to the zoom of the set-up, not one step down: after 1.2 × 1.2 = 1.44 a
    // single step back would leave 1.2.
    p.pane.setFontEnlargement(-20);
    EXPECT_FLOAT_EQ(p.pane.zoomX, 1.0f);
    EXPECT_EQ(p.pane.fontEnlargement, -20);
}

TEST(CFormInteriorSetUp, ThePageOffsetIsThePrintMarginLessSixMillimetres) {
    PaneEnvironment env;
    env.writeControls(kPage, {});
    PaneOnPage p(kPage);
    // With 0 as the last argument the vertical offset stays 0 despite the margin of 20.
    p.pane.setPageOffset(20, 15, 0);
    EXPECT_EQ(p.pane.pageOffsetY, 0);
    p.pane.setPageOffset(20, 15, 1);
    // The first margin goes to the vertical offset, 20 − 6 = 14, and the second to the horizontal
    // one, 15 − 6 = 9. Swapping the arguments would swap the offsets.
    EXPECT_EQ(p.pane.pageOffsetY, 14);
    EXPECT_EQ(p.pane.pageOffsetX, 9);
}

TEST(CFormInteriorSetUp, ReleasingTheLeftButtonEndsPickModeAndOtherReleasesGoToTheFrame) {
    PaneEnvironment env;
    env.writeControls(kPage, {});
    PaneOnPage p(kPage);
    PaneFrame frame;
    p.pane.setFrame(&frame);
    p.pane.pickMode = 1;
    EXPECT_EQ(p.pane.buttonReleased(2, {5, 5}), 7);
    EXPECT_EQ(p.pane.pickMode, 1);
    // In pick mode the pane keeps the left release for itself and returns 1 without telling the
    // frame.
    EXPECT_EQ(p.pane.buttonReleased(1, {5, 5}), 1);
    EXPECT_EQ(p.pane.pickMode, 0);
    EXPECT_EQ(p.pane.buttonReleased(1, {5, 5}), 7);
    // The 1 recorded here is the second left release, made after pick mode had ended; the first
    // never reached the frame.
    EXPECT_EQ(frame.releases, (std::vector<int>{2, 1}));
}

TEST(CFormInteriorSetUp, TheSameCursorTwiceChangesNothingAndAPopUpIsShownOnlyOnce) {
    PaneEnvironment env;
    env.writeControls(kPage, {{5, TEXT_FIELD, 100, 100, 400, 146}});
    PaneOnPage p(kPage);
    zRecordingDisplay screen;
    p.build(screen);
    p.pane.setCursorShape(QCursor(Qt::PointingHandCursor), 11014);
    EXPECT_EQ(p.pane.cursorId, 11014);
    // Another shape under the same number: the pane compares the number alone, so the hand stays.
    // A new shape needs a new number to take effect.
    p.pane.setCursorShape(QCursor(Qt::ArrowCursor), 11014);
    EXPECT_EQ(p.pane.viewport()->cursor().shape(), Qt::PointingHandCursor);
    p.pane.showPopupText(5, "Hjälp"_cp);
    EXPECT_TRUE(p.pane.popupShown());
    p.pane.showPopupText(5, "Annan");
    // One call closes the pop-up after two requests to show it, so the second request left nothing
    // more to hide.
    p.pane.hidePopupText();
    EXPECT_FALSE(p.pane.popupShown());
    // The page has no field 77, so there is no place to show the text and no pop-up opens.
    p.pane.showPopupText(77, "Inget fält");
    EXPECT_FALSE(p.pane.popupShown());
}
