#pragma once
// The printers of the system (through CUPS), reached through the print library (PrintPartApi.h), which
// is loaded on the first call of any of these. A system without a printer is an ordinary state: the
// caller is told so and prints nothing; so is a program whose print library is missing, and then
// the user is told why.

#include "platform/print/CPrintDisplays.h"
#include "platform/print/PrintPart.h"

#include "platform/rw/RWCString.h"

#include <memory>
#include <vector>

class QPrinter;
class QWidget;

// The print library, loaded on the first call: the file $KELMO_PRINT_LIBRARY names when it is set,
// else beside the program, in ../lib/rovantak beside it in an installation, or where the build
// made it (for the build tree's tests and benchmarks). Null when it is missing or was built for
// another interface.
const CPrintPart* printPart();
// Why the print library could not be loaded; "" when it was.
RWCString printPartFailure();

std::vector<RWCString> installedPrinters();
// Tells the user that there is no printer to print on: "Inga skrivare installerade." (stop icon), or,
// when the print library is missing, that the program cannot print and why.
void tellNoPrinterInstalled(const RWCString& caption);
// The system's default printer; "" when there is none.
RWCString defaultPrinterName();
bool printerExists(const RWCString& name);
// A display for the named printer, or the default one for an empty name. When there is no such
// printer the display has no device and, with a caption, the user is told "Inga skrivare
// installerade." (stop icon).
std::unique_ptr<CPrinterPageDisplay> openPrinterDisplay(const RWCString& name, const RWCString& caption);
// The system's page set-up dialog for the named printer; without the print library the user is told.
void runPageSetup(QWidget* owner, const RWCString& printerName, const RWCString& caption);
// The system's print dialog for the printer; true when the user chose to print.
bool runPrintDialog(QWidget* parent, QPrinter* printer);
