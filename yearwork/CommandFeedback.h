#pragma once
// How a command of the main window shows that it works: the wait cursor and a status-line text.
// The main window passes its own operations; without them nothing is shown.

#include "platform/rw/RWCString.h"
#include "yearwork/DatabaseImportRun.h"

#include <functional>

struct CCommandFeedback {
    // true: the wait cursor; false: the arrow again.
    std::function<void(bool wait)> cursor;
    // The status line's text; the empty text clears it.
    std::function<void(const RWCString& text)> status;
    // Runs long work on this thread under the progress dialog, with Avbryt; without it the work
    // runs to its end with nothing shown.
    CLongWorkRunner longWork;

    void wait(bool on) const {
        if (cursor) {
            cursor(on);
        }
    }
    void show(const RWCString& text) const {
        if (status) {
            status(text);
        }
    }
};
