/*
 * Turns Qt's drag and mouse events into the program's own drop and mouse events. A drop device
 * filters the events of one window, reduces a drag to its usable local files and passes them to
 * the handler; it touches that window again in its destructor, so the window must outlive it. The
 * picture buttons share their painting and the hot flag. The create button changes at once with
 * the mouse, while the drop button sends each change that a move asks for through a single-shot
 * timer: schedule notes the wanted state and apply carries it out.
 */
#include "forms/view/CDragDrop.h"

#include "platform/kit/qt/QtColour.h"
#include "platform/kit/qt/QtText.h"
#include "platform/rw/RWCString.h"
#include "platform/rw/cp1252.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>

namespace {

// The local files of a drag whose names the system's texts can hold; other entries (addresses,
// names with characters outside CP1252) could not be opened and are left out.
std::vector<QString> localFilesOf(const QMimeData* data) {
    std::vector<QString> files;
    if (!data || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) {
            continue;
        }
        const QString path = url.toLocalFile();
        if (path.isEmpty() || !toRWCStringExactly(path)) {
            continue;
        }
        files.push_back(path);
    }
    return files;
}

QCursor handCursor() {
    return QCursor(Qt::PointingHandCursor);
}

} // namespace

std::uint32_t CDropEvent::fileNameLength(std::uint32_t index) const {
    // The name is converted on each call, and the length is that of the converted text.
    return index < files_.size() ? static_cast<std::uint32_t>(fileName(index).length()) : 0;
}

RWCString CDropEvent::fileName(std::uint32_t index) const {
    return index < files_.size() ? toRWCString(files_[index]) : RWCString();
}

// The window's earlier setting is read here, before the body switches drops on, so that the
// destructor can put it back.
CDragDropDevice::CDragDropDevice(QWidget* window, Handler handler)
    : window_(window), handler_(std::move(handler)), acceptedBefore_(window->acceptDrops()) {
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
}

CDragDropDevice::~CDragDropDevice() {
    window_->removeEventFilter(this);
    // A window that accepted drops before the device came goes on accepting them.
    window_->setAcceptDrops(acceptedBefore_);
}

std::int32_t CDragDropDevice::onDropFiles(CDropEvent& event) {
    // Qt releases the drop's data itself once the event has been handled.
    return handler_ ? handler_(event) : 0;
}

bool CDragDropDevice::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases. Returning
        // true keeps the event from the window's own handlers.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (localFilesOf(drag->mimeData()).empty()) {
            drag->ignore();
        } else {
            drag->acceptProposedAction();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<QString> files = localFilesOf(drop->mimeData());
        if (files.empty()) {
            drop->ignore();
            return true;
        }
        // The drop is accepted before the handler runs, and the handler's answer is not used here:
        // it cannot turn the drop down.
        drop->acceptProposedAction();
        CDropEvent dropEvent(std::move(files));
        onDropFiles(dropEvent);
        return true;
    }
    default:
        return false;
    }
}

std::int32_t keyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    // The flags add up: the left button with Control held gives 0x01 | 0x08 = 9.
    std::int32_t state = 0;
    if (buttons & Qt::LeftButton) {
        state |= kKeyLeftButton;
    }
    if (buttons & Qt::RightButton) {
        state |= kKeyRightButton;
    }
    if (buttons & Qt::MiddleButton) {
        state |= kKeyMiddleButton;
    }
    if (modifiers & Qt::ShiftModifier) {
        state |= kKeyShift;
    }
    if (modifiers & Qt::ControlModifier) {
        state |= kKeyControl;
    }
    return state;
}

CMouseEvent mouseEventOf(const QMouseEvent* event, std::uint32_t message) {
    const QPoint point = event->position().toPoint();
    // buttons() holds the buttons still down after the event, so on a release the released button
    // is no longer in the key-state word.
    return {{point.x(), point.y()}, keyStateOf(event->buttons(), event->modifiers()), message};
}

