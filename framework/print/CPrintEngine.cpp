/*
 * Walks a collection of forms page by page, prints the pages and changes between A4 and A3 paper
 * on the way. printDocument sets the look, stands on the first page and sets the paper; runJob
 * then opens the spool document and hands the engine to runPrintJob. For the job, printPage draws
 * the current page, hasMorePages moves to the next and endPrinting closes the output and frees an
 * owned collection. The place in the walk is kept in the form, copy, enclosure and page numbers
 * together with blankPending_, which stands for an empty back page.
 */
#include "framework/print/CPrintEngine.h"

#include "core/FilesAndPaths.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CTqForm.h"
#include "forms/model/PageFiles.h"
#include "framework/document/FormEntries.h"
#include "framework/main/TQMain.h"
#include "framework/main/core/FrameSettings.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/kit/qt/zPainterDisplay.h"
#include "platform/print/CPSFileClient.h"
#include "platform/print/CPrinterSetup.h"

#include <QMdiSubWindow>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

using namespace framesettings;

namespace {

// The page's position in its form copy: 1 for the first page; 0 when the copy has no such page.
std::int32_t positionOf(const CFormItem& form, std::int32_t pageKey) {
    const std::vector<std::int32_t> keys = sortedPageKeys(form);
    const auto it = std::find(keys.begin(), keys.end(), pageKey);
    return it == keys.end() ? 0 : static_cast<std::int32_t>(it - keys.begin()) + 1;
}

// A position of 0, a page that was not found, counts as not odd.
bool isOdd(std::int32_t position) {
    return position % 2 == 1;
}

} // namespace

RWCString printSpoolName(const RWCString& moduleTitle, const RWCString& pageEntry) {
    return RWCString("Utskrift ") + moduleTitle + " sida " + pageEntry;
}

// Only the low 16 bits of the kind are kept, and a number of copies below 1 becomes 1. The
// collection is borrowed until ownCollection hands over one that the engine frees.
CPrintEngine::CPrintEngine(QWidget* parent, CFormCollection* forms, std::int32_t printKind,
                           std::int32_t formNo, std::int32_t copyNo, std::int32_t firstPageKey,
                           std::int32_t lastPageKey, std::int32_t copies, std::int32_t bookletOrder)
    : parent_(parent), forms_(forms), kind_(printKind & 0xFFFF), formNo_(formNo), copyNo_(copyNo),
      firstPageKey_(firstPageKey), lastPageKey_(lastPageKey), copies_(std::max(copies, 1)),
      bookletOrder_(bookletOrder) {
    // The pages are drawn by a form window on the main window when there is one.
    if (auto* mainWindow = qobject_cast<zMDIAppFrame*>(parent)) {
        makeFrame = formWindowPrintFrames(*mainWindow);
    }
}

CPrintEngine::~CPrintEngine() = default;

// In millimetres. renderPage takes the second value for pages at an odd position in their form
// copy and the third for the rest.
void CPrintEngine::setMargins(std::int32_t top, std::int32_t leftOdd, std::int32_t leftEven) {
    margins_ = {top, leftOdd, leftEven};
}

void CPrintEngine::setPrintOption(std::int32_t converterFlag) {
    converterFlag_ = converterFlag;
}

void CPrintEngine::ownCollection(std::unique_ptr<CFormCollection> forms) {
    owned_ = std::move(forms);
    forms_ = owned_.get();
}

void CPrintEngine::releaseCollection() {
    // A borrowed collection is left alone; after an owned one is freed, the cleared pointer makes
    // currentForm return null instead of reaching into freed memory.
    if (owned_) {
        owned_.reset();
        forms_ = nullptr;
    }
}

// --- Where the engine stands. ---

bool CPrintEngine::positioned() const {
    const CFormItem* form = currentForm();
    return enabled_ != 0 && pageKey_ != 0 && form && form->findPage(pageKey_);
}

CFormItem* CPrintEngine::currentForm() const {
    return forms_ ? forms_->findForm(formNo_, copyNo_) : nullptr;
}

bool CPrintEngine::isBooklet(const CFormItem* form) const {
    // A booklet is one A3 sheet folded once, which holds exactly four A4 pages; a form of any
    // other length prints page by page.
    return bookletOrder_ != 0 && form && form->pages().size() == 4;
}

bool CPrintEngine::passesPageTest(std::int32_t pageKey) const {
    if (duplexActive_) {
        return true;
    }
    // An empty definition file stands for a page that is left out on one-sided paper.
    std::error_code error;
    // Only a file that exists with size 0 leaves the page out. A missing file is not a regular
    // file, and file_size returns its largest value on an error, so in both cases the page prints.
    const std::filesystem::path file = pageFilePath(PAGE_CONTROLS, pageKey);
    return !(std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0);
}

