#include "core/Dates.h"

#include "platform/datecalc/DateCalc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using TextFunction = RWCString (*)(const RWCString&);

struct TextCase {
    const char* what;
    TextFunction f;
    const char* in;
    const char* out;
};

void checkTextCases(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.f(c.in), c.out) << c.what << "(\"" << c.in << "\")";
    }
}

} // namespace

TEST(Dates, TodayAndNowComeFromTheReplaceableClock) {
    {
        CClockScope clock(2013, 6, 20, 9, 5, 7);
        EXPECT_EQ(getToday(), "20130620");
        EXPECT_EQ(formatTodayYmd(), "20130620");
        EXPECT_EQ(todayDashed(), "2013-06-20");
        EXPECT_EQ(formatThisYear(), "2013");
        EXPECT_EQ(thisYearTwoDigits(), "13");
        EXPECT_EQ(currentTimeHHMMSS(), "090507");
        EXPECT_EQ(getCurrentTime(), "090507");
        EXPECT_EQ(currentTimeHHMM(), "09:05");
        EXPECT_EQ(weekdayNameToday(), "Thursday");
        {
            // Half an hour into the new year in local time (still the old year in UTC here).
            CClockScope inner(2014, 1, 1, 0, 30);
            EXPECT_EQ(getToday(), "20140101");
            EXPECT_EQ(currentTimeHHMM(), "00:30");
        }
        EXPECT_EQ(getToday(), "20130620");
    }
    // Without a fixed clock the system clock answers.
    EXPECT_EQ(getToday().length(), 8u);
    EXPECT_EQ(localTimeOf(currentTimeValue()).tm_year + 1900, std::stoi(formatThisYear().std()));
}

