#pragma once
// The printers of the system (through CUPS). A system without a printer is an ordinary state: the
// caller is told so and prints nothing.

#include "platform/print/CPrintDisplays.h"

#include "platform/rw/RWCString.h"

#include <memory>
#include <vector>

std::vector<RWCString> installedPrinters();
// Tells the user that there is no printer to print on: "Inga skrivare installerade." (stop icon).
void tellNoPrinterInstalled(const RWCString& caption);
// The system's default printer; "" when there is none.
RWCString defaultPrinterName();
// A display for the named printer, or the default one for an empty name. When there is no such
// printer the display has no device and, with a caption, the user is told "Inga skrivare
// installerade." (stop icon).
std::unique_ptr<CPrinterPageDisplay> openPrinterDisplay(const RWCString& name, const RWCString& caption);