bool CPrintEngine::isMarked(const CFormItem& form) const {
    return CTqForm(*forms_, 0, 0).isFormPrintMarked(form.FormNo, form.MultNo) != 0;
}

// Goes round the sorted keys starting after the given one and gives 0 when it would reach the last
// key. With keys 1, 2, 3, 4 the calls lead from 4 to 1, 1 to 2, 2 to 3, and from 3 to 0. An
// unknown key is treated as the last one, so the walk goes on from the first.
std::int32_t CPrintEngine::nextBookletPage(const CFormItem& form, std::int32_t pageKey) const {
    const std::vector<std::int32_t> keys = sortedPageKeys(form);
    if (keys.empty()) {
        return 0;
    }
    auto at = std::find(keys.begin(), keys.end(), pageKey);
    std::size_t index = at == keys.end() ? keys.size() - 1 : static_cast<std::size_t>(at - keys.begin());
    for (std::size_t step = 0; step < keys.size(); ++step) {
        index = (index + 1) % keys.size();
        if (keys[index] == keys.back()) {
            return 0;
        }
        if (passesPageTest(keys[index])) {
            return keys[index];
        }
    }
    return 0;
}

std::int32_t CPrintEngine::firstPageOf(const CFormItem& form) const {
    if (form.pages().empty()) {
        return 0;
    }
    if (isBooklet(&form)) {
        // The booklet begins with its last page, on the outside of the sheet beside the first.
        const std::int32_t last = form.getLastPage();
        return passesPageTest(last) ? last : nextBookletPage(form, last);
    }
    std::int32_t key = form.getFirstPage();
    while (key != 0 && !passesPageTest(key)) {
        key = form.getNextPage(key);
    }
    return key;
}

// Looks for the next page of the current form without moving pageKey_, though it may set
// blankPending_. A result of 0 means that the form is done.
std::int32_t CPrintEngine::nextPageInForm() {
    if (blankPending_) {
        return 0;
    }
    const CFormItem* form = currentForm();
    if (!form) {
        return 0;
    }
    if (isBooklet(form)) {
        return nextBookletPage(*form, pageKey_);
    }
    if (form->pages().size() <= 1) {
        return 0;
    }
    std::int32_t next = form->getNextPage(pageKey_);
    while (next != 0 && !passesPageTest(next)) {
        next = form->getNextPage(next);
    }
    const bool ended =
        next == 0 || (lastPageKey_ != 0 && lastPageKey_ != firstPageKey_ && next > lastPageKey_);
    if (!ended) {
        return next;
    }
    // On two-sided paper the next form begins on a sheet of its own: an empty back page first.
    if (duplexActive_ && isOdd(positionOf(*form, pageKey_))) {
        // The key stays the same, so callers see one more page, while renderPage draws nothing as
        // long as blankPending_ is set. With three pages on two-sided paper, page 3 is given
        // twice, the second time empty, and the call after that returns 0.
        blankPending_ = true;
        return pageKey_;
    }
    return 0;
}

bool CPrintEngine::nextPrintablePage() {
    std::int32_t next = nextPageInForm();
    const CFormItem* form = currentForm();
    // On a booklet sheet the page at an odd position was printed beside the even one before it.
    if (next != 0 && !blankPending_ && a3Mode_ && isBooklet(form) && isOdd(positionOf(*form, next))) {
        // Steps over the page that printPage already drew on the right half. For the order 4, 1,
        // 2, 3 the engine stops at 4 (drawn with 1), passes 1, stops at 2 (drawn with 3), passes 3
        // and is done.
        pageKey_ = next;
        next = nextPageInForm();
    }
    if (next == 0) {
        return false;
    }
    pageKey_ = next;
    return true;
}

bool CPrintEngine::positionOn(const CFormItem* form) {
    blankPending_ = false;
    if (!form) {
        pageKey_ = 0;
        return false;
    }
    formNo_ = form->FormNo;
    copyNo_ = form->MultNo;
    enclNo_ = form->EnclNoInternal;
    pageKey_ = firstPageOf(*form);
    return pageKey_ != 0;
}

bool CPrintEngine::firstPageOfForm() {
    blankPending_ = false;
    const CFormItem* form = currentForm();
    pageKey_ = form ? firstPageOf(*form) : 0;
    return pageKey_ != 0;
}

