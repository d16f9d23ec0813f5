/*
 * Turns a grid of text cells into a bar chart or a pie on a zDisplay. The path runs from a
 * CChartTable filled with cells, through a CChart bound to it, to readSettings, which moves the
 * first two rows into the chart's fields and the column headings, and then to draw, which hands
 * the remaining rows to drawBars or drawPie. Table and chart are tied by two callbacks, and
 * through one of them a newly selected block becomes the chart's dataRange. Drawing goes to the
 * top of the display stack, so a display must be pushed first. Pens, brushes and fonts are pushed
 * by address and popped before the objects behind them go out of scope.
 */
#include "forms/view/CChart.h"

#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "forms/model/CFieldTable.h"
#include "platform/kit/qt/zDisplay.h"
#include "platform/kit/qt/zFont.h"
#include "platform/kit/qt/zPenBrush.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

// The chart table.

bool CChartTable::cellExists(std::int32_t column, std::int32_t row) const {
    // The sign test has to come before the casts: as an unsigned number, -1 would become
    // 4294967295 and pass for a very high column or row.
    return column > 0 && row > 0 &&
           cells_.cellExists(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row));
}

// A column or row below 1 gives an empty text. Upper bounds are not checked here but left to the
// grid.
RWCString CChartTable::cellText(std::int32_t column, std::int32_t row) const {
    if (column <= 0 || row <= 0) {
        return RWCString();
    }
    return cells_.getCell(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row));
}

// A position below 1 is ignored and raises no notification.
void CChartTable::setCell(std::int32_t column, std::int32_t row, const RWCString& text) {
    if (column <= 0 || row <= 0) {
        return;
    }
    cells_.setCell(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row), text);
    cellsChanged();
}

void CChartTable::setColumnHeading(std::int32_t column, const RWCString& text) {
    headings_[column] = text;
}

// Looks up with find rather than the index operator, which would insert an empty heading for each
// unknown column and could not be used in a const method.
RWCString CChartTable::columnHeading(std::int32_t column) const {
    const auto it = headings_.find(column);
    return it == headings_.end() ? RWCString() : it->second;
}

// Builds a grid one row shorter and copies the remaining cells into it: taking row 2 out of 4
// leaves row 1 in place and moves rows 3 and 4 to 2 and 3. A row outside 1 to rowCount changes
// nothing. The block is not adjusted, so a caller selects a new one afterwards, as readSettings
// does.
void CChartTable::removeRow(std::int32_t row) {
    const std::int32_t rows = rowCount(), columns = columnCount();
    if (row <= 0 || row > rows) {
        return;
    }
    CCellGrid moved(static_cast<std::uint32_t>(columns), static_cast<std::uint32_t>(rows - 1));
    for (std::int32_t r = 1; r <= rows; ++r) {
        if (r == row) {
            continue;
        }
        for (std::int32_t c = 1; c <= columns; ++c) {
            if (cellExists(c, r)) {
                moved.setCell(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(r < row ? r : r - 1),
                              cellText(c, r));
            }
        }
    }
    cells_ = moved;
    cellsChanged();
}

void CChartTable::selectBlock(const CCellBlock& block) {
    // Stored before the callback runs, because the bound chart's handler reads the new range back
    // through block().
    block_ = block;
    if (onBlockChanged) {
        onBlockChanged();
    }
}

void CChartTable::selectAll() {
    selectBlock({1, 1, columnCount(), rowCount()});
}

void CChartTable::cellsChanged() {
    // An unbound table has empty callbacks, and calling an empty std::function throws, hence the
    // test.
    if (onCellsChanged) {
        onCellsChanged();
    }
}

// The chart.

