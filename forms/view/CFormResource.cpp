/*
 * Shows the controls of a dialog layout on a surface that scrolls inside a child window, and
 * carries out commands on the control that last had the focus. An event filter on the controls
 * notes the id of each one that gets the focus; cut, copy, paste and the steps between fields all
 * start from that id. Commands arrive through handleCommand, which finds their handler in the
 * table bound by the constructor, while scroll messages arrive through handleMessage. The surface
 * takes its size from the controls, so it must be measured again whenever one is added.
 */
#include "forms/view/CFormResource.h"

#include "core/SwedishText.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zDialogResources.h"
#include "platform/kit/qt/zResources.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

CFormResource::CFormResource(QWidget* parent, const RWCString& title, int layoutId)
    : CResourceChildFrame(parent, title), zControlHost(new QWidget), area_(new QScrollArea(this)),
      scroller_(std::make_unique<zScroller>(area_)) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    surface()->setPalette(palette);
    surface()->setAutoFillBackground(true);
    // With layout 0, or one that is not found, the window starts without controls and addChild can
    // fill it later.
    if (layoutId != 0) {
        const zDialogLayout* layout = zDialogResources::find(withProgramLayouts(layoutId));
        if (layout) {
            buildControls(*layout);
            resize(units().toPixelsX(layout->cx), units().toPixelsY(layout->cy));
        }
    }
    area_->setWidget(surface());
    // The scroll area must leave the surface's size alone, because handleSize sets it from the
    // controls; bars appear when it is larger than the view.
    area_->setWidgetResizable(false);
    setWidget(area_);
    // handleCommand reaches only the handlers bound here, so a new one must be added to this list
    // as well.
    unknownCommandHandlers_ = bindCommandHandlers(commandHandlers_, kitResources(), u"resource"_s, this,
                                                  {
                                                      KIT_HANDLER(CFormResource, onReload),
                                                      KIT_HANDLER(CFormResource, onSelectionEmpty),
                                                      KIT_HANDLER(CFormResource, onCut),
                                                      KIT_HANDLER(CFormResource, onCopy),
                                                      KIT_HANDLER(CFormResource, onPaste),
                                                      KIT_HANDLER(CFormResource, onNextField),
                                                      KIT_HANDLER(CFormResource, onPreviousField),
                                                      KIT_HANDLER(CFormResource, onPageUp),
                                                      KIT_HANDLER(CFormResource, onPageDown),
                                                      KIT_HANDLER(CFormResource, onLineUp),
                                                      KIT_HANDLER(CFormResource, onLineDown),
                                                      KIT_HANDLER(CFormResource, onLineRight),
                                                      KIT_HANDLER(CFormResource, onLineLeft),
                                                      KIT_HANDLER(CFormResource, onPageLeft),
                                                      KIT_HANDLER(CFormResource, onPageRight),
                                                      KIT_HANDLER(CFormResource, onTop),
                                                      KIT_HANDLER(CFormResource, onBottom),
                                                      KIT_HANDLER(CFormResource, onClosing),
                                                      KIT_HANDLER(CFormResource, onIsResourceWindow),
                                                  });
    // Controls added later are tracked by addChild; those built from the layout are tracked here.
    for (zControl* control : controls()) {
        trackChildFocus(control);
    }
    handleSize();
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                // Only the step from inactive to active counts. A window that is maximised or
                // restored while active changes state too, but must not load its data again.
                if ((now & Qt::WindowActive) && !(before & Qt::WindowActive)) {
                    handleActivate(true);
                }
            });
}

// The scroller works on area_ and goes while that still exists, and the filters come off while the
// list of controls can still be walked.
CFormResource::~CFormResource() {
    scroller_.reset();
    if (hooksInstalled_) {
        untrackChildren();
    }
}

bool CFormResource::focusable(const zControl* control) {
    return control->widget()->isEnabled() && control->takesFocus();
}

// The control is looked up by id on each call instead of being kept as a pointer. Before any
// control has had the focus there may be none, so callers test for null.
zControl* CFormResource::rememberedControl() const {
    return control(rememberedId_);
}

zControl* CFormResource::firstFocusable() const {
    for (zControl* c : controls()) {
        if (focusable(c)) {
            return c;
        }
    }
    return nullptr;
}

