#include "core/DateArithmetic.h"

#include "core/Dates.h"

#include <gtest/gtest.h>

TEST(DateArithmetic, AddDaysToDate) {
    const struct {
        const char* date;
        int n;
        const char* out;
    } cases[] = {
        {"20131231", 1, "20140101"},
        {"20120228", 1, "20120229"},
        {"20130228", 1, "20130301"},
        {"20130301", -1, "20130228"},
        {"20130101", -366, "20120101"},
        {"20131231", 365, "20141231"},
        {"20130615", 0, "20130615"},
        {"20130230", 1, ""},
        {"2013-12-31", 1, ""},
        {"", 1, ""},
        {"2013123", 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(addDaysToDate(c.date, c.n), c.out) << c.date << " " << c.n;
    }
}

// Moving forward and back by the same count returns to the date, over the turns of five years.
TEST(DateArithmetic, AddingAndSubtractingDaysAreInverse) {
    RWCString date = "20111220";
    for (int i = 0; i < 5 * 366; ++i) {
        const RWCString next = addDaysToDate(date, 1);
        ASSERT_EQ(isValidDate(next), 1) << date;
        ASSERT_GT(next.compareTo(date), 0);
        ASSERT_EQ(subtractDaysFromDate(next, 1), date);
        ASSERT_EQ(addDaysToDate(addDaysToDate(date, 400), -400), date);
        date = next;
    }
    EXPECT_EQ(date, "20161223");
}

TEST(DateArithmetic, NextPeriodAfter) {
    const struct {
        const char* period;
        const char* next;
    } cases[] = {
        {"20120101-20121231", "20130101-20131231"},
        {"20120501-20130430", "20130501-20140430"},
        {"20110301-20120229", "20120301-20130228"},
        {"20140301-20150228", "20150301-20160229"}, // the next February has 29 days
        {"20120616-20130615", "20130616-20140615"},
        {"20120101-2012123", ""},
        {"20120101x20121231", ""},
        {"20120101-2012123x", ""},
        {"                 ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nextPeriodAfter(c.period), c.next) << c.period;
    }
}

TEST(DateArithmetic, DaysAndYearsOfPeriods) {
    const struct {
        const char* period;
        int days;
    } days[] = {
        {"20130101-20131231", 365}, {"20130101-20130101", 1},   {"20131231-20130101", 0},
        {"20120101-20121231", 366}, {"20120101-20131231", 731}, {"20130101-2013123", 0},
        {"20130101-        ", 0},   {"20130101-20130230", 0},   {"", 0},
    };
    for (const auto& c : days) {
        EXPECT_EQ(daysBetweenDates(c.period), c.days) << c.period;
    }

    const struct {
        const char* period;
        int flag;
        double years;
    } years[] = {
        {"20120101-20121231", 0, 1.0},         {"20120115-20130114", 1, 1.0}, {"20130101-20130630", 0, 0.5},
        {"20130101-20130630", 1, 181 / 365.0}, {"20120701-20131231", 0, 1.5}, {"20120301-20130228", 1, 1.0},
        {"20130115-20130714", 0, 181 / 365.0}, {"20131231-20130101", 0, 0},   {"2013", 0, 0},
    };
    for (const auto& c : years) {
        EXPECT_DOUBLE_EQ(yearsOfPeriod(c.period, c.flag), c.years) << c.period << " " << c.flag;
    }
    EXPECT_DOUBLE_EQ(yearsOfPeriodFromDates("20120101", "20121231", 0), 1.0);

    EXPECT_DOUBLE_EQ(yearsOfPeriodApprox("20130101", "20130630"), 0.5);
    EXPECT_DOUBLE_EQ(yearsOfPeriodApprox("20130701", "20131231"), 0.5);
    EXPECT_DOUBLE_EQ(yearsOfPeriodApprox("20130101", "20131231"), 1.0);
    EXPECT_DOUBLE_EQ(yearsOfPeriodApprox("20120101", "20130630"), 1.5);
    EXPECT_NEAR(yearsOfPeriodApprox("20130101", "20130331"), 89.25 / 365, 1e-9);
    EXPECT_DOUBLE_EQ(fiscalYearsApprox("20130101-20130630"), 0.5);
    EXPECT_DOUBLE_EQ(fiscalYearsApprox("20120101-20130731"), 1.0);
    EXPECT_DOUBLE_EQ(fiscalYearsApprox("20131231-20130101"), 1.0);
}

TEST(DateArithmetic, PreviousWorkingDaySkipsWeekendsAndHolidays) {
    const struct {
        int year, month, day;
        const char* previous;
    } cases[] = {
        {2013, 6, 19, "130618"},  // Wednesday
        {2013, 6, 17, "130614"},  // Monday
        {2013, 6, 16, "130614"},  // Sunday
        {2013, 6, 15, "130614"},  // Saturday
        {2013, 4, 2, "130328"},   // after Easter Monday, Easter and Good Friday
        {2013, 5, 10, "130508"},  // after Ascension Day
        {2013, 6, 24, "130621"},  // Midsummer Eve is a working day
        {2013, 12, 27, "131224"}, // after Christmas
        {2014, 1, 2, "131231"},   // after New Year's Day
        {2014, 1, 7, "140103"},   // after Epiphany on a Monday
    };
    for (const auto& c : cases) {
        CClockScope clock(c.year, c.month, c.day);
        EXPECT_EQ(previousWorkingDay(), c.previous) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(DateArithmetic, AddOneMinuteToTime) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"09:59", "10:00"}, {"12:00", "12:01"}, {"23:59", "00:00"}, {"00:00", "00:01"},
                 {"9:59", ""},       {"", ""},           {"09:590", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(addOneMinuteToTime(c.in), c.out) << c.in;
    }
}
