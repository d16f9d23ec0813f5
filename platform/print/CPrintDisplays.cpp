/*
 * Turns page settings into Qt page layouts and keeps the printer, PDF, SVG and recording displays
 * in step with them. Wanted settings pass through within, which drops what the device does not
 * offer, then become a layout, and the display's identity is worked out anew from the result.
 * settings_ holds what the next page gets, while the last entry of pages_ belongs to the page in
 * hand, so settings applied in the middle of drawing a page leave that entry alone until newPage
 * adds the next one.
 */
#include "platform/print/CPrintDisplays.h"

#include "platform/kit/qt/QtText.h"
#include "platform/print/PrintPart.h"
#include "platform/print/Printers.h"

#include <QBuffer>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

QPageSize::PageSizeId pageSizeOf(std::int16_t code) {
    switch (code) {
    case DMPAPER_LETTER:
        return QPageSize::Letter;
    case DMPAPER_LEGAL:
        return QPageSize::Legal;
    case DMPAPER_A3:
        return QPageSize::A3;
    case DMPAPER_A5:
        return QPageSize::A5;
    default:
        return QPageSize::A4;
    }
}

namespace {

// The figures are a snapshot of the device's current layout, so the callers set the identity again
// after a layout change or a new page.
zDisplayIdentity identityOf(const QPaintDevice& device) {
    zDisplayIdentity identity;
    identity.kind = zDisplayKind::Printer;
    identity.dpiX = device.logicalDpiX();
    identity.dpiY = device.logicalDpiY();
    identity.resX = device.width();
    identity.resY = device.height();
    identity.sizeMmX = device.widthMM();
    identity.sizeMmY = device.heightMM();
    return identity;
}

// The identity of a page of the layout at the resolution.
zDisplayIdentity identityOf(const QPageLayout& layout, std::int32_t dpi) {
    const QRect pixels = layout.fullRectPixels(dpi);
    const QRectF mm = layout.fullRect(QPageLayout::Millimeter);
    zDisplayIdentity identity;
    identity.kind = zDisplayKind::Printer;
    identity.dpiX = dpi;
    identity.dpiY = dpi;
    identity.resX = pixels.width();
    identity.resY = pixels.height();
    // Millimetres are rounded to whole numbers: Letter, 215.9 by 279.4 mm, becomes 216 by 279.
    identity.sizeMmX = static_cast<std::int32_t>(std::lround(mm.width()));
    identity.sizeMmY = static_cast<std::int32_t>(std::lround(mm.height()));
    return identity;
}

// The settings a device without those features leaves as they were.
CPageSettings within(const CPageSettings& wanted, const CPageSettings& current, std::uint32_t fields) {
    // Starts from the current settings, so a field outside the mask keeps its old value. With
    // fields 0x3 (orientation and paper size), a wanted duplex of 2 over a current 1 stays 1.
    CPageSettings s = current;
    if (fields & DM_ORIENTATION) {
        s.orientation = wanted.orientation;
    }
    if (fields & DM_PAPERSIZE) {
        s.paperSize = wanted.paperSize;
    }
    if (fields & DM_DEFAULTSOURCE) {
        s.paperSource = wanted.paperSource;
    }
    if (fields & DM_DUPLEX) {
        s.duplex = wanted.duplex;
    }
    return s;
}

} // namespace

