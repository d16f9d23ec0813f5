// The print library: the system's printers, the printer devices and the print dialogs through Qt
// Print Support, behind the interface of PrintPart.h.

#include "platform/print/PageCodes.h"
#include "platform/print/PrintPart.h"
#include "platform/print/QtPrinterCodes.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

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

class CQtPrinterDevice final : public CPrinterDevice {
public:
    CQtPrinterDevice(const QPrinterInfo& info, QPrinter::PrinterMode mode) : printer_(info, mode) {}
    explicit CQtPrinterDevice(const QString& pdfFile) : printer_(QPrinter::HighResolution) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(pdfFile);
    }

    QPagedPaintDevice& device() override { return printer_; }
    QPrinter& printer() override { return printer_; }
    QString printerName() const override { return printer_.printerName(); }
    bool writesFile() const override { return printer_.outputFormat() == QPrinter::PdfFormat; }
    void setFullPage(bool fullPage) override { printer_.setFullPage(fullPage); }
    bool setPageLayout(const QPageLayout& layout) override { return printer_.setPageLayout(layout); }
    void setDuplex(std::int16_t code) override { printer_.setDuplex(duplexOf(code)); }
    void setPaperSource(std::int16_t code) override { printer_.setPaperSource(paperSourceOf(code)); }
    void setDocName(const QString& name) override { printer_.setDocName(name); }
    bool newPage() override { return printer_.newPage(); }

private:
    QPrinter printer_;
};

class CQtPrintPart final : public CPrintPart {
public:
    QStringList printerNames() override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultPrinterName() override { return QPrinterInfo::defaultPrinterName(); }
    bool printerExists(const QString& name) override { return !QPrinterInfo::printerInfo(name).isNull(); }

    std::unique_ptr<CPrinterDevice> openPrinter(const QString& name, Resolution resolution) override {
        const QPrinterInfo info =
            name.isNull() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
        if (info.isNull()) {
            return nullptr;
        }
        return std::make_unique<CQtPrinterDevice>(
            info, resolution == Resolution::High ? QPrinter::HighResolution : QPrinter::ScreenResolution);
    }

    std::unique_ptr<CPrinterDevice> openPdfPrinter(const QString& file) override {
        return std::make_unique<CQtPrinterDevice>(file);
    }

    void runPageSetup(QWidget* owner, const QString& printerName) override {
        QPrinter device;
        device.setPrinterName(printerName);
        QPageSetupDialog dialog(&device, owner);
        dialog.exec();
    }

    bool runPrintDialog(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

} // namespace

extern "C" CPrintPart* kelmoPrintPart(int interfaceVersion) {
    static CQtPrintPart part;
    return interfaceVersion == kPrintPartInterface ? &part : nullptr;
}
