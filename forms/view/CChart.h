#pragma once
// The chart of a table field: bars (flat or with depth), one colour per data row, or a pie of the
// first data row with a legend, drawn from the text cells of a chart table. The first row of the
// table may hold the chart's settings and the second the column headings (readSettings). A chart
// draws into the display on top of its display stack, within its client rectangle; the page pane
// makes one for each table field it paints and draws it into a bitmap of the field's box.

#include "forms/model/CCellGrid.h"

#include "platform/kit/qt/zColor.h"
#include "platform/kit/qt/zGeometry.h"
#include "platform/rw/RWCString.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class CFieldTable;
class zDisplay;

// A block of cells of a chart table, corners included; columns and rows count from 1.
struct CCellBlock {
    std::int32_t firstColumn = 0;
    std::int32_t firstRow = 0;
    std::int32_t lastColumn = 0;
    std::int32_t lastRow = 0;
    friend bool operator==(const CCellBlock&, const CCellBlock&) = default;
};

// The table a chart reads: text cells (column, row) from 1, column headings and a current block of
// cells. It tells its chart when its cells or its block change.
class CChartTable {
public:
    CCellGrid& cells() { return cells_; }
    const CCellGrid& cells() const { return cells_; }
    std::int32_t columnCount() const { return static_cast<std::int32_t>(cells_.columnCount()); }
    std::int32_t rowCount() const { return static_cast<std::int32_t>(cells_.rowCount()); }
    bool cellExists(std::int32_t column, std::int32_t row) const;
    RWCString cellText(std::int32_t column, std::int32_t row) const;
    void setCell(std::int32_t column, std::int32_t row, const RWCString& text);

    void setColumnHeading(std::int32_t column, const RWCString& text);
    RWCString columnHeading(std::int32_t column) const;

    // Takes the row out; the rows below move up one.
    void removeRow(std::int32_t row);

    const CCellBlock& block() const { return block_; }
    void selectBlock(const CCellBlock& block);
    // The whole table as the block.
    void selectAll();

    // What the bound chart hears; the table calls them after a change.
    std::function<void()> onCellsChanged;
    std::function<void()> onBlockChanged;

private:
    void cellsChanged();

    CCellGrid cells_;
    std::map<std::int32_t, RWCString> headings_;
    CCellBlock block_;
};

class CChart {
public:
    // A chart drawing into the box (its client rectangle), bound to the table when one is given.
    explicit CChart(const zRect& client, CChartTable* table = nullptr);
    ~CChart();
    CChart(const CChart&) = delete;
    CChart& operator=(const CChart&) = delete;

    // The colours of the series and slices as a chart starts with them.
    static const std::array<zColor, 11>& defaultColours();
    // The colour of a name of the option text (upper or lower case); none for an unknown name.
    static bool colourOfName(const RWCString& name, zColor& colour);

    // Binds the chart to the table (not owned) and takes the table's block as the data range; none
    // only clears the binding.
    void bindTable(CChartTable* table);
    CChartTable* table() const { return table_; }
    // Reads the settings of row 1 and the headings of row 2, takes both rows out of the table and
    // makes the rest of the table the data range.
    void readSettings();

    void pushDisplay(zDisplay& display);
    zDisplay* popDisplay();
    zDisplay* display() const { return displays_.empty() ? nullptr : displays_.back(); }

    // Draws the chart into the current display within the client rectangle; 1, or 0 without a
    // display.
    int draw();
    // Draws the chart onto a display of its own: the full width, from a sixth to two thirds of its
    // height.
    int printOn(zDisplay& display);

    // The first entry of the step list at least the ceiling of maximum / lines.
    static std::int32_t scaleStep(std::int32_t maximum, std::int32_t lines);
    struct Grid {
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t cellWidth = 0;
        std::int32_t cellHeight = 0;
        std::int32_t originX = 0;
        std::int32_t originY = 0;
    };
    // The bar grid for the size of "0" in the display's current font.
    Grid layoutGrid(bool negatives, std::int32_t titleHeight, std::int32_t columns, std::int32_t lines) const;
    // The largest absolute value of the data range (cells read as integers) and whether any is
    // below 0.
    std::int32_t maxAbsValue(bool& negatives) const;
    // Reads the option text: percent switch, unit, then the colours of the entries 0 to 10.
    void parseColours();

    RWCString subtitle;
    RWCString title;
    RWCString optionText;
    RWCString percentSwitch;
    RWCString unit;
    CCellBlock dataRange;
    std::uint8_t depth = 1;
    std::uint8_t referenceLine = 0;
    std::uint8_t pie = 0;
    double referenceValue = 0.0;
    // This chart's own colours: what one chart names does not change another's.
    std::array<zColor, 11> colours;
    zRect client;

private:
    void drawBars();
    void drawPie();
    void drawAxes(std::int32_t x, std::int32_t y, std::int32_t cellWidth, std::int32_t cellHeight,
                  std::int32_t categories, bool negatives);
    RWCString dataCell(std::int32_t column, std::int32_t row) const;
    void textRightAligned(std::int32_t right, std::int32_t y, const RWCString& text);

    CChartTable* table_ = nullptr;
    std::vector<zDisplay*> displays_;
};

// The chart of a table field's cells, its settings and headings read from them, drawn onto the
// display in a box of the given size at the display's origin; with `withDepth` its bars have depth
// whatever its settings say.
void drawFieldTableChart(const CFieldTable& table, zDisplay& display, std::int32_t width, std::int32_t height,
                         bool withDepth);
