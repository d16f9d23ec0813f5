#pragma once
// Dates and times as texts: today and now, validation, the undashed (YYYYMMDD), dashed
// (YYYY-MM-DD) and two-digit-year forms, century completion, periods (YYYYMMDD-YYYYMMDD), month
// names and approximate day counts. Dates are compared as texts; day-exact arithmetic is in
// DateArithmetic.h. Every function is pure apart from reading the clock.

#include "platform/rw/RWCString.h"

#include <ctime>
#include <functional>

// The clock behind today's date and the time of day. An empty source means the system clock.
using CurrentTimeSource = std::function<std::time_t()>;
// Installs a source and returns the one it replaces.
CurrentTimeSource setCurrentTimeSource(CurrentTimeSource source);

// Fixes the clock at a local date and time for the lifetime of a scope (for tests).
class CClockScope {
public:
    CClockScope(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
    ~CClockScope();
    CClockScope(const CClockScope&) = delete;
    CClockScope& operator=(const CClockScope&) = delete;

private:
    CurrentTimeSource previous_;
};

// The current time value (from the installed source) and its local calendar time.
std::time_t currentTimeValue();
std::tm localTimeOf(std::time_t t);

// Today and now.
RWCString formatTodayYmd();
RWCString getToday();
RWCString todayDashed();
RWCString formatThisYear();
RWCString thisYearTwoDigits();
RWCString currentTimeHHMMSS();
RWCString getCurrentTime();
RWCString currentTimeHHMM();
// "Monday" ... "Sunday" of a valid date (YYYYMMDD or YYYY-MM-DD); the empty text for other texts. The
// names are those of the C locale whatever the process locale is.
RWCString weekdayName(const RWCString& date);
RWCString weekdayNameToday();

// Validation; results 1 or 0.
int isValidYearMonth(int year, int month);
int isValidYmd(int year, int month, int day);
int isValidDate(const RWCString& text);
int isValidDateRange(const RWCString& text, int& endNotBefore);
int isValidYearMonthText(const RWCString& text);
int isValidFiscalPeriod(const RWCString& period);
int isShorterThan555Days(const RWCString& start, const RWCString& end);
int hasCenturyPlus(const RWCString& text);
int isShortNoOfThisCentury(const RWCString& text);
int isValidMonthPeriod(const RWCString& text, int& endNotBefore);
int isValidYearRange(const RWCString& text, int& endNotBefore);

// Conversion between the forms.
RWCString formatDateDashed(const RWCString& text, int shortForm);
RWCString ymdToDashed(const RWCString& text);
RWCString dashedToYmd(const RWCString& text);
RWCString undashDate(const RWCString& text);
RWCString removeDateDashes(const RWCString& text);
RWCString dashesToBlanks(const RWCString& text);
RWCString dashAfterYear(const RWCString& text);
RWCString dropCentury(const RWCString& text);
RWCString completeCentury(const RWCString& text, int window);
RWCString makeDateFromParts(const RWCString& year, const RWCString& month, const RWCString& day, int dashed);
RWCString nextYearDate(const RWCString& text);

// Taking apart.
RWCString yearOfDate(const RWCString& text);
RWCString monthOfDate(const RWCString& text);
RWCString dayOfDate(const RWCString& text);
void splitYmdText(const RWCString& date, RWCString& year, RWCString& month, RWCString& day);
void splitDate(const RWCString& date, int& year, int& month, int& day);
void splitDateRange(const RWCString& period, RWCString& start, RWCString& end);
void splitYearMonth(const RWCString& text, int& year, int& month);
void splitYearMonthText(const RWCString& text, RWCString& year, RWCString& month);
void splitMonthPeriod(const RWCString& text, RWCString& year1, RWCString& month1, RWCString& year2,
                      RWCString& month2);
void splitYearRange(const RWCString& text, RWCString& start, RWCString& end);
RWCString datePart(const RWCString& date, char letter);
RWCString yearPart(const RWCString& text, char letter);
RWCString firstFourOfYmd(const RWCString& text);
RWCString lastFourOfYmd(const RWCString& text);

// Months and measures.
RWCString monthAbbreviation(int month);
int monthNumberFromAbbreviation(const RWCString& text);
RWCString padMonthText(const RWCString& text);
RWCString padDayText(const RWCString& text);
int monthsInPeriod(const RWCString& monthPeriod);
double approximateDayNumber(int year, int month, int day);
double approximateDayNumberOfText(const RWCString& date);
double differenceOf(double a, double b);
RWCString addToNumberText(const RWCString& text, int n);
RWCString dueDateAfterPeriod(int year, int month, int count);
