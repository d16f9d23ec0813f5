/*
 * Tests the conversions between dates, ISO week dates and Julian day numbers, the lengths of
 * months, and clock times counted in seconds. Tables hold known answers, one test walks eight
 * centuries day by day, and the last feeds in the limits of int. Where week dates are moved, they
 * are compared through the day number they lead to, not part by part. Weekdays run from 1 for
 * Monday to 7 for Sunday.
 */
#include "platform/datecalc/DateCalc.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Ymd {
    int year, month, day;
};

} // namespace

TEST(Calendar, DayNumbersAreJulianDayNumbers) {
    const struct {
        Ymd date;
        int julian;
    } cases[] = {
        {{2000, 1, 1}, 2451545},   {{1970, 1, 1}, 2440588}, {{1858, 11, 17}, 2400001},
        {{1582, 10, 15}, 2299161}, {{1, 1, 1}, 1721426},    {{2013, 12, 31}, 2456658},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.julian);
        EXPECT_EQ(JulianDay(c.date.year, c.date.month, c.date.day), c.julian);
        Ymd back{};
        JulianToDate(c.julian, &back.year, &back.month, &back.day);
        EXPECT_EQ(back.year, c.date.year);
        EXPECT_EQ(back.month, c.date.month);
        EXPECT_EQ(back.day, c.date.day);
    }
}

// Walks every day of 1600-2400: each day number gives the next calendar date, and both the date
// and the week date lead back to the same day number.
TEST(Calendar, EveryDayFollowsTheCalendarAndConvertsBack) {
    // The expected date is counted on here with LastDay alone, so a mistake shared by JulianDay
    // and JulianToDate still shows as a difference.
    Ymd expected{1600, 1, 1};
    int expectedWeekday = 6; // 1 January 1600 was a Saturday
    for (int jd = JulianDay(1600, 1, 1); jd <= JulianDay(2400, 12, 31); ++jd) {
        Ymd d{};
        JulianToDate(jd, &d.year, &d.month, &d.day);
        ASSERT_TRUE(d.year == expected.year && d.month == expected.month && d.day == expected.day) << jd;
        ASSERT_EQ(JulianDay(d.year, d.month, d.day), jd);
        int y = 0, w = 0, wd = 0;
        YWDFromJulian(jd, &y, &w, &wd);
        ASSERT_EQ(wd, expectedWeekday) << jd;
        // A week year can differ by one from the calendar year: 3 January 2010 lies in week 53 of
        // 2009, and 29 December 2008 in week 1 of 2009.
        ASSERT_TRUE(w >= 1 && w <= 53 && y >= d.year - 1 && y <= d.year + 1) << jd;
        ASSERT_EQ(YWDToJulian(y, w, wd), jd);

        // Weekday 7 gives 7 % 7 + 1 = 1, so Sunday is followed by Monday.
        expectedWeekday = expectedWeekday % 7 + 1;
        if (++expected.day > LastDay(expected.year, expected.month)) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
}

TEST(Calendar, OutOfRangeMonthsAndDaysCountOn) {
    // Day 0 is the last day of the month before, in a leap year 29 February. In the same way month
    // 0 is December of the year before, and month -11 its January.
    EXPECT_EQ(JulianDay(2013, 3, 0), JulianDay(2013, 2, 28));
    EXPECT_EQ(JulianDay(2012, 3, 0), JulianDay(2012, 2, 29));
    EXPECT_EQ(JulianDay(2013, 13, 1), JulianDay(2014, 1, 1));
    EXPECT_EQ(JulianDay(2013, 0, 1), JulianDay(2012, 12, 1));
    EXPECT_EQ(JulianDay(2013, 1, 32), JulianDay(2013, 2, 1));
    EXPECT_EQ(JulianDay(2013, -11, 1), JulianDay(2012, 1, 1));
}

TEST(Calendar, IsoWeekDatesAtTheTurnOfTheYear) {
    const struct {
        Ymd date;
        int year, week, weekday;
    } cases[] = {
        {{2008, 12, 29}, 2009, 1, 1}, {{2010, 1, 3}, 2009, 53, 7},  {{2012, 1, 1}, 2011, 52, 7},
        {{2012, 1, 2}, 2012, 1, 1},   {{2013, 12, 30}, 2014, 1, 1}, {{2015, 12, 31}, 2015, 53, 4},
        {{2016, 1, 3}, 2015, 53, 7},  {{2005, 1, 1}, 2004, 53, 6},  {{2013, 6, 20}, 2013, 25, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.year * 10000 + c.date.month * 100 + c.date.day);
        int y = 0, w = 0, wd = 0;
        YWDFromJulian(JulianDay(c.date.year, c.date.month, c.date.day), &y, &w, &wd);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(w, c.week);
        EXPECT_EQ(wd, c.weekday);
    }
}

TEST(Calendar, WeekDatesMoveByWeeksAndDays) {
    int y = 0, w = 0, wd = 0;
    YWDFromJulian(JulianDay(2013, 12, 31), &y, &w, &wd);
    YWDAdd(&y, &w, &wd, 0, 1);
    EXPECT_EQ(YWDToJulian(y, w, wd), JulianDay(2014, 1, 1));
    YWDAdd(&y, &w, &wd, 2, 3);
    EXPECT_EQ(YWDToJulian(y, w, wd), JulianDay(2014, 1, 18));
    // 18 days back from 18 January reach 31 December, 31 more 30 November and 28 more 2 November.
    YWDSub(&y, &w, &wd, 0, 18 + 31 + 28);
    EXPECT_EQ(YWDToJulian(y, w, wd), JulianDay(2013, 11, 2));
    YWDAdd(&y, &w, &wd, 0, -3);
    EXPECT_EQ(YWDToJulian(y, w, wd), JulianDay(2013, 10, 30));
}

TEST(Calendar, WeekDateDistanceSumsToTheDays) {
    const struct {
        Ymd from, to;
        int days;
    } cases[] = {
        {{2013, 1, 1}, {2013, 12, 31}, 364},
        {{2013, 1, 1}, {2013, 1, 1}, 0},
        {{2012, 1, 1}, {2014, 3, 5}, 794},
        {{2013, 12, 31}, {2013, 1, 1}, -364},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        int y1 = 0, w1 = 0, d1 = 0, y2 = 0, w2 = 0, d2 = 0;
        YWDFromJulian(JulianDay(c.from.year, c.from.month, c.from.day), &y1, &w1, &d1);
        YWDFromJulian(JulianDay(c.to.year, c.to.month, c.to.day), &y2, &w2, &d2);
        // The first date is overwritten by the distance. In the sum below a year counts as 365
        // days, leap year or not: 794 is 2 * 365 + 9 * 7 + 1.
        YWDDif(&y1, &w1, &d1, y2, w2, d2);
        EXPECT_EQ(y1 * 365 + w1 * 7 + d1, c.days);
        // The sum alone would also accept 364 loose days, so the weeks must stay below 53 and the
        // days below a full week.
        EXPECT_TRUE(w1 < 53 && d1 < 7 && d1 > -7);
    }
}

TEST(Calendar, MonthEndsAndLeapYears) {
    const struct {
        int year, leap;
    } years[] = {{1900, 0}, {2000, 1}, {2012, 1}, {2013, 0}, {2100, 0}, {2400, 1}, {0, 1}, {-4, 1}};
    for (const auto& y : years) {
        EXPECT_EQ(IsLeapYear(y.year) != 0, y.leap != 0) << y.year;
        EXPECT_EQ(LastDay(y.year, 2), 28 + y.leap) << y.year;
    }
    const int lastDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(LastDay(2013, m), lastDays[m - 1]) << m;
    }
    // A month outside 1 to 12 has no days, and HolidayCode relies on it: a day from 1 up is then
    // past the month's end and gives no holiday.
    EXPECT_EQ(LastDay(2013, 0), 0);
    EXPECT_EQ(LastDay(2013, 13), 0);
}