CPictureButton::CPictureButton(QWidget* parent, std::int32_t id) : QPushButton(parent), id_(id) {
    // Read once from the palette; a later palette change does not alter it.
    background_ = toZColor(palette().color(QPalette::Button));
    setFlat(true);
    // Without tracking, Qt sends moves only while a mouse button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QString::number(id));
}

void CPictureButton::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void CPictureButton::setHot(bool hot) {
    // Nothing is done for an unchanged state, so a stream of moves neither repaints the button nor
    // sets its cursor again.
    if (hot == this->hot()) {
        return;
    }
    hot_ = hot ? 1 : 0;
    if (hot) {
        setCursor(handCursor());
    } else {
        unsetCursor();
    }
    update();
}

void CPictureButton::hovered() {
    if (hover_) {
        hover_();
    }
}

void CPictureButton::paintEvent(QPaintEvent*) {
    // The base class is not called: all that the button shows is drawn here, and a text set on it
    // would not appear.
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, h, toQColor(background_));
    const bool sunken = isChecked() || isDown();
    if (!picture_.isNull()) {
        // The picture is only ever made smaller, leaving three pixels free on each side. In a 30
        // by 30 button a 48 by 24 picture becomes 24 by 12 and is drawn at (3, 9), or at (4, 10)
        // when sunken.
        const QPixmap scaled =
            picture_.size().width() > w - 6 || picture_.size().height() > h - 6
                ? picture_.scaled(w - 6, h - 6, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : picture_;
        const int offset = sunken ? 1 : 0;
        painter.drawPixmap((w - scaled.width()) / 2 + offset, (h - scaled.height()) / 2 + offset, scaled);
    }
    if (hot() || sunken) {
        // The bevel: white along the top and the left, grey along the bottom and the right; the
        // other way round while the button is checked or pressed.
        const QColor light(255, 255, 255);
        const QColor dark(128, 128, 128);
        painter.setPen(sunken ? dark : light);
        painter.drawLine(w - 4, 2, 2, 2);
        painter.drawLine(2, 2, 2, h - 3);
        // The second colour is drawn later and so takes the shared corners. It also gets two lines
        // per side: in a 30 by 30 button, rows 27 and 26 and columns 27 and 26, against one row
        // and one column at 2 for the first colour.
        painter.setPen(sunken ? light : dark);
        painter.drawLine(2, h - 3, w - 4, h - 3);
        painter.drawLine(w - 3, h - 3, w - 3, 1);
        painter.drawLine(3, h - 4, w - 5, h - 4);
        painter.drawLine(w - 4, h - 4, w - 4, 2);
    }
}

CCreateChild::CCreateChild(QWidget* parent, std::int32_t id) : CPictureButton(parent, id) {}

std::int32_t CCreateChild::onMouseMove(const CMouseEvent& event) {
    // The place has to be tested, since a widget with a button held down goes on receiving moves
    // from outside its area.
    const bool on =
        event.point.x >= 0 && event.point.x <= width() && event.point.y >= 0 && event.point.y <= height();
    setHot(on);
    return 1;
}

std::int32_t CCreateChild::onButtonDown(const CMouseEvent& event) {
    if (event.message == kLeftButtonDown) {
        // The hot flag stays set, so setHot(true) on the following moves returns early and the
        // hand comes back only after the mouse has left the button and returned.
        unsetCursor();
    }
    return 1;
}

void CCreateChild::mouseMoveEvent(QMouseEvent* event) {
    onMouseMove(mouseEventOf(event, kMouseMove));
    hovered();
    QPushButton::mouseMoveEvent(event);
}

void CCreateChild::mousePressEvent(QMouseEvent* event) {
    // Any button other than the left is passed on as the right one.
    onButtonDown(mouseEventOf(event, event->button() == Qt::LeftButton ? kLeftButtonDown : kRightButtonDown));
    QPushButton::mousePressEvent(event);
}

