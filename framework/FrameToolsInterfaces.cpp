/*
 * Holds the one installed printing object by plain pointer, without owning it. Installing returns
 * the previous one so that a caller can put it back, and toolsPrintingWithPrinter shows an error
 * box and gives null when no printing object or printer is there.
 */
#include "framework/FrameToolsInterfaces.h"

#include "platform/services/CServices.h"

namespace {

CToolsPrinting* installedPrinting = nullptr;

} // namespace

CToolsPrinting* toolsPrinting() {
    return installedPrinting;
}

CToolsPrinting* setToolsPrinting(CToolsPrinting* printing) {
    CToolsPrinting* previous = installedPrinting;
    installedPrinting = printing;
    return previous;
}

CToolsPrinting* toolsPrintingWithPrinter(const RWCString& caption) {
    if (!installedPrinting || !installedPrinting->printerInstalled()) {
        services().messageBox("Inga skrivare installerade.", caption, MB_OK | MB_ICONERROR);
        return nullptr;
    }
    return installedPrinting;
}
