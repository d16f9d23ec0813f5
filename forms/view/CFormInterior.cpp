// The page pane's structure: set-up, zoom, fonts and metrics, page size, offsets, scroll bars,
// cursor, pop-up text, mouse releases, and the links to the controller, the live control and the
// frame.

#include "forms/view/CFormInterior.h"

#include "forms/view/CEmfControl.h"
#include "forms/view/CFormInteriorAccessible.h"
#include "forms/view/CFormScroller.h"
#include "forms/view/CScrollBarStyle.h"
#include "forms/view/CToolHelper.h"

#include "forms/model/FieldTypes.h"
#include "forms/model/FormModelEnvironment.h"
#include "forms/model/PageFiles.h"

#include "platform/kit/qt/QtColour.h"
#include "platform/kit/qt/QtText.h"
#include "platform/services/CServices.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <cmath>
#include <filesystem>

namespace {

// The 25 letters (no W) whose average width is a font's character width.
constexpr const char* kWidthSample = "ABCDEFGHIJKLMNOPQRSTUVXYZ";

// A4 in inches, for the fit of a page without picture.
constexpr double kA4WidthInches = 8.267716535433072;
constexpr double kA4HeightInches = 11.692913385826772;

// The scroller of a pane whose form window brings none of its own: the form scroller.
std::unique_ptr<CPageScroller> makeFormScroller(CFormInterior& pane) {
    return std::make_unique<CFormScroller>(&pane);
}

// The maker is one for all panes and is handed out by reference, so that setScrollerMaker can
// assign to it. As a static inside the function it exists from the first call on, whoever calls
// first.
CPageScrollerMaker& scrollerMaker() {
    static CPageScrollerMaker maker = &makeFormScroller;
    return maker;
}

// Lets 0, 2 and 255 through and turns every other value into 0; a base character set of 238, for
// example, reaches the fonts as 0.
std::int32_t validCharSet(std::int32_t charSet) {
    return charSet == 0 || charSet == 2 || charSet == 255 ? charSet : 0;
}

// ceil(fit × 100) / 100 as a 32-bit float.
float roundedUpFit(double fit) {
    // A fit that cannot be computed (not finite, zero or negative) becomes zoom 0. Otherwise the
    // fit goes up to the next hundredth: 0.8312 gives 83.12, then 84, then 0.84.
    if (!std::isfinite(fit) || fit <= 0.0) {
        return 0.0f;
    }
    return static_cast<float>(std::ceil(fit * 100.0) / 100.0);
}

} // namespace

CFormInterior::CFormInterior(QWidget* frame, const zRect& placement)
    : CPane(frame, placement, zPANE_VSCROLL | zPANE_HSCROLL), values_(0, 1) {
    // Empties the default face of the declaration; until setUp puts "Arial" back, getFontName
    // answers an empty text.
    baseFontFace = RWCString();
    setFocusPolicy(Qt::StrongFocus);
    // Every move over the page shows help texts and marks links, not only drags.
    viewport()->setMouseTracking(true);
    CScrollBarStyle::apply(*verticalScrollBar());
    CScrollBarStyle::apply(*horizontalScrollBar());
    installPaneAccessibility();
    bindCommands();
}

bool CFormInterior::fieldShownOnScreen(const CControlData& record) {
    const std::uint32_t type = record.Type;
    const std::int32_t fieldNo = record.ControlNo;
    if (fieldNumberMode) {
        return true;
    }
    bool visible = (type & NO_DISPLAY) == 0;
    if (sinkObject_ && sinkOperation_) {
        // With a controller installed, its answer replaces the type's NO_DISPLAY bit in both
        // directions: a NO_DISPLAY field shows when the controller does not hide it.
        // PRINTER_DISPLAY is tested afterwards and keeps the field off the screen whatever the
        // answer was.
        visible = askFieldHidden(fieldNo) == 0;
    }
    return visible && (type & PRINTER_DISPLAY) == 0;
}

CFormInterior::~CFormInterior() {
    teardown();
}

