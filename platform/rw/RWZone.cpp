/*
 * Answers which UTC offset applies at a moment, either from the C library or from a fixed offset
 * plus a daylight-saving rule. A shared atomic pointer selects the zone used by default; it starts
 * at the process's zone and is never null, so local() can dereference it unchecked.
 */
#include "platform/rw/RWZone.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace {

// The process's zone, as the C library computes it from TZ.
class ProcessZone : public RWZone {
public:
    long utcOffsetAt(std::int64_t utcSeconds) const override {
        std::tm t{};
        const auto tt = static_cast<std::time_t>(utcSeconds);
        // A moment that localtime_r cannot convert counts as UTC without daylight-saving time.
        return localtime_r(&tt, &t) ? t.tm_gmtoff : 0;
    }
    bool isDaylight(std::int64_t utcSeconds) const override {
        std::tm t{};
        const auto tt = static_cast<std::time_t>(utcSeconds);
        return localtime_r(&tt, &t) && t.tm_isdst > 0;
    }
};

const ProcessZone kProcessZone;
const RWZoneSimple kUtc(RWZone::Greenwich, RWZone::NoDST);
std::atomic<const RWZone*> gLocal{&kProcessZone};

// 01:00 UTC on the last Sunday of a month, in seconds since the epoch.
std::int64_t lastSundayOneAm(int year, unsigned month) {
    using namespace std::chrono;
    const sys_days day{
        year_month_weekday_last{std::chrono::year{year}, std::chrono::month{month}, weekday_last{Sunday}}};
    return duration_cast<seconds>(day.time_since_epoch()).count() + 3600;
}

} // namespace

const RWZone& RWZone::local() {
    return *gLocal.load();
}

const RWZone* RWZone::local(const RWZone* zone) {
    // The exchange swaps and fetches in one step; passing the returned pointer back later restores
    // the earlier zone.
    return gLocal.exchange(zone ? zone : &kProcessZone);
}

const RWZone& RWZone::utc() {
    return kUtc;
}

bool RWZoneSimple::isDaylight(std::int64_t utcSeconds) const {
    if (rule_ != WeEu) {
        return false;
    }
    using namespace std::chrono;
    const auto day = floor<days>(sys_seconds{seconds{utcSeconds}});
    const int year = static_cast<int>(year_month_day{day}.year());
    // The start belongs to summer time and the end does not. Both changes lie well inside a year,
    // so taking the year in UTC picks the right pair.
    return utcSeconds >= lastSundayOneAm(year, 3) && utcSeconds < lastSundayOneAm(year, 10);
}

long RWZoneSimple::utcOffsetAt(std::int64_t utcSeconds) const {
    // Hours count westwards, hence the minus: Europe is -1, giving 3600 in winter and 7200 in
    // summer.
    return -3600L * hoursWest_ + (isDaylight(utcSeconds) ? 3600L : 0L);
}
