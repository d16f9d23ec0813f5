// One drawing, many devices: what the recording display records is what a bitmap, an SVG picture, a
// PDF file and a printer receive, at the same places.

#include "DisplayTestSupport.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/kit/qt/zRecordingDisplay.h"

#include "platform/rw/cp1252.h"
#include "platform/testing/TestSupport.h"
#include "platform/testing/qt/ProgramOutput.h"

#include <QBuffer>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using displaytest::inkBox;
using displaytest::pixelClass;

namespace {

// Sends one scene through a recording display and through a bitmap, an SVG picture, a PDF file and
// a printer, and holds the devices to what was recorded. The first test pins the recording to a
// written list; the device tests then take their expected places from the recorded arguments. The
// bitmap is read by pixels, the SVG by its elements and the PDF files by their words, with measure
// supplying the text sizes for the first two. The last test stands apart and checks that text
// measurements do not depend on what a display did before.
constexpr int kDpi = 96;
// Room for the scene, which reaches x 400 and y 430, with white around it. The bitmap and the SVG
// picture use it; the PDF file and the printer have pages of their own.
constexpr zDimension kPage{600, 500};

// Held in cp1252, as the displays take their texts. Comparing with SVG or PDF content therefore
// needs a conversion first.
const RWCString kNames = utf8ToCp1252("Åsa Ärlig Öberg");
const RWCString kTitle = utf8ToCp1252("Årsredovisning");

// A page of figures and texts in three faces and two colours, with a clipped fill.
void drawScene(zDisplay& d) {
    // These objects are local and pushed by address, so each push below needs its pop before the
    // function returns.
    zPen pen(0, 0, zColors::black);
    zBrush white(zColors::white);
    zBrush red(zColors::red);
    zFont sans(zFontDesc{.face = "Arial", .height = -16});
    zFont serif(zFontDesc{.face = "Times New Roman", .height = -20, .weight = 700});
    zFont mono(zFontDesc{.face = "Courier New", .height = -14, .italic = true});
    d.lock();
    d.pushPen(&pen);
    d.pushBrush(&white);
    d.rectangle(20, 20, 200, 100);
    d.roundRect(220, 20, 400, 100, 20, 20);
    d.ellipse(20, 120, 200, 220);
    // Lies over the white brush for the pie alone. The pop brings white back, which the first test
    // checks on the call that follows.
    d.pushBrush(&red);
    d.pie(300, 170, 50, 0.0f, 90.0f);
    d.popBrush();
    d.line(20, 240, 400, 240);
    d.setBackgroundMode(zBackgroundMode::Transparent);
    d.pushFont(&sans);
    d.textOut(20, 260, kNames);
    d.popFont();
    d.pushFont(&serif);
    // The setter returns the colour it replaces. Putting that back makes the third text black
    // again.
    const zColor before = d.setTextColor(zColors::blue);
    d.textOut(20, 300, kTitle);
    d.setTextColor(before);
    d.popFont();
    d.pushFont(&mono);
    d.textOut(20, 340, "Kvitto 123");
    d.popFont();
    d.setClipRect({20, 380, 120, 420});
    // Larger than the clip on all four sides, so a device that ignores the clip paints where white
    // is expected.
    d.fillRect({0, 370, 400, 430}, red);
    d.removeClip();
    d.popBrush();
    d.popPen();
    d.unlock();
}

// Gives only the nine drawing calls. Pushes, colours and clips are no entries of their own; they
// show as the state kept with each drawing.
std::vector<zRecordedCall> recordedScene() {
    zRecordingDisplay recording;
    drawScene(recording);
    return recording.drawings();
}

// The extent and ascent of a recorded text on a display of the devices' resolution.
struct Measured {
    zDimension extent;
    std::int32_t ascent;
};
// Builds the font again from the description kept in the call. Nothing is drawn, so a bitmap of
// one pixel is enough.
Measured measure(const zRecordedCall& call) {
    zBitmapDisplay display(1, 1);
    zFont font(call.font);
    display.pushFont(&font);
    return {display.textExtent(call.text), display.textMetrics().ascent};
}

// One start tag with its attributes. The text is filled in for text elements only.
struct SvgElement {
    QString name;
    std::map<QString, QString> attributes;
    QString text;
    double number(const char* attribute) const {
        auto it = attributes.find(QString::fromUtf8(attribute));
        // NAN equals no number, so an element without the attribute can never match an expected
        // position, not even 0.
        return it == attributes.end() ? NAN : it->second.toDouble();
    }
    QString attribute(const char* attribute) const {
        auto it = attributes.find(QString::fromUtf8(attribute));
        return it == attributes.end() ? QString() : it->second;
    }
};

// Gives the elements as a flat list in document order; which one encloses which is lost.
std::vector<SvgElement> parseSvg(const QByteArray& svg) {
    std::vector<SvgElement> elements;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            SvgElement e;
            e.name = reader.name().toString();
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                e.attributes[a.name().toString()] = a.value().toString();
            }
            if (e.name == QStringLiteral("text")) {
                // Moves the reader on to the end tag, so the name and the attributes have to be
                // taken before it.
                e.text = reader.readElementText();
            }
            elements.push_back(std::move(e));
        }
    }
    // Malformed XML also ends the loop, since the reader counts as at its end after an error. This
    // is where that shows.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return elements;
}