bool CPrintEngine::firstForm() {
    const CFormItem* main = nullptr;
    if (forms_) {
        for (const auto& form : forms_->forms()) {
            if (form->FormNo == 300 && form->SerieNo == 1) {
                main = form.get();
                break;
            }
        }
    }
    // In a job of marked forms an unmarked main form is passed over. False does not end the job:
    // formNo_ is left at 300, from which nextForm starts with the first enclosure.
    if (main && (kind_ != kPrintMarkedForms || isMarked(*main)) && positionOn(main)) {
        return true;
    }
    // An empty position on the main form: the enclosures follow from the first.
    formNo_ = 300;
    enclNo_ = 0;
    pageKey_ = 0;
    blankPending_ = false;
    return false;
}

bool CPrintEngine::landFrom(std::int32_t enclNo) {
    for (; forms_ && enclNo != 0; enclNo = forms_->getNextEncl(enclNo, 1)) {
        const CFormItem* form = forms_->findFormBySerie(enclNo, 1);
        // The main form belongs to firstForm; landing on it here would print it twice.
        if (!form || form->FormNo == 300 || (kind_ == kPrintMarkedForms && !isMarked(*form))) {
            continue;
        }
        if (positionOn(form)) {
            return true;
        }
    }
    pageKey_ = 0;
    blankPending_ = false;
    return false;
}

bool CPrintEngine::firstEnclosure() {
    return forms_ && landFrom(forms_->getFirstEncl(1));
}

bool CPrintEngine::nextForm() {
    if (!forms_) {
        return false;
    }
    if (formNo_ == 300 || enclNo_ == 0) {
        return firstEnclosure();
    }
    return landFrom(forms_->getNextEncl(enclNo_, 1));
}

bool CPrintEngine::restartPass() {
    switch (kind_) {
    case kPrintSerie:
    case kPrintMarkedForms:
        return firstForm() || nextForm();
    case kPrintOneForm:
        return firstPageOfForm();
    case kPrintPages: {
        blankPending_ = false;
        const CFormItem* form = currentForm();
        pageKey_ = form && form->findPage(firstPageKey_) ? firstPageKey_ : 0;
        return pageKey_ != 0;
    }
    default:
        return false;
    }
}

bool CPrintEngine::advancePage() {
    if (ended_) {
        return false;
    }
    bool moved = false;
    bool passFinished = false;
    switch (kind_) {
    case kPrintSerie:
    case kPrintMarkedForms:
        moved = nextPrintablePage() || nextForm();
        passFinished = !moved;
        break;
    case kPrintOneForm:
        moved = nextPrintablePage();
        passFinished = !moved;
        break;
    case kPrintPages:
        // One page alone when no range was given.
        if (pageKey_ == (lastPageKey_ != 0 ? lastPageKey_ : firstPageKey_)) {
            passFinished = true;
        } else {
            moved = nextPrintablePage();
        }
        break;
    default:
        break;
    }
    // Copies are made by running the whole selection again, so they come out collated: with 2
    // copies of pages 1 and 2 the order is 1, 2, 1, 2. An unknown kind never sets passFinished and
    // ends at once.
    if (passFinished && pass_ < copies_) {
        ++pass_;
        moved = restartPass();
    }
    if (!moved) {
        ended_ = true;
        repaintActiveChild();
    }
    return moved;
}

// Goes through the forms directly, so the place in the walk is not touched. The result is a number
// of form pages: a booklet counts as four, though on A3 it takes two steps, and empty back pages
// are left out.
std::int32_t CPrintEngine::pagesACopy() const {
    if (!forms_) {
        return 0;
    }
    const auto pagesOf = [this](const CFormItem& form, std::int32_t first, std::int32_t last) {
        std::int32_t pages = 0;
        for (std::int32_t key = form.getFirstPage(); key != 0; key = form.getNextPage(key)) {
            if ((first == 0 || (key >= first && key <= last)) && passesPageTest(key)) {
                ++pages;
            }
        }
        return pages;
    };
    std::int32_t pages = 0;
    switch (kind_) {
    case kPrintSerie:
    case kPrintMarkedForms:
        for (const auto& form : forms_->forms()) {
            if (form->SerieNo == 1 && (kind_ != kPrintMarkedForms || isMarked(*form))) {
                pages += pagesOf(*form, 0, 0);
            }
        }
        break;
    case kPrintOneForm:
    case kPrintPages:
        if (const CFormItem* form = currentForm()) {
            pages = kind_ == kPrintOneForm
                        ? pagesOf(*form, 0, 0)
                        : pagesOf(*form, firstPageKey_, lastPageKey_ != 0 ? lastPageKey_ : firstPageKey_);
        }
        break;
    default:
        break;
    }
    return pages;
}

