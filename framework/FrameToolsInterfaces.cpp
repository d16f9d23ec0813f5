#include "framework/FrameToolsInterfaces.h"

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
