#pragma once
// The print engine: prints the pages of a form collection on a print job. The caller decides what is
// printed (a print kind, a form copy, a page range, a number of copies), hands over the display to
// print on, the margins and the print settings, calls printDocument and then lets the print job call
// printPage, hasMorePages and endPrinting page by page (runPrintJob). The engine walks the forms of
// serie 1 and their pages in document order, switches the printer between A4 sheets and A3 booklet
// sheets (two pages side by side, in booklet order 4, 1, 2, 3), puts out an empty back page where a
// two-sided print would begin the next form on the back of the last one, and draws every page as the
// form view shows it, through a hidden form window (CPrintFormFrame).
//
// Print kinds: 1 every form of serie 1 (form 300 first, then the others by enclosure number); 4 one
// form copy, all its pages; 8 one page or a range of pages of one form copy; 256 as 1, but only the
// forms with the print mark. Any other kind prints nothing.

#include "framework/print/CPrintFormFrame.h"

#include "platform/print/CPrintDisplays.h"
#include "platform/print/CPrintJob.h"
#include "platform/rw/RWCString.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CFormCollection;
class CFormItem;
class CPSFileClient;
class CProgramSettings;
class QWidget;

enum : std::int32_t {
    kPrintSerie = 1,
    kPrintOneForm = 4,
    kPrintPages = 8,
    kPrintMarkedForms = 256,
};

// The spool documents the engine begins: "Utskrift " + the program's file title + " sida " + the
// entry name of the page.
RWCString printSpoolName(const RWCString& moduleTitle, const RWCString& pageEntry);

class CPrintEngine : public CPrintable {
public:
    // Only the low 16 bits of the kind count. firstPageKey and lastPageKey name a page range (0: no
    // range); bookletOrder is the setting utskrift\sidordning.
    CPrintEngine(QWidget* parent, CFormCollection* forms, std::int32_t printKind, std::int32_t formNo,
                 std::int32_t copyNo, std::int32_t firstPageKey, std::int32_t lastPageKey,
                 std::int32_t copies, std::int32_t bookletOrder);
    ~CPrintEngine() override;
    CPrintEngine(const CPrintEngine&) = delete;
    CPrintEngine& operator=(const CPrintEngine&) = delete;

    // Margins in millimetres for the page's origin on the sheet.
    void setMargins(std::int32_t top, std::int32_t leftOdd, std::int32_t leftEven);
    // Marks converter output (the converter client below then finishes the file at the job's end).
    void setPrintOption(std::int32_t converterFlag);

    // Reads the base font of the printed forms, checks the converter and positions on the first page.
    void printDocument();
    // Whether printDocument found a page to print; a job is run only then.
    bool positioned() const;

    // Runs the print job on the printer display: names its first spool document, prints every page
    // and ends the job. Without a page to print nothing is printed and a converter's job is dropped.
    // The number of sheet sides printed.
    int runJob();

    // The print job's operations.
    int printPage(zDisplay& display, const zRect& pageRect) override;
    int hasMorePages() override;
    int endPrinting(zDisplay& display) override;