// --- The job. ---

void CPrintEngine::printDocument() {
    if (settings) {
        CProgramSettings& s = *settings;
        const FormFont font = readFormFont(s, kPrintFormFont);
        look_.fontFace = font.face;
        look_.fontSize = font.size;
        look_.fontColour = font.colour;
        look_.fontStyle = font.style;
        look_.fontWeight = font.weight;
        look_.fontStrikeOut = font.strikeout;
        look_.fontUnderline = font.underline;
        look_.fontScript = font.script;
        look_.fieldNumbers = readInt(s, keys::kSakerhetsSystemKontrollInfomation) != 0 ? 1 : 0;
    }
    // Without a usable converter the engine is switched off; positioned is then false and runJob
    // prints nothing.
    if (converterFlag_ != 0 && (!converter || converter->usable == 0)) {
        enabled_ = 0;
    }
    switch (kind_) {
    case kPrintSerie:
    case kPrintMarkedForms:
        if (!firstForm()) {
            nextForm();
        }
        break;
    case kPrintOneForm:
        if (const CFormItem* form = currentForm()) {
            enclNo_ = form->EnclNoInternal;
        }
        firstPageOfForm();
        break;
    case kPrintPages:
        // A range of pages is printed in plain page order; this must be cleared before
        // setupPrinterForPage, which would otherwise choose A3 for a four-page form.
        bookletOrder_ = 0;
        if (const CFormItem* form = currentForm()) {
            enclNo_ = form->EnclNoInternal;
        }
        restartPass();
        break;
    default:
        pageKey_ = 0;
        break;
    }
    setupPrinterForPage();
}

void CPrintEngine::applyPaper(std::int16_t paperSize, std::int32_t orientation, std::int32_t duplex,
                              std::int32_t bin) {
    if (!printerDisplay) {
        return;
    }
    CPrinterSetup setup(printerDisplay, accessMethod);
    if (setup.usable == 0) {
        return;
    }
    setup.setPrinterPaperSource(static_cast<std::int16_t>(bin));
    setup.setPrinterPaperSize(paperSize);
    setup.setPrinterOrientation(static_cast<std::int16_t>(orientation));
    setup.setPrinterDuplex(static_cast<std::int16_t>(duplex));
    setup.applyPrinterSettings();
}

RWCString CPrintEngine::spoolName() const {
    return printSpoolName(moduleTitle.isNull() ? getModuleFileTitle() : moduleTitle,
                          formEntryToString(formNo_, copyNo_, pageKey_));
}

void CPrintEngine::switchPaper(bool a3) {
    // After the job's first document the new paper begins a spool document of its own.
    const bool newDocument = !firstDocument_ && printerDisplay;
    if (newDocument) {
        printerDisplay->endDocument();
    }
    if (a3) {
        applyPaper(DMPAPER_A3, a3Orientation, a3Duplex, a3Bin);
    } else {
        applyPaper(DMPAPER_A4, a4Orientation, a4Duplex, a4Bin);
    }
    // Updated with the paper because passesPageTest and the empty back page depend on it.
    duplexActive_ = (a3 ? a3Duplex : a4Duplex) != DMDUP_SIMPLEX;
    if (newDocument) {
        printerDisplay->startDocument(spoolName());
    }
    a3Mode_ = a3;
}

void CPrintEngine::setupPrinterForPage() {
    duplexActive_ = a4Duplex != DMDUP_SIMPLEX;
    // With the printer's own settings the paper is left alone, so no new spool document begins
    // here.
    if (usePrinterSettings != 0) {
        return;
    }
    const bool booklet = isBooklet(currentForm());
    if (booklet && !a3Mode_) {
        switchPaper(true);
    } else if (firstDocument_ || (a3Mode_ && !booklet)) {
        // Reached on the first page of a job and when A4 follows a booklet; between pages on the
        // same paper nothing is switched, so they share one spool document.
        switchPaper(false);
    }
    firstDocument_ = false;
}