// Steps forward through the list from the given control and wraps round at the end: from the last
// of four controls, index 3, the first candidate is 0. If no other control can take the focus, or
// the given one is not in the list, the given one comes back, so the result is not null.
zControl* CFormResource::nextFocusable(zControl* given) const {
    const std::vector<zControl*>& all = controls();
    const std::size_t count = all.size();
    for (std::size_t at = 0; at < count; ++at) {
        if (all[at]->id() != given->id()) {
            continue;
        }
        for (std::size_t k = 1; k < count; ++k) {
            zControl* candidate = all[(at + k) % count];
            if (focusable(candidate)) {
                return candidate;
            }
        }
        break;
    }
    return given;
}

// The mirror of nextFocusable, except that it looks for the given id from the end. Should several
// controls share an id, this one starts from the last of them and nextFocusable from the first.
zControl* CFormResource::previousFocusable(zControl* given) const {
    const std::vector<zControl*>& all = controls();
    const std::size_t count = all.size();
    for (std::size_t back = 0; back < count; ++back) {
        const std::size_t at = count - 1 - back;
        if (all[at]->id() != given->id()) {
            continue;
        }
        for (std::size_t k = 1; k < count; ++k) {
            // Adding count before subtracting keeps the unsigned index from going below zero: from
            // 0 among four controls, one step back gives (0 + 4 - 1) % 4 = 3.
            zControl* candidate = all[(at + count - k) % count];
            if (focusable(candidate)) {
                return candidate;
            }
        }
        break;
    }
    return given;
}

// Gives the focus back to the control that had it last, or to the first that can take it if that
// one is gone or disabled. With neither, the focus stays where it is.
void CFormResource::restoreFocus() {
    zControl* remembered = rememberedControl();
    if (remembered && remembered->widget()->isEnabled()) {
        remembered->widget()->setFocus(Qt::OtherFocusReason);
    } else if (zControl* first = firstFocusable()) {
        first->widget()->setFocus(Qt::OtherFocusReason);
    }
}

void CFormResource::scrollControlIntoView() {
    const zControl* remembered = rememberedControl();
    if (!scroller_ || !remembered) {
        return;
    }
    // The values of the scroll bars are the surface point at the view's top left corner, so this
    // rectangle and the control's box share the same coordinates.
    const QRect visible(area_->horizontalScrollBar()->value(), area_->verticalScrollBar()->value(),
                        area_->viewport()->width(), area_->viewport()->height());
    const QRect box(remembered->x(), remembered->y(), remembered->width(), remembered->height());
    scroller_->bringIntoView(visible, box);
}

QSize CFormResource::contentExtent() const {
    // The boxes are measured from the window's origin, so that scrolling reaches every control
    // whole, also when the first one does not stand at the origin.
    int right = 0;
    int bottom = 0;
    bool any = false;
    for (const zControl* c : controls()) {
        // The largest right edge counts, not the sum of the widths: boxes from 20 to 100 and from
        // 50 to 150 give 150.
        right = std::max(right, c->x() + c->width());
        bottom = std::max(bottom, c->y() + c->height());
        any = true;
    }
    // Without controls, or with boxes that have no extent, the surface still gets a size.
    if (!any || (right == 0 && bottom == 0)) {
        return {100, 100};
    }
    return {right, bottom};
}

void CFormResource::handleSize() {
    surface()->resize(contentExtent());
    update();
}

void CFormResource::resizeEvent(QResizeEvent* event) {
    CResourceChildFrame::resizeEvent(event);
    handleSize();
}

// The focus is back in place before showData runs. Losing activity needs no work here.
void CFormResource::handleActivate(bool active) {
    if (active) {
        restoreFocus();
        showData();
    }
}

// When the window itself gets the focus, it passes it on to a control, since commands work on
// controls.
void CFormResource::focusInEvent(QFocusEvent* event) {
    restoreFocus();
    CResourceChildFrame::focusInEvent(event);
}

// Switches on the calls of focusLeft. The id of the focused control is remembered by eventFilter
// whether this is on or not.
int CFormResource::startFocusTracking() {
    focusTracking_ = 1;
    return 1;
}

int CFormResource::focusLeft(int controlId) {
    static_cast<void>(controlId);
    return 1;
}

// Returns the new state, 0, as startFocusTracking returns 1.
int CFormResource::stopFocusTracking() {
    focusTracking_ = 0;
    return 0;
}

void CFormResource::addChild(zControl* child) {
    // Only a child of the surface scrolls along with it. Qt hides a widget when its parent is set,
    // so one that already stands on the surface is left as it is.
    if (child->widget()->parentWidget() != surface()) {
        child->widget()->setParent(surface());
    }
    addControl(child);
    trackChildFocus(child);
    handleSize();
}