TEST(Calendar, ClockTimesWrapAtMidnight) {
    const struct {
        int h, m, s, add, h2, m2, s2;
    } cases[] = {
        {9, 59, 0, 60, 10, 0, 0},
        {23, 59, 0, 60, 0, 0, 0},
        {0, 0, 0, -1, 23, 59, 59},
        {12, 30, 15, 0, 12, 30, 15},
    };
    for (const auto& c : cases) {
        int h = -1, m = -1, s = -1;
        SecToHMS(HMSToSec(c.h, c.m, c.s) + c.add, &h, &m, &s);
        EXPECT_EQ(h * 10000 + m * 100 + s, c.h2 * 10000 + c.m2 * 100 + c.s2);
    }
    EXPECT_EQ(HMSToSec(1, 2, 3), 3723);
}

// Inputs from unchecked texts can be anything; nothing overflows and results stay in range.
TEST(Calendar, ExtremeInputsAreClamped) {
    EXPECT_EQ(JulianDay(INT_MAX, INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(JulianDay(INT_MIN, INT_MIN, INT_MIN), INT_MIN);
    EXPECT_EQ(HMSToSec(INT_MAX, INT_MAX, INT_MAX), INT_MAX);
    int y = 2013, w = 1, wd = 1;
    YWDAdd(&y, &w, &wd, INT_MAX, INT_MAX);
    EXPECT_EQ(YWDToJulian(y, w, wd), INT_MAX);
    y = INT_MIN, w = INT_MIN, wd = INT_MIN;
    YWDDif(&y, &w, &wd, INT_MAX, INT_MAX, INT_MAX);
    // The distance from INT_MIN to INT_MAX does not fit in an int, so the years stop at INT_MAX.
    EXPECT_EQ(y, INT_MAX);
    // Parts the caller has no use for may be passed as null.
    JulianToDate(INT_MIN, &y, nullptr, nullptr);
    YWDFromJulian(INT_MAX, nullptr, &w, nullptr);
    EXPECT_TRUE(w >= 1 && w <= 53);
}
