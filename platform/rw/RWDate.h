#pragma once
// A calendar date (proleptic Gregorian) with its weekday and formatting through the kit's locale.

#include "platform/rw/RWCString.h"
#include "platform/rw/RWLocale.h"
#include "platform/rw/RWZone.h"

#include <chrono>
#include <compare>

class RWTime;

class RWDate {
public:
    // Today in the local zone.
    RWDate();
    // A date that does not exist (31 April, month 13, day 0) gives a date that is not valid.
    RWDate(unsigned day, unsigned month, unsigned year);
    explicit RWDate(const RWTime& t, const RWZone& zone = RWZone::local());
    explicit RWDate(std::chrono::sys_days d) : ymd_(d) {}

    bool isValid() const { return ymd_.ok(); }
    unsigned year() const { return static_cast<unsigned>(static_cast<int>(ymd_.year())); }
    unsigned month() const { return static_cast<unsigned>(ymd_.month()); }
    unsigned dayOfMonth() const { return static_cast<unsigned>(ymd_.day()); }
    // 1 (Monday) to 7 (Sunday); 0 for a date that is not valid.
    unsigned weekDay() const;
    // Day of the year, from 1; 0 for a date that is not valid.
    unsigned day() const;
    std::chrono::sys_days sysDays() const { return std::chrono::sys_days(ymd_); }

    RWCString weekDayName(const RWLocale& locale = RWLocale::global()) const {
        return locale.weekdayName(static_cast<int>(weekDay()));
    }
    // Formats by RWLocale::asString ("%Y%m%d" gives 20130405); the empty text when not valid.
    RWCString asString(const char* format = "%Y-%m-%d", const RWLocale& locale = RWLocale::global()) const;

    friend bool operator==(const RWDate&, const RWDate&) = default;
    friend auto operator<=>(const RWDate& a, const RWDate& b) { return a.ymd_ <=> b.ymd_; }

private:
    std::chrono::year_month_day ymd_;
};