void CFormResource::trackChildFocus(zControl* child) {
    // A compound widget hands its focus to a proxy inside it, and the focus events go there, so
    // the filter is set on the whole chain. Setting it twice on one widget does no harm, as Qt
    // keeps a filter object only once.
    for (QWidget* w = child->widget(); w; w = w->focusProxy()) {
        w->installEventFilter(this);
    }
    hooksInstalled_ = 1;
}

void CFormResource::untrackChildren() {
    for (zControl* child : controls()) {
        for (QWidget* w = child->widget(); w; w = w->focusProxy()) {
            w->removeEventFilter(this);
        }
    }
    hooksInstalled_ = 0;
}

// Watches only and lets the event go on to the widget. Getting the focus updates rememberedId_;
// losing it calls focusLeft, but only while tracking is on.
bool CFormResource::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && watched->isWidgetType()) {
        if (const zControl* child = controlOf(static_cast<QWidget*>(watched))) {
            if (event->type() == QEvent::FocusIn) {
                rememberedId_ = child->id();
            } else if (focusTracking_ && rememberedId_ != 0 &&
                       static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                // Qt sends the loss of focus before the gain, so rememberedId_ still names the
                // control being left.
                focusLeft(rememberedId_);
            }
        }
    }
    return CResourceChildFrame::eventFilter(watched, event);
}

// Returns 1 only for a message that sets a scroll range; scroll messages and unknown ones give 0.
std::int32_t CFormResource::handleMessage(const CWindowMessage& message) {
    if (message.message == CMessageId::HScroll || message.message == CMessageId::VScroll) {
        QScrollBar* bar = nullptr;
        // A message that names a window moves that window, provided it belongs to one of the
        // controls and is a scroll bar; otherwise nothing moves. Without a window the message is
        // meant for the area's own bars.
        if (message.window) {
            const zControl* named = controlOf(message.window);
            bar = named ? qobject_cast<QScrollBar*>(message.window) : nullptr;
        } else {
            bar = message.message == CMessageId::VScroll ? area_->verticalScrollBar()
                                                         : area_->horizontalScrollBar();
        }
        if (bar) {
            // The low 16 bits hold the code and the next 16 the position: 0x00780004 splits into
            // code 4 and position 120. The position is used only by the two thumb codes, and
            // setValue keeps each result within the bar's range.
            const int code = static_cast<int>(message.wParam & 0xFFFF);
            const int thumb = static_cast<int>((message.wParam >> 16) & 0xFFFF);
            switch (code) {
            case CScrollCode::LineUp:
                bar->setValue(bar->value() - bar->singleStep());
                break;
            case CScrollCode::LineDown:
                bar->setValue(bar->value() + bar->singleStep());
                break;
            case CScrollCode::PageUp:
                bar->setValue(bar->value() - bar->pageStep());
                break;
            case CScrollCode::PageDown:
                bar->setValue(bar->value() + bar->pageStep());
                break;
            case CScrollCode::ThumbPosition:
            case CScrollCode::ThumbTrack:
                bar->setValue(thumb);
                break;
            case CScrollCode::Top:
                bar->setValue(bar->minimum());
                break;
            case CScrollCode::Bottom:
                bar->setValue(bar->maximum());
                break;
            default:
                break;
            }
        }
        return 0;
    }
    if (message.message == CMessageId::ScrollRange) {
        QScrollBar* bar = message.wParam == 1 ? area_->verticalScrollBar() : area_->horizontalScrollBar();
        // Both ends are packed as unsigned 16-bit numbers, the minimum in the low half: 0x012C0000
        // means 0 to 300.
        const int minimum = static_cast<int>(message.lParam & 0xFFFF);
        const int maximum = static_cast<int>((message.lParam >> 16) & 0xFFFF);
        // Equal ends hide the bar; the scroll area keeps the range of a shown bar in step with the
        // contents.
        const bool hidden = minimum == maximum;
        if (!hidden) {
            bar->setRange(minimum, maximum);
        }
        const Qt::ScrollBarPolicy policy = hidden ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
        if (bar == area_->verticalScrollBar()) {
            area_->setVerticalScrollBarPolicy(policy);
        } else {
            area_->setHorizontalScrollBarPolicy(policy);
        }
        return 1;
    }
    return 0;
}