void CFormInterior::setScrollerMaker(CPageScrollerMaker maker) {
    // A null maker brings the form scroller back. Panes that already have a scroller keep it until
    // their next createScrollers.
    scrollerMaker() = maker ? maker : &makeFormScroller;
}

// Puts the pane back to its defaults, takes over the page's values and settles the zoom. Records
// and graphic items are not read here; only the presence of the page's files is looked up. The
// pane keeps the modified pointer itself, so its target must live as long as the pane uses it.
void CFormInterior::setUp(const CFieldValueTable& values, std::int32_t pageKey, std::int32_t copyNo,
                          std::int32_t current, float newZoomX, float newZoomY, std::int32_t* modified,
                          std::int32_t loadControls, std::int32_t loadGraphicItems) {
    // What a previous page left is released here; the frame normally tore it down already.
    teardown();
    // The controller is forgotten with the old page: setProcessSink has to follow each setUp, and
    // until then ask and sendProcess answer 0.
    sinkObject_ = nullptr;
    sinkOperation_ = nullptr;
    cursorId = 0;
    clickedField = 0;
    secondFontLineSpacing = secondFontCharWidth = firstFontLineHeight = firstFontCharWidth = 0;
    fifthFontLineHeight = fifthFontCharWidth = 0;
    rebuildOnSetUp = 1;
    fieldNumberMode = 0;
    noScrollBars = 0;
    pickMode = 0;
    mouseX = mouseY = 0;
    pageOffsetY = pageOffsetX = 0;
    // A negative enlargement counts as none, since makeFonts raises it to 0 before use.
    fontEnlargement = -20;
    smallFontsLimit = 0;
    filterPrint = 0;
    focusGuard = 0;
    closing = 0;
    sinkGuard = 0;
    overlayShown_ = 0;
    picturePresent_ = graphicsFilePresent_ = false;
    overlayText_ = RWCString();
    hoveredField = 0;
    hoverRect = {};
    controlFrameWidth = 0;
    colourPrinting = 0;
    baseFontFace = "Arial";
    baseFontHeight = 80;
    baseFontColour = zColor();
    baseItalic = 0;
    baseFontWeight = 400;
    baseStrikeOut = 0;
    baseUnderline = 0;
    baseCharSet = 0;
    horizontalBar_ = verticalBar_ = 1;

    zoomX = newZoomX;
    zoomY = newZoomY;
    pageKey_ = pageKey;
    copyNo_ = copyNo;
    currentField = current;
    values_ = values;
    modifiedFlag = modified;
    controlsLoaded = loadControls;
    graphicsLoaded = loadGraphicItems;

    std::error_code ec;
    // The overload with an error code answers false for a file that is missing or cannot be
    // queried, where the other one could throw.
    graphicsFilePresent_ = std::filesystem::is_regular_file(pageFilePath(PAGE_GRAPHICS, pageKey_), ec);
    picturePresent_ = std::filesystem::is_regular_file(pageFilePath(PAGE_PICTURE, pageKey_), ec);
    if (picturePresent_) {
        picture_ = std::make_unique<CEmfControl>(pageFileRWName(PAGE_PICTURE, pageKey_));
    }

    paintedSinceSetUp_ = false;
    // Needs picturePresent_ and picture_ from above, because the fit depends on the picture's
    // size. It also decides the two bar flags, so the bars are shown or hidden only after it.
    settleZoom();
    setScrollBarShown(Qt::Vertical, verticalBar_ != 0);
    setScrollBarShown(Qt::Horizontal, horizontalBar_ != 0);
    // The settled zooms are kept, not the requested ones, which may be 0. setFontEnlargement
    // returns to them and fitsAnotherZoomAt compares with them.
    setUpZoomX_ = zoomX;
    setUpZoomY_ = zoomY;

    if (!display()->isPrinter()) {
        const zColor colour = toZColor(QApplication::palette().color(QPalette::Base));
        if (frame_) {
            frame_->setFrameBackground(colour.red, colour.green, colour.blue);
            frame_->setFrameCaption(RWCString());
        }
        setBackgroundColor(colour);
        display()->setBackgroundColor(colour);
    }
}

