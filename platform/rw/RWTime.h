#pragma once
// A moment, to the second, with its clock time and date in a time zone.

#include "platform/rw/RWCString.h"
#include "platform/rw/RWDate.h"
#include "platform/rw/RWLocale.h"
#include "platform/rw/RWZone.h"

#include <compare>
#include <cstdint>
#include <ctime>

class RWTime {
public:
    // Now.
    RWTime();
    explicit RWTime(std::int64_t utcSeconds) : s_(utcSeconds) {}
    // The moment a clock in the zone shows this time on this date. A clock time skipped by a change
    // to daylight-saving time is read with the offset in force before the change.
    RWTime(const RWDate& date, unsigned hour, unsigned minute, unsigned second,
           const RWZone& zone = RWZone::local());

    // Seconds since 1970-01-01 00:00 UTC.
    std::int64_t seconds() const { return s_; }
    unsigned hour(const RWZone& zone = RWZone::local()) const;
    unsigned minute(const RWZone& zone = RWZone::local()) const;
    unsigned second() const;
    bool isDST(const RWZone& zone = RWZone::local()) const { return zone.isDaylight(s_); }
    // The calendar and clock fields in the zone (tm_isdst set, tm_gmtoff and tm_zone not).
    std::tm fields(const RWZone& zone = RWZone::local()) const;
    // Formats by RWLocale::asString ("%H%M%S" gives 142500).
    RWCString asString(const char* format, const RWZone& zone = RWZone::local(),
                       const RWLocale& locale = RWLocale::global()) const;

    friend auto operator<=>(const RWTime&, const RWTime&) = default;

private:
    std::int64_t s_;
};