TEST(Dates, WeekdayNamesInEnglish) {
    const struct {
        const char* date;
        const char* name;
    } cases[] = {{"20130617", "Monday"}, {"2013-06-18", "Tuesday"}, {"20130619", "Wednesday"},
                 {"20130621", "Friday"}, {"20130622", "Saturday"},  {"20130623", "Sunday"},
                 {"2013062", ""},        {"20130230", ""},          {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(weekdayName(c.date), c.name) << c.date;
    }
}

TEST(Dates, ValidCalendarDates) {
    const struct {
        int y, m, d, valid;
    } cases[] = {
        {2013, 2, 28, 1}, {2013, 2, 29, 0}, {2012, 2, 29, 1},  {2000, 2, 29, 1}, {1900, 2, 29, 0},
        {2013, 4, 30, 1}, {2013, 4, 31, 0}, {2013, 12, 31, 1}, {2013, 13, 1, 0}, {2013, 0, 1, 0},
        {2013, 1, 0, 0},  {0, 1, 1, 0},     {1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidYmd(c.y, c.m, c.d), c.valid) << c.y << "-" << c.m << "-" << c.d;
    }
    EXPECT_EQ(isValidYearMonth(2013, 12), 1);
    EXPECT_EQ(isValidYearMonth(2013, 13), 0);
    EXPECT_EQ(isValidYearMonth(0, 1), 0);
}

TEST(Dates, ValidDateTexts) {
    const struct {
        const char* text;
        int valid;
    } cases[] = {
        {"", 1},           {"20130228", 1},   {"20130229", 0},  {"20120229", 1}, {"2013-04-30", 1},
        {"2013/04/30", 1}, {"2013-04-31", 0}, {"201304301", 0}, {"2013 1 1", 0}, {"2013-1-01-", 0},
        {"20131301", 0},   {"00010101", 1},   {"00000101", 0},  {"+2013101", 0}, {"130101", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidDate(c.text), c.valid) << '"' << c.text << '"';
    }
}

TEST(Dates, PeriodsAreValidatedAndOrderedAsTexts) {
    const struct {
        const char* text;
        int valid, endNotBefore;
    } ranges[] = {
        {"20130101-20131231", 1, 1}, {"20131231-20130101", 1, 0}, {"20130101-20130101", 1, 1},
        {"20130101-20131232", 0, 1}, {"20130101-2013123", 0, -1}, {"", 1, -1},
    };
    for (const auto& c : ranges) {
        int flag = -1;
        EXPECT_EQ(isValidDateRange(c.text, flag), c.valid) << c.text;
        EXPECT_EQ(flag, c.endNotBefore) << c.text;
    }

    const struct {
        const char* text;
        int valid;
    } fiscal[] = {{"", 1},
                  {"20120101-20130630", 1},
                  {"20120101-20130731", 0},
                  {"20121231-20120101", 0},
                  {"20130101-20131231", 1},
                  {"20130101-2013123", 0}};
    for (const auto& c : fiscal) {
        EXPECT_EQ(isValidFiscalPeriod(c.text), c.valid) << c.text;
    }

    int flag = -1;
    EXPECT_EQ(isValidMonthPeriod("201301-201212", flag), 1);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(isValidMonthPeriod("201301-201313", flag), 0);
    EXPECT_EQ(isValidMonthPeriod("201301201312", flag), 0);
    EXPECT_EQ(isValidYearRange("2012-2013", flag), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(isValidYearRange("2012-201", flag), 0);
    EXPECT_EQ(isValidYearMonthText(""), 1);
    EXPECT_EQ(isValidYearMonthText("201312"), 1);
    EXPECT_EQ(isValidYearMonthText("201300"), 0);
    EXPECT_EQ(isValidYearMonthText("2013 1"), 0);
}

TEST(Dates, ShortPersonNumbersAndTheCentury) {
    CClockScope clock(2013, 6, 20);
    EXPECT_EQ(hasCenturyPlus("121212+1212"), 1);
    EXPECT_EQ(hasCenturyPlus("121212-1212"), 0);
    EXPECT_EQ(isShortNoOfThisCentury("121212+1212"), 0);
    EXPECT_EQ(isShortNoOfThisCentury("131212-1212"), 1);
    EXPECT_EQ(isShortNoOfThisCentury("141212-1212"), 0);
    EXPECT_EQ(isShortNoOfThisCentury("1312121212"), 0);
}

// Stored dates are compared as texts: their byte order is the calendar's order, and the dashed
// form shown to the user converts back to the same text.
TEST(Dates, DateTextsSortInCalendarOrderAndShowDashed) {
    std::vector<RWCString> dates;
    for (int jd = JulianDay(2011, 12, 25); jd <= JulianDay(2014, 1, 5); jd += 3) {
        int y = 0, m = 0, d = 0;
        JulianToDate(jd, &y, &m, &d);
        dates.push_back(makeDateFromParts(std::to_string(y), std::to_string(m), std::to_string(d), 0));
    }
    std::vector<RWCString> sorted = dates;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, dates);
    for (const RWCString& date : dates) {
        ASSERT_EQ(isValidDate(date), 1) << date;
        const RWCString shown = ymdToDashed(date);
        EXPECT_EQ(shown, date(0, 4) + "-" + date(4, 2) + "-" + date(6, 2));
        EXPECT_EQ(dashedToYmd(shown), date);
    }
}

TEST(Dates, ConversionBetweenForms) {
    checkTextCases({
        {"formatDateDashed", [](const RWCString& t) { return formatDateDashed(t, 0); }, "20131231",
         "2013-12-31"},
        {"formatDateDashed short", [](const RWCString& t) { return formatDateDashed(t, 1); }, "20131231",
         "13-12-31"},
        {"formatDateDashed", [](const RWCString& t) { return formatDateDashed(t, 1); }, "2013-12-31",
         "2013-12-31"},
        {"formatDateDashed", [](const RWCString& t) { return formatDateDashed(t, 0); }, "131231", "131231"},
        {"ymdToDashed", ymdToDashed, "20131231", "2013-12-31"},
        {"ymdToDashed", ymdToDashed, "2013-12-31", "2013-12-31"},
        {"ymdToDashed", ymdToDashed, "131231", ""},
        // A date typed with one-digit month or day gets its zeros, never a second dash.
        {"ymdToDashed", ymdToDashed, "2013-3-5", "2013-03-05"},
        {"ymdToDashed", ymdToDashed, "2013-3-15", "2013-03-15"},
        {"ymdToDashed", ymdToDashed, "2013/3/5", ""},
        {"ymdToDashed", ymdToDashed, "abcdefgh", ""},
        {"dashedToYmd", dashedToYmd, "2013-12-31", "20131231"},
        {"dashedToYmd", dashedToYmd, "20131231", ""},
        {"undashDate", undashDate, "2013/12/31", "20131231"},
        {"removeDateDashes", removeDateDashes, "2013-12-31", "20131231"},
        {"removeDateDashes", removeDateDashes, "2013-01-01-2013-12-31", "20130101-20131231"},
        {"removeDateDashes", removeDateDashes, "20131231", "20131231"},
        {"dashesToBlanks", dashesToBlanks, "2013-12-31", "2013 12 31"},
        {"dashesToBlanks", dashesToBlanks, "20131231", "          "},
        {"dashAfterYear", dashAfterYear, "201312", "2013-"},
        {"dashAfterYear", dashAfterYear, "20131231", "2013-231"},
        {"dashAfterYear", dashAfterYear, "2013", "2013"},
        {"dropCentury", dropCentury, "20131231", "131231"},
        {"dropCentury", dropCentury, "201301-201312", "1301-1312"},
        {"dropCentury", dropCentury, "20130101-20131231", "130101-131231"},
        {"dropCentury", dropCentury, "2013", "2013"},
    });
}

TEST(Dates, CenturyCompletionUsesTheWindowAroundThisYear) {
    CClockScope clock(2013, 6, 20);
    const struct {
        const char* text;
        int window;
        const char* out;
    } cases[] = {
        {"640101", 1, "20640101"},
        {"650101", 1, "19650101"},
        {"000101", 1, "20000101"},
        {"991231", 1, "19991231"},
        {"640101", 0, "19640101"},
        {"120101-121231", 1, "20120101-20121231"},
        {"640101-650101", 1, "20640101-19650101"},
        {"120101-121231", 0, "19120101-19121231"},
        {"20130101", 1, "20130101"},
        {"120101 121231", 1, "120101 121231"},
        {"", 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(completeCentury(c.text, c.window), c.out) << c.text << " " << c.window;
    }

    // The window slides with the year: in 2060 it spans 2012 to 2111.
    CClockScope later(2060, 1, 1);
    EXPECT_EQ(completeCentury("120101", 1), "20120101");
    EXPECT_EQ(completeCentury("110101", 1), "21110101");
}

TEST(Dates, DatesFromParts) {
    const struct {
        const char *year, *month, *day;
        int dashed;
        const char* out;
    } cases[] = {
        {"2013", "6", "1", 0, "20130601"},     {"2013", "6", "1", 1, "2013-06-01"},
        {"2013", "12", "31", 1, "2013-12-31"}, {"2013", "", "", 0, "2013    "},
        {"2013", "", "", 1, "2013-  -  "},     {"", "12", "31", 0, ""},
        {"13", "12", "31", 0, "13  1231"},     {"201312", "123", "31", 0, "20131231"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(makeDateFromParts(c.year, c.month, c.day, c.dashed), c.out) << c.year << c.month << c.day;
    }
}

TEST(Dates, NextYearDate) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"20130115", "20140115"},
        {"20120229", "20130228"}, // 29 February becomes the last day of next February
        {"20120228", "20130228"},
        {"20121231-20131230", "20131231-20141230"},
        {"20110301-20120229", "20120301-20130228"},
        {"", "        "},
        {"   ", "        "},
        {"2013-01-15", "        "},
        {"20121231x20131230", "        "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nextYearDate(c.in), c.out) << '"' << c.in << '"';
    }
}

