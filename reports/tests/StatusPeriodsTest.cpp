// The year-bound table of the status reports: the installed table reads without a fault, and a
// table with faults names each by its line.

#include "reports/StatusPeriods.h"

#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(StatusPeriods, TheInstalledTableHoldsTheCalendarsOfTheYears) {
    ASSERT_EQ(statusPeriodsFault(), "");
    const CStatusPeriods& table = statusPeriods();
    EXPECT_EQ(table.vatCalendar.size(), 65u);
    EXPECT_EQ(table.payrollCalendar.size(), 37u);
    EXPECT_EQ(std::count_if(table.vatCalendar.begin(), table.vatCalendar.end(),
                            [](const CDueDate& d) { return d.listed; }),
              39);
    const CDueDate* quarter = table.findVat("2014-02-12");
    ASSERT_NE(quarter, nullptr);
    EXPECT_EQ(quarter->period, "201312");
    EXPECT_EQ(quarter->kind, CDueDate::Kind::QuarterEnd);
    EXPECT_EQ(table.findVat("Ettårsmoms 2013"_cp)->kind, CDueDate::Kind::WholeYear);
    EXPECT_EQ(table.findPayroll("2013-01-17")->period, "201212");
    EXPECT_EQ(table.findFilingPeriod("P1 Juridiker Jan  - April 2013")->lastEnd, 20130430);
    EXPECT_EQ(table.closingMonths().size(), 36u);
}

TEST(StatusPeriods, EveryFaultOfATableIsNamedByItsLine) {
    const char* text = "[momskalender]\n"
                       "2014-03-12 | 201401 | månad | lista\n"
                       "2014-03-12 | 201402 | månad | lista\n" // 3: the text again
                       "2014-02-30 | 201403 | kvartal |\n"     // 4: no date
                       "[lonkalender]\n"
                       "2014-02-12 | 201413\n" // 6: no period
                       "[deklarationsperioder]\n"
                       "P1 | 20130101 | 20130430 | Dag 1 |\n" // 8: one filing day
                       "[standard]\n"
                       "momsdag | 2019-03-12\n"; // not in the calendar; the rest missing
    std::vector<RWCString> faults;
    parseStatusPeriods(text, faults);
    ASSERT_GE(faults.size(), 5u);
    EXPECT_TRUE(faults[0].startsWith("rad 3: ")) << faults[0];
    EXPECT_TRUE(faults[1].startsWith("rad 4: ")) << faults[1];
    EXPECT_TRUE(faults[2].startsWith("rad 6: ")) << faults[2];
    EXPECT_TRUE(faults[3].startsWith("rad 8: ")) << faults[3];
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                            [](const RWCString& f) { return f.contains("2019-03-12"); }));
}

} // namespace