// The box of every coordinate pair of a path's data.
zRect pathBox(const QString& data) {
    static const QRegularExpression pair(QStringLiteral("(-?[0-9.]+),(-?[0-9.]+)"));
    // Starts inside out, so the first pair sets all four sides, and a path without pairs gives a
    // box that matches nothing. The limits still fit 32 bits. Control points of curves are counted
    // too, but for the rounded corners and the quarter pie they lie within the figure's box.
    double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
    for (auto it = pair.globalMatch(data); it.hasNext();) {
        const auto m = it.next();
        const double x = m.captured(1).toDouble(), y = m.captured(2).toDouble();
        l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
    }
    return {static_cast<std::int32_t>(std::lround(l)), static_cast<std::int32_t>(std::lround(t)),
            static_cast<std::int32_t>(std::lround(r)), static_cast<std::int32_t>(std::lround(b))};
}

// The upper left corner is enough to place a word; y counts downwards from the top of the page, as
// in the displays.
struct PdfWord {
    std::string text;
    double xMin, yMin;
};

// The words of a PDF with their boxes in points, through pdftotext; none when it is missing.
std::optional<std::vector<PdfWord>> pdfWords(const QString& path) {
    // A missing tool gives nullopt, which lets the caller skip. A tool that ran but found no words
    // gives an empty list, and the caller's search then fails.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        return std::nullopt;
    }
    // The last argument makes the tool write to its standard output instead of to a file.
    const auto run = programOutput(tool, {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    EXPECT_TRUE(run);
    const QString out = run.value_or(QString());
    // Matches all four sides but captures only the left and top ones and the word. Entities such
    // as an escaped ampersand are not decoded, so the scene's texts must do without such
    // characters.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(3).toStdString(), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

} // namespace

TEST(DisplayOutputs, TheRecordingHoldsEveryDrawingWithItsArgumentsAndState) {
    const std::vector<zRecordedCall> calls = recordedScene();
    std::vector<std::string> described;
    for (const auto& c : calls) {
        described.push_back(zRecordingDisplay::describe(c));
    }
    // A line is recorded as a polyline of two points, which is why the later tests have no case
    // for a line.
    const std::vector<std::string> expected = {
        "rectangle 20 20 200 100",        "roundRect 220 20 400 100 20 20",
        "ellipse 20 120 200 220",         "pie 300 170 50 0 90",
        "polyline 20 240 400 240",        "textOut 20 260 " + kNames.std(),
        "textOut 20 300 " + kTitle.std(), "textOut 20 340 Kvitto 123",
        "fillRect 0 370 400 430",
    };
    EXPECT_EQ(described, expected);
    // The indexes below go up to 8, so a shorter recording must stop the test here.
    ASSERT_EQ(calls.size(), expected.size());
    EXPECT_EQ(calls[3].brush.color, zColors::red);
    EXPECT_EQ(calls[4].brush.color, zColors::white) << "the pie's brush was popped";
    EXPECT_EQ(calls[6].font.face, "Times New Roman");
    EXPECT_EQ(calls[6].font.weight, 700);
    EXPECT_EQ(calls[6].textColor, zColors::blue);
    EXPECT_EQ(calls[7].textColor, zColors::black);
    EXPECT_EQ(calls[7].backgroundMode, zBackgroundMode::Transparent);
    ASSERT_TRUE(calls[8].clip);
    EXPECT_EQ(*calls[8].clip, (zRect{20, 380, 120, 420}));
}

// Replays the recording beside the finished image and picks the pixels to look at by the kind of
// each call.
TEST(DisplayOutputs, ABitmapHasTheRecordedFiguresAndTextsAtTheirPlaces) {
    zBitmapDisplay bitmap(kPage.width, kPage.height);
    drawScene(bitmap);
    const QImage& image = bitmap.image();
    for (const zRecordedCall& call : recordedScene()) {
        const auto& a = call.args;
        const std::string what = zRecordingDisplay::describe(call);
        switch (call.op) {
        case zDisplayOp::Rectangle:
        case zDisplayOp::RoundRect:
        case zDisplayOp::Ellipse: {
            // On the middle row the rectangle, the rounded rectangle and the ellipse all reach
            // their outermost pixels, so one check serves the three. For the rectangle from 20 to
            // 100 that row is 59.
            const int midY = (a[1] + a[3] - 1) / 2;
            EXPECT_EQ(pixelClass(image, a[0], midY), 'k') << what;
            EXPECT_EQ(pixelClass(image, a[2] - 1, midY), 'k') << what;
            EXPECT_EQ(pixelClass(image, a[2], midY), 'w') << what;
            EXPECT_EQ(pixelClass(image, a[0] - 1, midY), 'w') << what;
            break;
        }
        case zDisplayOp::Pie:
            // Half a radius right and up of the centre is (325, 145), about 35 from it and so
            // inside the radius of 50. The point opposite, (275, 195), belongs to no slice.
            EXPECT_EQ(pixelClass(image, a[0] + a[2] / 2, a[1] - a[2] / 2), 'r') << what;
            EXPECT_EQ(pixelClass(image, a[0] - a[2] / 2, a[1] + a[2] / 2), 'w') << what;
            break;
        case zDisplayOp::Polyline:
            EXPECT_EQ(pixelClass(image, a[0], a[1]), 'k') << what;
            // Holds for a horizontal line drawn from left to right, as the scene's is: 399 is
            // black and the end point 400 is left out.
            EXPECT_EQ(pixelClass(image, a[2] - 1, a[3]), 'k') << what;
            EXPECT_EQ(pixelClass(image, a[2], a[3]), 'w') << what;
            break;
        case zDisplayOp::TextOut: {
            const Measured m = measure(call);
            const zRect cell{a[0], a[1], a[0] + m.extent.width, a[1] + m.extent.height};
            const auto ink = inkBox(image, cell.moved(0, 0));
            ASSERT_TRUE(ink) << what;
            // The three rows above the cell must be empty, which catches a text placed by its
            // baseline instead of its top.
            EXPECT_FALSE(inkBox(image, {cell.left, cell.top - 3, cell.right, cell.top})) << what << ": above";
            // Allows 4 pixels for the blank space beside the outer letters, but not for a text
            // that is cut short or set in a much narrower font.
            EXPECT_GE(ink->width(), m.extent.width - 4) << what;
            const bool blue = call.textColor == zColors::blue;
            bool sawBlue = false;
            for (int y = ink->top; y < ink->bottom; ++y) {
                for (int x = ink->left; x < ink->right; ++x) {
                    sawBlue = sawBlue || pixelClass(image, x, y) == 'b';
                }
            }
            // Works both ways: the title must show blue, and the two black texts must show none.
            EXPECT_EQ(sawBlue, blue) << what;
            break;
        }
        case zDisplayOp::FillRect: {
            const zRect clip = *call.clip;
            EXPECT_EQ(pixelClass(image, clip.left, clip.top), 'r') << what;
            EXPECT_EQ(pixelClass(image, clip.right - 1, clip.bottom - 1), 'r') << what;
            EXPECT_EQ(pixelClass(image, clip.right, clip.top), 'w') << what << ": clipped";
            // The point (5, 375) lies in the fill but outside the clip, so it has to stay white.
            EXPECT_EQ(pixelClass(image, a[0] + 5, a[1] + 5), 'w') << what << ": clipped";
            break;
        }
        default:
            // A new kind of drawing in the scene needs a case here, or the test fails instead of
            // passing it over.
            ADD_FAILURE() << "unexpected " << what;
        }
    }
}

TEST(DisplayOutputs, AnSvgPictureHasTheRecordedGeometry) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The display ends with this block, before the buffer is read, so that the picture is
        // complete when it is parsed.
        zSvgDisplay svg(&buffer, kPage, kDpi);
        EXPECT_TRUE(svg.isPrinter()) << "printed output follows the paper rules";
        drawScene(svg);
    }
    const std::vector<SvgElement> elements = parseSvg(buffer.data());
    // Returns pointers into the parsed list, which must therefore not change while they are in
    // use.
    auto all = [&](const char* name) {
        std::vector<const SvgElement*> found;
        for (const auto& e : elements) {
            if (e.name == QString::fromUtf8(name)) {
                found.push_back(&e);
            }
        }
        return found;
    };
    const auto rects = all("rect");
    const auto paths = all("path");
    const auto texts = all("text");
    auto hasRect = [&](int x, int y, int w, int h) {
        return std::any_of(rects.begin(), rects.end(), [&](const SvgElement* e) {
            // Exact comparison works because the scene's rectangles lie on whole coordinates.
            return e->number("x") == x && e->number("y") == y && e->number("width") == w &&
                   e->number("height") == h;
        });
    };
    auto hasPath = [&](const zRect& box) {
        return std::any_of(paths.begin(), paths.end(), [&](const SvgElement* e) {
            const zRect b = pathBox(e->attribute("d"));
            // Curves can have fractional coordinates that pathBox rounds, so each side may be off
            // by one.
            return std::abs(b.left - box.left) <= 1 && std::abs(b.top - box.top) <= 1 &&
                   std::abs(b.right - box.right) <= 1 && std::abs(b.bottom - box.bottom) <= 1;
        });
    };
    for (const zRecordedCall& call : recordedScene()) {
        const auto& a = call.args;
        const std::string what = zRecordingDisplay::describe(call);
        switch (call.op) {
        case zDisplayOp::Rectangle:
            // The outline through the outermost pixels: right - 1 and bottom - 1.
            EXPECT_TRUE(hasRect(a[0], a[1], a[2] - a[0] - 1, a[3] - a[1] - 1)) << what;
            break;
        case zDisplayOp::RoundRect:
            EXPECT_TRUE(hasPath({a[0], a[1], a[2] - 1, a[3] - 1})) << what;
            break;
        case zDisplayOp::Ellipse: {
            const auto ellipses = all("ellipse");
            ASSERT_EQ(ellipses.size(), 1u);
            // Dividing by 2.0 keeps the halves. The ellipse from 20 to 200 covers pixels 20 to
            // 199, so its centre is 109.5 and its radius 89.5.
            EXPECT_DOUBLE_EQ(ellipses[0]->number("cx"), (a[0] + a[2] - 1) / 2.0) << what;
            EXPECT_DOUBLE_EQ(ellipses[0]->number("cy"), (a[1] + a[3] - 1) / 2.0) << what;
            EXPECT_DOUBLE_EQ(ellipses[0]->number("rx"), (a[2] - 1 - a[0]) / 2.0) << what;
            EXPECT_DOUBLE_EQ(ellipses[0]->number("ry"), (a[3] - 1 - a[1]) / 2.0) << what;
            break;
        }
        case zDisplayOp::Pie:
            // A quarter slice fills only the upper right part of its circle: centre (300, 170) and
            // radius 50 give the box 300 to 350 by 120 to 170.
            EXPECT_TRUE(hasPath({a[0], a[1] - a[2], a[0] + a[2], a[1]})) << what;
            break;
        case zDisplayOp::Polyline: {
            const auto lines = all("polyline");
            ASSERT_EQ(lines.size(), 1u);
            // The picture names the true end point, 400, where the bitmap stops at 399. The
            // spacing is normalised first, so only the numbers count.
            EXPECT_EQ(lines[0]->attribute("points").simplified().toStdString(),
                      std::to_string(a[0]) + "," + std::to_string(a[1]) + " " + std::to_string(a[2]) + "," +
                          std::to_string(a[3]))
                << what;
            break;
        }
        case zDisplayOp::TextOut: {
            // The texts of the scene differ from each other, so the content is enough to find the
            // element.
            const QString wanted = toQString(call.text);
            auto it = std::find_if(texts.begin(), texts.end(),
                                   [&](const SvgElement* e) { return e->text == wanted; });
            ASSERT_NE(it, texts.end()) << what;
            const Measured m = measure(call);
            EXPECT_EQ((*it)->number("x"), a[0]) << what;
            // An SVG text is placed by its baseline; taking off the ascent gives the top that was
            // recorded.
            EXPECT_NEAR((*it)->number("y") - m.ascent, a[1], 1.0) << what << ": the top of the cell";
            // The face asked for need not be the family that is drawn with, so the expected name
            // goes through the font factory as well.
            EXPECT_EQ((*it)->attribute("font-family"), zFontFactory::family(call.font.face)) << what;
            EXPECT_EQ((*it)->attribute("fill"),
                      call.textColor == zColors::blue ? QStringLiteral("#0000ff") : QStringLiteral("#000000"))
                << what;
            break;
        }
        case zDisplayOp::FillRect: {
            // The picture has no clip regions: the fill is cut to the clip instead.
            const zRect clip = *call.clip;
            // No pixel is taken off here, unlike for an outline: the clip from 20 to 120 by 380 to
            // 420 gives 100 by 40.
            EXPECT_TRUE(hasRect(clip.left, clip.top, clip.width(), clip.height())) << what;
            break;
        }
        default:
            ADD_FAILURE() << "unexpected " << what;
        }
    }
}

