#include "platform/print/Printers.h"

#include "platform/kit/qt/QtText.h"
#include "platform/services/CServices.h"

#include <QPrinterInfo>

std::vector<RWCString> installedPrinters() {
    std::vector<RWCString> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        names.push_back(toRWCString(name));
    }
    return names;
}

void tellNoPrinterInstalled(const RWCString& caption) {
    services().messageBox("Inga skrivare installerade.", caption, MB_OK | MB_ICONERROR);
}

RWCString defaultPrinterName() {
    return toRWCString(QPrinterInfo::defaultPrinterName());
}

std::unique_ptr<CPrinterPageDisplay> openPrinterDisplay(const RWCString& name, const RWCString& caption) {
    auto display = std::make_unique<CPrinterPageDisplay>(name);
    if (!display->hasDevice() && !caption.isNull()) {
        tellNoPrinterInstalled(caption);
    }
    return display;
}