// Works out zooms and page offsets for a given size without changing the pane, so that settleZoom
// can apply the result and fitsAnotherZoomAt can merely try one.
CFormInterior::CFit CFormInterior::fitForSize(double w, double h) const {
    const zDisplay& d = *display();
    CFit fit;
    double fitX = 0, fitY = 0;
    if (!picturePresent_) {
        // Three percent of the space stays free. At 96 dpi a width of 800 gives 776 / 793.7 =
        // 0.978, which is rounded up to 0.98.
        fitX = (w * 0.97) / (d.dpiX() * kA4WidthInches);
        fitY = (h * 0.97) / (d.dpiY() * kA4HeightInches);
    } else {
        // Pixels per millimetre; a display that reports no size in millimetres gives 0, which the
        // divisions below test for.
        const double ppmX = d.sizeMmX() > 0 ? static_cast<double>(d.resX()) / d.sizeMmX() : 0.0;
        const double ppmY = d.sizeMmY() > 0 ? static_cast<double>(d.resY()) / d.sizeMmY() : 0.0;
        // A picture that could not be read counts as an A4 page, so that its fields still show.
        const bool readable = picture_ && picture_->hasPicture();
        double widthMm = readable ? picture_->width() : 210.0;
        double heightMm = readable ? picture_->height() : 297.0;
        // On the screen the picture's empty edge is taken away: the page moves back by it and only
        // the rest is fitted. With 4 pixels per millimetre and bounds.x of 40, offX is 10, the
        // offset is -10 and a width of 210 mm counts as 200 mm. Into 600 pixels that fits at 600 /
        // (200 × 4) = 0.75.
        if (!d.isPrinter() && readable && ppmX > 0 && ppmY > 0) {
            const zPoint bounds = picture_->bounds();
            const double offX = bounds.x / ppmX, offY = bounds.y / ppmY;
            fit.offsetX = -static_cast<std::int32_t>(std::ceil(offX));
            fit.offsetY = -static_cast<std::int32_t>(std::ceil(offY));
            fit.moved = true;
            widthMm -= offX;
            heightMm -= offY;
        }
        fitX = ppmX > 0 && widthMm > 0 ? w / (widthMm * ppmX) : 0.0;
        fitY = ppmY > 0 && heightMm > 0 ? h / (heightMm * ppmY) : 0.0;
    }
    const float fx = roundedUpFit(fitX), fy = roundedUpFit(fitY);
    switch (fitMode_) {
    case FitWhole:
        // The smaller of the two fits serves both directions, so the page keeps its proportions.
        fit.zoomX = fit.zoomY = std::min(fx, fy);
        break;
    case FitWidth:
        fit.zoomX = fit.zoomY = fx;
        break;
    default:
        fit.zoomX = zoomX;
        fit.zoomY = zoomY;
        break;
    }
    return fit;
}

void CFormInterior::settleZoom() {
    // The fit mode is read from the zeros in the requested zooms and must be stored before they
    // are overwritten below: (0, 0) asks for the whole page, (0, 1) for the width.
    fitMode_ = zoomX == 0.0f && zoomY == 0.0f ? FitWhole : zoomX == 0.0f ? FitWidth : FitNone;
    const CFit fit = fitForSize(width(), height());
    if (fit.moved) {
        pageOffsetX = fit.offsetX;
        pageOffsetY = fit.offsetY;
    }
    zoomX = fit.zoomX;
    zoomY = fit.zoomY;
    // A page fitted whole gets no bars, one fitted to the width only the vertical bar, and one
    // with a zoom of its own both.
    horizontalBar_ = fitMode_ == FitNone ? 1 : 0;
    verticalBar_ = fitMode_ == FitWhole ? 0 : 1;
}

bool CFormInterior::fitsAnotherZoomAt(const QSize& size) const {
    if (fitMode_ == FitNone || paintedSinceSetUp_) {
        return false;
    }
    const CFit fit = fitForSize(size.width(), size.height());
    return fit.zoomX != setUpZoomX_ || fit.zoomY != setUpZoomY_;
}

