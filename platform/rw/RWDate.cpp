/*
 * Builds dates from calendar fields or a point in time and derives weekday, day number and text
 * from them, testing isValid() before any conversion to days.
 */
#include "platform/rw/RWDate.h"

#include "platform/rw/RWTime.h"

RWDate::RWDate() : RWDate(RWTime()) {}

RWDate::RWDate(unsigned day, unsigned month, unsigned year)
    : ymd_(std::chrono::year(static_cast<int>(year)), std::chrono::month(month), std::chrono::day(day)) {}

// The offset is added before rounding, so the date changes at the zone's midnight. Rounding down
// keeps a sum of -1 second on 31 December 1969.
RWDate::RWDate(const RWTime& t, const RWZone& zone)
    : ymd_(std::chrono::floor<std::chrono::days>(
          std::chrono::sys_seconds(std::chrono::seconds(t.seconds() + zone.utcOffsetAt(t.seconds()))))) {}

unsigned RWDate::weekDay() const {
    return isValid() ? std::chrono::weekday(sysDays()).iso_encoding() : 0;
}

unsigned RWDate::day() const {
    if (!isValid()) {
        return 0;
    }
    const std::chrono::sys_days first{ymd_.year() / std::chrono::January / 1};
    return static_cast<unsigned>((sysDays() - first).count() + 1);
}

RWCString RWDate::asString(const char* format, const RWLocale& locale) const {
    if (!isValid()) {
        return RWCString();
    }
    std::tm t{};
    t.tm_year = static_cast<int>(year()) - 1900;
    t.tm_mon = static_cast<int>(month()) - 1;
    t.tm_mday = static_cast<int>(dayOfMonth());
    // std::tm counts Sunday as 0, so 7 becomes 0 and Monday to Saturday keep 1 to 6.
    t.tm_wday = static_cast<int>(weekDay() % 7);
    t.tm_yday = static_cast<int>(day()) - 1;
    return locale.asString(t, format);
}