// Pastes into edit fields only; on other kinds of control it does nothing. A field with several
// lines gets the text as it is, a single line gets it without leading blanks.
void CFormResource::paste(zControl* target) {
    if (target->kindNumber() != zControl::EditKind) {
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (target->hasStyle(zStyle::MultiLine)) {
        target->replaceSelection(toRWCString(clipboard->text()));
    } else {
        const RWCString text = toRWCString(clipboard->text());
        if (!text.isNull() && text[0] == ' ') {
            // The control's own paste reads the clipboard, so the blanks have to be cut there: "
            // 123" becomes "123", and the clipboard keeps the shorter text afterwards.
            const RWCString trimmed = trimLeft(text);
            clipboard->clear();
            clipboard->setText(toQString(trimmed));
        }
        target->paste();
    }
    target->commit();
}

// A command without a handler answers 0, whatever answer may hold.
std::int32_t CFormResource::handleCommand(RequestRecord& request) {
    std::int32_t answer = 0;
    return commandHandlers_.run(request, answer) ? answer : 0;
}

// Runs the action on the remembered control. The answer is 1 also when there is none, so it tells
// that the command is known here, not that something was done.
template <class Action> std::int32_t CFormResource::withControl(Action action) {
    if (zControl* remembered = rememberedControl()) {
        action(remembered);
    }
    return 1;
}

// Takes the step as a pointer to a member function, so that all the scroll commands share the test
// for a missing scroller.
std::int32_t CFormResource::scrollBy(void (zScroller::*step)()) {
    if (scroller_) {
        (scroller_.get()->*step)();
    }
    return 1;
}

std::int32_t CFormResource::onReload(RequestRecord&) {
    showData();
    return 1;
}

// Puts 1 in request.data when nothing is selected and 0 when something is. Without a remembered
// control the data keeps the value it came with.
std::int32_t CFormResource::onSelectionEmpty(RequestRecord& request) {
    return withControl([&request](zControl* c) { request.data = c->selectedText().isNull() ? 1 : 0; });
}

std::int32_t CFormResource::onCut(RequestRecord&) {
    return withControl([](zControl* c) { c->cut(); });
}

std::int32_t CFormResource::onCopy(RequestRecord&) {
    return withControl([](zControl* c) { c->copy(); });
}

std::int32_t CFormResource::onPaste(RequestRecord&) {
    return withControl([this](zControl* c) { paste(c); });
}

std::int32_t CFormResource::onNextField(RequestRecord&) {
    return withControl([this](zControl* c) {
        // In an active window setFocus sends its event at once, and eventFilter then remembers the
        // new control. The scrolling must therefore come second, as it works on the remembered
        // one.
        nextFocusable(c)->widget()->setFocus(Qt::OtherFocusReason);
        scrollControlIntoView();
    });
}

std::int32_t CFormResource::onPreviousField(RequestRecord&) {
    return withControl([this](zControl* c) {
        previousFocusable(c)->widget()->setFocus(Qt::OtherFocusReason);
        scrollControlIntoView();
    });
}

std::int32_t CFormResource::onPageUp(RequestRecord&) {
    return scrollBy(&zScroller::pageUp);
}

std::int32_t CFormResource::onPageDown(RequestRecord&) {
    return scrollBy(&zScroller::pageDown);
}

std::int32_t CFormResource::onLineUp(RequestRecord&) {
    return scrollBy(&zScroller::lineUp);
}

std::int32_t CFormResource::onLineDown(RequestRecord&) {
    return scrollBy(&zScroller::lineDown);
}

std::int32_t CFormResource::onLineRight(RequestRecord&) {
    return scrollBy(&zScroller::lineRight);
}

std::int32_t CFormResource::onLineLeft(RequestRecord&) {
    return scrollBy(&zScroller::lineLeft);
}

std::int32_t CFormResource::onPageLeft(RequestRecord&) {
    return scrollBy(&zScroller::pageLeft);
}

std::int32_t CFormResource::onPageRight(RequestRecord&) {
    return scrollBy(&zScroller::pageRight);
}

std::int32_t CFormResource::onTop(RequestRecord&) {
    return scrollBy(&zScroller::toTop);
}

std::int32_t CFormResource::onBottom(RequestRecord&) {
    return scrollBy(&zScroller::toBottom);
}

// Turns tracking off, so that controls losing the focus during the closing no longer call
// focusLeft.
std::int32_t CFormResource::onClosing(RequestRecord&) {
    stopFocusTracking();
    focusTracking_ = 0;
    return 0;
}

// The reply lies in request.data; the returned 1 only tells that the command was handled.
std::int32_t CFormResource::onIsResourceWindow(RequestRecord& request) {
    request.data = 1;
    return 1;
}
