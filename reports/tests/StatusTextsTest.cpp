/*
 * Checks the path from a status code to the text shown in lists, first with the program's own
 * table and then with small tables parsed from strings. A code selects an entry, the entry names a
 * date column or none, and a callback supplies that column's value for the text. Reading is all or
 * nothing: one faulty line leaves the table empty, while every fault is collected.
 */
#include "reports/StatusTexts.h"

#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusTexts, TheProgramsTableGivesTheListsTextsAndTheirDates) {
    // The table of the program folder: "Klar" where the notebook says "Färdig", and no date behind
    // "Ej påbörjad" whatever its date column holds.
    const auto dates = [](const RWCString& column) {
        // The answer depends on the column, so the date in the result reveals which column was
        // asked for: code 1 gives 2013-03-01 and code 8 gives 2013-01-02. When the column is
        // empty, as for code 4 below, the separator is dropped along with the date.
        return column == "DatumFardig" ? RWCString("20130301") : RWCString("20130102");
    };
    EXPECT_EQ(statusWithDate(1, dates), "Klar / 2013-03-01");
    EXPECT_EQ(statusWithDate(32, dates), "Ej påbörjad"_cp);
    EXPECT_EQ(statusWithDate(4, [](const RWCString&) { return RWCString(); }), "Underskriven");
    EXPECT_EQ(statusWithDate(8, dates), "Lämnad till SKV / 2013-01-02"_cp);
    EXPECT_EQ(statusWithDate(16, dates), "SRU lämnad / 2013-01-02"_cp);
    EXPECT_EQ(statusWithDate(256, dates), "ÅR inlämnad / 2013-01-02"_cp);
    EXPECT_EQ(statusListText(63), "");
}

TEST(StatusTexts, ATableWithAFaultyLineIsRefusedAndNamesEveryFault) {
    const struct {
        const char* table;
        std::vector<RWCString> faults;
    } cases[] = {
        {"# rubrik\n\n1 DatumFardig \"Klar\"\r\n32 - \"Ej påbörjad\"\n", {}},
        {"x - \"Klar\"\n", {"rad 1: koden är inget heltal"_cp}},
        {"1 DatumFoo \"Klar\"\n", {"rad 1: datumkolumnen finns inte i APPDATA"}},
        {"1 DatumFardig Klar\n2 - \"Hos \"klient\"\n",
         {"rad 1: texten ska stå inom citattecken"_cp, "rad 2: texten ska stå inom citattecken"_cp}},
        {"1 - \"Klar\"\n1 - \"Färdig\"\n", {"rad 2: koden finns redan"}},
        {"# tom\n", {"tabellen har ingen status"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        CStatusTexts table;
        std::vector<RWCString> faults;
        // The return value, the fault list and the entries must agree. In the case with code 1
        // given twice, the valid first line is discarded too.
        EXPECT_EQ(table.read(c.table, faults), c.faults.empty());
        EXPECT_EQ(faults, c.faults);
        EXPECT_EQ(table.entries().empty(), !c.faults.empty());
    }
    CStatusTexts table;
    std::vector<RWCString> faults;
    ASSERT_TRUE(table.read("1 DatumFardig \"Klar\"\n32 - \"Ej påbörjad\"\n", faults));
    ASSERT_NE(table.find(32), nullptr);
    EXPECT_EQ(table.find(32)->text, "Ej påbörjad"_cp);
    // A dash in the column's place is stored as an empty name, meaning that no date belongs to the
    // status.
    EXPECT_EQ(table.find(32)->dateColumn, "");
    EXPECT_EQ(table.find(1)->dateColumn, "DatumFardig");
    EXPECT_EQ(table.find(2), nullptr);
    EXPECT_FALSE(table.readFile("/nonexistent/statustexter.txt", faults));
    EXPECT_EQ(faults.back(), "filen finns inte");
}

} // namespace
