#pragma once
// The kit's window timer: one timer that ticks every 100 ms and runs the timer entries. An entry
// runs at the first tick at which its interval has passed since it was added or last ran, at most
// once a tick, so an entry of 5 ms runs at every tick.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

class zTimer;

// A timer entry: a handler and its interval. Its owner adds it to the timer and removes it; an
// entry that is destroyed while on a timer leaves it.
class zTimerEntry {
public:
    zTimerEntry(std::function<void()> handler, int intervalMs);
    ~zTimerEntry();
    zTimerEntry(const zTimerEntry&) = delete;
    zTimerEntry& operator=(const zTimerEntry&) = delete;

    int interval() const { return interval_; }
    void setInterval(int intervalMs) { interval_ = intervalMs; }
    bool isActive() const { return timer_ != nullptr; }

private:
    friend class zTimer;
    std::function<void()> handler_;
    int interval_;
    zTimer* timer_ = nullptr;
    std::int64_t last_ = 0;
};

class zTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickMs = 100;

    zTimer();
    ~zTimer() override;

    // Adds the entry (not owned); an entry on another timer leaves that one first.
    void add(zTimerEntry* entry);
    void remove(zTimerEntry* entry);
    std::size_t entryCount() const;

    // One tick at `nowMs` on the timer's clock (milliseconds); the window timer calls it with the
    // time of each tick, tests with times of their own.
    void tick(std::int64_t nowMs);
    // The timer's clock: milliseconds since the timer was made.
    std::int64_t now() const { return clock_.elapsed(); }
    // Whether the 100 ms window timer is running (it runs while there are entries).
    bool isTicking() const { return window_.isActive(); }

private:
    QTimer window_;
    QElapsedTimer clock_;
    std::vector<zTimerEntry*> entries_; // null where an entry left during a tick
    int ticking_ = 0;
};
