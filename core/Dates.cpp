#include "core/Dates.h"

#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "platform/datecalc/DateCalc.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

CurrentTimeSource& timeSource() {
    static CurrentTimeSource source;
    return source;
}

RWCString formatNow(const char* format) {
    const std::tm local = localTimeOf(currentTimeValue());
    char buffer[32];
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return RWCString(buffer, n);
}

bool isDigitAt(const RWCString& text, std::size_t pos) {
    const char c = text[pos];
    return c >= '0' && c <= '9';
}

bool allDigits(const RWCString& text, std::size_t pos, std::size_t n) {
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (!isDigitAt(text, i)) {
            return false;
        }
    }
    return true;
}

// Year, month and day of a date or a dashed date (whose dash positions are not examined).
struct DateFields {
    RWCString year, month, day;
};

bool dateFieldsOf(const RWCString& text, DateFields& f) {
    if (text.length() == 8) {
        f = {text(0, 4), text(4, 2), text(6, 2)};
        return true;
    }
    if (text.length() == 10) {
        f = {text(0, 4), text(5, 2), text(8, 2)};
        return true;
    }
    return false;
}

bool fieldsAreDigits(const DateFields& f) {
    return allDigits(f.year, 0, 4) && allDigits(f.month, 0, 2) && allDigits(f.day, 0, 2);
}

// Sets the flag when the end text does not sort before the start text, byte by byte.
void setEndNotBefore(const RWCString& start, const RWCString& end, int& endNotBefore) {
    endNotBefore = end.compareTo(start) >= 0 ? 1 : 0;
}

// The two-digit year completed to a full year inside the window of this year -48 to +51.
RWCString centuryOf(const RWCString& shortDate, int thisYear) {
    const int yy = stringToInt(shortDate(0, 2));
    const int low = thisYear - 48;
    // The first year at or above the window's start that ends in yy.
    const int full = low + (((yy - low) % 100) + 100) % 100;
    return intToString(full / 100);
}

} // namespace

CurrentTimeSource setCurrentTimeSource(CurrentTimeSource source) {
    return std::exchange(timeSource(), std::move(source));
}

CClockScope::CClockScope(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const std::time_t fixed = std::mktime(&local);
    previous_ = setCurrentTimeSource([fixed] { return fixed; });
}

CClockScope::~CClockScope() {
    setCurrentTimeSource(std::move(previous_));
}

std::time_t currentTimeValue() {
    const CurrentTimeSource& source = timeSource();
    return source ? source() : std::time(nullptr);
}

std::tm localTimeOf(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

RWCString formatTodayYmd() {
    return formatNow("%Y%m%d");
}

RWCString getToday() {
    return formatTodayYmd();
}

RWCString todayDashed() {
    return formatNow("%Y-%m-%d");
}

RWCString formatThisYear() {
    return formatNow("%Y");
}

RWCString thisYearTwoDigits() {
    const RWCString year = formatThisYear();
    return year.length() == 4 ? year(2, 2) : RWCString();
}

RWCString currentTimeHHMMSS() {
    return formatNow("%H%M%S");
}

RWCString getCurrentTime() {
    return currentTimeHHMMSS();
}

RWCString currentTimeHHMM() {
    return formatNow("%H:%M");
}

RWCString weekdayName(const RWCString& date) {
    static const char* const kNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                         "Friday", "Saturday", "Sunday"};
    DateFields f;
    if (date.isNull() || !isValidDate(date) || !dateFieldsOf(date, f)) {
        return RWCString();
    }
    int year = 0, week = 0, weekday = 0;
    YWDFromJulian(JulianDay(stringToInt(f.year), stringToInt(f.month), stringToInt(f.day)), &year, &week,
                  &weekday);
    return kNames[weekday - 1];
}

RWCString weekdayNameToday() {
    return weekdayName(formatTodayYmd());
}

int isValidYearMonth(int year, int month) {
    return month >= 1 && month <= 12 && year >= 1 ? 1 : 0;
}

int isValidYmd(int year, int month, int day) {
    // The Gregorian leap-year rule of the date library, so that every date accepted here exists.
    return isValidYearMonth(year, month) && day >= 1 && day <= LastDay(year, month) ? 1 : 0;
}

int isValidDate(const RWCString& text) {
    if (text.isNull()) {
        return 1;
    }
    DateFields f;
    if (!dateFieldsOf(text, f) || !fieldsAreDigits(f)) {
        return 0;
    }
    return isValidYmd(stringToInt(f.year), stringToInt(f.month), stringToInt(f.day));
}