QPageLayout pageLayoutOf(const CPageSettings& settings) {
    // Any orientation code other than landscape gives portrait, including 0.
    return QPageLayout(QPageSize(pageSizeOf(settings.paperSize)),
                       settings.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// A printer.

CPrinterPageDisplay::CPrinterPageDisplay(const RWCString& name, const RWCString& outputFile)
    : zPainterDisplay(zDisplayIdentity{}, nullptr) {
    // Without the print library, or when the printer cannot be opened, printer_ stays null;
    // hasDevice then answers false and the other methods test for it.
    const CPrintPart* part = printPart();
    if (part && !outputFile.isNull()) {
        printer_ = part->openPdfPrinter(toQString(outputFile));
        name_ = name;
    } else if (part) {
        printer_ =
            part->openPrinter(name.isNull() ? QString() : toQString(name), CPrintPart::Resolution::High);
        if (printer_) {
            // The name is asked of the opened printer, so that a null name, which opens the
            // default printer, still ends as a real one.
            name_ = toRWCString(printer_->printerName());
        }
    }
    if (printer_) {
        printer_->setFullPage(true);
        printer_->setPageLayout(pageLayoutOf(settings_));
        setDevice(&printer_->device());
        refreshIdentity();
    }
}

CPrinterPageDisplay::~CPrinterPageDisplay() {
    // Painting must end here, while printer_ still exists: members are destroyed before the base
    // class that paints on the device.
    finish();
}

QPrinter* CPrinterPageDisplay::printer() const {
    return printer_ ? &printer_->printer() : nullptr;
}

std::uint32_t CPrinterPageDisplay::supportedFields() const {
    if (!printer_) {
        return 0;
    }
    // A file has no trays and no sides.
    return printer_->writesFile() ? DM_ORIENTATION | DM_PAPERSIZE
                                  : DM_ORIENTATION | DM_PAPERSIZE | DM_DEFAULTSOURCE | DM_DUPLEX;
}

void CPrinterPageDisplay::refreshIdentity() {
    setIdentity(identityOf(printer_->device()));
}

bool CPrinterPageDisplay::applyPageSettings(const CPageSettings& wanted) {
    if (!printer_) {
        return false;
    }
    const CPageSettings s = within(wanted, settings_, supportedFields());
    // The layout is tried before anything else is changed, so a refusal leaves settings_, pages_,
    // sides and tray as they were.
    if (!printer_->setPageLayout(pageLayoutOf(s))) {
        return false;
    }
    if (supportedFields() & DM_DUPLEX) {
        printer_->setDuplex(s.duplex);
    }
    if (supportedFields() & DM_DEFAULTSOURCE) {
        printer_->setPaperSource(s.paperSource);
    }
    settings_ = s;
    // During painting the current page keeps its recorded settings and its size; newPage picks up
    // settings_ later. Otherwise the page in hand has not begun, and its entry and the identity
    // change at once.
    if (!printer_->device().paintingActive()) {
        pages_.back() = s;
        refreshIdentity();
    }
    return true;
}

void CPrinterPageDisplay::endDocument() {
    if (!printer_ || documentEnded_) {
        return;
    }
    // Set for a file as well, so that startDocument adds a new name there too. A second call
    // before the next newPage does nothing.
    documentEnded_ = true;
    // A file holds every page of the job: the next document goes on in it, on a new page.
    if (printer_->writesFile()) {
        return;
    }
    // The job so far goes to the spooler; the next drawing begins the next job on the printer.
    finish();
    jobEnded_ = true;
    // The entry for the next job's first page is made now, so that applyPageSettings can still
    // replace it. After one page and endDocument, pages_ holds two entries, and the following
    // newPage leaves it at two.
    pages_.push_back(settings_);
}

void CPrinterPageDisplay::startDocument(const RWCString& name) {
    if (!printer_) {
        return;
    }
    // A spool job already being painted keeps its name, though documents_ below still records the
    // new one.
    if (!printer_->device().paintingActive()) {
        printer_->setDocName(toQString(name));
    }
    // The first name, or one given after endDocument, is added; otherwise the last is replaced.
    // Naming A and then B with no endDocument between leaves only B.
    if (documentEnded_ || documents_.empty()) {
        documents_.push_back(name);
    } else {
        documents_.back() = name;
    }
}

bool CPrinterPageDisplay::newPage() {
    documentEnded_ = false;
    if (jobEnded_) {
        // The page that follows the end of a spool job is the next job's first.
        jobEnded_ = false;
        return printer_ != nullptr;
    }
    // A missing painter or a refused page returns before pages_ grows, so the list gains no entry
    // for a page that was not begun.
    if (!printer_ || !painter() || !printer_->newPage()) {
        return false;
    }
    pages_.push_back(settings_);
    refreshIdentity();
    return true;
}

// A PDF file.

CPdfPageDisplay::CPdfPageDisplay(const RWCString& path, std::int32_t dpi)
    : zPainterDisplay(zDisplayIdentity{}, nullptr), writer_(std::make_unique<QPdfWriter>(toQString(path))) {
    // The base class is built before writer_ and so starts with a null device; the writer is
    // attached below, once its resolution and layout are set. A dpi of 0 or less becomes 300.
    writer_->setResolution(dpi > 0 ? dpi : 300);
    writer_->setCreator(QStringLiteral("rovantak"));
    writer_->setPageLayout(pageLayoutOf(settings_));
    setDevice(writer_.get());
    setIdentity(identityOf(*writer_));
}

CPdfPageDisplay::~CPdfPageDisplay() {
    // Ends painting while writer_ is still alive, which also completes the PDF.
    finish();
}

bool CPdfPageDisplay::applyPageSettings(const CPageSettings& wanted) {
    const CPageSettings s = within(wanted, settings_, supportedFields());
    // As with the printer, a refused layout returns before settings_ or pages_ change.
    if (!writer_->setPageLayout(pageLayoutOf(s))) {
        return false;
    }
    settings_ = s;
    if (!writer_->paintingActive()) {
        pages_.back() = s;
        setIdentity(identityOf(*writer_));
    }
    return true;
}

bool CPdfPageDisplay::newPage() {
    if (!painter() || !writer_->newPage()) {
        return false;
    }
    pages_.push_back(settings_);
    setIdentity(identityOf(*writer_));
    return true;
}

// An SVG picture.

CSvgPageDisplay::CSvgPageDisplay(std::int32_t dpi)
    : zPainterDisplay(zDisplayIdentity{}, nullptr), dpi_(dpi > 0 ? dpi : 96) {
    startPage();
}

CSvgPageDisplay::~CSvgPageDisplay() {
    finish();
}

// Replaces the buffer and generator of the page before. A caller with a page open must call
// finish() first, since the old buffer is destroyed before the old generator that writes into it.
void CSvgPageDisplay::startPage() {
    const zDisplayIdentity identity = identityOf(pageLayoutOf(settings_), dpi_);
    buffer_ = std::make_unique<QBuffer>();
    buffer_->open(QIODevice::WriteOnly);
    generator_ = std::make_unique<QSvgGenerator>();
    generator_->setOutputDevice(buffer_.get());
    generator_->setSize(QSize(identity.resX, identity.resY));
    // The view box equals the size in pixels, so one unit in the page's body is one pixel at dpi_.
    // finishPages relies on this when it stacks the bodies.
    generator_->setViewBox(QRect(0, 0, identity.resX, identity.resY));
    generator_->setResolution(dpi_);
    setDevice(generator_.get());
    setIdentity(identity);
}

bool CSvgPageDisplay::applyPageSettings(const CPageSettings& wanted) {
    settings_ = within(wanted, settings_, supportedFields());
    if (!generator_->paintingActive()) {
        // Nothing is drawn on this page yet: it is made anew in the new size.
        pages_.back() = settings_;
        finish();
        startPage();
    }
    return true;
}

bool CSvgPageDisplay::newPage() {
    finish();
    // The bytes and the size are saved before startPage, which replaces the buffer and sets the
    // identity that resX and resY read to the next page's size.
    finished_.push_back(buffer_->data());
    sizes_.push_back({resX(), resY()});
    pages_.push_back(settings_);
    startPage();
    return true;
}

// The test for active painting covers a page still being drawn, whose bytes need not be in the
// buffer yet.
bool CSvgPageDisplay::drewAnything() const {
    // A picture that nobody painted holds no byte at all.
    return !finished_.empty() || buffer_->size() > 0 || generator_->paintingActive();
}

QByteArray CSvgPageDisplay::finishPages() {
    finish();
    // Works on copies, so the last page is not added to finished_ and sizes_ themselves.
    std::vector<QByteArray> pages = finished_;
    std::vector<zDimension> sizes = sizes_;
    pages.push_back(buffer_->data());
    sizes.push_back({resX(), resY()});
    std::int32_t width = 0;
    std::int32_t height = 0;
    for (const zDimension& s : sizes) {
        // The sheet is as wide as the widest page and as high as all together: pages of 800 by
        // 1100 and 1100 by 800 give 1100 by 1900, with the second moved down by 1100.
        width = std::max(width, s.width);
        height += s.height;
    }
    // Width and height are written in millimetres but the view box in pixels; at 96 dpi, 960
    // pixels make 254 mm.
    const double mmPerPixel = 25.4 / dpi_;
    QByteArray out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    out += QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
               "version=\"1.1\" width=\"%1mm\" height=\"%2mm\" viewBox=\"0 0 %3 %4\">\n")
               .arg(width * mmPerPixel, 0, 'f', 2)
               .arg(height * mmPerPixel, 0, 'f', 2)
               .arg(width)
               .arg(height)
               .toUtf8();
    std::int32_t top = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The body of each page's picture, between its own svg tags, moved down below the pages before.
        const QByteArray& page = pages[i];
        const qsizetype open = page.indexOf("<svg");
        // Searching from the svg tag skips the closing bracket of the XML declaration before it.
        const qsizetype bodyStart = open < 0 ? -1 : page.indexOf('>', open);
        const qsizetype bodyEnd = page.lastIndexOf("</svg>");
        out += QStringLiteral("<g transform=\"translate(0,%1)\">\n").arg(top).toUtf8();
        // A page without a picture gives an empty group but still takes up its height. For
        // "<svg>x</svg>" bodyStart is 4 and bodyEnd 6, so one character is copied from position 5.
        if (bodyStart >= 0 && bodyEnd > bodyStart) {
            out += page.mid(bodyStart + 1, bodyEnd - bodyStart - 1);
        }
        out += "</g>\n";
        top += sizes[i].height;
    }
    out += "</svg>\n";
    return out;
}

