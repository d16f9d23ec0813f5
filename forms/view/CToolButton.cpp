/*
 * Raises a flat tool button while the mouse is over it. The event handlers decide whether the
 * hover is on or off and pass that to setHover, which alone changes the face and hover_. Losing
 * the focus or the window's activation drops the hover too.
 */
#include "forms/view/CToolButton.h"

#include <QEvent>
#include <QMouseEvent>

CToolButton::CToolButton(QWidget* toolbar, const zRect& placement, std::int32_t, std::int32_t id,
                         const zBitmap* strip, const zRect& pictureRect)
    : zToolButton(toolbar, placement, zTOOLBUTTON_FLAT, id, strip, pictureRect) {
    // Without tracking, Qt reports moves only while a mouse button is held.
    setMouseTracking(true);
}

void CToolButton::setHover(bool on) {
    // Moves come in a stream; an unchanged state ends here without a repaint.
    if (on == (hover_ != 0)) {
        return;
    }
    setFaceStyle(on ? zTOOLBUTTON_RAISED : zTOOLBUTTON_FLAT);
    update();
    hover_ = on ? 1 : 0;
}

void CToolButton::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    setHover(p.x() >= 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height());
    zToolButton::mouseMoveEvent(event);
}

void CToolButton::enterEvent(QEnterEvent* event) {
    setHover(true);
    zToolButton::enterEvent(event);
}

void CToolButton::leaveEvent(QEvent* event) {
    setHover(false);
    zToolButton::leaveEvent(event);
}

void CToolButton::focusOutEvent(QFocusEvent* event) {
    zToolButton::focusOutEvent(event);
    setHover(false);
}

void CToolButton::changeEvent(QEvent* event) {
    zToolButton::changeEvent(event);
    // Another window took the focus.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        setHover(false);
    }
}
