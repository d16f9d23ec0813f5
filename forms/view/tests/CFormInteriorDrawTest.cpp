// Drawing whole pages: the layers and what the graphic items select, screen texts, upward fonts,
// the overlay, the enlargement toggle, black-and-white printing of a picture page; and the
// installed pages of forms 180 and 998 with a client's values, compared with the recordings kept in
// tests/data/golden, painted into bitmaps and printed into PDF files whose texts are read back.
//
// The golden recordings are made anew by running the tests with KELMO_UPDATE_GOLDEN=1 (look at
// the difference before committing it).

#include "PaneTestSupport.h"

#include "forms/view/CEmfControl.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/tests/DisplayTestSupport.h"
#include "platform/testing/qt/ProgramOutput.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

using namespace panetest;

namespace {

// Page key of the pages that the tests make up themselves. A test writes its controls, graphics or
// picture under this key into a fresh PaneEnvironment, opens them with PaneOnPage, paints on a
// display and checks what came out. The picture tests spell the same number in the file name
// "990000.rgb", so a new key has to be changed there too.
constexpr std::int32_t kPage = 990000;

// The last two arguments come back as "0/1" in the recorded polyline calls, next to the colour.
CGraphicItem pen(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    CGraphicItem item;
    item.setPen(r, g, b, 0, 1);
    return item;
}
// A horizontal line in page units. At zoom 1 on the recording display a unit is 0.4 pixels, so x
// runs from 40 to 400 and y = 100 lands on 40.
CGraphicItem lineItem(std::int32_t y) {
    CGraphicItem item;
    item.setLine(100, y, 1000, y);
    return item;
}
// Both variants use the same box, so the two kinds of text differ only in the setter: what
// setScreenText made is expected to be missing on paper, what setTextItem made is printed too.
CGraphicItem textItem(std::int32_t y, const RWCString& text, bool screenOnly = false) {
    CGraphicItem item;
    if (screenOnly) {
        item.setScreenText(100, y, 1000, y + 50, text);
    } else {
        item.setTextItem(100, y, 1000, y + 50, text);
    }
    return item;
}
// The escapement is in tenths of a degree: 900 makes a text run upwards, 0 leaves it level. The
// font holds for the text items after it, until the next font item.
CGraphicItem fontItem(const char* face, std::int32_t height, std::int32_t escapement) {
    CGraphicItem item;
    item.setFont(face, 0, height, 400, 0, escapement);
    return item;
}

// ---- The installed pages with one client's values.

void fill180(PaneOnPage& p, const PaneEnvironment& env) {
    // The source file is UTF-8 while the page keeps its texts in code page 1252, hence the
    // conversion of each value below. "Å" is two bytes here and a single one on the page;
    // unconverted, it would be drawn and measured as two characters.
    const std::pair<int, const char*> values[] = {
        {400, "Status för Åkessons Bygg AB, 556677-8899"},
        {11, "556677-8899"},
        {2, "Åkessons Bygg AB"},
        {3, "Östra Ågatan 12"},
        {4, "753 22"},
        {5, "Uppsala"},
        {6, "Sverige"},
        {9, "1001"},
        {7, "018-12 34 56"},
        {10, "Ensamstående"},
        {12, "ake@bygg.se"},
        {15, "Bokslutet före årsskiftet, påminn om kvitton."},
        {18, "/data/akesson.dek"},
        {20, "20130110"},
        {21, "20130215"},
        {23, "20130101-20131231"},
        {24, "ÅL"},
        {402, "Ändra"},
        {110, "X"},
        {115, "20130212"},
        {215, "Moms januari, inlämnad"},
    };
    for (const auto& [field, text] : values) {
        p.setText(field, utf8ToCp1252(text));
    }
    // This is the path of a picture, not a text to read. Installed::SetUp saves the bitmap there,
    // and valueTexts leaves field 19 out because the path is not expected on paper.
    p.setText(19, utf8ToCp1252((env.folder() / "open.bmp").string()));
}

// Builds a value that carries its own format block: a leading "¤", the settings separated by "##",
// and the shown text last. styled("Ny klient", 120) ends in "##leftUp##0##Ny klient". valueTexts
// cuts after the last "##", so the text itself must not contain that separator.
RWCString styled(const char* text, int height) {
    return "¤ Arial##"_cp + RWCString(std::to_string(height)) + "##16777215##0##700##0##0##0##leftUp##0##" +
           utf8ToCp1252(text);
}

// The environment is not needed here; the parameter is there so that the function fits
// InstalledPage::fill.
void fill998(PaneOnPage& p, const PaneEnvironment&) {
    const std::pair<int, const char*> values[] = {
        {1, "Ny klient"},
        {2, "Öppna klientförteckning"},
        {3, "Öppna specifik klient"},
        {33, "Se filmen Söka anstånd"},
    };
    for (const auto& [field, text] : values) {
        p.setText(field, styled(text, 120));
    }
    // The bullet also exists in code page 1252, so it comes through the conversion in styled as
    // one character.
    for (const int field : {11, 12, 13}) {
        p.setText(field, styled("•", 120));
    }
    p.setText(602, styled("Version 2013.1", 100));
    p.setText(902, styled("support@dizoro.se", 100));
    p.setText(901, styled("www.dizoro.se", 100));
}

// The texts of the values that a page shows, without their format blocks.
// The values paper shows: every field's but the links'.
std::vector<std::string> valueTexts(const PaneOnPage& p) {
    std::vector<std::string> result;
    // The field itself does not tell whether it is a link; its control record does. The records
    // have to be loaded for this, so valueTexts is called after painting. Without records no field
    // counts as a link and the links' texts would be expected on paper.
    auto isLink = [&](std::int32_t fieldNo) {
        const CControlDlist* records = p.pane.controlRecords();
        return records && std::any_of(records->begin(), records->end(), [&](const CControlData& r) {
                   return r.ControlNo == fieldNo && (r.Type & HYPERLINK_FIELD) != 0;
               });
    };
    for (const auto& field : p.page.fields()) {
        RWCString text = field->Text;
        // Left out are fields without a value, the picture path in field 19, and the links, which
        // paper does not show.
        if (text.isNull() || field->FieldNo == 19 || isLink(field->FieldNo)) {
            continue;
        }
        // The first character is compared as a code page 1252 byte, since the value is stored that
        // way. Everything up to and including the last "##" is format, so "¤ Arial##120##…##0##Ny
        // klient" leaves "Ny klient".
        if (text[0] == "¤"_cp[0]) {
            const std::string s = text.std();
            text = RWCString(s.substr(s.rfind("##") + 2));
        }
        // Back to UTF-8, from which the caller makes the QStrings it looks for in the output of
        // pdftotext.
        result.push_back(cp1252ToUtf8(text));
    }
    return result;
}

// Ties an installed page to the function that gives it values. To cover another page, add a fill
// function with this signature and a row in kInstalled; the fixture, the test names and the golden
// file names follow from the key.
struct InstalledPage {
    std::int32_t pageKey;
    void (*fill)(PaneOnPage&, const PaneEnvironment&);
};
const InstalledPage kInstalled[] = {{180000, fill180}, {998000, fill998}};

class Installed : public testing::TestWithParam<InstalledPage> {
protected:
    // Runs before the test body, so the page files and the bitmap are in the folder before page()
    // opens anything. The bitmap is small and of a single colour, made here so that the path set
    // by fill180 leads to a real file.
    void SetUp() override {
        env.copyInstalledPage(GetParam().pageKey);
        QImage open(18, 14, QImage::Format_RGB32);
        open.fill(QColor(250, 200, 60));
        open.save(QString::fromStdString((env.folder() / "open.bmp").string()), "BMP");
    }
    // Makes a new page with its values already set, before anything is built or painted. The loops
    // over zooms call it once per round, so no zoom, font or display state carries over from the
    // round before. A zoomX of 0 asks for the width of the window.
    std::unique_ptr<PaneOnPage> page(float zoomX, float zoomY, int width, int height) {
        auto p = std::make_unique<PaneOnPage>(GetParam().pageKey, zoomX, zoomY, width, height);
        GetParam().fill(*p, env);
        return p;
    }
    // A member of the fixture, so the folder with the page files outlives the pages that the test
    // bodies hold as locals.
    PaneEnvironment env;
};

// GoogleTest accepts only letters, digits and underscores in these names; the page key, such as
// 180000, fits and shows in the output which page failed.
std::string name(const testing::TestParamInfo<InstalledPage>& info) {
    return std::to_string(info.param.pageKey);
}

// A printed word's place on the PDF page, in points.
struct PrintedWord {
    double xMin, yMin, xMax;
};

// The page printed into a PDF file in the environment's folder and read back word by word with
// their places (pdftotext -bbox); nothing when pdftotext cannot read it.
std::optional<std::multimap<QString, PrintedWord>> printedWords(PaneOnPage& p, PaneEnvironment& env) {
    const fs::path pdf = env.folder() / "sida.pdf";
    {
        // The inner block matters: popDisplay takes the paper off the pane before the block's end
        // destroys it, and finish completes the file before pdftotext opens it. Reading earlier
        // would find an incomplete PDF.
        zPdfDisplay paper(utf8ToCp1252(pdf.string()));
        p.paint(paper);
        p.pane.popDisplay();
        paper.finish();
    }
    // The final "-" makes pdftotext write to standard output instead of a file.
    const auto boxes =
        programOutput(QStringLiteral("pdftotext"),
                      {QStringLiteral("-bbox"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
    if (!boxes) {
        return std::nullopt;
    }
    std::multimap<QString, PrintedWord> placed;
    // Captures xMin, yMin, xMax and the text, in this order; yMax is passed over by the [^>]*
    // part. A line like <word xMin="30.0" yMin="42.5" xMax="61.2" yMax="51.0">Telefon</word> gives
    // the key "Telefon" with the place {30.0, 42.5, 61.2}.
    const QRegularExpression word(QString::fromUtf8(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    for (auto it = word.globalMatch(*boxes); it.hasNext();) {
        const auto m = it.next();
        // A multimap, because a word can stand in several places on a page, as "Telefon" does on
        // form 180; callers choose the occurrence they mean.
        placed.emplace(m.captured(4), PrintedWord{m.captured(1).toDouble(), m.captured(2).toDouble(),
                                                  m.captured(3).toDouble()});
    }
    return placed;
}

} // namespace

TEST(CFormInteriorDraw, EveryPenOfTheGraphicsReplacesTheOneBeforeAndNoneOutlivesTheDrawing) {
    PaneEnvironment env;
    env.writeControls(kPage, {});
    // The order of the items is what is tested: a pen holds for the lines after it, so the first
    // line has to be red and the second blue.
    env.writeGraphics(kPage, {pen(255, 0, 0), lineItem(100), pen(0, 0, 255), lineItem(200)});
    PaneOnPage p(kPage);
    zRecordingDisplay display;
    p.paint(display);
    const auto lines = drawings(display);
    // An assertion that stops the test, as the next lines index into the result.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "polyline 40 40 400 40 pen 0/1 #ff0000");
    EXPECT_EQ(lines[1], "polyline 40 80 400 80 pen 0/1 #0000ff");
    // What the drawing pushed has to be popped again by its end; a pen, font or brush left behind
    // would colour whatever is drawn next on the same display.
    EXPECT_EQ(display.penDepth(), 0u);
    EXPECT_EQ(display.fontDepth(), 0u);
    EXPECT_EQ(display.brushDepth(), 0u);
    std::size_t pushes = 0, pops = 0;
    for (const zRecordedCall& call : display.calls()) {
        // The comparison gives 0 or 1, so the sums count the calls. The second pen must therefore
        // take the first one off rather than pile up on it unbalanced.
        pushes += call.op == zDisplayOp::PushPen;
        pops += call.op == zDisplayOp::PopPen;
    }
    EXPECT_EQ(pushes, pops);
}

TEST(CFormInteriorDraw, AScreenTextIsRedOnTheScreenAndAbsentOnPaperAndUpwardFontsTurnTexts) {
    PaneEnvironment env;
    env.writeControls(kPage, {});
    // The second font item sets the escapement back to 0; without it the later texts would be
    // turned as well. "Alltid" comes after the screen text to show that neither the turn nor the
    // red colour reaches the next item.
    env.writeGraphics(kPage, {fontItem("Arial", 90, 900), textItem(100, "Uppåt"_cp), fontItem("Arial", 90, 0),
                              textItem(200, "Bara på skärmen"_cp, true), textItem(300, "Alltid")});
    for (const zDisplayKind kind : {zDisplayKind::Screen, zDisplayKind::Printer}) {
        PaneOnPage p(kPage);
        zRecordingDisplay display;
        // The kind has to be set before painting, since it decides which items are drawn.
        display.setKind(kind);
        p.paint(display);
        // textCall gives a null pointer when no such text was drawn, which is just what paper
        // should yield. On the screen the assertion comes before the pointer is used.
        const zRecordedCall* screenOnly = textCall(display, "Bara på skärmen"_cp);
        if (kind == zDisplayKind::Screen) {
            ASSERT_NE(screenOnly, nullptr);
            EXPECT_EQ(screenOnly->textColor, zColor(255, 0, 0));
        } else {
            EXPECT_EQ(screenOnly, nullptr);
        }
        EXPECT_EQ(textCall(display, "Uppåt"_cp)->font.escapement, 900);
        EXPECT_EQ(textCall(display, "Alltid")->font.escapement, 0);
        EXPECT_EQ(textCall(display, "Alltid")->textColor, zColor(0, 0, 0));
    }
}

TEST(CFormInteriorDraw, TheOverlayOfAPicturePageIsAStampInACircle) {
    PaneEnvironment env;
    env.writeControls(kPage, {});
    // The picture alone makes this a picture page; no graphics file is written. The viewBox of 210
    // by 297 over 210 by 297 mm makes a unit one millimetre, an A4 page.
    env.writeFile(
        "990000.rgb",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="210mm" height="297mm" viewBox="0 0 210 297">)"
        R"(<rect x="0" y="0" width="210" height="297" fill="#ffffff"/></svg>)");
    PaneOnPage p(kPage);
    // An empty text means no overlay. It is tried first, then a real text turns the overlay on.
    p.pane.setOverlayText("");
    EXPECT_FALSE(p.pane.overlayShown());
    p.pane.setOverlayText("UTKAST");
    ASSERT_TRUE(p.pane.overlayShown());
    zRecordingDisplay display;
    p.paint(display);
    // 70 and 148 mm at 3.78 units per millimetre; the text is 36 × 12, so r = 46.
    const zRecordedCall* stamp = textCall(display, "UTKAST");
    ASSERT_NE(stamp, nullptr);
    // 70 × 3.78 = 264.6 and 148 × 3.78 = 559.4, both cut to whole pixels.
    EXPECT_EQ(stamp->args, (std::vector<std::int32_t>{264, 559}));
    EXPECT_EQ(stamp->textColor, zColor(255, 0, 0));
    EXPECT_EQ(stamp->font.weight, 700);
    // The expected height goes through the same conversion as the program's fonts, so the test
    // states the size asked for and not a rounded pixel count.
    EXPECT_EQ(stamp->font.height, zFontFactory::printerPointsToPixels(-144 * 3, 96));
    // The clip reaches 46 pixels from the text's origin to every side: 264 − 46 = 218 and 264 + 46
    // = 310 across, 559 − 46 = 513 and 559 + 46 = 605 down.
    EXPECT_EQ(stamp->clip, (zRect{218, 513, 310, 605}));
    const auto drawn = drawings(display);
    // The circle is 46 pixels wide and stands around the middle of the text, not its origin: 264 +
    // 36 / 2 = 282 is halfway between 259 and 305, and 559 + 12 / 2 = 565 halfway between 542 and
    // 588. Being the last drawing, it lies on top of the page picture.
    EXPECT_EQ(drawn.back(), "ellipse 259 542 305 588 pen 6/2 #ff0000 hollow");
    EXPECT_FALSE(display.clipRect()) << "the clip ends with the drawing";
}

TEST(CFormInteriorDraw, TogglingTheEnlargementTwiceBringsTheFontItemsBack) {
    PaneEnvironment env;
    env.writeControls(kPage, {});
    env.writeGraphics(kPage, {fontItem("Times New Roman", 100, 0), fontItem("Arial", 120, 900)});
    PaneOnPage p(kPage);
    zRecordingDisplay display;
    // Building is enough here: it loads the items and makes the fonts, and nothing needs to be
    // drawn.
    p.build(display);
    // Reads the items anew on each call, as toggling changes their heights. The face is kept along
    // with the height so that the last comparison notices a changed face too.
    auto heights = [&] {
        std::vector<std::pair<std::int32_t, std::string>> result;
        for (const CGraphicItem& item : *p.pane.graphicItems()) {
            result.emplace_back(item.getHeight(), item.getFaceName().std());
        }
        return result;
    };
    const auto before = heights();
    p.pane.toggleFontEnlargement();
    EXPECT_EQ(p.pane.fontEnlargement, 20);
    EXPECT_EQ(heights()[0].first, before[0].first + 20);
    EXPECT_EQ(p.pane.font(2)->desc().height, -12) << "the field fonts are made again, 10 points";
    p.pane.toggleFontEnlargement();
    // Compares both items, the level one and the upward one, whereas the check after the first
    // toggle looks only at the first.
    EXPECT_EQ(heights(), before) << "heights and faces as they were";
}

TEST(CFormInteriorDraw, APicturePageOnPaperLosesItsColoursUnlessColourPrintingIsOn) {
    PaneEnvironment env;
    env.writeControls(kPage, {});
    // The left half is red and the right half black. Red must vanish without colour printing,
    // while black has to stay in both rounds; it proves that the picture was printed at all.
    env.writeFile(
        "990000.rgb",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="50mm" viewBox="0 0 100 50">)"
        R"(<rect x="0" y="0" width="50" height="50" fill="#ff0000"/>)"
        R"(<rect x="50" y="0" width="50" height="50" fill="#000000"/></svg>)");
    for (const std::uint8_t colour : {0, 1}) {
        PaneOnPage p(kPage);
        p.pane.colourPrinting = colour;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // SVG serves as paper here because its output is text in which a colour can be
            // searched for. 100 by 50 mm at 3.78 pixels per millimetre gives the size of 378 by
            // 189.
            zSvgDisplay paper(&buffer, {378, 189});
            p.paint(paper);
            p.pane.popDisplay();
            paper.finish();
        }
        const QByteArray svg = buffer.data();
        EXPECT_EQ(svg.contains("#ff0000"), colour == 1) << "colour printing " << int(colour);
        EXPECT_TRUE(svg.contains("#000000"));
        // The picture belongs to the pane and is used again for the screen, so the setting made
        // for printing must not stick to it.
        EXPECT_EQ(p.pane.pagePicture()->keepColours, 1) << "the filter is set back after the page";
    }
    // On the screen the page bitmap holds the picture with its colours.
    PaneOnPage screen(kPage);
    zRecordingDisplay display;
    screen.build(display);
    ASSERT_NE(screen.pane.pageBitmap(), nullptr);
    // The point 20,20 lies in the left, red half, which ends at about 189 pixels.
    EXPECT_EQ(displaytest::pixelClass(screen.pane.pageBitmap()->image(), 20, 20), 'r');
}

TEST_P(Installed, ThePageMatchesItsGoldenRecordingAtFullSizeAndAtTheWindowsWidth) {
    // The zoom name becomes part of the golden file's name, as in "180000-100.txt" and
    // "180000-fit-width.txt"; renaming one here means renaming its recording.
    const struct {
        const char* zoom;
        float zoomX, zoomY;
    } zooms[] = {{"100", 1.0f, 1.0f}, {"fit-width", 0.0f, 1.0f}};
    for (const auto& z : zooms) {
        auto p = page(z.zoomX, z.zoomY, 600, 800);
        zRecordingDisplay display;
        p->paint(display);
        const std::string file = std::to_string(GetParam().pageKey) + "-" + z.zoom + ".txt";
        // Takes zoomX from the pane after painting, so the header names the zoom the pane holds by
        // then and not the 0 that was passed in.
        const std::string header =
            "Page " + std::to_string(GetParam().pageKey) + " at zoom " +
            QString::number(p->pane.zoomX, 'f', 2).toStdString() +
            " on a recording display (6 pixels a character, cell 12): its drawing calls.";
        compareWithGolden(drawings(display), file, header);
    }
}

TEST_P(Installed, ThePagePaintedIntoABitmapHasInkWhereverItDrawsAText) {
    for (const float zoom : {1.0f, 0.0f}) {
        auto p = page(zoom, 1.0f, 600, 800);
        // The bitmap needs its size when it is made, and the page knows its size only once it is
        // built. So the page is built on a throwaway display first, asked for its size, and freed
        // from that display again.
        zDimension size;
        zRecordingDisplay probe;
        p->build(probe);
        p->pane.getPageSize(size);
        p->pane.popDisplay();
        zBitmapDisplay bitmap(size.width, size.height);
        // The recording display takes over the bitmap's identity and measures its texts with the
        // bitmap. Its calls therefore carry the positions that the real painting uses; with its
        // own 6 pixels a character the checked areas could miss the texts.
        zRecordingDisplay recording(bitmap.identity());
        recording.setMeasuringDisplay(&bitmap);
        p->paint(recording);
        // Takes the recording display off before the same page is painted into the bitmap.
        p->pane.popDisplay();
        p->paint(bitmap);
        bitmap.finish();
        std::size_t checked = 0;
        for (const zRecordedCall& call : recording.calls()) {
            // A text that is empty or only spaces leaves no ink, so there is nothing to look for.
            if (call.op != zDisplayOp::TextOut ||
                call.text.std().find_first_not_of(' ') == std::string::npos) {
                continue;
            }
            // Something was drawn there: the area holds more than one colour.
            const QImage area = bitmap.image().copy(call.args[0], call.args[1], 40, 20);
            bool drawn = false;
            for (int y = 0; y < area.height() && !drawn; ++y) {
                for (int x = 0; x < area.width() && !drawn; ++x) {
                    // Compares with the area's top left pixel, and both loops stop at the first
                    // one that differs. No certain background is assumed, so this also works on
                    // coloured parts of the page.
                    drawn = area.pixel(x, y) != area.pixel(0, 0);
                }
            }
            EXPECT_TRUE(drawn) << cp1252ToUtf8(call.text) << " at " << call.args[0] << "," << call.args[1];
            ++checked;
        }
        // Without a lower bound the test would pass on a page that draws no text.
        EXPECT_GT(checked, 10u);
    }
}

TEST_P(Installed, EveryValueOfThePrintedPageCanBeReadBackFromThePdf) {
    // Asks for the version merely to see whether the program can be started; without it the test
    // is skipped, not failed.
    if (!programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-v")})) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    auto p = page(1.0f, 1.0f, 800, 1100);
    const fs::path pdf = env.folder() / "sida.pdf";
    {
        zPdfDisplay paper(utf8ToCp1252(pdf.string()));
        p->paint(paper);
        p->pane.popDisplay();
        paper.finish();
    }
    const auto text = programOutput(QStringLiteral("pdftotext"),
                                    {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    ASSERT_TRUE(text);
    // Every run of spaces, line breaks and form feeds becomes one space.
    const QString words =
        QString(*text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    // The values are collected after painting, when the control records that mark the links are
    // loaded. They are looked up word by word, because a value may be broken over several lines in
    // the PDF.
    for (const std::string& value : valueTexts(*p)) {
        for (const QString& word : QString::fromStdString(value).split(u' ', Qt::SkipEmptyParts)) {
            EXPECT_TRUE(words.contains(word)) << value << ": " << word.toStdString();
        }
    }
}

// Paper gets a long name whole, ending before the label on its right, and none of the screen's
// links.
TEST(CFormInteriorDraw, PaperPrintsALongNameWholeBeforeTheNextLabelAndNoLinks) {
    if (!programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-v")})) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    PaneEnvironment env;
    env.copyInstalledPage(180000);
    PaneOnPage p(180000);
    fill180(p, env);
    const QString name = QStringLiteral("Fastighetsförvaltningen Norra Ågatan i Uppsala Aktiebolagets");
    ASSERT_EQ(name.size(), 60);
    // Replaces the short name that fill180 put into field 2, so it has to come after that call.
    p.setText(2, toRWCString(name));
    const auto words = printedWords(p, env);
    ASSERT_TRUE(words);
    const std::multimap<QString, PrintedWord>& placed = *words;
    // The first "Telefon" stands in the name's row ("Telefon arbete" below it).
    ASSERT_GE(placed.count(QStringLiteral("Telefon")), 1u);
    // Starts with any occurrence and keeps the one with the smallest yMin, which is the highest on
    // the page as pdftotext counts from the top.
    PrintedWord telephone = placed.find(QStringLiteral("Telefon"))->second;
    for (auto [it, end] = placed.equal_range(QStringLiteral("Telefon")); it != end; ++it) {
        telephone = it->second.yMin < telephone.yMin ? it->second : telephone;
    }
    // Each part has to be found as a complete word: a name cut off at the field's edge would lose
    // its last words or leave a shortened one that is not found.
    for (const QString& part : name.split(u' ')) {
        const auto it = placed.find(part);
        ASSERT_NE(it, placed.end()) << part.toStdString() << " is printed whole";
        EXPECT_LT(it->second.xMax, telephone.xMin) << part.toStdString() << " ends before the label";
    }
    // "Ändra" is also the value that fill180 gives to field 402, so this covers links with a value
    // of their own.
    for (const char* link : {"Ändra", "Välj", "Skriv", "Noteringar"}) {
        EXPECT_EQ(placed.count(QString::fromUtf8(link)), 0u) << link << " is a link of the screen";
    }
}

TEST(CFormInteriorDraw, TheScreensAndThePapersTextsStandInTheSamePlaces) {
    if (!programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-v")})) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    PaneEnvironment env;
    env.copyInstalledPage(180000);
    PaneOnPage p(180000);
    fill180(p, env);
    // The same pane draws on both displays, first on the screen and then, with that display taken
    // off, on paper. The values are thus the same and only the placing can differ.
    zRecordingDisplay screen;
    p.paint(screen);
    p.pane.popDisplay();
    const auto words = printedWords(p, env);
    ASSERT_TRUE(words);
    const std::multimap<QString, PrintedWord>& placed = *words;
    std::size_t compared = 0;
    for (const zRecordedCall& call : screen.calls()) {
        if (call.op != zDisplayOp::TextOut) {
            continue;
        }
        // pdftotext reports single words, so only the first word of a drawn text can be compared
        // with the text's origin.
        const std::string first = cp1252ToUtf8(call.text).substr(0, cp1252ToUtf8(call.text).find(' '));
        const auto [from, to] = placed.equal_range(QString::fromStdString(first));
        // Texts that paper leaves out, such as the links, have no counterpart and are passed over;
        // the count at the end keeps this from hiding a page where little matches.
        if (from == to || first.empty()) {
            continue;
        }
        // The screen's pixels at 96 dots per inch are 0.75 points; the nearest word of that text.
        const double x = call.args[0] * 0.75, y = call.args[1] * 0.75;
        // The same word may be printed in several places, and only the nearest can be the
        // counterpart. For a text drawn at 40,80 the distances are taken from 30,60 points.
        double best = 1e9;
        for (auto it = from; it != to; ++it) {
            best = std::min(best, std::hypot(it->second.xMin - x, it->second.yMin - y));
        }
        // Four points are a little over five screen pixels, room for the different font measures
        // of the two displays.
        EXPECT_LT(best, 4.0) << first << " at " << x << "," << y << " points";
        ++compared;
    }
    EXPECT_GT(compared, 40u);
}

// Runs the three parameterised tests for both installed pages, six tests in all, named after the
// page key.
INSTANTIATE_TEST_SUITE_P(Pages, Installed, testing::ValuesIn(kInstalled), name);
