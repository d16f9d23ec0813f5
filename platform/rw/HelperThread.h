#pragma once
// A thread that does part of the calling thread's work beside it: the start-up's readers, which
// the main thread waits for later. Such a thread is kept off the processor the caller runs on when
// it is started. A new thread is often queued on its maker's processor, where it waits until the
// maker sleeps or its turn ends (milliseconds, when the maker does not sleep) though other
// processors are idle; and once it runs there, the maker waits for it. A process allowed only the
// one processor keeps it for the helper. Threads the helper starts inherit its processors.

#include <sched.h>

#include <thread>
#include <utility>

// The processors the process may use, less the one the calling thread runs on now: false where
// that leaves none or the system does not say.
bool rwProcessorsBesideCaller(cpu_set_t& processors);

// Keeps `thread` off the processor the calling thread runs on now, where the process may use
// another; otherwise, or where the system refuses, the thread runs where the system puts it.
void rwKeepOffCallersProcessor(std::jthread& thread);

// Lets each heap of the C library's allocator (the main thread's and each helper's) grow by
// megabytes at a time rather than by the page. A helper's heap otherwise grows a page at a time,
// each step a change of the process's memory map that holds up every other thread's first touch
// of a page meanwhile; the start-up's readers take hundreds of such steps each while the main
// thread touches new pages all the time. Called once by a program, before its first helper
// starts. Memory is used only as it is touched; a heap keeps as much free at its top rather than
// give it back at once. Blocks of up to 32 MB come from the heaps, as they do once the allocator
// has raised that size itself; larger ones get pages of their own.
void rwGrowHeapsInLargeSteps() noexcept;

template <class Work> std::jthread rwStartHelperThread(Work&& work) {
    std::jthread thread(std::forward<Work>(work));
    rwKeepOffCallersProcessor(thread);
    return thread;
}