int isValidDateRange(const RWCString& text, int& endNotBefore) {
    if (text.isNull()) {
        return 1;
    }
    if (text.length() != 17) {
        return 0;
    }
    RWCString start, end;
    splitDateRange(text, start, end);
    setEndNotBefore(start, end, endNotBefore);
    return isValidDate(start) && isValidDate(end) ? 1 : 0;
}

int isValidYearMonthText(const RWCString& text) {
    if (text.isNull()) {
        return 1;
    }
    if (text.length() != 6 || !allDigits(text, 0, 6)) {
        return 0;
    }
    return isValidYearMonth(stringToInt(text(0, 4)), stringToInt(text(4, 2)));
}

int isValidFiscalPeriod(const RWCString& period) {
    if (period.isNull()) {
        return 1;
    }
    int endNotBefore = 0;
    if (!isValidDateRange(period, endNotBefore) || !endNotBefore) {
        return 0;
    }
    RWCString start, end;
    splitDateRange(period, start, end);
    return isShorterThan555Days(start, end);
}

int isShorterThan555Days(const RWCString& start, const RWCString& end) {
    return approximateDayNumberOfText(end) - approximateDayNumberOfText(start) < 555 ? 1 : 0;
}

int hasCenturyPlus(const RWCString& text) {
    return text.length() == 11 && text[6] == '+' ? 1 : 0;
}

int isShortNoOfThisCentury(const RWCString& text) {
    if (text.length() != 11 || hasCenturyPlus(text)) {
        return 0;
    }
    return stringToInt(text(0, 2)) <= stringToInt(thisYearTwoDigits()) ? 1 : 0;
}

int isValidMonthPeriod(const RWCString& text, int& endNotBefore) {
    if (text.isNull()) {
        return 1;
    }
    if (text.length() != 13) {
        return 0;
    }
    const RWCString start = text(0, 6);
    const RWCString end = text(7, 6);
    setEndNotBefore(start, end, endNotBefore);
    return isValidYearMonthText(start) && isValidYearMonthText(end) ? 1 : 0;
}

int isValidYearRange(const RWCString& text, int& endNotBefore) {
    if (text.isNull()) {
        return 1;
    }
    if (text.length() != 9) {
        return 0;
    }
    setEndNotBefore(text(0, 4), text(5, 4), endNotBefore);
    return 1;
}

RWCString formatDateDashed(const RWCString& text, int shortForm) {
    if (text.length() != 8) {
        return text;
    }
    return (shortForm ? text(2, 2) : text(0, 4)) + "-" + text(4, 2) + "-" + text(6, 2);
}

namespace {

bool allAsciiDigits(const RWCString& text) {
    return !text.isNull() && allDigits(text, 0, text.length());
}

// A date typed with dashes but one-digit month or day ("2013-3-5"), with its zeros put in; the
// empty text for anything else.
RWCString paddedDashedDate(const RWCString& text) {
    if (text.length() < 8 || text.length() > 10 || text[4] != '-') {
        return RWCString();
    }
    const std::size_t second = text.index("-", 5);
    if (second == RW_NPOS) {
        return RWCString();
    }
    const RWCString year = text(0, 4);
    const RWCString month = text(5, second - 5);
    const RWCString day = text(second + 1, text.length() - second - 1);
    if (!allAsciiDigits(year) || !allAsciiDigits(month) || !allAsciiDigits(day) || month.length() > 2 ||
        day.length() > 2) {
        return RWCString();
    }
    return year + "-" + (month.length() == 1 ? "0" : "") + month + "-" + (day.length() == 1 ? "0" : "") + day;
}

} // namespace

RWCString ymdToDashed(const RWCString& text) {
    if (text.length() == 8 && allAsciiDigits(text)) {
        return formatDateDashed(text, 0);
    }
    if (text.length() == 10) {
        return text;
    }
    return paddedDashedDate(text);
}

RWCString dashedToYmd(const RWCString& text) {
    return text.length() == 10 ? text(0, 4) + text(5, 2) + text(8, 2) : RWCString();
}

RWCString undashDate(const RWCString& text) {
    return dashedToYmd(text);
}