TEST(DisplayOutputs, APdfFileAndAPrinterHaveTheRecordedTextsAtTheirPlaces) {
    CTempFolder folder("zdisplaypdf");
    const RWCString pdfPath = folder.text() + "/scene.pdf";
    const RWCString printerPath = folder.text() + "/printer.pdf";
    {
        // Scoped like the printer below, so that both displays have ended before their files are
        // read.
        zPdfDisplay pdf(pdfPath, kDpi);
        EXPECT_TRUE(pdf.isPrinter());
        EXPECT_EQ(pdf.dpiY(), kDpi);
        EXPECT_EQ(pdf.sizeMmX(), 210);
        drawScene(pdf);
    }
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(toQString(printerPath));
        // At this resolution a unit of the scene is 1/96 inch, as in the PDF display. Another
        // value would scale the positions of the words.
        printer.setResolution(kDpi);
        // Without margins the origin is the corner of the paper; otherwise the words would be
        // shifted by the margin.
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        zPrinterDisplay display(printer);
        EXPECT_TRUE(display.isPrinter());
        drawScene(display);
    }
    for (const RWCString& path : {pdfPath, printerPath}) {
        const auto words = pdfWords(toQString(path));
        if (!words) {
            // Leaves the whole test, but the checks already made on the two displays still count.
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        }
        for (const zRecordedCall& call : recordedScene()) {
            if (call.op != zDisplayOp::TextOut) {
                continue;
            }
            const std::string utf8 = cp1252ToUtf8(call.text);
            // pdftotext lists single words, so the search goes by the first. The title has no
            // space, and find then gives npos, which keeps the whole text.
            const std::string first = utf8.substr(0, utf8.find(' '));
            auto it =
                std::find_if(words->begin(), words->end(), [&](const PdfWord& w) { return w.text == first; });
            ASSERT_NE(it, words->end()) << path << ": " << utf8;
            // Points are 72 to the inch.
            EXPECT_NEAR(it->xMin, call.args[0] * 72.0 / kDpi, 1.5) << path << ": " << utf8;
            // The top 260 is 260 * 72 / 96, or 195 points. The tolerance is wider than for x,
            // since the height of a word's box depends on how the tool reads the font.
            EXPECT_NEAR(it->yMin, call.args[1] * 72.0 / kDpi, 2.5) << path << ": " << utf8;
            // The words follow in order.
            std::string joined;
            // Adds words until the length is reached. Both sides are UTF-8, so the byte counts
            // compare, and a missing or foreign word shows as a difference below.
            for (auto w = it; w != words->end() && joined.size() < utf8.size(); ++w) {
                joined += (joined.empty() ? "" : " ") + w->text;
            }
            EXPECT_EQ(joined, utf8) << path;
        }
    }
}

