// Where the report fields go in the spreadsheet export.

#include "framework/export/SpreadsheetLayouts.h"

#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

struct PlaceCase {
    int form;
    int field;
    int copy;
    int row;
    int column;
};

TEST(SpreadsheetLayouts, FieldsGoToTheRowAndColumnOfTheirReport) {
    const PlaceCase cases[] = {
        // List reports: ten fields a row, 33 rows a copy; a digit without a column is not exported.
        {145, 15, 1, 10, 1},
        {145, 15, 2, 43, 1},
        {145, 15, 3, 76, 1},
        {145, 21, 1, 0, 0},
        {145, 12, 1, 0, 0},
        {145, 2, 1, 0, 0},
        {130, 0, 1, 8, 6},
        {130, 11, 2, 42, 7},
        // Fixed places of list reports are written on the first copy only.
        {145, 1, 1, 5, 4},
        {145, 1, 2, 0, 4},
        {145, 690, 1, 3, 2},
        {130, 605, 1, 0, 0},
        {137, 601, 3, 6, 2},
        {137, 600, 2, 0, 5},
        {137, 500, 1, 0, 0},
        // The archive list has 35 rows a copy.
        {133, 15, 1, 10, 1},
        {133, 15, 2, 45, 1},
        {133, 15, 3, 80, 1},
        // Table reports: fixed places on every copy, the ranges of the layout not exported.
        {451, 12, 1, 9, 1},
        {451, 12, 2, 42, 1},
        {451, 12, 3, 75, 1},
        {451, 1, 3, 3, 2},
        {451, 6, 1, 0, 0},
        {451, 339, 1, 0, 0},
        {452, 600, 2, 4, 4},
        {452, 400, 1, 0, 0},
        {452, 798, 1, 3, 4},
        {816, 15, 2, 6, 2},
        {816, 338, 1, 0, 0},
        {814, 340, 1, 0, 0},
        {814, 339, 1, 41, 7},
        // The staff summary: fifteen fields a row.
        {120, 16, 1, 5, 1},
        {120, 23, 1, 5, 9},
        {120, 500, 1, 27, 2},
        {120, 500, 2, 27, 2},
        {120, 405, 1, 0, 0},
        {120, 15, 1, 0, 0},
        // A form without a layout, and a page other than the first.
        {999, 15, 1, 0, 0},
        {818, 15, 1, 0, 0},
    };
    for (const PlaceCase& c : cases) {
        const int pageKey = c.form * 1000;
        const int fieldId = pageKey * 1000 + c.field;
        EXPECT_EQ(rowOfField(pageKey, fieldId, c.copy), c.row)
            << c.form << "/" << c.field << " copy " << c.copy;
        EXPECT_EQ(columnOfField(pageKey, fieldId), c.column) << c.form << "/" << c.field;
    }
    EXPECT_EQ(columnOfField(145001, 145001015), 0) << "only the first page is exported";
    EXPECT_EQ(columnOfField(145000, 146000015), 0) << "a field of another page";
}

TEST(SpreadsheetLayouts, SheetNamesAndTextFormats) {
    EXPECT_EQ(sheetNameOfPage(818000), RWCString("Uppdragsanmälan"_cp));
    EXPECT_EQ(sheetNameOfPage(816000), RWCString("Red Moms"));
    EXPECT_EQ(sheetNameOfPage(999000), RWCString());
    EXPECT_EQ(sheetNameOfPage(145001), RWCString());
    EXPECT_EQ(defaultTextFormatOfField(145000, 145000015),
              RWCString("¤ Arial##90##0##0##0##0##0##0##leftUp##0##"_cp));
    EXPECT_EQ(defaultTextFormatOfField(145000, 145000001), RWCString());
    EXPECT_EQ(defaultTextFormatOfField(145000, 145000500), RWCString());
    EXPECT_EQ(defaultTextFormatOfField(136000, 136000015), RWCString());
}