void CFormInterior::makeFonts() {
    zDisplay& d = *display();
    // The display stays locked until the unlock at the end, so a return added in between would
    // have to unlock first.
    d.lock();
    // Heights are tenths of a point, cut to whole numbers. At zoom 1.5 a base height of 80 gives H
    // = 120, and an enlargement of 20 gives E = 30, so the second font is made at 150.
    const std::int32_t H = static_cast<std::int32_t>(zoomY * static_cast<float>(baseFontHeight));
    const std::int32_t H5 = static_cast<std::int32_t>(zoomY * 80.0f);
    const std::int32_t E =
        static_cast<std::int32_t>(static_cast<float>(std::max(0, fontEnlargement)) * zoomY);
    // While smallFontsLimit is 0, as setUp leaves it, no height falls below it and the base face
    // is used. Paper keeps the base face at any height.
    const RWCString face = H < smallFontsLimit && !d.isPrinter() ? RWCString("Small Fonts") : baseFontFace;
    const std::int32_t styleBits = baseItalic | baseUnderline | baseStrikeOut;

    auto desc = [&](const RWCString& f, std::int32_t tenths, std::int32_t weight) {
        zFontDesc s;
        s.face = f;
        s.height = zFontFactory::printerPointsToPixels(-tenths, d.dpiY());
        s.weight = weight;
        s.charSet = validCharSet(baseCharSet);
        s.outPrecision = 0;
        s.clipPrecision = 2;
        s.quality = 1;
        s.pitchAndFamily = 0x31;
        return s;
    };
    zFontDesc first = desc(face, H, baseFontWeight);
    first.setStyleBits(styleBits);
    zFontDesc second = desc(face, H + E, baseFontWeight);
    second.setStyleBits(styleBits);
    // Copied after the style bits are set, so that the third font carries them as well; only the
    // escapement differs.
    zFontDesc third = second;
    third.escapement = 900;
    zFontDesc fourth = desc(face, H + E, baseFontWeight);
    fourth.setStyleBits(2);
    // The fifth font leaves out the base face, height, weight and styles. It follows the zoom, the
    // enlargement, the character set and the display's resolution.
    zFontDesc fifth = desc("Arial", H5 + E, 400);
    fonts_[0] = zFontFactory::make(first);
    fonts_[1] = zFontFactory::make(second);
    fonts_[2] = zFontFactory::make(third);
    fonts_[3] = zFontFactory::make(fourth);
    fonts_[4] = zFontFactory::make(fifth);

    auto measure = [&](zFont* f, auto&& take) {
        if (!f) {
            // When a font could not be made, its metrics keep the values they had.
            return;
        }
        d.pushFont(f);
        const zTextMetrics m = d.textMetrics();
        take(m.height + m.externalLeading, d.textExtent(kWidthSample).width);
        d.popFont();
    };
    measure(fonts_[0].get(), [&](std::int32_t lineHeight, std::int32_t sampleWidth) {
        firstFontLineHeight = lineHeight;
        firstFontCharWidth = sampleWidth / 25.0;
    });
    measure(fonts_[1].get(), [&](std::int32_t lineHeight, std::int32_t sampleWidth) {
        // Line spacing is 1.4 line heights without the fraction: a height of 14 gives 19.6, so 19.
        // The width below is divided as a whole number too: a sample of 190 gives 7 here, but 7.6
        // for the first and fifth fonts.
        secondFontLineSpacing = std::trunc(lineHeight * 1.4);
        secondFontCharWidth = sampleWidth / 25;
    });
    measure(fonts_[4].get(), [&](std::int32_t lineHeight, std::int32_t sampleWidth) {
        fifthFontLineHeight = lineHeight;
        fifthFontCharWidth = sampleWidth / 25.0;
    });
    d.unlock();
}

void CFormInterior::deleteFonts() {
    forgetMeasures();
    for (auto& f : fonts_) {
        f.reset();
    }
}

