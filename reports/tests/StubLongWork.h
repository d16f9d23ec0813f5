#pragma once
// A stand-in for the program's progress dialog: it runs the long work on this thread, keeps the
// titles, notes and steps the work reports, and chooses Avbryt at the step given (never, with 0);
// every other service is recorded as CRecordingServices records it.

#include "platform/services/CRecordingServices.h"
#include "reports/LongListWork.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

class CStubLongWork : public CRecordingServices {
public:
    int stopAt = 0;
    std::vector<RWCString> titles;
    std::vector<RWCString> notes;
    std::vector<RWCString> steps;
    std::vector<float> percents;

    void runLongWork(const RWCString& title, const RWCString& cancelNote, const LongWork& work) override {
        titles.push_back(title);
        notes.push_back(cancelNote);
        std::atomic<bool> cancel{false};
        work(cancel, [&](const RWCString& text, float percent) {
            steps.push_back(text);
            percents.push_back(percent);
            if (stopAt > 0 && static_cast<int>(percents.size()) >= stopAt) {
                cancel = true;
            }
        });
    }
    // The percentage went forward from one step to the next somewhere, and never back within a
    // dialog (a new dialog starts again at 0).
    bool moved() const {
        return std::adjacent_find(percents.begin(), percents.end(), std::less<float>()) != percents.end();
    }
    void forget() {
        titles.clear();
        notes.clear();
        steps.clear();
        percents.clear();
    }
};

// The least rows of a long list, lowered for a test.
class CLongRowsScope {
public:
    explicit CLongRowsScope(std::int32_t rows) : previous_(setLongListRows(rows)) {}
    ~CLongRowsScope() { setLongListRows(previous_); }
    CLongRowsScope(const CLongRowsScope&) = delete;
    CLongRowsScope& operator=(const CLongRowsScope&) = delete;

private:
    std::int32_t previous_;
};