namespace {

struct NamedColour {
    const char* name;
    zColor colour;
};
// The names must be upper case, since colourOfName converts what it is given to upper case before
// comparing. The first eleven stand in the same order as defaultColours; the last two can be had
// by name only.
constexpr NamedColour kNamedColours[] = {
    {"YELLOW", {255, 255, 0}},  {"RED", {255, 0, 0}},       {"GREEN", {0, 255, 0}},
    {"BLUE", {0, 0, 255}},      {"MAGENTA", {255, 0, 255}}, {"CYAN", {0, 255, 255}},
    {"BLACK", {0, 0, 0}},       {"GREY", {127, 127, 127}},  {"BROWN", {127, 127, 0}},
    {"PURPLE", {127, 0, 127}},  {"AQUA", {0, 127, 127}},    {"DARKGREEN", {0, 128, 64}},
    {"ORANGE", {255, 162, 68}},
};

// Must stay in ascending order, because scaleStep takes the first entry that is large enough. The
// smallest is 1, so the divisions by the step in drawBars never divide by zero.
constexpr std::int32_t kSteps[] = {1,   2,    5,    10,   20,    50,     100,     200,
                                   500, 1000, 2000, 5000, 50000, 500000, 5000000, 50000000};

// Keeps empty parts, so positions count: "A--B" gives "A", "" and "B", and an empty text gives one
// empty part.
std::vector<RWCString> splitAtDash(const RWCString& text) {
    std::vector<RWCString> parts;
    std::string_view s = text.view();
    for (;;) {
        const std::size_t dash = s.find('-');
        parts.emplace_back(s.substr(0, dash));
        if (dash == std::string_view::npos) {
            break;
        }
        s.remove_prefix(dash + 1);
    }
    return parts;
}

// A number with that many decimals and '.' as the decimal point, whatever the process locale.
RWCString fixed(double value, int decimals) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return RWCString(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

// A number as a Swedish reader writes it, whatever the process locale: a blank between the groups
// of three digits and a decimal comma ("50 000", "100,0").
RWCString swedishNumber(double value, int decimals) {
    const RWCString plain = fixed(value, decimals);
    std::string_view digits = plain.view();
    std::string out;
    // The sign is taken off first so that the grouping counts digits only; otherwise -123456 would
    // come out as "- 123 456".
    if (!digits.empty() && digits.front() == '-') {
        out += '-';
        digits.remove_prefix(1);
    }
    const std::size_t point = std::min(digits.find('.'), digits.size());
    for (std::size_t i = 0; i < point; ++i) {
        // A blank goes in wherever the number of digits left before the decimal point is a
        // multiple of three. For 50000 that is at i = 2, with three digits left, which gives "50
        // 000".
        if (i > 0 && (point - i) % 3 == 0) {
            out += ' ';
        }
        out += digits[i];
    }
    if (point < digits.size()) {
        out += ',';
        out += digits.substr(point + 1);
    }
    return RWCString(out);
}

// The bars' outline: a thin black pen.
zPen kOutline(0, 0, zColors::black);

} // namespace

CChart::CChart(const zRect& clientRect, CChartTable* table) : colours(defaultColours()), client(clientRect) {
    bindTable(table);
}

// The table's block callback holds a pointer to this chart, so it is cleared here. The table must
// therefore outlive the chart, or be unbound before it goes.
CChart::~CChart() {
    bindTable(nullptr);
}

const std::array<zColor, 11>& CChart::defaultColours() {
    static const std::array<zColor, 11> colours = {
        zColor{255, 255, 0}, zColor{255, 0, 0},   zColor{0, 255, 0},   zColor{0, 0, 255},
        zColor{255, 0, 255}, zColor{0, 255, 255}, zColor{0, 0, 0},     zColor{127, 127, 127},
        zColor{127, 127, 0}, zColor{127, 0, 127}, zColor{0, 127, 127},
    };
    return colours;
}

// Leaves the colour argument untouched when the name is unknown.
bool CChart::colourOfName(const RWCString& name, zColor& colour) {
    const RWCString upper = toUpperSwedish(name);
    for (const NamedColour& named : kNamedColours) {
        if (upper == named.name) {
            colour = named.colour;
            return true;
        }
    }
    return false;
}

// A table has room for one listener per callback, so binding a second chart to it replaces the
// first one's handlers. Clearing the old table before setting the new one also makes it harmless
// to bind the same table again.
void CChart::bindTable(CChartTable* table) {
    if (table_) {
        table_->onCellsChanged = nullptr;
        table_->onBlockChanged = nullptr;
    }
    table_ = table;
    if (!table_) {
        return;
    }
    // The chart is drawn whenever its owner paints; a change needs nothing more than the new range.
    table_->onCellsChanged = [] {};
    table_->onBlockChanged = [this] { dataRange = table_->block(); };
    dataRange = table_->block();
}

void CChart::readSettings() {
    if (!table_) {
        return;
    }
    CChartTable& t = *table_;
    // A setting whose cell does not exist keeps the value the chart already has, while a cell that
    // exists but is empty does count: for the flags it means 0. So a missing third cell leaves the
    // bars with their default depth, and an empty one makes them flat.
    auto cell = [&](std::int32_t column, auto&& take) {
        if (t.cellExists(column, 1)) {
            take(t.cellText(column, 1));
        }
    };
    cell(1, [&](const RWCString& s) { subtitle = s; });
    cell(2, [&](const RWCString& s) { title = s; });
    cell(3, [&](const RWCString& s) { depth = s.isNull() ? 0 : 1; });
    cell(4, [&](const RWCString& s) { referenceValue = stringToDouble(s); });
    cell(5, [&](const RWCString& s) { referenceLine = s.isNull() ? 0 : 1; });
    cell(6, [&](const RWCString& s) { pie = s.isNull() ? 0 : 1; });
    cell(7, [&](const RWCString& s) { optionText = s; });
    // The headings have to be read before the rows go. They are stored by column in the table
    // itself, so removing rows does not disturb them.
    for (std::int32_t column = 1; column <= t.columnCount(); ++column) {
        t.setColumnHeading(column, t.cellText(column, 2));
    }
    // Row 2 goes first: with row 1 gone the rest would have moved up, and removing row 2 would
    // then take the first data row.
    t.removeRow(2);
    t.removeRow(1);
    t.selectAll();
    dataRange = t.block();
}

// The display is not owned and must stay alive until it is popped.
void CChart::pushDisplay(zDisplay& target) {
    displays_.push_back(&target);
}

zDisplay* CChart::popDisplay() {
    if (displays_.empty()) {
        return nullptr;
    }
    zDisplay* popped = displays_.back();
    displays_.pop_back();
    return popped;
}

// Divides rounding up, then takes the next round step, so that the given number of steps reaches
// the maximum. For a maximum of 120 and 5 lines, q is 124 / 5 = 24 and the step 50, which gives a
// scale up to 250. A quotient above the whole list gets the last entry.
std::int32_t CChart::scaleStep(std::int32_t maximum, std::int32_t lines) {
    const std::int32_t q = lines > 0 ? (maximum + lines - 1) / lines : maximum;
    for (const std::int32_t step : kSteps) {
        if (step >= q) {
            return step;
        }
    }
    return kSteps[std::size(kSteps) - 1];
}

CChart::Grid CChart::layoutGrid(bool negatives, std::int32_t titleHeight, std::int32_t columns,
                                std::int32_t lines) const {
    zDisplay& d = *display();
    const zDimension zero = d.textExtent("0");
    const std::int32_t cw = zero.width, ch = zero.height;
    Grid g;
    // The size of "0" sets a minimum for the grid, so in a small client rectangle the grid may be
    // larger than the rectangle. With a "0" 8 wide, 4 columns and a client width of 400, the width
    // is max(240, 400) = 400 and a cell is (400 - 80) / 4 = 80 wide.
    g.width = std::max((columns + 2) * 5 * cw, client.width());
    g.height = std::max((lines + 3) * ch, client.height() - titleHeight);
    g.cellWidth = columns > 0 ? (g.width - 10 * cw) / columns : 0;
    g.cellHeight = lines > 0 ? (g.height - 3 * ch) / lines : 0;
    // With values below zero the cells are halved before the origin is worked out. The zero line
    // thereby moves up, and the same number of cells fits below it as above.
    if (negatives) {
        g.cellHeight /= 2;
    }
    g.originX = client.left + 15 * cw / 2;
    g.originY = client.top + titleHeight + lines * g.cellHeight + 3 * ch / 2;
    return g;
}

RWCString CChart::dataCell(std::int32_t column, std::int32_t row) const {
    return table_ ? table_->cellText(column, row) : RWCString();
}

// The result is a magnitude, so the scale covers both directions: cells 25 and -40 give 40 with
// negatives set. A range without cells gives 0.
std::int32_t CChart::maxAbsValue(bool& negatives) const {
    negatives = false;
    std::int32_t m = 0;
    for (std::int32_t row = dataRange.firstRow; row <= dataRange.lastRow; ++row) {
        for (std::int32_t column = dataRange.firstColumn; column <= dataRange.lastColumn; ++column) {
            const std::int32_t v = stringToInt(dataCell(column, row));
            negatives = negatives || v < 0;
            m = std::max(m, v < 0 ? -v : v);
        }
    }
    return m;
}

// The parts count by position: "NOPERCENT-st-RED--BLUE" sets the switch, the unit "st", colour 0
// to red and colour 2 to blue. An empty or unknown name leaves its colour as it was, and so do
// names that are not given. An empty option text changes nothing at all.
void CChart::parseColours() {
    if (optionText.isNull()) {
        return;
    }
    const std::vector<RWCString> tokens = splitAtDash(optionText);
    percentSwitch = tokens.size() > 0 ? tokens[0] : RWCString();
    unit = tokens.size() > 1 ? tokens[1] : RWCString();
    for (std::size_t i = 2; i < tokens.size() && i < 2 + colours.size(); ++i) {
        zColor named;
        if (colourOfName(tokens[i], named)) {
            colours[i - 2] = named;
        }
    }
}

void CChart::textRightAligned(std::int32_t right, std::int32_t y, const RWCString& text) {
    zDisplay& d = *display();
    d.textOut(right - d.textExtent(text).width, y, text);
}

// The display's background mode is put back on both paths that change it. A range of one single
// cell is answered with the message instead of a chart.
int CChart::draw() {
    zDisplay* target = display();
    if (!target) {
        return 0;
    }
    zDisplay& d = *target;
    const zBackgroundMode mode = d.setBackgroundMode(zBackgroundMode::Transparent);
    const bool single =
        dataRange.firstColumn == dataRange.lastColumn && dataRange.firstRow == dataRange.lastRow;
    // A range without a row or a column has nothing to draw either.
    const bool empty = dataRange.lastColumn < dataRange.firstColumn || dataRange.lastRow < dataRange.firstRow;
    if (single || empty) {
        d.textOut(client.left + 10, client.top + 10, "Inga värden att visa graf för"_cp);
        d.setBackgroundMode(mode);
        return 1;
    }
    zFontDesc desc;
    desc.face = "Arial";
    desc.weight = 700;
    desc.height = zFontFactory::printerPointsToPixels(-120, d.dpiY());
    zFont titleFont(desc);
    d.pushFont(&titleFont);
    const std::int32_t th = d.textExtent("0").height;
    d.textOut(client.left + 5, client.top + 5, title);
    d.textOut(client.left + 5, client.top + 5 + th, subtitle);
    // From here texts are measured and drawn in the display's own font again, and the grid in
    // drawBars is sized from that one, not from the title font.
    d.popFont();
    if (pie) {
        drawPie();
    } else {
        drawBars();
    }
    d.setBackgroundMode(mode);
    return 1;
}

// Borrows the client rectangle for one drawing and puts it back afterwards. On an area 900 high
// from 0, the chart gets the band from 150 to 600.
int CChart::printOn(zDisplay& target) {
    pushDisplay(target);
    const zRect saved = client;
    const zRect area = target.visibleRect();
    client = {area.left, area.top + area.height() / 6, area.right, area.top + area.height() * 2 / 3};
    draw();
    client = saved;
    popDisplay();
    return 1;
}

// The value axis is five cells long, matching the five steps of the scale in drawBars, and is
// mirrored downwards when there are negative values.
void CChart::drawAxes(std::int32_t x, std::int32_t y, std::int32_t cellWidth, std::int32_t cellHeight,
                      std::int32_t categories, bool negatives) {
    zDisplay& d = *display();
    d.line(x, y, x, y - 5 * cellHeight);
    if (negatives) {
        d.line(x, y, x, y + 5 * cellHeight);
    }
    d.line(x, y, x + categories * cellWidth, y);
}

void CChart::drawBars() {
    zDisplay& d = *display();
    bool negatives = false;
    const std::int32_t m = maxAbsValue(negatives);
    const std::int32_t step = scaleStep(m, 5);
    const std::int32_t n = dataRange.lastColumn - dataRange.firstColumn + 1;
    const std::int32_t s = dataRange.lastRow - dataRange.firstRow + 1;
    const zDimension zero = d.textExtent("0");
    const std::int32_t ch = zero.height;
    // Asks for one column and one line more than are drawn. With depth the back wall is shifted by
    // s * dx and s * dy, at most one cell each way, and this spare cell takes it up.
    const Grid g = layoutGrid(negatives, 2 * ch + 5, n + 1, 6);
    const std::int32_t cw = g.cellWidth, chh = g.cellHeight;
    // Each data row stands one such offset further right and up than the row before it. With three
    // rows and cells 80 wide, dx is 26. Flat bars are staggered in the same way. The range has at
    // least one row here, since draw turns empty ranges away.
    const std::int32_t dx = cw / s, dy = chh / s;
    const std::int32_t ox = g.originX, oy = g.originY;

    d.pushPen(&kOutline);
    drawAxes(ox, oy, cw, chh, n, negatives);
    if (depth) {
        const std::int32_t bx = ox + s * dx, by = oy - s * dy;
        drawAxes(bx, by, cw, chh, n, negatives);
        const zPoint wall[] = {{ox, oy - 5 * chh}, {bx, by - 5 * chh}, {bx + n * cw, by - 5 * chh},
                               {bx + n * cw, by},  {ox + n * cw, oy},  {ox + n * cw, oy}};
        d.polyline(wall, std::size(wall));
        if (negatives) {
            const zPoint below[] = {{ox, oy + 5 * chh},
                                    {bx, by + 5 * chh},
                                    {bx + n * cw, by + 5 * chh},
                                    {bx + n * cw, by},
                                    {bx + n * cw, by}};
            d.polyline(below, std::size(below));
        }
        for (std::int32_t k = 0; k <= 4; ++k) {
            const zPoint up[] = {{ox, oy - k * chh},
                                 {bx, by - k * chh},
                                 {bx + n * cw, by - k * chh},
                                 {bx + n * cw, by - k * chh}};
            d.polyline(up, std::size(up));
            if (negatives && k > 0) {
                const zPoint down[] = {{ox, oy + k * chh},
                                       {bx, by + k * chh},
                                       {bx + n * cw, by + k * chh},
                                       {bx + n * cw, by + k * chh}};
                d.polyline(down, std::size(down));
            }
        }
    }

    // The last row stands furthest back and is drawn first, so that the rows in front cover it.
    for (std::int32_t r = s - 1; r >= 0; --r) {
        zBrush fill(colours[static_cast<std::size_t>(r) % colours.size()]);
        d.pushBrush(&fill);
        const std::int32_t bottom = oy - r * dy;
        for (std::int32_t c = 0; c < n; ++c) {
            const std::int32_t v = stringToInt(dataCell(dataRange.firstColumn + c, dataRange.firstRow + r));
            // The product is taken in 64 bits, as a cell height times a large value can exceed 32
            // bits. With cells 40 high and a step of 50, the value 120 gives 96, or 2.4 cells.
            const std::int32_t h = static_cast<std::int32_t>(static_cast<std::int64_t>(chh) * v / step);
            // A bar takes two thirds of its cell and starts a sixth into it: in a cell 90 wide it
            // starts at 15 and is 60 wide.
            const std::int32_t x0 = ox + r * dx + cw / 6 + c * cw;
            const std::int32_t w = 2 * cw / 3;
            const std::int32_t top = bottom - h;
            // A negative value puts top below bottom, and normalized() swaps the edges into order.
            const zRect bar = zRect{x0, top, x0 + w + 1, bottom}.normalized();
            d.rectangle(bar.left, bar.top, bar.right, bar.bottom);
            if (depth) {
                const zPoint topFace[] = {
                    {x0, top}, {x0 + dx, top - dy}, {x0 + w + dx, top - dy}, {x0 + w, top}};
                d.polygon(topFace, std::size(topFace));
                const zPoint side[] = {
                    {x0 + w, bottom}, {x0 + w + dx, bottom - dy}, {x0 + w + dx, top - dy}, {x0 + w, top}};
                d.polygon(side, std::size(side));
            }
        }
        d.popBrush();
    }

    if (referenceLine) {
        zPen dashed(1, 3, zColors::blue);
        d.pushPen(&dashed);
        // Measured from the front zero line and drawn after the bars, so the line lies over them.
        // With cells 40 high and a step of 50, a reference of 75 stands 60 above zero.
        const std::int32_t y = oy - static_cast<std::int32_t>(chh * referenceValue / step);
        d.line(ox, y, ox + n * cw, y);
        d.popPen();
    }

    // Value labels end left of the value axis; category labels stand under their bars.
    const std::int32_t gap = std::max(2, cw / 30);
    for (std::int32_t k = 0; k <= 5; ++k) {
        const RWCString label = swedishNumber(k * step, 0);
        // Half a text height up centres the label on its grid line.
        textRightAligned(ox - 2 * gap, oy - ch / 2 - k * chh, label);
        if (negatives) {
            textRightAligned(ox - 2 * gap, oy - ch / 2 + k * chh, label);
        }
    }
    if (table_) {
        for (std::int32_t c = 0; c < n; ++c) {
            d.textOut(ox + cw / 3 + c * cw, oy + ch / 2, table_->columnHeading(dataRange.firstColumn + c));
        }
    }
    d.popPen();
}

// Works from fractions of the client rectangle. At 600 by 400 from 0, 0 the centre is (100, 150),
// the radius 80 and the legend starts at x = 340.
void CChart::drawPie() {
    zDisplay& d = *display();
    const std::int32_t W = client.width(), H = client.height();
    const std::int32_t cx = client.left + W / 6;
    const std::int32_t cy = client.top + H / 2 - H / 8;
    const std::int32_t m = std::min(cx, cy);
    const std::int32_t radius = m - m / 5;
    const std::int32_t legendX = cx + 3 * radius;
    const std::int32_t lineHeight = d.textMetrics().height;
    // Must run before the slices are drawn, as it supplies their colours as well as the unit and
    // the percent switch of the legend.
    parseColours();

    std::vector<double> values;
    // At most ten columns become slices; further ones count neither in the total nor in the
    // legend.
    for (std::int32_t column = dataRange.firstColumn; column <= dataRange.lastColumn && values.size() < 10;
         ++column) {
        values.push_back(stringToDouble(dataCell(column, 1)));
    }
    double total = 0.0;
    for (const double v : values) {
        total += v;
    }
    std::vector<double> percentages;
    bool small = false;
    for (const double v : values) {
        const double p = total != 0.0 ? v * 100.0 / total : 0.0;
        percentages.push_back(p);
        // One share below 1 percent gives the whole legend a decimal: 995 and 5 are shown as 99,5
        // and 0,5, while 75 and 25 stay whole numbers.
        small = small || p < 1.0;
    }
    const int percentDecimals = small ? 1 : 0;
    if (total == 0.0) {
        // Nothing to share out: the title gives the count, and no empty pie or legend of zeros.
        d.textOut(client.left + 10, cy, "Inga värden att visa graf för"_cp);
        return;
    }

    d.pushPen(&kOutline);
    float start = 0.0f;
    double running = 0.0;
    std::int32_t entry = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        zBrush fill(colours[i % colours.size()]);
        d.pushBrush(&fill);
        // The share becomes an angle in degrees, 25 percent being 90, and each slice starts where
        // the one before ended.
        const float sweep = static_cast<float>(percentages[i] / 100.0 * 360.0);
        d.pie(cx, cy, radius, start, sweep);
        start += sweep;
        running += percentages[i];
        const std::int32_t column = dataRange.firstColumn + static_cast<std::int32_t>(i);
        const RWCString heading = table_ ? table_->columnHeading(column) : RWCString();
        // A slice without a heading is still drawn but gets no legend entry. Entries are counted
        // apart from slices, so such a slice leaves no gap in the legend.
        if (!heading.isNull()) {
            // Three entries to a column of the legend, then a second column beside the first.
            const std::int32_t x = legendX + (entry / 3) * (W / 4);
            const std::int32_t y = cy + (entry % 3) * radius;
            ++entry;
            d.rectangle(x - W / 10, y - H / 8, x - W / 15, y - H / 12);
            const std::int32_t tx = x - W / 15 + 5;
            d.textOut(tx, y - H / 8, heading);
            d.textOut(tx, y - H / 8 + lineHeight,
                      swedishNumber(values[i], 0) + " " + (unit.isNull() ? RWCString("kr") : unit));
            // Compared exactly as written: unlike the colour names, the switch is not converted to
            // upper case. Any other first part, or none, shows the percentages.
            if (percentSwitch != "NOPERCENT") {
                double shown = total > 0.0 ? percentages[i] : 0.0;
                if (i + 1 == values.size() && total > 0.0) {
                    shown += 100.0 - running;
                }
                d.textOut(tx, y - H / 8 + 2 * lineHeight, swedishNumber(shown, percentDecimals) + " %");
            }
        }
        d.popBrush();
    }
    d.popPen();
}

void drawFieldTableChart(const CFieldTable& table, zDisplay& display, std::int32_t width, std::int32_t height,
                         bool withDepth) {
    // Declared before the chart, so that it is destroyed after it: the chart's destructor still
    // clears the callbacks in this table.
    CChartTable cells;
    table.saveOn(&cells.cells());
    // Must come before the chart is made, which takes its first data range from the block.
    cells.selectAll();
    CChart chart({0, 0, width, height}, &cells);
    chart.readSettings();
    // Set after readSettings, which could otherwise turn the depth off again.
    if (withDepth) {
        chart.depth = 1;
    }
    chart.pushDisplay(display);
    chart.draw();
    chart.popDisplay();
}
