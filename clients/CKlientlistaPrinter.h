#pragma once
// The printing of the client register: the print options dialog, and the list's cells (all of
// them or the selected block) printed page by page on the default printer, or into a PDF file
// without a printer or when the user chooses one, with the title at the top of every page and the
// page number at the bottom. The hidden key column and the columns without a choice are not
// printed.

#include "clients/KlientlistaInterfaces.h"
#include "data/dialogs/DialogControls.h"
#include "forms/view/CDialog.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class CPrinterPageDisplay;
class zDisplay;
class KlientlistaTable1;
class QPrinter;

// The grid's print settings (one set per register window, not stored).
struct CRegisterPrintSettings {
    bool rowHeadings = true;
    bool repeatRowHeadings = false;
    bool columnHeadings = true;
    bool repeatColumnHeadings = false;
    bool wideFrame = true;
    bool downThenAcross = true;
};

// "Printing Options": the five on/off settings and the page order.
class DPrintOptions : public CDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 706;
    enum Control : int {
        kRowHeadings = dlg706::kRowHeadings,
        kRepeatRowHeadings = dlg706::kRepeatRowHeadings,
        kColumnHeadings = dlg706::kColumnHeadings,
        kRepeatColumnHeadings = dlg706::kRepeatColumnHeadings,
        kWideFrame = dlg706::kWideFrame,
        kDownThenAcross = dlg706::kDownThenAcross,
        kAcrossThenDown = dlg706::kAcrossThenDown,
    };

    explicit DPrintOptions(QWidget* parent);
    void setSettings(const CRegisterPrintSettings& settings);
    CRegisterPrintSettings settings() const;

private:
    int pageOrder_ = kDownThenAcross;
    int rowHeadings_ = 0, repeatRowHeadings_ = 0, columnHeadings_ = 0, repeatColumnHeadings_ = 0,
        wideFrame_ = 0;
};

// A block of cells: first and last column and row of the grid (1 ...).
struct CCellRange {
    int firstColumn = 1, firstRow = 1, lastColumn = 0, lastRow = 0;
};

class CKlientlistaPrinter : public CKlientlistaPrinting {
public:
    CKlientlistaPrinter();
    ~CKlientlistaPrinter() override;

    void showPrintOptions(WKlientlista& window) override;
    void printAll(WKlientlista& window) override;
    void printSelection(WKlientlista& window) override;
    // Prints the block, cut to the grid's extent; the pages printed (0 when nothing was). Without
    // a printer, or when the user takes the print settings' PDF route, the pages go into a new PDF
    // file in the data folder, and the user is told its path.
    int printCells(WKlientlista& window, CCellRange range);

    CRegisterPrintSettings& settingsOf(WKlientlista& window);

    // The printer's display (by default the system's default printer), the print dialog over its
    // printer (true: print) and the options dialog's modal run; tests replace them.
    std::function<std::unique_ptr<CPrinterPageDisplay>()> displayMaker;
    std::function<bool(QWidget*, QPrinter*)> printDialog;
    std::function<bool(DPrintOptions&)> optionsRunner;

private:
    // "Skriv till PDF-fil" of the print settings is on.
    static bool pdfRouteEnabled(WKlientlista& window);
    // The list's PDF file in the data folder: "Klientförteckning.pdf", or the first free
    // "Klientförteckning (n).pdf".
    static RWCString pdfFileFor(WKlientlista& window);

    std::map<const WKlientlista*, std::pair<QPointer<WKlientlista>, CRegisterPrintSettings>> settings_;
};

// The pages of the block for a display: how many the block takes with the settings (for tests and
// the progress), drawn by printRegisterPages.
int printRegisterPages(KlientlistaTable1& grid, const CCellRange& range,
                       const CRegisterPrintSettings& settings, zDisplay& display,
                       const std::function<bool(int page)>& goOn = {});