int CFormInterior::getPageSize(zDimension& size) const {
    if (!picturePresent_) {
        size.width = static_cast<std::int32_t>(unitsPerPointX * 1984.2519685039372);
        size.height = static_cast<std::int32_t>(unitsPerPointY * 2806.2992125984256);
    } else if (picture_) {
        // An unreadable picture counts as 210 by 297 mm, the same size fitForSize assumes, so zoom
        // and page size agree.
        const bool readable = picture_->hasPicture();
        size.width = static_cast<std::int32_t>((readable ? picture_->width() : 210) * unitsPerMmX);
        size.height = static_cast<std::int32_t>((readable ? picture_->height() : 297) * unitsPerMmY);
    } else {
        size = {10, 10};
    }
    return 1;
}

void CFormInterior::setFontEnlargement(std::int32_t value) {
    fontEnlargement = value;
    // Without a picture only the stored enlargement changes, and it takes effect when makeFonts
    // next runs.
    if (!picturePresent_) {
        return;
    }
    if (value > 0) {
        zoomX *= 1.2f;
        zoomY *= 1.2f;
    } else {
        // The stored zoom is put back rather than divided by 1.2, so no rounding error builds up
        // over repeated toggles.
        zoomX = setUpZoomX_;
        zoomY = setUpZoomY_;
    }
}

// The vertical margin comes first. Margins of y = 10 and x = 6 give the offsets 4 and 0, which
// replace those that settleZoom took from the picture's bounds.
void CFormInterior::setPageOffset(std::int32_t y, std::int32_t x, std::int32_t apply) {
    if (apply) {
        pageOffsetY = y - 6;
        pageOffsetX = x - 6;
    }
}

void CFormInterior::createScrollers() {
    // The policies come from the flags that settleZoom decided, so setUp has to run before this.
    setVerticalScrollBarPolicy(verticalBar_ ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontalBar_ ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroller_ = scrollerMaker()(*this);
}

void CFormInterior::deleteScroller() {
    scroller_.reset();
}

// The ranges cover the part of the page that does not fit: a page 1100 high in a view of 700
// scrolls from 0 to 400. A page smaller than the view gets the range 0 to 0 instead of a negative
// one.
void CFormInterior::updateScrollRanges() {
    zDimension size;
    getPageSize(size);
    const QSize view = viewport()->size();
    // The steps are the form scroller's.
    horizontalScrollBar()->setRange(0, std::max(0, size.width - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, size.height - view.height()));
}

void CFormInterior::setCursorShape(const QCursor& cursor, std::int32_t id) {
    // Only the id is compared, so each shape needs an id of its own: a different cursor under the
    // current id is ignored.
    if (id == cursorId) {
        return;
    }
    viewport()->setCursor(cursor);
    cursorId = id;
}

void CFormInterior::showPopupText(std::int32_t fieldNo, const RWCString& text) {
    if (popup_) {
        return;
    }
    const CControlData* record = findRecord(fieldNo);
    if (!record) {
        return;
    }
    // Records hold page coordinates, and taking off the scrolled origin gives the pane's: X1 = 300
    // with an origin of 120 lies at 180.
    const zPoint origin = screenDisplay().origin();
    const zRect box{record->X1 - origin.x, record->Y1 - origin.y, record->X2 - origin.x,
                    record->Y2 - origin.y};
    popup_ = std::make_unique<CToolHelper>(viewport(), box, 0x00800000, fieldNo);
    // The pop-up is no place for the mouse: the field below it keeps getting the moves.
    popup_->setAttribute(Qt::WA_TransparentForMouseEvents);
    popup_->setAttribute(Qt::WA_ShowWithoutActivating);
    popup_->text = text;
    // Shown first, so that the pop-up measures its text at the screen's resolution; its border then
    // gets room of its own around the text.
    popup_->show();
    popup_->showAt(box.left, box.bottom);
    const int border = popup_->frameWidth();
    popup_->resize(popup_->width() + 2 * border, popup_->height() + 2 * border);
}

void CFormInterior::hidePopupText() {
    if (popup_) {
        popup_->hide();
        popup_.reset();
    }
}

int CFormInterior::sizeChanged() {
    updateScrollRanges();
    invalidateAll(true);
    return 0;
}

int CFormInterior::buttonReleased(int button, zPoint point) {
    if (button == 1 && pickMode) {
        setCursorShape(QCursor(Qt::ArrowCursor), 0);
        // The grab is released only when the viewport holds it, so that another widget's grab is
        // left alone.
        if (QWidget::mouseGrabber() == viewport()) {
            viewport()->releaseMouse();
        }
        pickMode = 0;
        return 1;
    }
    if (!frame_) {
        return 0;
    }
    // The frame expects its own coordinates, so the pane's position is added: (10, 5) in a pane at
    // (0, 30) becomes (10, 35).
    return frame_->frameButtonReleased(button, {point.x + x(), point.y + y()});
}

void CFormInterior::resizeEvent(QResizeEvent* event) {
    CPane::resizeEvent(event);
    sizeChanged();
}

bool CFormInterior::viewportEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonPress ||
        type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = mouse->position().toPoint();
        // A move ends here whatever mouseMoved answers; presses and left or right releases go on
        // to CPane when the answer is 0.
        if (type == QEvent::MouseMove) {
            mouseMoved(p.x(), p.y());
            return true;
        }
        const int button = paneButtonOf(mouse->button());
        if (type == QEvent::MouseButtonRelease) {
            // The middle button's releases are the pane's own.
            if (button == 3 || buttonReleased(button, {p.x(), p.y()})) {
                return true;
            }
        } else if (buttonPressed(button, {p.x(), p.y()}, type == QEvent::MouseButtonDblClick)) {
            return true;
        }
    }
    return CPane::viewportEvent(event);
}