TEST(Dates, TakingApart) {
    checkTextCases({
        {"yearOfDate", yearOfDate, "20131231", "2013"},
        {"yearOfDate", yearOfDate, "2013-12-31", "2013"},
        {"yearOfDate", yearOfDate, "131231", ""},
        {"monthOfDate", monthOfDate, "20131231", "12"},
        {"monthOfDate", monthOfDate, "2013-11-30", "11"},
        {"monthOfDate", monthOfDate, "2013", ""},
        {"dayOfDate", dayOfDate, "20131231", "31"},
        {"dayOfDate", dayOfDate, "2013-11-30", "30"},
        {"firstFourOfYmd", firstFourOfYmd, "20131231", "2013"},
        {"lastFourOfYmd", lastFourOfYmd, "20131231", "1231"},
        {"lastFourOfYmd", lastFourOfYmd, "2013-12-31", "2013-12-31"},
        {"datePart D", [](const RWCString& t) { return datePart(t, 'd'); }, "20131231", "31"},
        {"datePart M", [](const RWCString& t) { return datePart(t, 'M'); }, "20131231", "12"},
        {"datePart Y", [](const RWCString& t) { return datePart(t, 'y'); }, "20131231", "2013"},
        {"datePart x", [](const RWCString& t) { return datePart(t, 'x'); }, "20131231", "20131231"},
        {"datePart", [](const RWCString& t) { return datePart(t, 'D'); }, "2013-12-31", ""},
        {"yearPart H", [](const RWCString& t) { return yearPart(t, 'h'); }, "20131231", "2013"},
        {"yearPart Y", [](const RWCString& t) { return yearPart(t, 'Y'); }, "2013", "13"},
        {"yearPart x", [](const RWCString& t) { return yearPart(t, 'x'); }, "2013-12", "2013-12"},
        {"yearPart", [](const RWCString& t) { return yearPart(t, 'H'); }, "201", ""},
    });

    RWCString y = "x", m = "x", d = "x";
    splitYmdText("20131231", y, m, d);
    EXPECT_EQ(y + "|" + m + "|" + d, "2013|12|31");
    splitYmdText("2013-12-31", y, m, d);
    EXPECT_EQ(y + "|" + m + "|" + d, "||");

    int yi = -1, mi = -1, di = -1;
    splitDate("20130704", yi, mi, di);
    EXPECT_EQ(yi * 10000 + mi * 100 + di, 20130704);
    splitDate("201307", yi, mi, di);
    EXPECT_EQ(yi + mi + di, 0);

    RWCString start = "x", end = "x";
    splitDateRange("20130101?20131231", start, end);
    EXPECT_EQ(start + "|" + end, "20130101|20131231");
    splitDateRange("20130101-2013123", start, end);
    EXPECT_EQ(start + "|" + end, "|");
    splitYearRange("2012-2013", start, end);
    EXPECT_EQ(start + "|" + end, "2012|2013");
    splitYearRange("2012-13", start, end);
    EXPECT_EQ(start + "|" + end, "|");

    splitYearMonth("201307", yi, mi);
    EXPECT_EQ(yi * 100 + mi, 201307);
    splitYearMonth("2013-07", yi, mi);
    EXPECT_EQ(yi + mi, 0);
    splitYearMonthText("201307", y, m);
    EXPECT_EQ(y + "|" + m, "2013|07");

    RWCString y2 = "x", m2 = "x";
    splitMonthPeriod("201207-201306", y, m, y2, m2);
    EXPECT_EQ(y + "|" + m + "|" + y2 + "|" + m2, "2012|07|2013|06");
    splitMonthPeriod("201207-20136", y, m, y2, m2);
    EXPECT_EQ(y + "|" + m + "|" + y2 + "|" + m2, "|||");
}

