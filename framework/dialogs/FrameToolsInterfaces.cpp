/*
 * Gives the frame's dialogs one shared printing object and one place that checks for a printer
 * before printing.
 */
#include "framework/dialogs/FrameToolsInterfaces.h"

#include "platform/print/Printers.h"
#include "platform/services/InstalledObject.h"

CToolsPrinting* toolsPrinting() {
    return InstalledObject<CToolsPrinting>::get();
}

CToolsPrinting* setToolsPrinting(CToolsPrinting* printing) {
    return InstalledObject<CToolsPrinting>::install(printing);
}

CToolsPrinting* toolsPrintingWithPrinter(const RWCString& caption) {
    CToolsPrinting* printing = toolsPrinting();
    // The null test must come first, because printerInstalled() is called on the object.
    if (!printing || !printing->printerInstalled()) {
        tellNoPrinterInstalled(caption);
        return nullptr;
    }
    return printing;
}
