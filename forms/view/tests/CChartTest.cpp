// The chart of a table field: the scale of the bars, the settings row, the pie's percentages and
// the colours an option text names.

#include "forms/view/CChart.h"

#include "platform/kit/qt/zRecordingDisplay.h"
#include "platform/rw/cp1252.h"

#include <gtest/gtest.h>

namespace {

// A table: the settings row, the headings row, then the data rows.
CChartTable table(const std::vector<std::vector<const char*>>& rows) {
    CChartTable t;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            t.setCell(static_cast<int>(c + 1), static_cast<int>(r + 1), rows[r][c]);
        }
    }
    t.selectAll();
    return t;
}

struct Drawn {
    std::vector<std::string> texts;
    std::vector<zRecordedCall> calls;
};

Drawn draw(CChart& chart) {
    zRecordingDisplay display;
    chart.pushDisplay(display);
    EXPECT_EQ(chart.draw(), 1);
    chart.popDisplay();
    Drawn d;
    for (const zRecordedCall& call : display.calls()) {
        if (call.op == zDisplayOp::TextOut) {
            d.texts.push_back(cp1252ToUtf8(call.text));
        }
        d.calls.push_back(call);
    }
    return d;
}

bool has(const Drawn& d, const std::string& text) {
    return std::find(d.texts.begin(), d.texts.end(), text) != d.texts.end();
}

} // namespace

TEST(CChart, TheScaleStepIsTheFirstOfTheListThatHoldsTheLargestValue) {
    const struct {
        std::int32_t maximum, step;
    } cases[] = {{0, 1}, {12, 5}, {10, 2}, {26, 10}, {60000, 50000}, {30000, 50000}, {1000000000, 50000000}};
    for (const auto& c : cases) {
        EXPECT_EQ(CChart::scaleStep(c.maximum, 5), c.step) << c.maximum;
    }
}

TEST(CChart, BarsAreLabelledInStepsAndNegativeValuesGetTheLabelsTwice) {
    CChartTable t = table({{"Undertitel", "Titel", "x"}, {"Jan", "Feb", "Mar"}, {"3", "7", "12"}});
    CChart chart({0, 0, 600, 300}, &t);
    chart.readSettings();
    EXPECT_EQ(chart.title, "Titel");
    EXPECT_EQ(chart.depth, 1);
    EXPECT_EQ(t.columnHeading(2), "Feb");
    EXPECT_EQ(chart.dataRange, (CCellBlock{1, 1, 3, 1}));
    const Drawn bars = draw(chart);
    for (const char* label : {"0", "5", "10", "15", "20", "25", "Titel", "Undertitel", "Jan", "Mar"}) {
        EXPECT_TRUE(has(bars, label)) << label;
    }
    EXPECT_EQ(std::count(bars.texts.begin(), bars.texts.end(), "5"), 1);

    t.setCell(2, 1, "-4");
    const Drawn negative = draw(chart);
    EXPECT_EQ(std::count(negative.texts.begin(), negative.texts.end(), "5"), 2);
}

TEST(CChart, AnEmptyDepthCellAndAReferenceLineGiveFlatBarsWithTheLine) {
    CChartTable t = table({{"", "", "", "10", "ja", "", ""}, {"A", "B"}, {"4", "8"}});
    CChart chart({0, 0, 600, 300}, &t);
    chart.readSettings();
    EXPECT_EQ(chart.depth, 0);
    EXPECT_EQ(chart.referenceLine, 1);
    const Drawn d = draw(chart);
    std::size_t dashed = 0, polygons = 0;
    for (const zRecordedCall& call : d.calls) {
        dashed += call.op == zDisplayOp::Polyline && call.pen.style == zPenStyle::Dash &&
                  call.pen.width == 3 && call.pen.color == zColor(0, 0, 255);
        polygons += call.op == zDisplayOp::Polygon;
    }
    EXPECT_EQ(dashed, 1u);
    EXPECT_EQ(polygons, 0u) << "flat bars have no faces";
}

