// A helper thread keeps off the processor its maker runs on, where the process may use another;
// the heaps grow in large steps and keep serving large blocks.

#include "platform/rw/HelperThread.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <pthread.h>
#include <sched.h>

#include <cstdlib>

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

// A block larger than the allocator's first size for blocks of their own (128 kB), freed and asked
// for again, comes from the heap once the heaps grow in large steps, as it does where the allocator
// raises that size itself; the pad alone would leave every such block to pages of its own.
TEST(HelperThread, LargeBlocksComeFromTheHeapsOnceTheyGrowInLargeSteps) {
    rwGrowHeapsInLargeSteps();
    for (const std::size_t size : {std::size_t{256} << 10, std::size_t{4} << 20, std::size_t{24} << 20}) {
        SCOPED_TRACE(size);
        const std::size_t ownBefore = mallinfo2().hblks;
        // Written to, so that the compiler keeps the block.
        auto* volatile block = static_cast<char*>(std::malloc(size));
        ASSERT_NE(block, nullptr);
        block[size - 1] = 1;
        EXPECT_EQ(mallinfo2().hblks, ownBefore);
        std::free(block);
    }
}