// A display keeps the last text's width and each font's character widths: whatever was measured or
// drawn before, in whichever font, a text measures as it does on a display that never measured
// anything else.
TEST(DisplayOutputs, AMeasureIsTheFontsOwnWhateverWasMeasuredOrDrawnBefore) {
    zFont small(zFontDesc{.face = "Arial", .height = -11});
    zFont large(zFontDesc{.face = "Arial", .height = -24, .weight = 700});
    // Neighbouring steps often share the text or the font but not both. A width remembered by text
    // alone would fail at the second step, and one remembered by font alone at the seventh; the
    // third repeats the second exactly.
    const std::vector<std::pair<zFont*, RWCString>> steps = {
        {&small, kNames}, {&large, kNames}, {&large, kNames}, {&small, "W"},   {&large, "W"},
        {&small, kTitle}, {&small, kNames}, {&large, "iii"},  {&small, "iii"}, {&large, kTitle},
    };
    zBitmapDisplay shared(200, 60);
    shared.lock();
    for (const auto& [font, text] : steps) {
        SCOPED_TRACE(text.std() + (font == &small ? " small" : " large"));
        // The reference: a new display in each step, which has measured nothing in another font.
        zBitmapDisplay fresh(1, 1);
        fresh.pushFont(font);
        shared.pushFont(font);
        EXPECT_EQ(shared.textExtent(text), fresh.textExtent(text));
        shared.textOut(0, 0, text);
        // A letter such as Å lies above 127 in cp1252 and would be negative as a signed char.
        // Taking the first and last letters also means that no step may have an empty text.
        const auto first = static_cast<unsigned char>(text[0]);
        const auto last = static_cast<unsigned char>(text[text.length() - 1]);
        EXPECT_EQ(shared.abcWidths(first), fresh.abcWidths(first));
        EXPECT_EQ(shared.abcWidths(last), fresh.abcWidths(last));
        // Asked again because the drawing and the character widths came in between and must not
        // have disturbed the result.
        EXPECT_EQ(shared.textExtent(text), fresh.textExtent(text));
        shared.popFont();
    }
    shared.unlock();
}
