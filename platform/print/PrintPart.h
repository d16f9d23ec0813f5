#pragma once
// The printers of the system and the print dialogs, through Qt Print Support, live in a library of
// the program's own (librovantak-print.so) that the program loads on the first print, page set-up
// or printer look-up (Printers.h), so that no start pays for loading Print Support. This is the
// interface between the two: Qt Gui types and the codes of the print settings only, so that the
// program needs no Print Support symbol. The library is never unloaded.

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// A printer of the system, or one that writes a PDF file.
class CPrinterDevice {
public:
    virtual ~CPrinterDevice() = default;
    // The device to paint on.
    virtual QPagedPaintDevice& device() = 0;
    // The printer itself, for the print dialog and for code that links Print Support.
    virtual QPrinter& printer() = 0;
    virtual QString printerName() const = 0;
    // Whether the pages go into a PDF file instead of to a printer.
    virtual bool writesFile() const = 0;
    virtual void setFullPage(bool fullPage) = 0;
    virtual bool setPageLayout(const QPageLayout& layout) = 0;
    // In the codes of the print settings (DMDUP_, DMBIN_ of PageCodes.h).
    virtual void setDuplex(std::int16_t code) = 0;
    virtual void setPaperSource(std::int16_t code) = 0;
    virtual void setDocName(const QString& name) = 0;
    virtual bool newPage() = 0;
};

class CPrintPart {
public:
    enum class Resolution { High, Screen };

    virtual QStringList printerNames() = 0;
    // "" when the system has no default printer.
    virtual QString defaultPrinterName() = 0;
    virtual bool printerExists(const QString& name) = 0;
    // The named printer, or the default one for a null name; null when there is no such printer.
    virtual std::unique_ptr<CPrinterDevice> openPrinter(const QString& name, Resolution resolution) = 0;
    // A printer at high resolution that writes PDF into the file.
    virtual std::unique_ptr<CPrinterDevice> openPdfPrinter(const QString& file) = 0;
    // The system's page set-up dialog for the named printer.
    virtual void runPageSetup(QWidget* owner, const QString& printerName) = 0;
    // The system's print dialog for the printer; true when the user chose to print.
    virtual bool runPrintDialog(QWidget* parent, QPrinter& printer) = 0;

    virtual ~CPrintPart() = default;
};

// The library's one entry: its part when the library was built with this interface, else null.
#define KELMO_PRINT_PART_ENTRY "kelmoPrintPart"
inline constexpr int kPrintPartInterface = 1;
extern "C" CPrintPart* kelmoPrintPart(int interfaceVersion);