RWCString removeDateDashes(const RWCString& text) {
    if (text.length() == 10) {
        return dashedToYmd(text);
    }
    if (text.length() == 21) {
        return dashedToYmd(text(0, 10)) + "-" + dashedToYmd(text(11, 10));
    }
    return text;
}

RWCString dashesToBlanks(const RWCString& text) {
    if (text.length() != 10) {
        return RWCString(' ', 10);
    }
    return text(0, 4) + " " + text(5, 2) + " " + text(8, 2);
}

RWCString dashAfterYear(const RWCString& text) {
    if (text.length() == 6) {
        return text(0, 4) + "-";
    }
    if (text.length() == 8) {
        return text(0, 4) + "-" + text(5, 3);
    }
    return text;
}

RWCString dropCentury(const RWCString& text) {
    switch (text.length()) {
    case 8:
        return text(2, 6);
    case 13:
        return text(2, 4) + "-" + text(9, 4);
    case 17:
        return text(2, 6) + "-" + text(11, 6);
    default:
        return text;
    }
}

RWCString completeCentury(const RWCString& text, int window) {
    if (text.length() == 6) {
        return (window ? centuryOf(text, stringToInt(formatThisYear())) : RWCString("19")) + text;
    }
    if (text.length() == 13 && text[6] == '-') {
        // A period of two short dates: the window applies to each half as to a single date.
        return completeCentury(text(0, 6), window) + "-" + completeCentury(text(7, 6), window);
    }
    return text;
}

RWCString makeDateFromParts(const RWCString& year, const RWCString& month, const RWCString& day, int dashed) {
    if (year.isNull()) {
        return RWCString();
    }
    RWCString result(' ', dashed ? 10 : 8);
    const auto put = [&result](std::size_t pos, const RWCString& part, std::size_t width) {
        for (std::size_t i = 0; i < width && i < part.length(); ++i) {
            result[pos + i] = part[i];
        }
    };
    put(0, year, 4);
    if (dashed) {
        result[4] = '-';
        result[7] = '-';
    }
    if (!month.isNull()) {
        put(dashed ? 5 : 4, month.length() < 2 ? padMonthText(month) : month, 2);
    }
    if (!day.isNull()) {
        put(dashed ? 8 : 6, day.length() < 2 ? padDayText(day) : day, 2);
    }
    return result;
}

RWCString nextYearDate(const RWCString& text) {
    const RWCString blanks(' ', 8);
    if (isBlank(text)) {
        return blanks;
    }
    if (text.length() == 8) {
        // 29 February has no counterpart in the next year, which is never a leap year: it
        // becomes 28 February, the same month's last day.
        if (allDigits(text, 0, 8) && text(4, 4) == "0229") {
            return intToString(stringToInt(text(0, 4)) + 1) + "0228";
        }
        RWCString next = intToString(
            static_cast<int>(std::min<std::int64_t>(std::int64_t{stringToInt(text)} + 10000, INT_MAX)));
        return next.length() > 8 ? next(0, 8) : next;
    }
    if (text.length() == 17 && text[8] == '-') {
        return nextYearDate(text(0, 8)) + "-" + nextYearDate(text(9, 8));
    }
    return blanks;
}

RWCString yearOfDate(const RWCString& text) {
    DateFields f;
    return dateFieldsOf(text, f) ? f.year : RWCString();
}

RWCString monthOfDate(const RWCString& text) {
    DateFields f;
    return dateFieldsOf(text, f) ? f.month : RWCString();
}

RWCString dayOfDate(const RWCString& text) {
    DateFields f;
    return dateFieldsOf(text, f) ? f.day : RWCString();
}

void splitYmdText(const RWCString& date, RWCString& year, RWCString& month, RWCString& day) {
    if (date.length() == 8) {
        year = date(0, 4);
        month = date(4, 2);
        day = date(6, 2);
    } else {
        year = month = day = RWCString();
    }
}

void splitDate(const RWCString& date, int& year, int& month, int& day) {
    RWCString y, m, d;
    splitYmdText(date, y, m, d);
    year = stringToInt(y);
    month = stringToInt(m);
    day = stringToInt(d);
}

void splitDateRange(const RWCString& period, RWCString& start, RWCString& end) {
    if (period.length() == 17) {
        start = period(0, 8);
        end = period(9, 8);
    } else {
        start = end = RWCString();
    }
}

void splitYearMonth(const RWCString& text, int& year, int& month) {
    RWCString y, m;
    splitYearMonthText(text, y, m);
    year = stringToInt(y);
    month = stringToInt(m);
}

