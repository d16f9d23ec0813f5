// Day numbers, week dates, month ends and clock times. Arithmetic runs in 64 bits so that no input
// overflows; results are clamped to the 32-bit range of the library's interface.

#include "platform/datecalc/DateCalc.h"

#include "platform/datecalc/CalendarMath.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace datecalc {

// Rounds toward minus infinity where C++ division truncates: -1 / 400 is 0, but floorDiv(-1, 400)
// is -1. Dates before an era or epoch need this to land in the period before it. b must not be 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// For a positive b the result lies in 0 to b - 1, also for negative a: floorMod(-1, 12) is 11.
std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    return a - floorDiv(a, b) * b;
}

int clampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// Days since 1970-01-01 of a proper Gregorian date (month 1-12), after H. Hinnant's civil algorithm.
std::int64_t daysFromCivil(std::int64_t y, int m, std::int64_t d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the year's end, where it shifts no other month.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    // Days before the month, counted from March: March gives 2 / 5 = 0, April 155 / 5 = 31, May
    // 308 / 5 = 61.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days; 719468 is the distance from 0000-03-01 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, through the same eras and March-based years.
void civilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days so that dividing by 365 gives the year of the era. On the era's last
    // day, 146096, this is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be
    // 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

std::int64_t julianDay64(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Counting months from 0 lets the floor functions carry years: month 0 of 2024 gives -1, thus
    // year 2023 and month 12. The day is added afterwards as a plain offset.
    const std::int64_t m0 = month - 1;
    const std::int64_t y = year + floorDiv(m0, 12);
    const int m = static_cast<int>(floorMod(m0, 12)) + 1;
    return daysFromCivil(y, m, 1) + (day - 1) + kJulianDayOf1970;
}

// ISO weekday 1 (Monday) to 7 (Sunday); Julian day 0 was a Monday.
int isoWeekday(std::int64_t julian) {
    return static_cast<int>(floorMod(julian, 7)) + 1;
}

std::int64_t ywdToJulian64(std::int64_t year, std::int64_t week, std::int64_t weekday) {
    // 4 January always lies in ISO week 1. In 2020 it was a Saturday (6), so going back 5 days
    // gives the Monday 2019-12-30, where week 1 begins.
    const std::int64_t jan4 = julianDay64(year, 1, 4);
    const std::int64_t mondayOfWeek1 = jan4 - (isoWeekday(jan4) - 1);
    return mondayOfWeek1 + (week - 1) * 7 + (weekday - 1);
}

} // namespace datecalc

using namespace datecalc;

int JulianDay(int year, int month, int day) {
    return clampToInt(julianDay64(year, month, day));
}

void JulianToDate(int julian, int* year, int* month, int* day) {
    std::int64_t y = 0;
    int m = 0;
    int d = 0;
    // Widened before the subtraction, which would overflow an int for very low day numbers.
    civilFromDays(std::int64_t{julian} - kJulianDayOf1970, y, m, d);
    if (year) {
        *year = clampToInt(y);
    }
    if (month) {
        *month = m;
    }
    if (day) {
        *day = d;
    }
}

void YWDFromJulian(int julian, int* year, int* week, int* weekday) {
    const int wd = isoWeekday(julian);
    // The week belongs to the year of its Thursday.
    const std::int64_t thursday = std::int64_t{julian} - (wd - 1) + 3;
    std::int64_t y = 0;
    int m = 0;
    int d = 0;
    civilFromDays(thursday - kJulianDayOf1970, y, m, d);
    // Friday 2021-01-01 has its Thursday on 2020-12-31, 365 days after 1 January 2020: 365 / 7 + 1
    // = 53, so it is in week 53 of 2020.
    const std::int64_t w = (thursday - julianDay64(y, 1, 1)) / 7 + 1;
    if (year) {
        *year = clampToInt(y);
    }
    if (week) {
        *week = static_cast<int>(w);
    }
    if (weekday) {
        *weekday = wd;
    }
}

int YWDToJulian(int year, int week, int weekday) {
    return clampToInt(ywdToJulian64(year, week, weekday));
}

static void moveWeekDate(int* year, int* week, int* weekday, std::int64_t days) {
    // All three parts are read as input, so a missing one leaves the date untouched.
    if (!year || !week || !weekday) {
        return;
    }
    const std::int64_t julian = ywdToJulian64(*year, *week, *weekday) + days;
    YWDFromJulian(clampToInt(julian), year, week, weekday);
}

void YWDAdd(int* year, int* week, int* weekday, int weeks, int days) {
    moveWeekDate(year, week, weekday, std::int64_t{weeks} * 7 + days);
}

void YWDSub(int* year, int* week, int* weekday, int weeks, int days) {
    // The sum is negated in 64 bits, where even the lowest int values have a positive counterpart.
    moveWeekDate(year, week, weekday, -(std::int64_t{weeks} * 7 + days));
}

void YWDDif(int* year, int* week, int* weekday, int year2, int week2, int weekday2) {
    if (!year || !week || !weekday) {
        return;
    }
    // Computed in full before the outputs are overwritten, since they also hold the first date. A
    // year counts as 365 days flat: 400 days become 1 year, 5 weeks, 0 days, and -10 days become
    // 0, -1, -3.
    const std::int64_t distance =
        ywdToJulian64(year2, week2, weekday2) - ywdToJulian64(*year, *week, *weekday);
    // Truncating division keeps the three parts of one sign, so their sum is the distance.
    *year = clampToInt(distance / 365);
    *week = static_cast<int>(distance % 365 / 7);
    *weekday = static_cast<int>(distance % 365 % 7);
}

int LastDay(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Also keeps the table index below within 0 to 11.
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 1 : 0;
}

int HMSToSec(int hours, int minutes, int seconds) {
    // The hours are not wrapped at a day: 25:00:00 gives 90000.
    return clampToInt(std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds);
}

void SecToHMS(int seconds, int* hours, int* minutes, int* secs) {
    // The floor keeps negative counts within the day: -1 becomes 86399, and 86399 / 3600 = 23.
    const std::int64_t s = floorMod(seconds, 86400);
    if (hours) {
        *hours = static_cast<int>(s / 3600);
    }
    if (minutes) {
        *minutes = static_cast<int>(s / 60 % 60);
    }
    if (secs) {
        *secs = static_cast<int>(s % 60);
    }
}