TEST(Dates, MonthNames) {
    const char* names[] = {"Jan", "Feb", "Mar", "Apr", "Maj", "Jun",
                           "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(monthAbbreviation(m), names[m - 1]);
        EXPECT_EQ(monthNumberFromAbbreviation(names[m - 1]), m);
    }
    EXPECT_EQ(monthAbbreviation(0), "Dec");
    EXPECT_EQ(monthAbbreviation(13), "Dec");
    EXPECT_EQ(monthAbbreviation(-5), "Dec");
    EXPECT_EQ(monthNumberFromAbbreviation("maj"), 30);
    EXPECT_EQ(monthNumberFromAbbreviation("May"), 30);
    EXPECT_EQ(monthNumberFromAbbreviation(""), 30);

    const struct {
        const char* in;
        const char* out;
    } pads[] = {{"1", "01"}, {"9", "09"}, {"0", "0"}, {"x", "x"}, {"", "01"}, {"12", "01"}};
    for (const auto& c : pads) {
        EXPECT_EQ(padMonthText(c.in), c.out) << c.in;
        EXPECT_EQ(padDayText(c.in), c.out) << c.in;
    }
}

TEST(Dates, MonthsAndApproximateDays) {
    const struct {
        const char* period;
        int months;
    } periods[] = {{"201201-201212", 12}, {"201207-201306", 12}, {"201301-201212", 0},
                   {"201301-201301", 1},  {"201201-201306", 18}, {"", 12}};
    for (const auto& c : periods) {
        EXPECT_EQ(monthsInPeriod(c.period), c.months) << c.period;
    }

    // A year of the approximate count is 365.25 days, a month 30.6.
    EXPECT_NEAR(differenceOf(approximateDayNumber(2012, 1, 1), approximateDayNumber(2013, 1, 1)), 365.25,
                1e-9);
    EXPECT_NEAR(differenceOf(approximateDayNumberOfText("20120101"), approximateDayNumberOfText("20130630")),
                545.3, 1e-6);
    EXPECT_EQ(approximateDayNumberOfText("2012"), approximateDayNumber(0, 0, 0));
    EXPECT_EQ(isShorterThan555Days("20120101", "20130630"), 1);
    EXPECT_EQ(isShorterThan555Days("20120101", "20130731"), 0);
}

TEST(Dates, NumberTextsAndDueDates) {
    EXPECT_EQ(addToNumberText("41", 1), "42");
    EXPECT_EQ(addToNumberText("", -1), "-1");
    EXPECT_EQ(addToNumberText(" 1 2", 3), "15");
    EXPECT_EQ(addToNumberText("2147483647", 1), "2147483647");

    const struct {
        int year, month, count;
        const char* due;
    } cases[] = {
        {2013, 1, 1, "20130412"},  {2013, 5, 1, "20130817"},  {2013, 10, 1, "20140117"},
        {2013, 12, 3, "20140312"}, {2013, 2, 12, "20130526"}, {2013, 9, 12, "20131227"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dueDateAfterPeriod(c.year, c.month, c.count), c.due) << c.month << " " << c.count;
    }
}