TEST(CChart, APieWritesItsValuesAndPercentagesWithTheOptionsUnitAndColours) {
    CChartTable t =
        table({{"", "Fördelning", "", "", "", "ja", ""}, {"Ett", "Två", "Rest"}, {"1", "1", "198"}});
    CChart chart({0, 0, 600, 300}, &t);
    chart.readSettings();
    const Drawn d = draw(chart);
    for (const char* text : {"0,5 %", "99,0 %", "1 kr", "198 kr", "Ett", "Rest"}) {
        EXPECT_TRUE(has(d, text)) << text;
    }
    EXPECT_EQ(std::count(d.texts.begin(), d.texts.end(), "0,5 %"), 2);

    CChartTable options =
        table({{"", "", "", "", "", "ja", "NOPERCENT-st-red-green"}, {"A", "B"}, {"2", "6"}});
    CChart named({0, 0, 600, 300}, &options);
    named.readSettings();
    const Drawn n = draw(named);
    EXPECT_TRUE(has(n, "2 st"));
    EXPECT_TRUE(
        std::none_of(n.texts.begin(), n.texts.end(), [](const std::string& s) { return s.ends_with("%"); }));
    // The settings row makes the table seven columns wide; the columns without values are empty slices.
    std::vector<zColor> slices;
    for (const zRecordedCall& call : n.calls) {
        if (call.op == zDisplayOp::Pie && call.sweepAngle != 0.0f) {
            slices.push_back(call.brush.color);
        }
    }
    EXPECT_EQ(slices, (std::vector<zColor>{{255, 0, 0}, {0, 255, 0}}));
    EXPECT_EQ(chart.colours, CChart::defaultColours()) << "one chart's colours are its own";
}

// The numbers of a pie and of the bars' scale read as a Swedish reader writes them, whatever the
// process locale: thousands apart, a decimal comma, a blank before the unit and the per cent sign.
TEST(CChart, NumbersAreWrittenInSwedishForm) {
    CChartTable t =
        table({{"", "Antal klienter, Kelmo Skatt: 50 000", "", "", "", "ja", "PERCENT-st-RED-GREEN"},
               {"Klara", "Ej klara"},
               {"50000", "0"}});
    CChart pie({0, 0, 600, 300}, &t);
    pie.readSettings();
    const Drawn d = draw(pie);
    for (const char* text : {"50 000 st", "0 st", "100,0 %", "0,0 %"}) {
        EXPECT_TRUE(has(d, text)) << text;
    }
    CChartTable b = table({{"", "Staplar", "x"}, {"A", "B"}, {"120000", "30000"}});
    CChart bars({0, 0, 600, 300}, &b);
    bars.readSettings();
    const Drawn scale = draw(bars);
    EXPECT_TRUE(has(scale, "250 000")) << "the top of the scale";
    EXPECT_FALSE(has(scale, "250000"));
}

// A pie of a program without clients has its title with the count and says that there is nothing
// to draw, rather than an empty pie with a legend of zeros.
TEST(CChart, APieOfZerosSaysThereIsNothingToDraw) {
    CChartTable t = table({{"", "Antal klienter, Kelmo Bokslut: 0", "", "", "", "ja", "PERCENT-st-RED-GREEN"},
                           {"Klara", "Ej klara"},
                           {"0", "0"}});
    CChart pie({0, 0, 600, 300}, &t);
    pie.readSettings();
    const Drawn d = draw(pie);
    EXPECT_TRUE(has(d, "Antal klienter, Kelmo Bokslut: 0"));
    EXPECT_TRUE(has(d, "Inga värden att visa graf för"));
    EXPECT_FALSE(has(d, "0 st"));
    EXPECT_TRUE(std::none_of(d.calls.begin(), d.calls.end(),
                             [](const zRecordedCall& call) { return call.op == zDisplayOp::Pie; }));
}

TEST(CChart, ASingleCellHasNoChart) {
    CChartTable t = table({{"5"}});
    CChart chart({0, 0, 200, 100}, &t);
    EXPECT_EQ(draw(chart).texts, std::vector<std::string>{"Inga värden att visa graf för"});
    CChartTable empty = table({{"", "Titel"}, {"A"}});
    CChart none({0, 0, 200, 100}, &empty);
    none.readSettings();
    EXPECT_EQ(draw(none).texts, std::vector<std::string>{"Inga värden att visa graf för"});
}
