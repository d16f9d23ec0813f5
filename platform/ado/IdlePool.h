#pragma once
// The connections an engine keeps after their database objects close, for a later open to take
// again instead of making a new one. Each is kept under a key (the opens that may take it) and a
// place (the database it belongs to): at most `maxIdle` of them, the oldest ended first when one
// more comes, and each ended after a minute unused. The pool serves every thread; the connections
// to end are gathered while it is locked and ended after, since ending one may wait on a server or
// the disk.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

template <typename Handle, typename Place> class IdlePool {
public:
    using End = void (*)(Handle);

    IdlePool(std::size_t maxIdle, End end) : maxIdle_(maxIdle), end_(end) {}
    ~IdlePool() {
        endAll();
        ended = true;
    }
    IdlePool(const IdlePool&) = delete;
    IdlePool& operator=(const IdlePool&) = delete;

    // Whether the pool of the process is gone (a connection in a static object closes after it).
    static inline bool ended = false;

    // The kept connection of that key, out of the pool; Handle{} when none is kept.
    Handle take(const std::string& key) {
        std::vector<Handle> gone;
        Handle handle{};
        {
            std::lock_guard lock(mutex_);
            expire(gone);
            auto it = std::find_if(idle_.begin(), idle_.end(), [&](const Idle& i) { return i.key == key; });
            if (it != idle_.end()) {
                handle = it->handle;
                idle_.erase(it);
            }
        }
        endEach(gone);
        return handle;
    }
    void give(std::string key, Place place, Handle handle) {
        std::vector<Handle> gone;
        {
            std::lock_guard lock(mutex_);
            expire(gone);
            if (idle_.size() >= maxIdle_) {
                gone.push_back(idle_.front().handle);
                idle_.erase(idle_.begin());
            }
            idle_.push_back({std::move(key), std::move(place), handle, std::chrono::steady_clock::now()});
        }
        endEach(gone);
    }
    // The kept connections of one place.
    std::size_t count(const Place& place) {
        std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(
            std::count_if(idle_.begin(), idle_.end(), [&](const Idle& i) { return i.place == place; }));
    }
    // Ends the kept connections of one place.
    void close(const Place& place) {
        std::vector<Handle> gone;
        {
            std::lock_guard lock(mutex_);
            std::erase_if(idle_, [&](const Idle& i) {
                if (i.place != place) {
                    return false;
                }
                gone.push_back(i.handle);
                return true;
            });
        }
        endEach(gone);
    }

private:
    // Ends every kept connection, when the process ends.
    void endAll() {
        for (Idle& i : idle_) {
            end_(i.handle);
        }
        idle_.clear();
    }

    struct Idle {
        std::string key;
        Place place;
        Handle handle;
        std::chrono::steady_clock::time_point since;
    };
    static constexpr std::chrono::seconds keep{60};

    void expire(std::vector<Handle>& gone) {
        auto now = std::chrono::steady_clock::now();
        std::erase_if(idle_, [&](const Idle& i) {
            if (now - i.since < keep) {
                return false;
            }
            gone.push_back(i.handle);
            return true;
        });
    }
    void endEach(const std::vector<Handle>& gone) {
        for (Handle g : gone) {
            end_(g);
        }
    }

    const std::size_t maxIdle_;
    const End end_;
    std::mutex mutex_;
    std::vector<Idle> idle_;
};
