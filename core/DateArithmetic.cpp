#include "core/DateArithmetic.h"

#include "core/Dates.h"
#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "platform/datecalc/DateCalc.h"

namespace {

RWCString twoDigits(int value) {
    RWCString text = intToString(value);
    return padLeftZeros(text, 2);
}

RWCString dateText(int year, int month, int day) {
    return intToString(year) + twoDigits(month) + twoDigits(day);
}

int julianOfText(const RWCString& date) {
    int year = 0, month = 0, day = 0;
    splitDate(date, year, month, day);
    return JulianDay(year, month, day);
}

RWCString dateOfJulian(int julian) {
    int year = 0, month = 0, day = 0;
    JulianToDate(julian, &year, &month, &day);
    return dateText(year, month, day);
}

// The date n days after (or, with a negative sign, before) a date, moved as week dates.
RWCString moveDays(const RWCString& date, int n, bool back) {
    int y = 0, w = 0, wd = 0;
    YWDFromJulian(julianOfText(date), &y, &w, &wd);
    if (back) {
        YWDSub(&y, &w, &wd, 0, n);
    } else {
        YWDAdd(&y, &w, &wd, 0, n);
    }
    return dateOfJulian(YWDToJulian(y, w, wd));
}

// Both halves of a period when they are valid dates in order.
bool orderedPeriod(const RWCString& period, RWCString& start, RWCString& end) {
    splitDateRange(period, start, end);
    return !start.isNull() && !end.isNull() && isValidDate(start) && isValidDate(end) &&
           end.compareTo(start) >= 0;
}

bool isDateText(const RWCString& date) {
    return date.length() == 8 && isValidDate(date);
}

} // namespace

RWCString addDaysToDate(const RWCString& date, int n) {
    // Only a date proper: the empty text and the dashed form, which the validation lets
    // through, have no day to count from.
    if (!isDateText(date)) {
        return RWCString();
    }
    return moveDays(date, n, false);
}

RWCString subtractDaysFromDate(const RWCString& date, int n) {
    return moveDays(date, n, true);
}

RWCString nextPeriodAfter(const RWCString& period) {
    if (isBlank(period) || period.length() != 17 || period[8] != '-') {
        return RWCString();
    }
    RWCString start, end;
    splitDateRange(period, start, end);
    if (!isDateText(end)) {
        return RWCString();
    }
    int year = 0, month = 0, day = 0;
    splitDate(end, year, month, day);
    // A period that ends on a month's last day ends on that month's last day a year later, so
    // that a fiscal year to 28 February is followed by one to 29 February in a leap year.
    const RWCString nextEnd =
        day == LastDay(year, month) ? dateText(year + 1, month, LastDay(year + 1, month)) : nextYearDate(end);
    return addDaysToDate(end, 1) + "-" + nextEnd;
}

int daysBetweenDates(const RWCString& period) {
    RWCString start, end;
    if (!orderedPeriod(period, start, end)) {
        return 0;
    }
    int y1 = 0, w1 = 0, wd1 = 0, y2 = 0, w2 = 0, wd2 = 0;
    YWDFromJulian(julianOfText(start), &y1, &w1, &wd1);
    YWDFromJulian(julianOfText(end), &y2, &w2, &wd2);
    YWDDif(&y1, &w1, &wd1, y2, w2, wd2);
    return y1 * 365 + w1 * 7 + wd1 + 1;
}

double yearsOfPeriod(const RWCString& period, int flag) {
    const int days = daysBetweenDates(period);
    double yearLength = 365;
    RWCString start, end;
    if (!orderedPeriod(period, start, end)) {
        return 0;
    }
    int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
    splitDate(start, y1, m1, d1);
    splitDate(end, y2, m2, d2);
    const int j1 = JulianDay(y1, m1, d1);
    const int j2 = JulianDay(y2, m2, d2);
    for (int year : {y1, y2}) {
        const int leapDay = JulianDay(year, 2, 29);
        if (IsLeapYear(year) && leapDay >= j1 && leapDay <= j2) {
            yearLength = 366;
        }
    }
    if (flag == 0 && d1 == 1 && d2 == LastDay(y2, m2)) {
        const int months = (y2 - y1) * 12 - m1 + m2 + 1;
        return months == 0 ? 0 : months / 12.0;
    }
    return days == 0 ? 0 : days / yearLength;
}

double yearsOfPeriodFromDates(const RWCString& start, const RWCString& end, int flag) {
    return yearsOfPeriod(start + "-" + end, flag);
}

double yearsOfPeriodApprox(const RWCString& start, const RWCString& end) {
    const double x = differenceOf(approximateDayNumberOfText(start), approximateDayNumberOfText(end));
    if (x > 180 && x < 185) {
        return 0.5;
    }
    if (x > 360 && x < 370) {
        return 1.0;
    }
    if (x > 540) {
        return 1.5;
    }
    return x / 365;
}

double fiscalYearsApprox(const RWCString& period) {
    if (!isValidFiscalPeriod(period)) {
        return 1.0;
    }
    RWCString start, end;
    splitDateRange(period, start, end);
    return yearsOfPeriodApprox(start, end);
}

RWCString previousWorkingDay() {
    constexpr int kSaturday = 6;
    constexpr int kSunday = 7;
    int julian = julianOfText(getToday());
    int y = 0, w = 0, weekday = 0;
    YWDFromJulian(julian, &y, &w, &weekday);
    julian -= weekday == kSunday ? 2 : weekday == 1 ? 3 : 1;
    YWDFromJulian(julian, &y, &w, &weekday);
    for (;;) {
        int year = 0, month = 0, day = 0;
        JulianToDate(julian, &year, &month, &day);
        if (HolidayCode(year, month, day) == HOLIDAY_NONE) {
            return dropCentury(dateText(year, month, day));
        }
        do {
            --julian;
            YWDFromJulian(julian, &y, &w, &weekday);
        } while (weekday == kSaturday || weekday == kSunday);
    }
}

RWCString addOneMinuteToTime(const RWCString& time) {
    if (time.length() != 5) {
        return RWCString();
    }
    int h = 0, m = 0, s = 0;
    SecToHMS(HMSToSec(stringToInt(time(0, 2)), stringToInt(time(3, 2)), 0) + 60, &h, &m, &s);
    return twoDigits(h) + ":" + twoDigits(m);
}
