/*
 * Keeps a list of entry pointers and lets one window timer drive them: each timeout calls tick
 * with the clock's time, and tick runs the entries that are due. Handlers may add, remove or
 * destroy entries, so during a tick a leaving entry only nulls its slot, and the slots are swept
 * when the outermost tick ends.
 */
#include "platform/kit/qt/zTimer.h"

#include <algorithm>

zTimerEntry::zTimerEntry(std::function<void()> handler, int intervalMs)
    : handler_(std::move(handler)), interval_(intervalMs) {}

zTimerEntry::~zTimerEntry() {
    if (timer_) {
        timer_->remove(this);
    }
}

zTimer::zTimer() {
    clock_.start();
    window_.setInterval(kTickMs);
    connect(&window_, &QTimer::timeout, this, [this] { tick(now()); });
}

zTimer::~zTimer() {
    // The entries outlive the timer here, so they must forget it, or their destructors would call
    // remove on a dead object.
    for (zTimerEntry* entry : entries_) {
        if (entry) {
            entry->timer_ = nullptr;
        }
    }
}

void zTimer::add(zTimerEntry* entry) {
    if (!entry || entry->timer_ == this) {
        return;
    }
    if (entry->timer_) {
        entry->timer_->remove(entry);
    }
    entry->timer_ = this;
    entry->last_ = now();
    entries_.push_back(entry);
    if (!window_.isActive()) {
        window_.start();
    }
}

void zTimer::remove(zTimerEntry* entry) {
    if (!entry || entry->timer_ != this) {
        return;
    }
    entry->timer_ = nullptr;
    const auto it = std::find(entries_.begin(), entries_.end(), entry);
    if (ticking_ > 0) {
        *it = nullptr; // swept when the tick ends
    } else {
        entries_.erase(it);
    }
    if (entryCount() == 0) {
        window_.stop();
    }
}

std::size_t zTimer::entryCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto* e) { return e; }));
}

void zTimer::tick(std::int64_t nowMs) {
    ++ticking_;
    // Entries added by a handler wait for the next tick.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        zTimerEntry* entry = entries_[i];
        // With an interval of 250 added at 30, the tick at 200 skips it (170) and the one at 300
        // runs it (270).
        if (entry && nowMs - entry->last_ >= entry->interval_) {
            entry->last_ = nowMs;
            // A copy: the handler may destroy its own entry.
            const std::function<void()> handler = entry->handler_;
            handler();
        }
    }
    if (--ticking_ == 0) {
        entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
    }
}
