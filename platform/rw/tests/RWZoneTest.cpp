/*
 * Checks how zones turn UTC seconds into offsets, clock times and text. Expected instants come
 * from utc(), which builds an RWTime in the UTC zone, so the Central European cases rest on that
 * conversion being right. One fixed zone, kCet, serves as the reference: first it is checked
 * against known changeover instants, then compared with the process zone, and finally installed as
 * the local zone.
 */
#include "platform/rw/RWZone.h"
#include "platform/rw/RWTime.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

// Seconds since the epoch of a UTC date and time.
std::int64_t utc(unsigned y, unsigned m, unsigned d, unsigned h, unsigned min, unsigned s = 0) {
    return RWTime(RWDate(d, m, y), h, min, s, RWZone::utc()).seconds();
}

const RWZoneSimple kCet(RWZone::Europe, RWZone::WeEu);

TEST(RWZone, CentralEuropeanTimeWithTheEuropeanRule) {
    // Both changeovers fall at 01:00 UTC, and each is probed one second before and exactly on it:
    // on 31 March 00:59:59 still gives 3600 and 01:00:00 gives 7200.
    const struct {
        std::int64_t at;
        long offset;
    } cases[] = {
        {utc(2013, 1, 15, 12, 0), 3600},      {utc(2013, 3, 31, 0, 59, 59), 3600},
        {utc(2013, 3, 31, 1, 0), 7200},       {utc(2013, 7, 1, 12, 0), 7200},
        {utc(2013, 10, 27, 0, 59, 59), 7200}, {utc(2013, 10, 27, 1, 0), 3600},
        {utc(2014, 3, 30, 1, 0), 7200},       {utc(2014, 3, 29, 23, 0), 3600},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kCet.utcOffsetAt(c.at), c.offset) << c.at;
        EXPECT_EQ(kCet.isDaylight(c.at), c.offset == 7200) << c.at;
    }
    EXPECT_EQ(RWZone::utc().utcOffsetAt(utc(2013, 7, 1, 12, 0)), 0);
    EXPECT_EQ(RWZoneSimple(RWZone::Europe, RWZone::NoDST).utcOffsetAt(utc(2013, 7, 1, 12, 0)), 3600);
}

TEST(RWZone, AgreesWithTheProcessZoneForStockholm) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Stockholm")) {
        GTEST_SKIP() << "no time zone data";
    }
    // The process reads TZ again once the earlier value is back, however the test ends.
    struct ZoneReread {
        ~ZoneReread() { tzset(); }
    } reread;
    // Must be declared after `reread`: locals are destroyed in reverse order, so TZ is restored
    // first and the final tzset() then reads the restored value.
    const CEnvScope zone("TZ", "Europe/Stockholm");
    tzset();
    const RWZone& process = RWZone::local();
    // Samples each hour of 2013 at half past, 8760 instants in all, which keeps clear of the exact
    // changeover seconds.
    for (std::int64_t t = utc(2013, 1, 1, 0, 30); t < utc(2014, 1, 1, 0, 0); t += 3600) {
        ASSERT_EQ(process.utcOffsetAt(t), kCet.utcOffsetAt(t)) << t;
        ASSERT_EQ(process.isDaylight(t), kCet.isDaylight(t)) << t;
    }
}

TEST(RWZone, ClockTimesInAZone) {
    const struct {
        RWDate date;
        unsigned h, m;
        std::int64_t expected; // UTC
        unsigned shownHour;
    } cases[] = {
        {RWDate(15, 1, 2013), 12, 0, utc(2013, 1, 15, 11, 0), 12},
        {RWDate(1, 7, 2013), 12, 0, utc(2013, 7, 1, 10, 0), 12},
        {RWDate(31, 3, 2013), 1, 30, utc(2013, 3, 31, 0, 30), 1},
        {RWDate(31, 3, 2013), 2, 30, utc(2013, 3, 31, 1, 30), 3}, // skipped: the winter offset
        {RWDate(31, 3, 2013), 3, 30, utc(2013, 3, 31, 1, 30), 3},
        {RWDate(27, 10, 2013), 2, 30, utc(2013, 10, 27, 0, 30), 2}, // twice: the first
        {RWDate(27, 10, 2013), 3, 30, utc(2013, 10, 27, 2, 30), 3},
    };
    for (const auto& c : cases) {
        // The 15 seconds are left out of `expected` and added below. For the skipped 02:30,
        // subtracting 3600 gives 01:30 UTC, where 7200 already applies, so the clock shows 03:30.
        const RWTime t(c.date, c.h, c.m, 15, kCet);
        EXPECT_EQ(t.seconds(), c.expected + 15) << c.date.asString() << " " << c.h << ":" << c.m;
        EXPECT_EQ(t.hour(kCet), c.shownHour);
        EXPECT_EQ(t.minute(kCet), c.m);
        EXPECT_EQ(t.second(), 15u);
        EXPECT_EQ(RWDate(t, kCet), c.date);
    }
    const RWTime late(RWDate(31, 12, 2012), 23, 30, 5, kCet);
    EXPECT_EQ(late.asString("%Y%m%d %H%M%S", RWZone::utc()), "20121231 223005");
    EXPECT_EQ(late.asString("%H:%M %A", kCet), "23:30 Monday");
    // A negative count must borrow from the day before, not round towards zero.
    EXPECT_EQ(RWTime(-1).asString("%Y-%m-%d %H:%M:%S", RWZone::utc()), "1969-12-31 23:59:59");
}

TEST(RWZone, TheLocalZoneCanBeReplaced) {
    const RWZone* process = &RWZone::local();
    // Installing a zone returns the one it replaces, and times built without a zone then use it:
    // 12:00 in July becomes 10:00 UTC.
    EXPECT_EQ(RWZone::local(&kCet), process);
    EXPECT_EQ(&RWZone::local(), &kCet);
    const RWTime t(RWDate(1, 7, 2013), 12, 0, 0);
    EXPECT_EQ(t.seconds(), utc(2013, 7, 1, 10, 0));
    EXPECT_TRUE(t.isDST());
    // Null brings back the process zone. Without this step kCet would stay the local zone for
    // later tests in the same process.
    EXPECT_EQ(RWZone::local(nullptr), &kCet);
    EXPECT_EQ(&RWZone::local(), process);
}

} // namespace
