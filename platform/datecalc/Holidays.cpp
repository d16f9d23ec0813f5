// Swedish public holidays: the fixed days, the feasts that move with Easter, and Midsummer Day and
// All Saints' Day, which fall on the Saturday of a fixed week.

#include "platform/datecalc/DateCalc.h"

#include "platform/datecalc/CalendarMath.h"

#include <cstdint>

using namespace datecalc;

void EasterSunday(int year, int* month, int* day) {
    // The anonymous Gregorian computus (Meeus, Jones, Butcher), with floor division so that
    // every year gives a date in March or April.
    const std::int64_t y = year;
    const std::int64_t a = floorMod(y, 19);
    const std::int64_t b = floorDiv(y, 100);
    const std::int64_t c = floorMod(y, 100);
    const std::int64_t d = floorDiv(b, 4);
    const std::int64_t e = floorMod(b, 4);
    const std::int64_t f = floorDiv(b + 8, 25);
    const std::int64_t g = floorDiv(b - f + 1, 3);
    const std::int64_t h = floorMod(19 * a + b - d - g + 15, 30);
    const std::int64_t i = c / 4;
    const std::int64_t k = c % 4;
    const std::int64_t l = floorMod(32 + 2 * e + 2 * i - h - k, 7);
    const std::int64_t m = (a + 11 * h + 22 * l) / 451;
    const std::int64_t n = h + l - 7 * m + 114;
    if (month) {
        *month = static_cast<int>(n / 31);
    }
    if (day) {
        *day = static_cast<int>(n % 31 + 1);
    }
}

namespace {

struct FixedHoliday {
    int month;
    int day;
    int code;
    int fromYear;
};

constexpr FixedHoliday kFixedHolidays[] = {
    {1, 1, HOLIDAY_NEW_YEARS_DAY, INT32_MIN},   {1, 6, HOLIDAY_EPIPHANY, INT32_MIN},
    {5, 1, HOLIDAY_MAY_DAY, INT32_MIN},         {6, 6, HOLIDAY_NATIONAL_DAY, 2005},
    {12, 25, HOLIDAY_CHRISTMAS_DAY, INT32_MIN}, {12, 26, HOLIDAY_BOXING_DAY, INT32_MIN},
};

struct EasterFeast {
    int daysAfterEaster;
    int code;
    int untilYear;
};

constexpr EasterFeast kEasterFeasts[] = {
    {-2, HOLIDAY_GOOD_FRIDAY, INT32_MAX},  {0, HOLIDAY_EASTER_SUNDAY, INT32_MAX},
    {1, HOLIDAY_EASTER_MONDAY, INT32_MAX}, {39, HOLIDAY_ASCENSION_DAY, INT32_MAX},
    {49, HOLIDAY_WHIT_SUNDAY, INT32_MAX},  {50, HOLIDAY_WHIT_MONDAY, 2004},
};

constexpr int kSaturday = 6;

} // namespace

int HolidayCode(int year, int month, int day) {
    if (day < 1 || day > LastDay(year, month)) {
        return HOLIDAY_NONE;
    }
    // The feasts of Easter come first: Ascension Day can fall on 1 May and Whit Sunday on 6 June.
    int easterMonth = 0;
    int easterDay = 0;
    EasterSunday(year, &easterMonth, &easterDay);
    const std::int64_t julian = julianDay64(year, month, day);
    const std::int64_t fromEaster = julian - julianDay64(year, easterMonth, easterDay);
    for (const EasterFeast& feast : kEasterFeasts) {
        if (fromEaster == feast.daysAfterEaster && year <= feast.untilYear) {
            return feast.code;
        }
    }
    for (const FixedHoliday& fixed : kFixedHolidays) {
        if (month == fixed.month && day == fixed.day && year >= fixed.fromYear) {
            return fixed.code;
        }
    }
    if (isoWeekday(julian) == kSaturday) {
        if (month == 6 && day >= 20 && day <= 26) {
            return HOLIDAY_MIDSUMMER_DAY;
        }
        if ((month == 10 && day == 31) || (month == 11 && day <= 6)) {
            return HOLIDAY_ALL_SAINTS_DAY;
        }
    }
    return HOLIDAY_NONE;
}
