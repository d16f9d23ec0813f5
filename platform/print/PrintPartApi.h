#pragma once
// The printers of the system and the print dialogs, through Qt Print Support, live in a library of
// the program's own (librovantak-print.so) that the program loads on the first print, page set-up
// or printer look-up (Printers.h), so that no start pays for loading Print Support. This is the
// table of functions between the two: Qt Gui types, the printer as a pointer and the codes of the
// print settings only, so that the program needs no Print Support symbol and no type of the
// library's own crosses. The library is never unloaded.

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <cstdint>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

struct CPrintPartApi {
    QStringList (*printerNames)();
    // "" when the system has no default printer.
    QString (*defaultPrinterName)();
    bool (*printerExists)(const QString& name);
    // The named printer, or the default one for a null name, at the printer's high resolution or at
    // the screen's; null when there is no such printer. Each printer opened is closed by closePrinter.
    QPrinter* (*openPrinter)(const QString& name, bool highResolution);
    // A printer at high resolution that writes PDF into the file.
    QPrinter* (*openPdfPrinter)(const QString& file);
    void (*closePrinter)(QPrinter* printer);
    // The device to paint on.
    QPagedPaintDevice* (*device)(QPrinter* printer);
    QString (*printerName)(const QPrinter* printer);
    // Whether the pages go into a PDF file instead of to a printer.
    bool (*writesFile)(const QPrinter* printer);
    void (*setFullPage)(QPrinter* printer, bool fullPage);
    bool (*setPageLayout)(QPrinter* printer, const QPageLayout& layout);
    // In the codes of the print settings (DMDUP_, DMBIN_ of PageCodes.h).
    void (*setDuplex)(QPrinter* printer, std::int16_t code);
    void (*setPaperSource)(QPrinter* printer, std::int16_t code);
    void (*setDocName)(QPrinter* printer, const QString& name);
    bool (*newPage)(QPrinter* printer);
    // The system's page set-up dialog for the named printer.
    void (*runPageSetup)(QWidget* owner, const QString& printerName);
    // The system's print dialog for the printer; true when the user chose to print.
    bool (*runPrintDialog)(QWidget* parent, QPrinter* printer);
};

// The library's one entry: its table when the library was built with this interface, else null.
#define KELMO_PRINT_PART_ENTRY "kelmoPrintPart"
inline constexpr int kPrintPartInterface = 2;
extern "C" const CPrintPartApi* kelmoPrintPart(int interfaceVersion);
