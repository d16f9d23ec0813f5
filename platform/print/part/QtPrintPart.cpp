// The print library: the system's printers, the printer devices and the print dialogs through Qt
// Print Support, behind the table of functions of PrintPartApi.h.

#include "platform/print/PageCodes.h"
#include "platform/print/PrintPartApi.h"
#include "platform/print/QtPrinterCodes.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

// Codes without a case of their own, including ones a driver defines for itself, fall back to the
// automatic tray.
QPrinter::PaperSource paperSourceOf(std::int16_t code) {
    switch (code) {
    case DMBIN_UPPER:
        return QPrinter::Upper;
    case DMBIN_LOWER:
        return QPrinter::Lower;
    case DMBIN_MIDDLE:
        return QPrinter::Middle;
    case DMBIN_MANUAL:
        return QPrinter::Manual;
    case DMBIN_ENVELOPE:
        return QPrinter::Envelope;
    case DMBIN_TRACTOR:
        return QPrinter::Tractor;
    case DMBIN_LARGECAPACITY:
        return QPrinter::LargeCapacity;
    case DMBIN_CASSETTE:
        return QPrinter::Cassette;
    case DMBIN_FORMSOURCE:
        return QPrinter::FormSource;
    default:
        return QPrinter::Auto;
    }
}

// The code names the direction and Qt the edge the sheet is turned on: vertical is the long side,
// horizontal the short one.
QPrinter::DuplexMode duplexOf(std::int16_t code) {
    switch (code) {
    case DMDUP_VERTICAL:
        return QPrinter::DuplexLongSide;
    case DMDUP_HORIZONTAL:
        return QPrinter::DuplexShortSide;
    default:
        return QPrinter::DuplexNone;
    }
}

namespace {

QPrinter* openPrinter(const QString& name, bool highResolution) {
    // Only a null name means the default printer; an empty name that is not null is looked up like
    // any other.
    const QPrinterInfo info =
        name.isNull() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        return nullptr;
    }
    // Ownership passes to the caller, who gives the printer back through closePrinter. The
    // resolution mode is chosen here, at construction.
    return new QPrinter(info, highResolution ? QPrinter::HighResolution : QPrinter::ScreenResolution);
}

QPrinter* openPdfPrinter(const QString& file) {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    // Set explicitly so that the output is PDF even when the file name does not end in .pdf.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
}

void runPageSetup(QWidget* owner, const QString& printerName) {
    // The dialog keeps a pointer to the printer, so the printer is declared first and destroyed
    // last.
    QPrinter device;
    device.setPrinterName(printerName);
    QPageSetupDialog dialog(&device, owner);
    dialog.exec();
}

bool runPrintDialog(QWidget* parent, QPrinter* printer) {
    // The dialog puts the user's choices into this same printer, so the caller prints with them
    // afterwards.
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// The entries are matched by position and must follow the order of CPrintPartApi. Swapping
// neighbours with the same signature, such as duplex and paper source, would still compile. A
// change to the struct calls for a new kPrintPartInterface. Printers are deleted here as well as
// created here, which keeps both on the library's side.
const CPrintPartApi kApi = {
    [] { return QPrinterInfo::availablePrinterNames(); },
    [] { return QPrinterInfo::defaultPrinterName(); },
    [](const QString& name) { return !QPrinterInfo::printerInfo(name).isNull(); },
    openPrinter,
    openPdfPrinter,
    [](QPrinter* printer) { delete printer; },
    [](QPrinter* printer) -> QPagedPaintDevice* { return printer; },
    [](const QPrinter* printer) { return printer->printerName(); },
    [](const QPrinter* printer) { return printer->outputFormat() == QPrinter::PdfFormat; },
    [](QPrinter* printer, bool fullPage) { printer->setFullPage(fullPage); },
    [](QPrinter* printer, const QPageLayout& layout) { return printer->setPageLayout(layout); },
    [](QPrinter* printer, std::int16_t code) { printer->setDuplex(duplexOf(code)); },
    [](QPrinter* printer, std::int16_t code) { printer->setPaperSource(paperSourceOf(code)); },
    [](QPrinter* printer, const QString& name) { printer->setDocName(name); },
    [](QPrinter* printer) { return printer->newPage(); },
    runPageSetup,
    runPrintDialog,
};

} // namespace

// C linkage keeps the name unmangled, so dlsym finds it by its plain text. The number compiled
// into the program is compared with the library's own; on null the loader closes the library and
// tries the next file.
extern "C" const CPrintPartApi* kelmoPrintPart(int interfaceVersion) {
    return interfaceVersion == kPrintPartInterface ? &kApi : nullptr;
}
