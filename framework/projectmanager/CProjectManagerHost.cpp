/*
 * Answers the dialog questions as a cancelled dialog would, leaving the output arguments
 * untouched, while printing opens a printer by its name and lets the pane draw itself on it.
 */
#include "framework/projectmanager/CProjectManagerHost.h"

#include "framework/projectmanager/CProjectPane.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/print/Printers.h"

#include <QPagedPaintDevice>

std::int32_t CProjectManagerHost::sendRequest(RequestRecord&) {
    return 1;
}

bool CProjectManagerHost::askEnclosureNumber(std::int32_t, std::int32_t&, std::int32_t) {
    return false;
}

bool CProjectManagerHost::askFormEntry(const RWCString&, const RWCString&, RWCString&, std::int32_t) {
    return false;
}

int CProjectManagerHost::askSortChoice() {
    return 0;
}

RWCString CProjectManagerHost::defaultPrinter() {
    return defaultPrinterName();
}

bool CProjectManagerHost::printPane(CProjectPane& pane, const RWCString& printer, const RWCString& jobName,
                                    std::int32_t) {
    // The printer's name is what comes before the first comma of "name,driver,port".
    const RWCString name = printer.first(',') == RW_NPOS ? printer : printer(0, printer.first(','));
    const CPrintPart* part = printPart();
    // A string such as ",driver,port" gives an empty name and ends here, before a printer is
    // opened.
    if (!part || name.isNull()) {
        return false;
    }
    // At the screen's resolution the tree keeps the size it has on the screen.
    const std::unique_ptr<CPrinterDevice> device =
        part->openPrinter(toQString(name), CPrintPart::Resolution::Screen);
    if (!device) {
        return false;
    }
    device->setDocName(toQString(jobName));
    // Declared after the device, so it is destroyed first, while the device it draws on still
    // exists.
    zPrinterDisplay display(device->device());
    pane.drawOn(display);
    return true;
}
