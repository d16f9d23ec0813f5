/*
 * Edits a copy of a display's page settings and hands it back whole. The constructor fills the
 * copy and the mask of offered fields, the setters change what the mask allows, and
 * applyPrinterSettings passes the copy to the display.
 */
#include "platform/print/CPrinterSetup.h"

CPrinterSetup::CPrinterSetup(CPagedDisplay* target, std::int32_t method)
    : display(target), accessMethod(method) {
    // Returning early leaves usable and fields at 0, so the setters do nothing and applying
    // answers false.
    if (!display || !display->display().hasDevice()) {
        return;
    }
    if (accessMethod != 1 && accessMethod != 2) {
        return;
    }
    printerName = display->printerName();
    settings = display->pageSettings();
    fields = display->supportedFields();
    usable = 1;
}

void CPrinterSetup::setPrinterOrientation(std::int16_t value) {
    if (fields & DM_ORIENTATION) {
        settings.orientation = value;
    }
}

void CPrinterSetup::setPrinterPaperSize(std::int16_t value) {
    if (fields & DM_PAPERSIZE) {
        settings.paperSize = value;
    }
}

void CPrinterSetup::setPrinterPaperSource(std::int16_t value) {
    if (fields & DM_DEFAULTSOURCE) {
        settings.paperSource = value;
    }
}

void CPrinterSetup::setPrinterDuplex(std::int16_t value) {
    if (fields & DM_DUPLEX) {
        settings.duplex = value;
    }
}

bool CPrinterSetup::applyPrinterSettings() {
    if (!usable || !display) {
        return false;
    }
    return display->applyPageSettings(settings);
}