int CPrintEngine::hasMorePages() {
    if (enabled_ == 0) {
        return 0;
    }
    if (!advancePage()) {
        return 0;
    }
    // Counts the pages already behind: the engine now stands on the next one, which is why the
    // text adds 1. After the first of four pages it says page 2 of 4, at 25 percent.
    ++pagesDone_;
    if (progress) {
        if (pagesACopy_ < 0) {
            pagesACopy_ = pagesACopy();
        }
        const auto number = [](std::int32_t n) { return RWCString(std::to_string(n)); };
        const std::int32_t pages = std::max(pagesACopy_, 1) * std::max(copies_, 1);
        const RWCString text = copies_ > 1 ? "Skriver ut kopia " + number(pass_) + " av " + number(copies_)
                               : pagesACopy_ > 1
                                   ? "Skriver ut sida " + number(std::min(pagesDone_ + 1, pagesACopy_)) +
                                         " av " + number(pagesACopy_)
                                   : RWCString("Skriver ut");
        // Held at 99 because empty back pages count as steps but not in the total, so the value
        // could pass 100 before the job has ended.
        const float percent =
            std::min(100.0F * static_cast<float>(pagesDone_) / static_cast<float>(pages), 99.0F);
        if (!progress(text, percent)) {
            // Switching the engine off makes further calls return 0, and cancelled_ tells
            // endPrinting to skip finishConversion.
            enabled_ = 0;
            cancelled_ = true;
            return 0;
        }
    }
    setupPrinterForPage();
    return 1;
}

int CPrintEngine::printPage(zDisplay& display, const zRect& pageRect) {
    if (a3Mode_) {
        const CFormItem* form = currentForm();
        const std::int32_t position = form ? positionOf(*form, pageKey_) : 0;
        // On A3 drawing starts from an even position, and its partner goes on the same side of the
        // sheet: 4 with 1, then 2 with 3.
        if (form && position != 0 && !isOdd(position)) {
            renderPage(display, pageRect, pageKey_);
            if (!blankPending_) {
                if (const std::int32_t beside = nextBookletPage(*form, pageKey_); beside != 0) {
                    renderPage(display, pageRect, beside);
                }
            }
        }
        return 1;
    }
    renderPage(display, pageRect, pageKey_);
    return 1;
}

void CPrintEngine::renderPage(zDisplay& display, const zRect& pageRect, std::int32_t pageKey) {
    if (blankPending_ || !forms_) {
        return;
    }
    const CFormItem* form = currentForm();
    CPageItem* page = form ? form->findPage(pageKey) : nullptr;
    if (!page) {
        return;
    }
    CFieldValueTable values;
    page->collectFieldValues(values);
    const std::unique_ptr<CPrintFormFrame> frame = makeFrame(values, pageKey, copyNo_);
    if (!frame) {
        return;
    }
    CTqForm controller(*forms_, formNo_ * 1000, copyNo_);
    // A copy for this page, so that the shift of the right half does not add up in look_ from page
    // to page.
    CPrintedPageLook look = look_;
    look.colourPrinting = colourPrinting != 0 ? 1 : 0;
    // Positions count within the form copy, so a form's first page takes the odd margin. At
    // position 3 on A3 with an odd left margin of 10, the page starts at 10 + 210 = 220 mm, 210 mm
    // being the width of A4.
    const std::int32_t position = positionOf(*form, pageKey);
    look.topMm = margins_[0];
    look.leftMm = isOdd(position) ? margins_[1] : margins_[2];
    if (a3Mode_ && isOdd(position)) {
        // The right half of the booklet sheet.
        look.leftMm += 210;
    }
    look.markTexts = {footerTexts[0], footerTexts[1], footerTexts[2],
                      formEntryToString(formNo_, copyNo_, pageKey)};
    look.showZeros = printZeros;
    look.filterPrint = kind_ == 0x40 || kind_ == 0x80 ? 1 : 0;
    frame->print(display, pageRect, look, &controller);
}

void CPrintEngine::repaintActiveChild() {
    if (auto* frame = qobject_cast<TQMain*>(parent_)) {
        if (QMdiSubWindow* child = frame->activeMdiChild()) {
            child->update();
        }
    }
}

int CPrintEngine::runJob() {
    if (!positioned() || !printerDisplay) {
        // No job runs in this case, so the converter and an owned collection are let go at once.
        if (converterFlag_ != 0 && converter) {
            converter->endDriver();
        }
        releaseCollection();
        return 0;
    }
    printerDisplay->startDocument(spoolName());
    return runPrintJob(*this, printerDisplay->display());
}

int CPrintEngine::endPrinting(zDisplay& display) {
    if (converterFlag_ == 0 || !converter) {
        // The last spool document goes to the printer.
        if (auto* painted = dynamic_cast<zPainterDisplay*>(&display)) {
            painted->finish();
        }
    }
    if (converterFlag_ != 0 && converter) {
        // A cancelled job ends the driver without finishing the conversion. The saved printer is
        // put back in either case.
        if (cancelled_) {
            converter->endDriver();
        } else {
            converter->finishConversion();
        }
        if (restorePrinter) {
            restorePrinter(savedPrinterText);
        }
    }
    releaseCollection();
    if (parent_) {
        parent_->update();
    }
    return 0;
}
