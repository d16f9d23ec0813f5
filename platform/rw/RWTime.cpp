/*
 * Stores a moment as seconds since 1970 in UTC and converts it to and from clock time through the
 * zone's offset. Reading adds the offset in force at the stored moment. Building from a date and
 * clock time must first find that offset, which depends on the moment being computed.
 */
#include "platform/rw/RWTime.h"

#include <chrono>

namespace {

constexpr std::int64_t kDay = 86400;

// Floor division, so that moments before 1970 get the right clock time.
std::int64_t secondsOfDay(std::int64_t localSeconds) {
    // In C++ the remainder of a negative number is not positive: -1 gives -1, then 86399, which is
    // 23:59:59.
    return ((localSeconds % kDay) + kDay) % kDay;
}

} // namespace

RWTime::RWTime()
    : s_(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
             .count()) {}

RWTime::RWTime(const RWDate& date, unsigned hour, unsigned minute, unsigned second, const RWZone& zone) {
    const std::int64_t local = static_cast<std::int64_t>(date.sysDays().time_since_epoch().count()) * kDay +
                               hour * 3600 + minute * 60 + second;
    // Take the offset in force an hour before, then correct it once: that settles every clock time
    // except those a change skips, which keep the earlier offset.
    std::int64_t utc = local - zone.utcOffsetAt(local - zone.utcOffsetAt(local) - 3600);
    const std::int64_t corrected = local - zone.utcOffsetAt(utc);
    // Accepts the correction only if it reads back as the requested time. With the offset going
    // from 3600 to 7200 at 01:00 UTC, 02:30 is skipped: utc is 01:30, corrected is 00:30 and reads
    // 01:30, so utc stays. A repeated 02:30 in autumn gives its first occurrence.
    if (corrected + zone.utcOffsetAt(corrected) == local) {
        utc = corrected;
    }
    s_ = utc;
}

unsigned RWTime::hour(const RWZone& zone) const {
    return static_cast<unsigned>(secondsOfDay(s_ + zone.utcOffsetAt(s_)) / 3600);
}

unsigned RWTime::minute(const RWZone& zone) const {
    return static_cast<unsigned>(secondsOfDay(s_ + zone.utcOffsetAt(s_)) / 60 % 60);
}

unsigned RWTime::second() const {
    return static_cast<unsigned>(secondsOfDay(s_) % 60);
}

std::tm RWTime::fields(const RWZone& zone) const {
    const RWDate date(*this, zone);
    const std::int64_t inDay = secondsOfDay(s_ + zone.utcOffsetAt(s_));
    std::tm t{};
    t.tm_year = static_cast<int>(date.year()) - 1900;
    t.tm_mon = static_cast<int>(date.month()) - 1;
    t.tm_mday = static_cast<int>(date.dayOfMonth());
    // std::tm counts Sunday as 0, so a weekDay of 7 wraps to 0.
    t.tm_wday = static_cast<int>(date.weekDay() % 7);
    t.tm_yday = static_cast<int>(date.day()) - 1;
    t.tm_hour = static_cast<int>(inDay / 3600);
    t.tm_min = static_cast<int>(inDay / 60 % 60);
    t.tm_sec = static_cast<int>(inDay % 60);
    t.tm_isdst = zone.isDaylight(s_) ? 1 : 0;
    return t;
}

RWCString RWTime::asString(const char* format, const RWZone& zone, const RWLocale& locale) const {
    return locale.asString(fields(zone), format);
}
