#include "framework/dialogs/FrameToolsInterfaces.h"

#include "platform/print/Printers.h"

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
        tellNoPrinterInstalled(caption);
        return nullptr;
    }
    return installedPrinting;
}