std::map<std::pair<int, int>, RWCString> headerOf(int pageKey, const RWCString& field605) {
    std::map<std::pair<int, int>, RWCString> cells;
    for (const CSpreadsheetHeaderCell& cell : reportHeaderCells(pageKey, [&](int fieldId) {
             return fieldId == 137000605 ? field605 : "P" + RWCString(std::to_string(fieldId % 1000));
         })) {
        EXPECT_TRUE(cells.emplace(std::pair(cell.row, cell.column), cell.text).second);
    }
    return cells;
}

// The title in the title block, the headings in the heading block; two reports add texts of their
// first copy's fields; the reports without headings have none.
TEST(SpreadsheetLayouts, ReportHeadings) {
    const RWCString title(kSpreadsheetTitleBlock), heading(kSpreadsheetHeaderBlock);
    auto list = headerOf(145000, "");
    EXPECT_EQ(list.size(), 11u);
    EXPECT_EQ(list[std::pair(1, 1)], title + "Klientförteckning Adresser"_cp);
    EXPECT_EQ(list[std::pair(8, 4)], heading + "PostNr och Ort");

    EXPECT_EQ(headerOf(137000, "").count(std::pair(3, 4)), 0u);
    EXPECT_EQ(headerOf(137000, "X")[std::pair(3, 4)],
              heading + "Visar endast klienter med bokslut och/eller årsredovisning i uppdragsbrevet"_cp);

    auto periods = headerOf(814000, "");
    EXPECT_EQ(periods[std::pair(8, 4)], heading + "P606");
    EXPECT_EQ(periods[std::pair(8, 7)], heading + "P609");
    EXPECT_TRUE(headerOf(818000, "").empty());
    EXPECT_TRUE(headerOf(999000, "").empty());
}

// Every report with a worksheet (but the two that name one and place nothing) has a heading over
// each column its rows fill and fills each column it heads: a column of the layout table that is
// off by one shows as a column without its heading.
TEST(SpreadsheetLayouts, EveryColumnOfAReportsRowsHasItsHeading) {
    int reports = 0;
    for (int form = 100; form < 1000; ++form) {
        const int pageKey = form * 1000;
        if (sheetNameOfPage(pageKey).isNull() || form == 817 || form == 818) {
            continue;
        }
        ++reports;
        // The heading row is the row with the most heading cells.
        std::map<int, std::set<int>> headings;
        for (const CSpreadsheetHeaderCell& cell :
             reportHeaderCells(pageKey, [](int) { return RWCString("P"); })) {
            headings[cell.row].insert(cell.column);
        }
        ASSERT_FALSE(headings.empty()) << form;
        const auto most =
            std::max_element(headings.begin(), headings.end(),
                             [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
        std::set<int> filled;
        for (int n = 0; n < 1000; ++n) {
            const int fieldId = pageKey * 1000 + n;
            if (rowOfField(pageKey, fieldId, 1) > most->first && columnOfField(pageKey, fieldId) > 0) {
                filled.insert(columnOfField(pageKey, fieldId));
            }
        }
        EXPECT_EQ(filled, most->second) << form;
    }
    EXPECT_EQ(reports, 17);
}

// A field's text reaches its cell whole, whatever it begins with: the lists format none of their
// fields, so a client's name with the shape of a format block is a name.
TEST(SpreadsheetLayouts, AFieldsTextIsWrittenWhole) {
    const char* const cases[] = {
        "",
        "Anna Ek",
        "¤ A##9##0##0##0##0##0##0##l##0##Ek AB",
        "¤ Arial##90##0##0##0##0##0##0##leftUp##0##Anna Ek",
        "¤ Arial##90##-1##0##700##0##0##0##rightDown##0##Anna ## Ek",
        "¤ Arial##90##0##0##0##0##0##0##leftUp##0##",
        "¤",
        "¤ Anna##Ek",
        "¤Arial##90##0##0##0##0##0##0##leftUp##0##Anna",
    };
    for (const char* stored : cases) {
        EXPECT_EQ(spreadsheetTextOfField(utf8ToCp1252(stored)), utf8ToCp1252(stored)) << stored;
    }
}

} // namespace
