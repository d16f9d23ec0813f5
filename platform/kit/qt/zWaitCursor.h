#pragma once
// The wait cursor over the whole program for the lifetime of the object, whichever way the
// operation it covers ends.

#include <QApplication>

class zWaitCursor {
public:
    zWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~zWaitCursor() { QApplication::restoreOverrideCursor(); }
    zWaitCursor(const zWaitCursor&) = delete;
    zWaitCursor& operator=(const zWaitCursor&) = delete;
};
