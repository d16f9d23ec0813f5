// A helper thread keeps off the processor its maker runs on, where the process may use another.

#include "platform/rw/HelperThread.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <latch>
#include <vector>

namespace {

std::vector<int> processorsOf(pthread_t thread) {
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(pthread_getaffinity_np(thread, sizeof set, &set), 0);
    std::vector<int> processors;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &set)) {
            processors.push_back(cpu);
        }
    }
    return processors;
}

} // namespace

TEST(HelperThread, RunsBesideItsMakerWhereAnotherProcessorIsAllowedAndOnItsOneOtherwise) {
    const std::vector<int> allowed = processorsOf(pthread_self());
    if (allowed.size() < 2) {
        GTEST_SKIP() << "the process may use one processor only";
    }
    const int a = allowed[0];
    const int b = allowed[1];
    const struct {
        const char* name;
        std::vector<int> maker;
    } cases[] = {{"two processors", {a, b}}, {"one processor", {a}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> helperProcessors;
        int makerBefore = -1;
        int makerAfter = -2;
        int helperProcessor = -1;
        // The maker is a thread of its own, whose processors the case sets.
        std::jthread([&] {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (const int cpu : c.maker) {
                CPU_SET(cpu, &set);
            }
            ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof set, &set), 0);
            std::latch started{1};
            makerBefore = sched_getcpu();
            std::jthread helper = rwStartHelperThread([&] {
                started.wait();
                helperProcessors = processorsOf(pthread_self());
                helperProcessor = sched_getcpu();
            });
            makerAfter = sched_getcpu();
            started.count_down();
        }).join();
        if (c.maker.size() == 1) {
            EXPECT_EQ(helperProcessors, c.maker);
            EXPECT_EQ(helperProcessor, a);
        } else {
            // The helper has the processor its maker was not on (unless the maker moved between
            // its two as it made the helper).
            ASSERT_EQ(helperProcessors.size(), 1u);
            if (makerBefore == makerAfter) {
                EXPECT_EQ(helperProcessors[0], makerBefore == a ? b : a);
            }
            EXPECT_EQ(helperProcessor, helperProcessors[0]);
        }
    }
}