void CFormInterior::paintEvent(QPaintEvent* event) {
    // While this is set, report queues its messages instead of opening a box. paintedSinceSetUp_
    // makes fitsAnotherZoomAt answer false from the first paint on.
    inPaint_ = true;
    paintedSinceSetUp_ = true;
    CPane::paintEvent(event);
    inPaint_ = false;
}

// The controller.

std::int32_t CFormInterior::ask(std::int32_t fieldNo, std::uint32_t code) {
    // Without a controller every question is answered 0: not hidden, not marked, no help. The
    // record goes straight to the controller, without the commit and the refresh that sendProcess
    // adds.
    if (!sinkObject_ || !sinkOperation_) {
        return 0;
    }
    ProcessRecord record;
    record.id = fieldNo;
    record.code = code;
    return (sinkObject_->*sinkOperation_)(&record);
}

std::int32_t CFormInterior::askFieldMarked(std::int32_t fieldNo) {
    return ask(fieldNo, PROCESS_IS_FIELD_MARKED);
}

std::int32_t CFormInterior::askFieldHidden(std::int32_t fieldNo) {
    return ask(fieldNo, PROCESS_IS_FIELD_HIDDEN);
}

std::int32_t CFormInterior::askCalcHelp(std::int32_t fieldNo) {
    return ask(fieldNo, PROCESS_HAS_CALC_HELP);
}

RWCString CFormInterior::askFieldText(std::int32_t fieldNo) {
    if (!sinkObject_ || !sinkOperation_) {
        return RWCString();
    }
    RWCString text;
    ProcessRecord record;
    record.id = fieldNo;
    record.code = PROCESS_FIELD_TEXT;
    // The controller writes its answer through this pointer into the local text, which is valid
    // only during the call.
    record.text = &text;
    (sinkObject_->*sinkOperation_)(&record);
    return text;
}

void CFormInterior::setProcessSink(CFormControl* object, CProcessOperation operation) {
    // The recalculation below runs controller code; if that installs a sink again, the nested call
    // is ignored instead of starting another recalculation.
    if (sinkGuard) {
        return;
    }
    sinkObject_ = object;
    sinkOperation_ = operation;
    if (CPaneFieldControl* control = getCurrentControl()) {
        control->commitValue();
    }
    sinkGuard = 1;
    ProcessRecord record;
    record.code = PROCESS_RECALCULATE;
    sendProcess(record);
    sinkGuard = 0;
}

