#pragma once
// Time zones of the date types: the offset from UTC at a moment and whether daylight-saving time
// is in force. The local zone is the process's own (C library, TZ) until the program sets another.

#include <cstdint>

class RWZone {
public:
    // Standard zones by their offset in hours west of Greenwich.
    enum StdZone { Greenwich = 0, Europe = -1 };
    enum DstRule { NoDST, WeEu };

    virtual ~RWZone() = default;
    // Seconds east of UTC in force at a moment given in seconds since 1970-01-01 00:00 UTC.
    virtual long utcOffsetAt(std::int64_t utcSeconds) const = 0;
    virtual bool isDaylight(std::int64_t utcSeconds) const = 0;

    // The zone the date types use when none is given. Setting returns the previous zone; the
    // caller keeps the new one alive; null goes back to the process's zone.
    static const RWZone& local();
    static const RWZone* local(const RWZone* zone);
    static const RWZone& utc();
};

// A zone with a fixed standard offset and a daylight-saving rule. WeEu is the European Union rule:
// one hour ahead from the last Sunday of March to the last Sunday of October, 01:00 UTC both.
class RWZoneSimple : public RWZone {
public:
    RWZoneSimple(StdZone zone, DstRule rule) : hoursWest_(zone), rule_(rule) {}
    long utcOffsetAt(std::int64_t utcSeconds) const override;
    bool isDaylight(std::int64_t utcSeconds) const override;

private:
    int hoursWest_;
    DstRule rule_;
};
