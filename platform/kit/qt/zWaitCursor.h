#pragma once
// The wait cursor over the whole program for the lifetime of the object, whichever way the
// operation it covers ends.

#include <QApplication>

// The wait cursor on (true) or its last showing off (false), for work that is told when it starts
// and when it ends: each start is followed by its end.
inline void showWaitCursor(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

class zWaitCursor {
public:
    zWaitCursor() { showWaitCursor(true); }
    ~zWaitCursor() { showWaitCursor(false); }
    zWaitCursor(const zWaitCursor&) = delete;
    zWaitCursor& operator=(const zWaitCursor&) = delete;
};
