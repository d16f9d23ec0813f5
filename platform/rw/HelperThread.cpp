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
}
