#pragma once
// The one object of a kind installed for the process (not owned; null for none): the pointer that
// every getter of an installed object reads and every installer sets, answering the one replaced.

#include <utility>

template <typename T> class InstalledObject {
public:
    static T* get() { return current_; }
    static T* install(T* object) { return std::exchange(current_, object); }

private:
    static inline T* current_ = nullptr;
};