// The recording of the pages.

CRecordedPagesDisplay::CRecordedPagesDisplay(std::int32_t dpi)
    : zRecordingDisplay(identityOf(pageLayoutOf(CPageSettings()), dpi > 0 ? dpi : 300)),
      dpi_(dpi > 0 ? dpi : 300) {
    measuring_ = std::make_unique<zInformationDisplay>(*this);
    setMeasuringDisplay(measuring_.get());
}

CRecordedPagesDisplay::~CRecordedPagesDisplay() = default;

void CRecordedPagesDisplay::refreshIdentity() {
    setIdentityForTest(identityOf(pageLayoutOf(settings_), dpi_));
}

bool CRecordedPagesDisplay::applyPageSettings(const CPageSettings& wanted) {
    settings_ = within(wanted, settings_, supportedFields());
    // Settings given before anything is drawn on the page hold for that page already.
    const auto lastPage = std::find_if(calls().rbegin(), calls().rend(),
                                       [](const zRecordedCall& c) { return c.op == zDisplayOp::NewPage; });
    // Looks from the newest call back to the last NewPage, or through all calls on the first page.
    // Calls that do not draw are passed over, so the page can still change its size after them.
    const bool drawn =
        std::any_of(calls().rbegin(), lastPage, [](const zRecordedCall& c) { return c.isDrawing(); });
    if (!drawn) {
        pages_.back() = settings_;
        refreshIdentity();
    }
    return true;
}

bool CRecordedPagesDisplay::newPage() {
    zRecordingDisplay::newPage();
    pages_.push_back(settings_);
    // The new page takes its size from settings_, which may have changed while the page before was
    // being drawn.
    refreshIdentity();
    return true;
}
