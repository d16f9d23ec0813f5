#pragma once
// The print library as the program uses it (PrintPartApi.h): its printers, each closed when it
// goes, and its look-ups and dialogs. printPart() in Printers.h loads it.

#include "platform/print/PrintPartApi.h"

#include <memory>

// A printer of the system, or one that writes a PDF file.
class CPrinterDevice {
public:
    CPrinterDevice(const CPrintPartApi& api, QPrinter* printer) : api_(api), printer_(printer) {}
    ~CPrinterDevice() { api_.closePrinter(printer_); }
    CPrinterDevice(const CPrinterDevice&) = delete;
    CPrinterDevice& operator=(const CPrinterDevice&) = delete;

    QPagedPaintDevice& device() { return *api_.device(printer_); }
    // The printer itself, for the print dialog and for code that links Print Support.
    QPrinter& printer() { return *printer_; }
    QString printerName() const { return api_.printerName(printer_); }
    bool writesFile() const { return api_.writesFile(printer_); }
    void setFullPage(bool fullPage) { api_.setFullPage(printer_, fullPage); }
    bool setPageLayout(const QPageLayout& layout) { return api_.setPageLayout(printer_, layout); }
    void setDuplex(std::int16_t code) { api_.setDuplex(printer_, code); }
    void setPaperSource(std::int16_t code) { api_.setPaperSource(printer_, code); }
    void setDocName(const QString& name) { api_.setDocName(printer_, name); }
    bool newPage() { return api_.newPage(printer_); }

private:
    const CPrintPartApi& api_;
    QPrinter* printer_;
};

class CPrintPart {
public:
    enum class Resolution { High, Screen };

    explicit CPrintPart(const CPrintPartApi& api) : api_(api) {}

    QStringList printerNames() const { return api_.printerNames(); }
    QString defaultPrinterName() const { return api_.defaultPrinterName(); }
    bool printerExists(const QString& name) const { return api_.printerExists(name); }
    // The named printer, or the default one for a null name; null when there is no such printer.
    std::unique_ptr<CPrinterDevice> openPrinter(const QString& name, Resolution resolution) const {
        return made(api_.openPrinter(name, resolution == Resolution::High));
    }
    // A printer at high resolution that writes PDF into the file.
    std::unique_ptr<CPrinterDevice> openPdfPrinter(const QString& file) const {
        return made(api_.openPdfPrinter(file));
    }
    void runPageSetup(QWidget* owner, const QString& printerName) const {
        api_.runPageSetup(owner, printerName);
    }
    bool runPrintDialog(QWidget* parent, QPrinter& printer) const {
        return api_.runPrintDialog(parent, &printer);
    }

private:
    std::unique_ptr<CPrinterDevice> made(QPrinter* printer) const {
        return printer ? std::make_unique<CPrinterDevice>(api_, printer) : nullptr;
    }

    const CPrintPartApi& api_;
};
