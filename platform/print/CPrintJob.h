#pragma once
// The kit's print job: it has a printable thing draw its pages on a display one after the other,
// asking after each whether another page follows, and tells it when the job has ended.

#include "platform/kit/qt/zDisplay.h"

class CPrintable {
public:
    virtual ~CPrintable() = default;
    // Draws the current page into the page's rectangle of the display; 1 when it drew.
    virtual int printPage(zDisplay& display, const zRect& pageRect) = 0;
    // 1 when another page follows (the printable moves on to it), else 0.
    virtual int hasMorePages() = 0;
    virtual int endPrinting(zDisplay& display) {
        static_cast<void>(display);
        return 0;
    }
};

// Prints the first page, then for every further page a new sheet and the page, then ends the job.
// Answers the number of pages printed; a printable that never ends stops after maxPages.
int runPrintJob(CPrintable& printable, zDisplay& display, int maxPages = 10000);
