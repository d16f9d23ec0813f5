#pragma once
// The date library: day numbers, ISO 8601 year-week-day dates, month ends and leap years in the
// proleptic Gregorian calendar, Swedish public holidays, clock-time conversions and upper case in
// code page 1252. Every argument and result is a 32-bit integer or a pointer to one; out-of-range
// values are computed through (never undefined), results beyond the 32-bit range are clamped.

// Day number of a date: the Julian Day Number (2000-01-01 is 2451545). A month outside 1-12 moves
// into neighbouring years and a day outside the month counts on from its first day, so
// JulianDay(y, m, 0) is the last day of the month before.
int JulianDay(int year, int month, int day);
// Writes the date of a day number. Null pointers are skipped.
void JulianToDate(int julian, int* year, int* month, int* day);

// ISO 8601 week date: the week-numbering year, week 1-53 and weekday 1 (Monday) to 7 (Sunday).
void YWDFromJulian(int julian, int* year, int* week, int* weekday);
// Day number of a week date; weeks and weekdays outside their range count on linearly.
int YWDToJulian(int year, int week, int weekday);
// Move a week date in place forward (Add) or back (Sub) by weeks * 7 + days days.
void YWDAdd(int* year, int* week, int* weekday, int weeks, int days);
void YWDSub(int* year, int* week, int* weekday, int weeks, int days);
// Replaces the first week date by the distance from it to the second as (years, weeks, days),
// years * 365 + weeks * 7 + days being the number of days between them (all three negative when
// the second lies before the first).
void YWDDif(int* year, int* week, int* weekday, int year2, int week2, int weekday2);

// The last day of a month (28-31); 0 for a month outside 1-12.
int LastDay(int year, int month);
// Nonzero for a Gregorian leap year (divisible by 4, centuries only when divisible by 400).
int IsLeapYear(int year);

// Swedish public holidays (allmänna helgdagar) as HolidayCode reports them. Whit Monday was a
// public holiday up to 2004; the National Day is one from 2005.
enum : int {
    HOLIDAY_NONE = 0,
    HOLIDAY_NEW_YEARS_DAY = 1, // Nyårsdagen, 1 January
    HOLIDAY_EPIPHANY,          // Trettondedag jul, 6 January
    HOLIDAY_GOOD_FRIDAY,       // Långfredagen
    HOLIDAY_EASTER_SUNDAY,     // Påskdagen
    HOLIDAY_EASTER_MONDAY,     // Annandag påsk
    HOLIDAY_MAY_DAY,           // Första maj
    HOLIDAY_ASCENSION_DAY,     // Kristi himmelsfärdsdag, 39 days after Easter
    HOLIDAY_WHIT_SUNDAY,       // Pingstdagen, 49 days after Easter
    HOLIDAY_WHIT_MONDAY,       // Annandag pingst, up to 2004
    HOLIDAY_NATIONAL_DAY,      // Sveriges nationaldag, 6 June, from 2005
    HOLIDAY_MIDSUMMER_DAY,     // Midsommardagen, the Saturday 20-26 June
    HOLIDAY_ALL_SAINTS_DAY,    // Alla helgons dag, the Saturday 31 October - 6 November
    HOLIDAY_CHRISTMAS_DAY,     // Juldagen, 25 December
    HOLIDAY_BOXING_DAY,        // Annandag jul, 26 December
};
// The holiday a date is, or HOLIDAY_NONE (also for dates that do not exist). Ordinary Sundays
// are not reported.
int HolidayCode(int year, int month, int day);
// The date of Easter Sunday in the Gregorian calendar (years 1583 and later).
void EasterSunday(int year, int* month, int* day);

// Seconds since midnight of a clock time; values outside their range count on linearly.
int HMSToSec(int hours, int minutes, int seconds);
// Writes the clock time of a second count, taken modulo one day (86400 is midnight again and -1
// is 23:59:59).
void SecToHMS(int seconds, int* hours, int* minutes, int* secs);

// Upper-cases a zero-terminated code page 1252 text in place: a-z, the accented letters
// (å ä ö é ü ...), š œ ž ÿ. ß has no single upper-case letter and stays. Null is ignored.
void StrUprFWX(char* text);