void splitYearMonthText(const RWCString& text, RWCString& year, RWCString& month) {
    if (text.length() == 6) {
        year = text(0, 4);
        month = text(4, 2);
    } else {
        year = month = RWCString();
    }
}

void splitMonthPeriod(const RWCString& text, RWCString& year1, RWCString& month1, RWCString& year2,
                      RWCString& month2) {
    if (text.length() == 13) {
        year1 = text(0, 4);
        month1 = text(4, 2);
        year2 = text(7, 4);
        month2 = text(11, 2);
    } else {
        year1 = month1 = year2 = month2 = RWCString();
    }
}

void splitYearRange(const RWCString& text, RWCString& start, RWCString& end) {
    if (text.length() == 9) {
        start = text(0, 4);
        end = text(5, 4);
    } else {
        start = end = RWCString();
    }
}

RWCString datePart(const RWCString& date, char letter) {
    if (date.length() != 8) {
        return RWCString();
    }
    switch (letter) {
    case 'D':
    case 'd':
        return date(6, 2);
    case 'M':
    case 'm':
        return date(4, 2);
    case 'Y':
    case 'y':
        return date(0, 4);
    default:
        return date;
    }
}

RWCString yearPart(const RWCString& text, char letter) {
    if (text.length() < 4) {
        return RWCString();
    }
    switch (letter) {
    case 'H':
    case 'h':
        return text(0, 4);
    case 'Y':
    case 'y':
        return text(2, 2);
    default:
        return text;
    }
}

RWCString firstFourOfYmd(const RWCString& text) {
    return text.length() == 8 ? text(0, 4) : text;
}

RWCString lastFourOfYmd(const RWCString& text) {
    return text.length() == 8 ? text(4, 4) : text;
}

namespace {
const char* const kMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "Maj", "Jun",
                                             "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};
constexpr int kNoMonth = 30; // what callers get for a text that names no month
} // namespace

RWCString monthAbbreviation(int month) {
    return kMonthAbbreviations[month >= 1 && month <= 12 ? month - 1 : 11];
}

int monthNumberFromAbbreviation(const RWCString& text) {
    for (int m = 1; m <= 12; ++m) {
        if (text == kMonthAbbreviations[m - 1]) {
            return m;
        }
    }
    return kNoMonth;
}

RWCString padMonthText(const RWCString& text) {
    if (text.length() != 1) {
        return "01";
    }
    return text[0] >= '1' && text[0] <= '9' ? "0" + text : text;
}

RWCString padDayText(const RWCString& text) {
    return padMonthText(text);
}

int monthsInPeriod(const RWCString& monthPeriod) {
    if (monthPeriod.length() != 13) {
        return 12;
    }
    RWCString y1, m1, y2, m2;
    splitMonthPeriod(monthPeriod, y1, m1, y2, m2);
    const std::int64_t start = std::int64_t{stringToInt(y1)} * 12 + stringToInt(m1);
    const std::int64_t end = std::int64_t{stringToInt(y2)} * 12 + stringToInt(m2);
    return end >= start ? static_cast<int>(std::min<std::int64_t>(end - start + 1, INT_MAX)) : 0;
}

double approximateDayNumber(int year, int month, int day) {
    const bool early = month == 1 || month == 2;
    const double m = early ? month + 13.0 : month + 1.0;
    const double y = early ? year - 1.0 : year;
    return m * 30.6 + y * 365.25 + day;
}

double approximateDayNumberOfText(const RWCString& date) {
    int year = 0, month = 0, day = 0;
    splitDate(date, year, month, day);
    return approximateDayNumber(year, month, day);
}

double differenceOf(double a, double b) {
    return b - a;
}

RWCString addToNumberText(const RWCString& text, int n) {
    const std::int64_t sum = std::int64_t{stringToInt(text)} + n;
    return intToString(static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX)));
}

RWCString dueDateAfterPeriod(int year, int month, int count) {
    int dueMonth = month + 3;
    if (dueMonth > 12) {
        dueMonth -= 12;
        ++year;
    }
    int day = dueMonth == 1 || dueMonth == 8 ? 17 : 12;
    if (count >= 12) {
        day = dueMonth == 12 ? 27 : 26;
    }
    RWCString mm = intToString(dueMonth);
    return intToString(year) + padLeftZeros(mm, 2) + intToString(day);
}
