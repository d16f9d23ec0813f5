#include "forms/view/CFormResource.h"

#include "core/SwedishText.h"
#include "data/ui/CommandIds.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zDialogResources.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>

namespace {

enum : std::uint16_t {
    kReload = cmd::kLasOm,
    kSelectionEmpty = cmd::kArMarkeringenTom,
    kCut = cmd::kFaltKlippUt,
    kCopy = cmd::kFaltKopiera,
    kPaste = cmd::kFaltKlistraIn,
    kNextField = cmd::kRetur,
    kPreviousField = cmd::kPilUpp,
    kNextFieldToo = cmd::kPilNer,
    kPageUp = cmd::kBladdraUpp,
    kPageDown = cmd::kBladdraNer,
    kLineUp = cmd::kCtrlUpp,
    kLineDown = cmd::kCtrlNer,
    kLineRight = cmd::kCtrlHoger,
    kLineLeft = cmd::kCtrlVanster,
    kPageLeft = cmd::kCtrlBladdraUpp,
    kPageRight = cmd::kCtrlBladdraNer,
    kTop = cmd::kCtrlHem,
    kBottom = cmd::kCtrlSlut,
    kClosing = cmd::kFarStanga,
    kIsResourceWindow = cmd::kArListfonster,
};

} // namespace

CFormResource::CFormResource(QWidget* parent, const RWCString& title, int layoutId)
    : CResourceChildFrame(parent, title), zControlHost(new QWidget), area_(new QScrollArea(this)),
      scroller_(std::make_unique<zScroller>(area_)) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    surface()->setPalette(palette);
    surface()->setAutoFillBackground(true);
    if (layoutId != 0) {
        const zDialogLayout* layout = zDialogResources::find(withProgramLayouts(layoutId));
        if (layout) {
            buildControls(*layout);
            resize(units().toPixelsX(layout->cx), units().toPixelsY(layout->cy));
        }
    }
    area_->setWidget(surface());
    area_->setWidgetResizable(false);
    setWidget(area_);
    for (zControl* control : controls()) {
        trackChildFocus(control);
    }
    handleSize();
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if ((now & Qt::WindowActive) && !(before & Qt::WindowActive)) {
                    handleActivate(true);
                }
            });
}

CFormResource::~CFormResource() {
    scroller_.reset();
    if (hooksInstalled_) {
        untrackChildren();
    }
}

bool CFormResource::focusable(const zControl* control) {
    return control->widget()->isEnabled() && control->takesFocus();
}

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

zControl* CFormResource::previousFocusable(zControl* given) const {
    const std::vector<zControl*>& all = controls();
    const std::size_t count = all.size();
    for (std::size_t back = 0; back < count; ++back) {
        const std::size_t at = count - 1 - back;
        if (all[at]->id() != given->id()) {
            continue;
        }
        for (std::size_t k = 1; k < count; ++k) {
            zControl* candidate = all[(at + count - k) % count];
            if (focusable(candidate)) {
                return candidate;
            }
        }
        break;
    }
    return given;
}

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
        right = std::max(right, c->x() + c->width());
        bottom = std::max(bottom, c->y() + c->height());
        any = true;
    }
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

void CFormResource::handleActivate(bool active) {
    if (active) {
        restoreFocus();
        showData();
    }
}

void CFormResource::focusInEvent(QFocusEvent* event) {
    restoreFocus();
    CResourceChildFrame::focusInEvent(event);
}

int CFormResource::startFocusTracking() {
    focusTracking_ = 1;
    return 1;
}

int CFormResource::focusLeft(int controlId) {
    static_cast<void>(controlId);
    return 1;
}

int CFormResource::stopFocusTracking() {
    focusTracking_ = 0;
    return 0;
}

void CFormResource::addChild(zControl* child) {
    if (child->widget()->parentWidget() != surface()) {
        child->widget()->setParent(surface());
    }
    addControl(child);
    trackChildFocus(child);
    handleSize();
}

void CFormResource::trackChildFocus(zControl* child) {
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

bool CFormResource::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && watched->isWidgetType()) {
        if (const zControl* child = controlOf(static_cast<QWidget*>(watched))) {
            if (event->type() == QEvent::FocusIn) {
                rememberedId_ = child->id();
            } else if (focusTracking_ && rememberedId_ != 0 &&
                       static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                focusLeft(rememberedId_);
            }
        }
    }
    return CResourceChildFrame::eventFilter(watched, event);
}

std::int32_t CFormResource::handleMessage(const CWindowMessage& message) {
    if (message.message == CMessageId::HScroll || message.message == CMessageId::VScroll) {
        QScrollBar* bar = nullptr;
        if (message.window) {
            const zControl* named = controlOf(message.window);
            bar = named ? qobject_cast<QScrollBar*>(message.window) : nullptr;
        } else {
            bar = message.message == CMessageId::VScroll ? area_->verticalScrollBar()
                                                         : area_->horizontalScrollBar();
        }
        if (bar) {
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
            const RWCString trimmed = trimLeft(text);
            clipboard->clear();
            clipboard->setText(toQString(trimmed));
        }
        target->paste();
    }
    target->commit();
}

std::int32_t CFormResource::handleCommand(RequestRecord& request) {
    zControl* remembered = rememberedControl();
    auto withControl = [remembered](auto action) {
        if (remembered) {
            action(remembered);
        }
        return 1;
    };
    auto withScroller = [this](void (zScroller::*step)()) {
        if (scroller_) {
            (scroller_.get()->*step)();
        }
        return 1;
    };
    switch (request.id) {
    case kReload:
        showData();
        return 1;
    case kSelectionEmpty:
        return withControl([&request](zControl* c) { request.data = c->selectedText().isNull() ? 1 : 0; });
    case kCut:
        return withControl([](zControl* c) { c->cut(); });
    case kCopy:
        return withControl([](zControl* c) { c->copy(); });
    case kPaste:
        return withControl([this](zControl* c) { paste(c); });
    case kNextField:
    case kNextFieldToo:
    case kPreviousField:
        return withControl([this, &request](zControl* c) {
            zControl* target = request.id == kPreviousField ? previousFocusable(c) : nextFocusable(c);
            target->widget()->setFocus(Qt::OtherFocusReason);
            scrollControlIntoView();
        });
    case kPageUp:
        return withScroller(&zScroller::pageUp);
    case kPageDown:
        return withScroller(&zScroller::pageDown);
    case kLineUp:
        return withScroller(&zScroller::lineUp);
    case kLineDown:
        return withScroller(&zScroller::lineDown);
    case kLineRight:
        return withScroller(&zScroller::lineRight);
    case kLineLeft:
        return withScroller(&zScroller::lineLeft);
    case kPageLeft:
        return withScroller(&zScroller::pageLeft);
    case kPageRight:
        return withScroller(&zScroller::pageRight);
    case kTop:
        return withScroller(&zScroller::toTop);
    case kBottom:
        return withScroller(&zScroller::toBottom);
    case kClosing:
        stopFocusTracking();
        focusTracking_ = 0;
        return 0;
    case kIsResourceWindow:
        request.data = 1;
        return 1;
    default:
        return 0;
    }
}
