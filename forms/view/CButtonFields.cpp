/*
 * Two push buttons for form panes, one showing a bound text and one drawing a picture with its own
 * frame. Both turn Qt's clicked signal into onClick, which passes the click on through
 * reportClick, and both offer mouse events to forwardMouse. Focus changes that isPopupFocus
 * recognises leave the recorded focus and the highlight alone. The picture button also keeps a
 * highlighted state, shared by its mouse, focus and paint handlers, that lasts while the pointer
 * is over it or it has the focus.
 */
#include "forms/view/CButtonFields.h"

#include "platform/kit/qt/QtColour.h"
#include "platform/kit/qt/QtText.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace {

constexpr std::uint32_t kButtonStyle = zStyle::TabStop;

} // namespace

CButtonField::CButtonField(QWidget* parent, const CFieldControlOptions& options)
    : zPushButton(parent, layoutFor(zControlKind::PushButton, options.controlNo, kButtonStyle)),
      CFieldControl(options.modifiedFlag, options.focusNumber), bound_(options.value.text) {
    place(options.box);
    load();
    connect(this, &QPushButton::clicked, this, [this] { onClick(); });
}

// The field points at the text and shows it as it is at this moment; after a change of the text,
// load must run again. A null text gives an empty button.
void CButtonField::bind(const CFieldValueRef& value) {
    bound_ = value.text;
    load();
}

void CButtonField::load() {
    setText(bound_ ? *bound_ : RWCString());
}

std::int32_t CButtonField::onClick(CPaneClick told) {
    reportClick(told);
    return 1;
}

// The base class runs first in any case, so Qt's own focus handling stays complete even when a
// popup is the cause.
void CButtonField::focusInEvent(QFocusEvent* event) {
    zPushButton::focusInEvent(event);
    if (isPopupFocus(event)) {
        return;
    }
    recordFocus();
    setFocusHighlight(true);
}

void CButtonField::focusOutEvent(QFocusEvent* event) {
    zPushButton::focusOutEvent(event);
    if (!isPopupFocus(event)) {
        setFocusHighlight(false);
    }
}

void CButtonField::mouseMoveEvent(QMouseEvent* event) {
    if (!forwardMouse(this, event, false)) {
        zPushButton::mouseMoveEvent(event);
    }
}

// A press that forwardMouse takes does not reach the base class, so the button does not go down
// and no click follows.
void CButtonField::mousePressEvent(QMouseEvent* event) {
    if (!forwardMouse(this, event, true)) {
        zPushButton::mousePressEvent(event);
    }
}

CBitmapButtonField::CBitmapButtonField(QWidget* parent, const CFieldControlOptions& options)
    : zPushButton(parent, layoutFor(zControlKind::BitmapButton, options.controlNo, kButtonStyle)),
      CFieldControl(options.modifiedFlag, options.focusNumber) {
    face_ = toZColor(palette().color(QPalette::Button));
    place(options.box);
    connect(this, &QPushButton::clicked, this, [this] { onClick(); });
}

// Takes over the picture. Null is allowed: the button then paints its plain face and imageSize is
// empty.
void CBitmapButtonField::setPicture(std::unique_ptr<zBitmap> picture) {
    picture_ = std::move(picture);
    update();
}

// The picture is a strip of six images side by side, so one is a sixth of its width, rounded down:
// 96 pixels give 16.
zDimension CBitmapButtonField::imageSize() const {
    return picture_ ? zDimension{picture_->width() / 6, picture_->height()} : zDimension{};
}

std::int32_t CBitmapButtonField::onClick(CPaneClick told) {
    // A pending click kind takes precedence over the one passed in and counts once. It is cleared
    // before reporting, so a click raised during the report does not see it again.
    const CPaneClick pending = std::exchange(paneClick_, CPaneClick::None);
    reportClick(pending != CPaneClick::None ? pending : told);
    return 1;
}

void CBitmapButtonField::setHighlighted(bool on) {
    const std::uint8_t value = on ? 1 : 0;
    // Mouse moves call this again and again; without the test each would set the cursor and
    // repaint.
    if (value != highlighted_) {
        highlighted_ = value;
        setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void CBitmapButtonField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = QWidget::width();
    const int h = QWidget::height();
    painter.fillRect(0, 0, w, h, toQColor(face_));
    if (picture_) {
        // Just the first image of the strip is drawn, at its own size in the top left corner.
        const zDimension image = imageSize();
        painter.drawImage(QPoint(0, 0), picture_->image(), QRect(0, 0, image.width, image.height));
    }
    // The frame is white at the top and left, and grey in two nested lines at the bottom and
    // right, which makes the button look raised.
    if (highlighted_) {
        painter.setPen(QPen(Qt::white, 0));
        painter.drawLine(w - 3, 2, 2, 2);
        painter.drawLine(2, 2, 2, h - 2);
        painter.setPen(QPen(QColor(128, 128, 128), 0));
        painter.drawLine(2, h - 3, w - 3, h - 3);
        painter.drawLine(w - 3, h - 3, w - 3, 1);
        painter.drawLine(3, h - 4, w - 4, h - 4);
        painter.drawLine(w - 4, h - 4, w - 4, 2);
    }
}

void CBitmapButtonField::enterEvent(QEnterEvent* event) {
    zPushButton::enterEvent(event);
    setHighlighted(true);
}

void CBitmapButtonField::leaveEvent(QEvent* event) {
    zPushButton::leaveEvent(event);
    setHighlighted(hasFocus());
}

void CBitmapButtonField::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const bool inside =
        at.x() >= 0 && at.y() >= 0 && at.x() <= QWidget::width() && at.y() <= QWidget::height();
    // While a mouse button is held, Qt goes on sending moves from outside the widget, so the
    // position itself decides.
    setHighlighted(inside || hasFocus());
    if (!forwardMouse(this, event, false)) {
        zPushButton::mouseMoveEvent(event);
    }
}

void CBitmapButtonField::mousePressEvent(QMouseEvent* event) {
    if (isLeftPress(event)) {
        // highlighted_ stays as it is, so moves within the button do not bring the hand back until
        // the highlight has gone off and on again.
        setCursor(Qt::ArrowCursor);
    }
    // The base class emits signals whose receivers may delete this button. The token is held on
    // the stack and outlives it, so it can be asked before the object is touched again.
    const std::shared_ptr<bool> alive = aliveToken();
    zPushButton::mousePressEvent(event);
    if (*alive) {
        forwardMouse(this, event, true);
    }
}

void CBitmapButtonField::focusInEvent(QFocusEvent* event) {
    zPushButton::focusInEvent(event);
    if (isPopupFocus(event)) {
        return;
    }
    setHighlighted(true);
    recordFocus();
    setFocusHighlight(true);
}

void CBitmapButtonField::focusOutEvent(QFocusEvent* event) {
    zPushButton::focusOutEvent(event);
    if (isPopupFocus(event)) {
        return;
    }
    // Losing the focus keeps the highlight if the pointer is still over the button, the
    // counterpart of leaveEvent.
    setHighlighted(underMouse());
    setFocusHighlight(false);
}
