// The year-bound table of the status reports: the installed table reads without a fault, and a
// table with faults names each by its line.

#include "reports/StatusPeriods.h"

#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Pins the contents of the installed table by size and by sample entries, so adding or removing
// calendar rows there means changing the counts here as well. The fault check comes first and
// stops the test, since the lookups below make sense only for a table that was read whole.
TEST(StatusPeriods, TheInstalledTableHoldsTheCalendarsOfTheYears) {
    ASSERT_EQ(statusPeriodsFault(), "");
    const CStatusPeriods& table = statusPeriods();
    EXPECT_EQ(table.vatCalendar.size(), 65u);
    EXPECT_EQ(table.payrollCalendar.size(), 37u);
    EXPECT_EQ(std::count_if(table.vatCalendar.begin(), table.vatCalendar.end(),
                            [](const CDueDate& d) { return d.listed; }),
              39);
    // A due date leads to the period it settles: 2014-02-12 belongs to the quarter ending in
    // 201312.
    const CDueDate* quarter = table.findVat("2014-02-12");
    ASSERT_NE(quarter, nullptr);
    EXPECT_EQ(quarter->period, "201312");
    EXPECT_EQ(quarter->kind, CDueDate::Kind::QuarterEnd);
    // The lookup key is the entry's text, which need not be a date. This result and the two below
    // are used without a null test, so a missing entry would crash the run instead of failing one
    // check.
    EXPECT_EQ(table.findVat("Ettårsmoms 2013"_cp)->kind, CDueDate::Kind::WholeYear);
    EXPECT_EQ(table.findPayroll("2013-01-17")->period, "201212");
    // The period's end is a plain integer in year, month, day order, so April 2013 ends at
    // 20130430. The name is matched here with its two spaces before the dash.
    EXPECT_EQ(table.findFilingPeriod("P1 Juridiker Jan  - April 2013")->lastEnd, 20130430);
    EXPECT_EQ(table.closingMonths().size(), 36u);
    EXPECT_EQ(table.deferralPlanDates,
              (std::vector<RWCString>{"2014-05-05", "2014-05-15", "2014-06-02", "2014-06-16"}));
}

// The deferral plan is four dates in order; any other line of it, or none, is a fault of the table.
TEST(StatusPeriods, TheDeferralPlanIsFourDatesInOrder) {
    // Everything except the deferral plan is present and valid here, so any fault found must come
    // from the line under test. The text ends inside the last section, and the appended line
    // therefore belongs to it.
    const char* head =
        "[momskalender]\n2014-03-12 | 201401 | månad | lista\n[lonkalender]\n"
        "2014-03-12 | 201402\n[deklarationsperioder]\n[standard]\nmomsdag | 2014-03-12\n"
        "londag | 2014-03-12\nmomsperiod | Jan 2014 | Dec 2014\nlonperiod | Jan 2014 | Dec 2014\n"
        "bokslutsmanader | Jan 2014 | Dec 2014\nbokslutsperiod | Jan 2014 | Dec 2014\n";
    // After the valid line come, in turn: no line, three dates, five dates, a repeated date, two
    // dates in the wrong order, a 32nd of May, and a date without dashes. The repeated date shows
    // that the order must be strictly rising.
    const struct {
        const char* line;
        bool accepted;
    } cases[] = {
        {"anstandsplan | 2015-05-04 | 2015-05-18 | 2015-06-01 | 2015-06-15\n", true},
        {"", false},
        {"anstandsplan | 2015-05-04 | 2015-05-18 | 2015-06-01\n", false},
        {"anstandsplan | 2015-05-04 | 2015-05-18 | 2015-06-01 | 2015-06-15 | 2015-07-01\n", false},
        {"anstandsplan | 2015-05-04 | 2015-05-18 | 2015-05-18 | 2015-06-15\n", false},
        {"anstandsplan | 2015-05-18 | 2015-05-04 | 2015-06-01 | 2015-06-15\n", false},
        {"anstandsplan | 2015-05-04 | 2015-05-32 | 2015-06-01 | 2015-06-15\n", false},
        {"anstandsplan | 20150504 | 2015-05-18 | 2015-06-01 | 2015-06-15\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<RWCString> faults;
        const CStatusPeriods table = parseStatusPeriods(std::string(head) + c.line, faults);
        if (c.accepted) {
            EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults[0].std());
            EXPECT_EQ(table.deferralPlanDates,
                      (std::vector<RWCString>{"2015-05-04", "2015-05-18", "2015-06-01", "2015-06-15"}));
        } else {
            // One bad line gives exactly one fault, and the plan stays empty instead of keeping
            // the dates that could be read.
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_NE(faults[0].std().find("anstandsplan"), std::string::npos) << faults[0].std();
            EXPECT_TRUE(table.deferralPlanDates.empty());
        }
    }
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
    // Only a lower bound: four faults have line numbers, at least one concerns the default day,
    // and the missing defaults may add more. The first four must come in the order of the lines.
    ASSERT_GE(faults.size(), 5u);
    EXPECT_TRUE(faults[0].startsWith("rad 3: ")) << faults[0];
    EXPECT_TRUE(faults[1].startsWith("rad 4: ")) << faults[1];
    EXPECT_TRUE(faults[2].startsWith("rad 6: ")) << faults[2];
    EXPECT_TRUE(faults[3].startsWith("rad 8: ")) << faults[3];
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                            [](const RWCString& f) { return f.contains("2019-03-12"); }));
}

// A payroll period given twice is named in the program's own letters.
TEST(StatusPeriods, APayrollPeriodGivenTwiceIsNamedInSwedish) {
    std::vector<RWCString> faults;
    parseStatusPeriods("[lonkalender]\n2014-02-12 | 201401\n2014-02-14 | 201401\n", faults);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults[0], RWCString("rad 3: perioden 201401 eller förfallodagen 2014-02-14 finns redan"_cp));
}

} // namespace