std::int32_t CFormInterior::sendProcess(ProcessRecord& record) {
    if (!controlsLoaded || !graphicsLoaded || !sinkObject_ || !sinkOperation_) {
        return 0;
    }
    // Copied before the call, because the controller gets the record by pointer and may change its
    // code, while the refresh below depends on the code that was sent.
    const std::uint32_t code = record.code;
    const bool noCommit = code == PROCESS_ACTIVATED || code == PROCESS_FIELD_ENTERED ||
                          code == PROCESS_HOVER || code == PROCESS_TOGGLE_FIELD_MARK ||
                          code == PROCESS_HELP_TEXT || code == PROCESS_FIELD_TEXT;
    if (!noCommit) {
        if (CPaneFieldControl* control = getCurrentControl()) {
            control->commitValue();
        }
    }
    const std::int32_t answer = (sinkObject_->*sinkOperation_)(&record);
    // A shorter list than the one above: PROCESS_FIELD_ENTERED and PROCESS_TOGGLE_FIELD_MARK skip
    // the commit but still refresh the fields.
    const bool noRefresh = code == PROCESS_ACTIVATED || code == PROCESS_HOVER || code == PROCESS_HELP_TEXT ||
                           code == PROCESS_FIELD_TEXT;
    if (!noRefresh) {
        refreshFields();
    }
    return answer;
}

void CFormInterior::focusCurrentField(int rebuildFlag) {
    if (focusGuard || fieldNumberMode || !showsLiveControls()) {
        return;
    }
    CControlData* record = currentField != 0 ? findRecord(currentField) : nullptr;
    // A current field that is 0, unknown or disabled gives way to the first enabled one. If there
    // is none either, placeFocus gets a null record and answers 0.
    if (!record || !record->Enabled) {
        record = firstEnabledRecord();
    }
    placeFocus(record, 1, rebuildFlag);
}

// Links.

void CFormInterior::setLiveControl(std::unique_ptr<CPaneFieldControl> control) {
    setLive(std::move(control));
}

std::unique_ptr<CPaneFieldControl> CFormInterior::takeLiveControl() {
    // The caller becomes the owner and live_ is left empty. The raised count tells code that
    // remembered the old one that its control is no longer the pane's.
    ++liveGeneration_;
    return std::move(live_);
}

void CFormInterior::setLive(std::unique_ptr<CPaneFieldControl> control) {
    ++liveGeneration_;
    // The control goes before its successor comes: a focused window that is destroyed must not
    // hand its focus on to the new one's sibling.
    live_.reset();
    live_ = std::move(control);
}

CPaneFieldControl* CFormInterior::getCurrentControl() const {
    // Null also while the live control still belongs to a field other than currentField, so
    // callers never commit it under the wrong field.
    return live_ && live_->fieldNumber() == currentField ? live_.get() : nullptr;
}

void CFormInterior::report(const RWCString& text) {
    pending_.push_back(text);
    // A message box may not open in the middle of a paint or a printed page: it waits for the
    // event loop.
    if (!display()->isPrinter() && !inPaint_) {
        flushMessages();
        return;
    }
    // Several messages from one paint share a single timer. With the pane as its context object,
    // the timer does not fire once the pane is destroyed.
    if (!flushQueued_) {
        flushQueued_ = true;
        QTimer::singleShot(0, this, [this] { flushMessages(); });
    }
}

void CFormInterior::flushMessages() {
    flushQueued_ = false;
    std::vector<RWCString> messages;
    // The queue is emptied before the first box opens: a message reported while a box is up goes
    // into pending_ and cannot disturb this loop.
    messages.swap(pending_);
    for (const RWCString& text : messages) {
        services().messageBox(text, formModelEnvironment().caption, MB_ICONERROR);
    }
}

std::int32_t CFormInterior::mmX(double mm) const {
    // The fraction is cut off, not rounded: 2.6 mm at 4 units per millimetre is 10.4, so 10.
    return static_cast<std::int32_t>(mm * unitsPerMmX);
}

std::int32_t CFormInterior::mmY(double mm) const {
    return static_cast<std::int32_t>(mm * unitsPerMmY);
}