void CCreateChild::enterEvent(QEnterEvent* event) {
    setHot(true);
    hovered();
    QPushButton::enterEvent(event);
}

void CCreateChild::leaveEvent(QEvent* event) {
    setHot(false);
    QPushButton::leaveEvent(event);
}

CDragAndDropChild::CDragAndDropChild(QWidget* parent, std::int32_t id)
    : CPictureButton(parent, id), timer_(new QTimer(this)) {
    // Qt ignores setChecked on a button that is not checkable, so apply depends on this.
    setCheckable(true);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { apply(); });
}

std::int32_t CDragAndDropChild::onMouseMove(const CMouseEvent& event) {
    if (event.keyState == 0) {
        // No drag: a checked button (the printer after its drop) goes back; hot and the cursor stay.
        schedule(false, false);
        return 1;
    }
    // geometry() is in the parent's coordinates, like the tree's points. Both edges count: a
    // button at x = 10 that is 40 wide is hit from 10 to 50.
    const QRect r = geometry();
    const bool over = event.point.x >= r.left() && event.point.x <= r.left() + r.width() &&
                      event.point.y >= r.top() && event.point.y <= r.top() + r.height();
    schedule(over, true);
    return 0;
}

std::int32_t CDragAndDropChild::onButtonUp(CMouseEvent& event) {
    // Must come before isChecked is read: an item released before the delay has run out would
    // otherwise find the old state.
    settle();
    const bool leftButton = event.message == kLeftButtonDown || event.message == kLeftButtonUp ||
                            event.message == kLeftButtonDoubleClick;
    if (leftButton && isChecked()) {
        event.keyState = id();
    }
    return 0;
}

std::int32_t CDragAndDropChild::onButtonDown(const CMouseEvent&) {
    return 0;
}

void CDragAndDropChild::settle() {
    if (timer_->isActive()) {
        timer_->stop();
        apply();
    }
}

bool CDragAndDropChild::changePending() const {
    return timer_->isActive();
}

void CDragAndDropChild::reset() {
    // Stopped first, so that a pending change cannot check the button again afterwards. The hot
    // flag is left as it is.
    timer_->stop();
    setChecked(false);
    update();
}

void CDragAndDropChild::schedule(bool checked, bool dragging) {
    // With the default delay, an item that arrives at 0 ms and leaves at 300 ms asks for the state
    // the button still has; the timer stops and the button never changes.
    if (checked == isChecked()) {
        // The item came back before the change showed: nothing changes.
        timer_->stop();
        return;
    }
    // A running timer for the same state is left alone. Restarting it on each move would put the
    // change off for as long as the mouse kept moving.
    if (timer_->isActive() && target_ == checked) {
        return;
    }
    target_ = checked;
    targetByDrag_ = dragging;
    timer_->start(delay_);
}

void CDragAndDropChild::apply() {
    setChecked(target_);
    // Hot from the first check on, until a dragged item leaves the checked button.
    if (target_) {
        setHot(true);
    } else if (targetByDrag_) {
        setHot(false);
    }
    update();
}

void CDragAndDropChild::mouseMoveEvent(QMouseEvent* event) {
    // The base class is not called for moves, presses or releases, so QPushButton's own tracking
    // cannot alter the button.
    hovered();
    onMouseMove(mouseEventOf(event, kMouseMove));
}

void CDragAndDropChild::mousePressEvent(QMouseEvent* event) {
    // A press on the button itself neither checks nor unchecks it: only a dragged item does.
    onButtonDown(mouseEventOf(event, event->button() == Qt::LeftButton ? kLeftButtonDown : kRightButtonDown));
    event->accept();
}

void CDragAndDropChild::mouseReleaseEvent(QMouseEvent* event) {
    // Without the base class there is no click and no toggling, which a checkable button would
    // otherwise do on release.
    event->accept();
}
