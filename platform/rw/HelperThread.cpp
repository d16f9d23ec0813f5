#include "platform/rw/HelperThread.h"

#include <malloc.h>
#include <pthread.h>

bool rwProcessorsBesideCaller(cpu_set_t& processors) {
    CPU_ZERO(&processors);
    if (pthread_getaffinity_np(pthread_self(), sizeof processors, &processors) != 0) {
        return false;
    }
    const int current = sched_getcpu();
    if (current < 0 || current >= CPU_SETSIZE || !CPU_ISSET(current, &processors)) {
        return false;
    }
    CPU_CLR(current, &processors);
    return CPU_COUNT(&processors) > 0;
}

void rwKeepOffCallersProcessor(std::jthread& thread) {
    cpu_set_t processors;
    if (!thread.joinable() || !rwProcessorsBesideCaller(processors)) {
        return;
    }
    // A thread queued on the caller's processor moves at once; one already running elsewhere stays.
    (void)pthread_setaffinity_np(thread.native_handle(), sizeof processors, &processors);
}

void rwGrowHeapsInLargeSteps() noexcept {
    // 8 MB: more than a reader of the start-up takes (the file database's schema about 1.6 MB).
    constexpr int kStep = 8 << 20;
    (void)mallopt(M_TOP_PAD, kStep);
    // Setting the pad also ends the allocator's own raising of the size from which a block gets
    // pages of its own, which would then stay at 128 kB: every larger block (a register's rows, a
    // painted image) would be new pages from the system, filled anew, and freed to it again,
    // a fifth slower for a list of 100,000 clients. The size is set to where the allocator's
    // raising ends.
    constexpr int kOwnPagesFrom = 32 << 20;
    (void)mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
}
