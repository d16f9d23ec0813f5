// Paints page 0 of form 180 with one client's values 200 times through the page pane onto an A4
// bitmap at 96 dpi, and draws the same texts, lines, boxes and pictures 200 times with a plain
// QPainter loop, then prints both times and their ratio. The plain loop replays what a recording
// of one paint of the pane holds, with its fonts, pens and strings made beforehand. Not a test:
// run it by hand.
//     forms_view_bench [repetitions]

#include "SamplePage.h"

#include "forms/view/CFormInterior.h"

#include "platform/kit/qt/QtColour.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/kit/qt/zRecordingDisplay.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

double timed(const std::function<void()>& run) {
    // The steady clock is not moved by changes of the system time, so the difference cannot be
    // negative.
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
    return ms.count();
}

// One drawing call of the recording, ready for QPainter.
struct Step {
    zDisplayOp op;
    // One point for a text (its top left corner), all corners for a polyline, none for the shapes,
    // which use rect.
    std::vector<QPoint> points;
    QRect rect;
    // Index into the fonts list; -1 for a step that draws no text.
    int font = -1;
    QString text;
    QPen pen;
    QBrush brush;
    QColor colour;
};

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // An argument that is no number reads as 0 and is raised to 1, so at least one paint is timed.
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "forms_view_bench";
    CFormModelEnvironment environment;
    environment.programFolder = sample::makeProgramFolder(folder);
    environment.caption = "rovantak";
    CFormModelEnvironmentScope scope(environment);
    CPageItem page(180000, 0);
    sample::fillForm180(page, environment.programFolder);
    CFieldValueTable values;
    page.collectFieldValues(values);

    // Handed to the pane by address; declared before the pane, it is destroyed after it.
    std::int32_t modified = 0;
    CFormInterior pane;
    pane.resize(840, 1000);
    pane.setUp(values, 180000, 1, 0, 1.0f, 1.0f, &modified, 1, 1);
    // A4 at 96 dpi: 210 mm / 25.4 * 96 is about 794 pixels, 297 mm about 1123.
    zBitmapDisplay bitmap(794, 1123);
    pane.pushDisplay(bitmap);
    pane.prepareDisplay();

    // What one paint draws, measured with the bitmap's fonts.
    zRecordingDisplay recording(bitmap.identity());
    // The recording measures with the bitmap, so the recorded text positions are those of the
    // timed paints.
    recording.setMeasuringDisplay(&bitmap);
    pane.pushDisplay(recording);
    pane.rebuildOnSetUp = 0;
    pane.draw(nullptr);
    // Takes the recording off again, so that the timed paints go to the bitmap pushed first.
    pane.popDisplay();

    const auto kitRun = [&] {
        for (int r = 0; r < repetitions; ++r) {
            pane.draw(nullptr);
        }
        bitmap.finish();
    };

    std::vector<QFont> fonts;
    std::map<std::string, int> fontIndex;
    std::vector<Step> steps;
    std::size_t texts = 0, lines = 0, boxes = 0, pictures = 0;
    QImage picture(18, 14, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    for (const zRecordedCall& call : recording.calls()) {
        // Calls that draw nothing are skipped; the pen, brush, font and colours are read from each
        // drawing call itself.
        if (!call.isDrawing()) {
            continue;
        }
        Step step;
        step.op = call.op;
        step.pen = QPen(toQColor(call.pen.color), call.pen.width);
        step.brush = call.brush.style == zBrushStyle::Hollow ? QBrush(Qt::NoBrush)
                                                             : QBrush(toQColor(call.brush.color));
        step.colour = toQColor(call.textColor);
        const auto& a = call.args;
        switch (call.op) {
        case zDisplayOp::TextOut: {
            // Only these four properties tell fonts apart here: texts that agree in them share one
            // QFont.
            const std::string key = call.font.face.std() + "/" + std::to_string(call.font.height) + "/" +
                                    std::to_string(call.font.weight) + "/" +
                                    std::to_string(call.font.underline);
            // The index offered is the place the next font will take. For a known key emplace
            // keeps the old entry and added is false, so the third text in font 0 gets index 0 and
            // no font is made.
            auto [it, added] = fontIndex.emplace(key, static_cast<int>(fonts.size()));
            if (added) {
                fonts.push_back(zFontFactory::qfont(call.font));
            }
            step.font = it->second;
            step.points.push_back(QPoint(a[0], a[1]));
            step.text = toQString(call.text);
            ++texts;
            break;
        }
        case zDisplayOp::Polyline:
            // The arguments are x and y in turn: 10, 20, 30, 20 gives the points (10, 20) and (30,
            // 20).
            for (std::size_t i = 0; i + 1 < a.size(); i += 2) {
                step.points.push_back(QPoint(a[i], a[i + 1]));
            }
            ++lines;
            break;
        case zDisplayOp::Rectangle:
        case zDisplayOp::RoundRect:
        case zDisplayOp::FillRect:
        case zDisplayOp::StretchBitmap:
        case zDisplayOp::BitBlt:
            // Bitmap calls carry x, y, width and height; the others carry two corners, with the
            // right and bottom edges outside. QRect counts its second corner in, hence the -1: 10,
            // 10, 20, 20 becomes a rectangle 10 pixels wide and high.
            step.rect = call.op == zDisplayOp::StretchBitmap || call.op == zDisplayOp::BitBlt
                            ? QRect(a[0], a[1], a[2], a[3])
                            : QRect(QPoint(a[0], a[1]), QPoint(a[2] - 1, a[3] - 1));
            call.op == zDisplayOp::StretchBitmap ? ++pictures : ++boxes;
            break;
        default:
            // Continues the loop over the calls, so an operation the plain loop does not replay
            // adds no step.
            continue;
        }
        steps.push_back(std::move(step));
    }
    std::vector<qreal> ascents;
    for (const QFont& f : fonts) {
        // Looked up before the timing, one for each font at the same index, so that the plain loop
        // does no measuring.
        ascents.push_back(QFontMetricsF(f).ascent());
    }

    QImage image(794, 1123, QImage::Format_RGB32);
    image.fill(Qt::white);
    const auto plainRun = [&] {
        // One painter serves all repetitions of a round; it is made and ended within the timed
        // run.
        QPainter painter(&image);
        for (int r = 0; r < repetitions; ++r) {
            // Starts at no font, so the first text of each repetition sets its own; after that the
            // font is set only when it changes.
            int selected = -1;
            for (const Step& s : steps) {
                switch (s.op) {
                case zDisplayOp::TextOut:
                    if (s.font != selected) {
                        painter.setFont(fonts[static_cast<std::size_t>(s.font)]);
                        selected = s.font;
                    }
                    painter.setPen(s.colour);
                    // The recorded point is the top of the text, while QPainter wants the
                    // baseline: y 100 with an ascent of 12 is drawn at 112.
                    painter.drawText(
                        QPointF(s.points[0].x(), s.points[0].y() + ascents[static_cast<std::size_t>(s.font)]),
                        s.text);
                    break;
                case zDisplayOp::Polyline:
                    painter.setPen(s.pen);
                    painter.drawPolyline(s.points.data(), static_cast<int>(s.points.size()));
                    break;
                case zDisplayOp::Rectangle:
                    painter.setPen(s.pen);
                    painter.setBrush(s.brush);
                    painter.drawRect(s.rect);
                    break;
                case zDisplayOp::RoundRect:
                    painter.setPen(s.pen);
                    painter.setBrush(s.brush);
                    // The corner radius is a fixed 2, not taken from the recording.
                    painter.drawRoundedRect(s.rect, 2, 2);
                    break;
                case zDisplayOp::FillRect:
                    painter.fillRect(s.rect, s.brush);
                    break;
                default:
                    // The bitmap operations end here: each draws the same small yellow picture,
                    // scaled to the recorded rectangle.
                    painter.drawImage(s.rect, picture);
                    break;
                }
            }
        }
    };
    // The two take turns, so that a busy machine slows both alike; the best round of each counts.
    double kit = 1e300, plain = 1e300;
    // With 200 repetitions each side paints the page 1400 times in all, but the printed time is
    // that of one round of 200.
    for (int round = 0; round < 7; ++round) {
        kit = std::min(kit, timed(kitRun));
        plain = std::min(plain, timed(plainRun));
    }

    // The counts in brackets are those of a single paint, not multiplied by the repetitions.
    std::printf("%d paints of page 180000 (%zu texts, %zu lines, %zu boxes and fills, %zu pictures) on an A4 "
                "bitmap at 96 dpi\n",
                repetitions, texts, lines, boxes, pictures);
    std::printf("  page pane        %9.1f ms\n", kit);
    std::printf("  plain QPainter   %9.1f ms\n", plain);
    // Above 1 the pane is the slower one: 300 ms against 100 ms prints 3.00.
    std::printf("  ratio            %9.2f\n", kit / plain);
    return 0;
}
