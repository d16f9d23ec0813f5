/*
 * Drives a printable page by page, asking hasMorePages before newPage so that no empty sheet
 * follows the last page.
 */
#include "platform/print/CPrintJob.h"

int runPrintJob(CPrintable& printable, zDisplay& display, int maxPages) {
    int pages = 0;
    for (;;) {
        printable.printPage(display, display.visibleRect());
        ++pages;
        // At maxPages hasMorePages is not called, so the printable does not move on.
        if (pages >= maxPages || !printable.hasMorePages()) {
            break;
        }
        display.newPage();
    }
    printable.endPrinting(display);
    return pages;
}
