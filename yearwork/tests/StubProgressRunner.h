#pragma once
// A stand-in for the progress dialog that runs the work on this thread: it keeps the steps the
// work reports and chooses Avbryt at the step given (never, with 0), or at the first step that
// begins with the text given.

#include "yearwork/DatabaseImportRun.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

struct CStubProgressRunner {
    int stopAt = 0;
    RWCString stopAtStep;
    std::vector<RWCString> titles;
    std::vector<RWCString> steps;
    std::vector<float> percents;

    CLongWorkRunner runner() {
        return [this](const RWCString& title, const CLongWork& work) {
            titles.push_back(title);
            std::atomic<bool> cancel{false};
            work(cancel, [&](const RWCString& text, float percent) {
                steps.push_back(text);
                percents.push_back(percent);
                if ((stopAt > 0 && static_cast<int>(percents.size()) >= stopAt) ||
                    (!stopAtStep.isNull() && text.index(stopAtStep) == 0)) {
                    cancel = true;
                }
            });
        };
    }
    // The percentage went forward from one step to the next somewhere.
    bool moved() const {
        return std::adjacent_find(percents.begin(), percents.end(), std::less<float>()) != percents.end();
    }
    // ... and never back.
    bool onlyForward() const { return moved() && std::is_sorted(percents.begin(), percents.end()); }
};