    // --- Settings the caller sets before printDocument. ---
    std::int32_t printZeros = 0;
    std::int32_t colourPrinting = 0;
    // The paper of booklet sheets and of single pages: orientation, duplex mode (1 one-sided, 2
    // long-edge, 3 short-edge) and paper source, in the codes of the printer settings.
    std::int32_t a3Orientation = DMORIENT_LANDSCAPE;
    std::int32_t a3Duplex = DMDUP_SIMPLEX;
    std::int32_t a3Bin = DMBIN_AUTO;
    std::int32_t a4Orientation = DMORIENT_PORTRAIT;
    std::int32_t a4Duplex = DMDUP_SIMPLEX;
    std::int32_t a4Bin = DMBIN_AUTO;
    // 1 or 2; any other value applies no printer settings.
    std::int32_t accessMethod = 2;
    // When set the engine changes neither paper, bin, orientation nor duplex.
    std::int32_t usePrinterSettings = 0;
    // The program's title with its version, the document's program name, the client's name.
    std::array<RWCString, 3> footerTexts;
    // The display the job prints on (not owned).
    CPagedDisplay* printerDisplay = nullptr;
    // The base font and the field-numbers switch are read from it (not owned).
    CProgramSettings* settings = nullptr;
    // Converter output: the client that makes the file (not owned), the printer the program had
    // chosen before and what puts it back into the main window's printer slot at the job's end.
    CPSFileClient* converter = nullptr;
    RWCString savedPrinterText;
    std::function<void(const RWCString& printerText)> restorePrinter;
    // Gives the engine the collection to print and to free when its job ends.
    void ownCollection(std::unique_ptr<CFormCollection> forms);
    // The hidden window of each page: a form window on the parent when the parent is a main
    // window, else the page pane alone; a test may give another.
    CPrintFormFrameMaker makeFrame = makePanePrintFrame;
    // The program's file title for the spool documents' names.
    RWCString moduleTitle;
    // Told before each further page: the step's text (the copy, or the page of a single copy) and
    // the percentage of the pages done. False from it ends the job after the pages printed so far.
    std::function<bool(const RWCString& text, float percent)> progress;
    // The pages one copy of the job prints, as the forms' pages count them (without the empty
    // back pages of two-sided paper): what the progress counts its pages against.
    std::int32_t pagesACopy() const;
    // The least pages of one copy that a job prints under the progress dialog.
    static constexpr std::int32_t kManyPages = 10;

    // --- The position (read by tests and by the print job's owner). ---
    std::int32_t printKind() const { return kind_; }
    std::int32_t formNo() const { return formNo_; }
    std::int32_t copyNo() const { return copyNo_; }
    std::int32_t pageKey() const { return pageKey_; }
    bool a3Mode() const { return a3Mode_; }
    bool duplexActive() const { return duplexActive_; }
    std::int32_t copyPass() const { return pass_; }

private:
    CFormItem* currentForm() const;
    bool isBooklet(const CFormItem* form) const;
    bool passesPageTest(std::int32_t pageKey) const;
    bool isMarked(const CFormItem& form) const;
    // The form's first page to print; 0 when it has none.
    std::int32_t firstPageOf(const CFormItem& form) const;
    // The next page of the booklet walk after the page; 0 when the form has ended.
    std::int32_t nextBookletPage(const CFormItem& form, std::int32_t pageKey) const;
    std::int32_t nextPageInForm();
    bool nextPrintablePage();
    bool positionOn(const CFormItem* form);
    bool firstPageOfForm();
    bool firstForm();
    bool firstEnclosure();
    bool nextForm();
    // Moves through serie 1 from the enclosure number on to a form that can be printed.
    bool landFrom(std::int32_t enclNo);
    bool restartPass();
    bool advancePage();
    void setupPrinterForPage();
    // Puts the printer on A3 booklet sheets or on A4 pages, with the duplex mode of that paper.
    void switchPaper(bool a3);
    void applyPaper(std::int16_t paperSize, std::int32_t orientation, std::int32_t duplex, std::int32_t bin);
    void renderPage(zDisplay& display, const zRect& pageRect, std::int32_t pageKey);
    RWCString spoolName() const;
    // Frees the collection the engine was given to own, at the job's end.
    void releaseCollection();
    void repaintActiveChild();

    QWidget* parent_;
    CFormCollection* forms_;
    std::int32_t kind_;
    std::int32_t formNo_;
    std::int32_t copyNo_;
    std::int32_t enclNo_ = 0;
    std::int32_t pageKey_ = 0;
    std::int32_t firstPageKey_;
    std::int32_t lastPageKey_;
    std::int32_t copies_;
    std::int32_t pass_ = 1;
    std::int32_t bookletOrder_;
    bool a3Mode_ = false;
    bool blankPending_ = false;
    bool firstDocument_ = true;
    std::int32_t enabled_ = 1;
    // The user stopped the job: a file it was making is dropped, not put in the place of the
    // file named.
    bool cancelled_ = false;
    std::int32_t converterFlag_ = 0;
    std::array<std::int32_t, 3> margins_{};
    std::unique_ptr<CFormCollection> owned_;

    // Derived per job.
    CPrintedPageLook look_;
    bool duplexActive_ = false;
    bool ended_ = false;
    // The pages printed so far, and the pages a copy prints (counted at the first report).
    std::int32_t pagesDone_ = 0;
    std::int32_t pagesACopy_ = -1;
};
