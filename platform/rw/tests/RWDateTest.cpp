/*
 * Checks dates against the calendar, their formatted texts against the C locale's names, and the
 * default date against the C library's clock. The process locale is global state, so the test that
 * changes it also puts it back.
 */
#include "platform/rw/RWDate.h"
#include "platform/rw/RWTime.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <string>

namespace {

TEST(RWDate, ValidityFollowsTheGregorianCalendar) {
    // A century year is a leap year only when 400 divides it, so 29 February exists in 2000 but
    // not in 1900.
    const struct {
        unsigned d, m, y;
        bool valid;
    } cases[] = {
        {29, 2, 2012, true}, {29, 2, 2013, false}, {29, 2, 1900, false},
        {29, 2, 2000, true}, {31, 4, 2013, false}, {30, 4, 2013, true},
        {0, 1, 2013, false}, {1, 13, 2013, false}, {31, 12, 2013, true},
    };
    for (const auto& c : cases) {
        const RWDate date(c.d, c.m, c.y);
        EXPECT_EQ(date.isValid(), c.valid) << c.y << "-" << c.m << "-" << c.d;
        if (!c.valid) {
            // An invalid date is still an object that can be asked: it answers weekday 0, which no
            // real day has, and an empty text.
            EXPECT_EQ(date.weekDay(), 0u);
            EXPECT_EQ(date.asString("%Y%m%d"), "");
        }
    }
}

TEST(RWDate, WeekdaysAndFormatsAreTheCLocalesWhateverTheProcessLocale) {
    // Take the environment's locale (Swedish in one of the test runs), as the program does.
    const std::string oldLocale = std::setlocale(LC_ALL, nullptr);
    // The old name is copied into a std::string first, because this call may overwrite the text
    // that setlocale returned.
    std::setlocale(LC_ALL, "");
    // Weekdays run from Monday 1 to Sunday 7. The last column counts from 1 January: 31 March 2013
    // is 31 + 28 + 31 = 90.
    const struct {
        RWDate date;
        unsigned weekday;
        const char* name;
        unsigned dayOfYear;
    } cases[] = {
        {RWDate(1, 1, 2013), 2, "Tuesday", 1},
        {RWDate(31, 3, 2013), 7, "Sunday", 90},
        {RWDate(29, 2, 2012), 3, "Wednesday", 60},
        {RWDate(31, 12, 2012), 1, "Monday", 366},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.date.weekDay(), c.weekday) << c.name;
        EXPECT_EQ(c.date.weekDayName(), c.name);
        EXPECT_EQ(c.date.day(), c.dayOfYear) << c.name;
    }
    const RWDate d(5, 4, 2013);
    EXPECT_EQ(d.asString("%Y%m%d"), "20130405");
    EXPECT_EQ(d.asString("%Y"), "2013");
    EXPECT_EQ(d.asString(), "2013-04-05");
    // %e pads with a blank, hence two blanks before the 5, and %j with zeros to three digits. The
    // unknown %q comes out as written.
    EXPECT_EQ(d.asString("%a %A %b %B %y %e %j 100%% %q"), "Fri Friday Apr April 13  5 095 100% %q");
    EXPECT_EQ(RWDate(1, 1, 905).asString("%Y"), "0905");

    const RWLocale& c = RWLocale::global();
    EXPECT_EQ(c.weekdayName(1), "Monday");
    EXPECT_EQ(c.weekdayName(7, true), "Sun");
    EXPECT_EQ(c.weekdayName(0), "");
    EXPECT_EQ(c.weekdayName(8), "");
    EXPECT_EQ(c.monthName(12, true), "Dec");
    EXPECT_EQ(c.monthName(13), "");
    // The year decides before month and day, though 31 and 12 are the larger numbers.
    EXPECT_LT(RWDate(31, 12, 2012), RWDate(1, 1, 2013));
    // EXPECT checks carry on after a failure, so a failed one above does not skip this.
    std::setlocale(LC_ALL, oldLocale.c_str());
}

TEST(RWDate, TodayIsTheLocalDateOfTheCLibrary) {
    // Read the C library's date before and after, so that a change of day in between cannot fail it.
    auto cToday = [] {
        const std::time_t now = std::time(nullptr);
        std::tm t{};
        localtime_r(&now, &t);
        char buf[16];
        std::strftime(buf, sizeof buf, "%Y%m%d", &t);
        return RWCString(buf);
    };
    const RWCString before = cToday();
    const RWCString today = RWDate().asString("%Y%m%d");
    const RWCString after = cToday();
    EXPECT_TRUE(today == before || today == after) << today;
}

} // namespace
