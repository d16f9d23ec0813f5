// Draws a page-like set of texts, lines and boxes 200 times through the kit's display onto an A4
// bitmap at 96 dpi, and the same with a plain QPainter loop, and prints the times and their ratio.
// Not a test: run it by hand.
//     platform_kit_qt_bench [repetitions]
// The page pane's benchmark builds on the same page.

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Times one page on two drawing paths and prints the best of five rounds for both. makePage builds
// the coordinates and texts once; main hands them first to a zBitmapDisplay and then to a QPainter
// on a QImage of the same size. Both timed functions only read the Page. The plain loop takes its
// fonts from the kit's zFont objects and gets its strings converted before the clock starts, so
// the ratio compares drawing and not preparation.
struct Text {
    int x, y, font;
    RWCString text;
};
struct Line {
    int x1, y1, x2, y2;
};
struct Box {
    int left, top, right, bottom;
};

// A form page: a heading, two columns of labelled fields with values, a table of amounts with
// rules between its rows, and boxes around the fields.
struct Page {
    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Box> boxes;
};

// Gives 109 texts (a heading, 2 for each of 24 fields, 3 for each of 20 rows), 22 lines and 24
// boxes. The font number of a text indexes the three-entry font arrays in main, so it must stay
// within 0 to 2.
Page makePage() {
    Page page;
    page.texts.push_back({40, 30, 2, "Klientuppgifter 2013"});
    const char* labels[] = {"Namn",    "Adress",         "Postnummer",      "Ort",
                            "Telefon", "Handläggare"_cp, "Räkenskapsår"_cp, "Org.nr"};
    for (int i = 0; i < 24; ++i) {
        // Even fields go left and odd ones right: field 5 is column 1, row 2, so its label is at
        // (400, 136) and its box runs from (516, 134) to (740, 156).
        const int column = i % 2, row = i / 2;
        const int x = 40 + column * 360, y = 80 + row * 28;
        page.texts.push_back({x, y, 0, utf8ToCp1252(labels[i % 8])});
        page.texts.push_back(
            {x + 120, y, 1, utf8ToCp1252("Åsa Ärlig Öberg ") + RWCString(std::to_string(i))});
        page.boxes.push_back({x + 116, y - 2, x + 340, y + 20});
    }
    for (int row = 0; row < 20; ++row) {
        // The last row has y 1010 and its rule at 1034, just above the end of the column rules at
        // 1040. Its amount reads 19250,00.
        const int y = 440 + row * 30;
        page.texts.push_back({40, y, 0, "Post " + RWCString(std::to_string(row + 1))});
        page.texts.push_back({500, y, 1, RWCString(std::to_string(1000 * row + 250)) + ",00"});
        page.texts.push_back({640, y, 1, "kr"});
        page.lines.push_back({40, y + 24, 740, y + 24});
    }
    page.lines.push_back({480, 436, 480, 1040});
    page.lines.push_back({620, 436, 620, 1040});
    return page;
}

// Takes the shortest round and not the mean, so a round slowed by cold caches or other processes
// does not count. With no rounds the result stays 1e300.
double bestOf(int rounds, const std::function<void()>& run) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
        best = std::min(best, ms.count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // atoi gives 0 for an argument that is no number, which max turns into one repetition.
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const Page page = makePage();
    const zFontDesc descs[3] = {
        {.face = "Arial", .height = -11},
        {.face = "Courier New", .height = -13},
        {.face = "Times New Roman", .height = -20, .weight = 700},
    };

    // 210 by 297 mm at 96 dpi is 793.7 by 1122.5 pixels, rounded up.
    zBitmapDisplay display(794, 1123);
    zFont fonts[3] = {zFont(descs[0]), zFont(descs[1]), zFont(descs[2])};
    zPen pen(0, 0, zColors::black);
    zBrush white(zColors::white);
    const double kit = bestOf(5, [&] {
        for (int r = 0; r < repetitions; ++r) {
            display.lock();
            display.pushPen(&pen);
            display.pushBrush(&white);
            display.setBackgroundMode(zBackgroundMode::Transparent);
            for (const Box& b : page.boxes) {
                display.rectangle(b.left, b.top, b.right, b.bottom);
            }
            for (const Line& l : page.lines) {
                display.line(l.x1, l.y1, l.x2, l.y2);
            }
            for (const Text& t : page.texts) {
                display.pushFont(&fonts[t.font]);
                display.textOut(t.x, t.y, t.text);
                display.popFont();
            }
            display.popBrush();
            display.popPen();
            display.unlock();
        }
        // Inside the timed function, so its cost counts for the kit, as ending the painter counts
        // in the plain loop.
        display.finish();
    });

    QImage image(794, 1123, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont qfonts[3] = {fonts[0].qfont(), fonts[1].qfont(), fonts[2].qfont()};
    std::vector<QString> strings;
    for (const Text& t : page.texts) {
        strings.push_back(toQString(t.text));
    }
    const double plain = bestOf(5, [&] {
        QPainter painter(&image);
        const qreal ascents[3] = {QFontMetricsF(qfonts[0]).ascent(), QFontMetricsF(qfonts[1]).ascent(),
                                  QFontMetricsF(qfonts[2]).ascent()};
        for (int r = 0; r < repetitions; ++r) {
            painter.setPen(QPen(Qt::black, 0));
            painter.setBrush(Qt::white);
            for (const Box& b : page.boxes) {
                // A one-pixel outline drawn by QPainter covers one pixel more than the width
                // given. The box from 156 to 380 gets width 223 and so ends on 379, where the
                // kit's rectangle ends.
                painter.drawRect(QRect(b.left, b.top, b.right - b.left - 1, b.bottom - b.top - 1));
            }
            for (const Line& l : page.lines) {
                painter.drawLine(l.x1, l.y1, l.x2, l.y2);
            }
            // No font has the number -1, so the first text of a repetition sets its font; later
            // ones do so only on a change.
            int selected = -1;
            for (std::size_t i = 0; i < page.texts.size(); ++i) {
                const Text& t = page.texts[i];
                if (t.font != selected) {
                    painter.setFont(qfonts[t.font]);
                    selected = t.font;
                }
                // drawText wants the baseline while the page holds the top of the text, hence the
                // added ascent.
                painter.drawText(QPointF(t.x, t.y + ascents[t.font]), strings[i]);
            }
        }
    });

    std::printf("%d pages of %zu texts, %zu lines and %zu boxes on an A4 bitmap at 96 dpi\n", repetitions,
                page.texts.size(), page.lines.size(), page.boxes.size());
    std::printf("  kit display      %9.1f ms\n", kit);
    std::printf("  plain QPainter   %9.1f ms\n", plain);
    // Above 1 the kit is the slower one.
    std::printf("  ratio            %9.2f\n", kit / plain);
    return 0;
}
