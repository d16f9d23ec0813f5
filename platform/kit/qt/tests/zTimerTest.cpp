#include "platform/kit/qt/zTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The ticks come from the test, at times of its own: no waiting, no timing.
TEST(zTimer, EntriesRunWhenTheirIntervalHasPassed) {
    zTimer timer;
    int status = 0;
    int backup = 0;
    zTimerEntry statusEntry([&] { ++status; }, 5);
    zTimerEntry backupEntry([&] { ++backup; }, 300000);
    EXPECT_FALSE(timer.isTicking());
    timer.add(&statusEntry);
    timer.add(&backupEntry);
    EXPECT_TRUE(timer.isTicking());
    EXPECT_EQ(timer.entryCount(), 2u);
    const std::int64_t start = timer.now();
    for (int tick = 1; tick <= 3000; ++tick) {
        timer.tick(start + tick * zTimer::kTickMs);
    }
    // A 5 ms entry runs at every tick of the 100 ms timer; the 5 minute one once in 300 s.
    EXPECT_EQ(status, 3000);
    EXPECT_EQ(backup, 1);
    backupEntry.setInterval(100);
    timer.tick(start + 3001 * zTimer::kTickMs);
    EXPECT_EQ(backup, 2);
    EXPECT_EQ(status, 3001);

    timer.remove(&statusEntry);
    EXPECT_FALSE(statusEntry.isActive());
    timer.tick(start + 3002 * zTimer::kTickMs);
    EXPECT_EQ(status, 3001);
    timer.remove(&backupEntry);
    EXPECT_FALSE(timer.isTicking());
}

TEST(zTimer, EntriesMayLeaveOrJoinWhileTheTimerRuns) {
    zTimer timer;
    std::string ran;
    zTimerEntry removed([&] { ran += 'r'; }, 0);
    zTimerEntry joining([&] { ran += 'j'; }, 0);
    std::unique_ptr<zTimerEntry> selfDestroying;
    zTimerEntry first(
        [&] {
            ran += 'f';
            timer.remove(&removed);
            timer.add(&joining);
        },
        0);
    selfDestroying = std::make_unique<zTimerEntry>(
        [&] {
            ran += 's';
            selfDestroying.reset();
        },
        0);
    timer.add(&first);
    timer.add(&removed);
    timer.add(selfDestroying.get());
    timer.tick(timer.now() + 100);
    // The removed entry did not run; the one that joined waits for the next tick.
    EXPECT_EQ(ran, "fs");
    EXPECT_FALSE(selfDestroying);
    EXPECT_EQ(timer.entryCount(), 2u);
    timer.remove(&first);
    timer.tick(timer.now() + 200);
    EXPECT_EQ(ran, "fsj");

    // An entry destroyed while on a timer leaves it; one outliving its timer is left inactive.
    {
        zTimerEntry brief([&] { ran += 'x'; }, 0);
        timer.add(&brief);
    }
    EXPECT_EQ(timer.entryCount(), 1u);
    auto outliving = std::make_unique<zTimerEntry>([] {}, 0);
    {
        zTimer other;
        other.add(outliving.get());
        // Adding to another timer moves the entry.
        timer.add(outliving.get());
        EXPECT_EQ(other.entryCount(), 0u);
        other.add(outliving.get());
        EXPECT_EQ(timer.entryCount(), 1u);
    }
    EXPECT_FALSE(outliving->isActive());
}
