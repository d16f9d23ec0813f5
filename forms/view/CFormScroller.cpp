/*
 * Moves a pane's scroll bars in fixed steps and derives their ranges from the page size and the
 * viewport size. The page size is kept, so the event filter can have relayout compute the ranges
 * again when the viewport is resized. makeVisible and pan move through step, which ignores a
 * direction without a bar, and they hold back painting until both directions are done.
 */
#include "forms/view/CFormScroller.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// Every edge of the inner rectangle within the outer one, edges included.
bool containsRect(const zRect& outer, const zRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.left <= outer.right &&
           inner.top <= outer.bottom && inner.right >= outer.left && inner.bottom >= outer.top &&
           inner.right <= outer.right && inner.bottom <= outer.bottom;
}

bool outside(int value, int low, int high) {
    return value < low || value > high;
}

// The steps that bring a far edge `distance` pixels into view, and three more.
int stepsFor(int distance, int unit) {
    // The division drops the remainder and the three extra steps more than cover it: 40 pixels at
    // a unit of 29 give 1 + 3 = 4 steps, or 116 pixels.
    return distance / unit + 3;
}

} // namespace

CFormScroller::CFormScroller(QAbstractScrollArea* pane) : QObject(pane), pane_(pane) {
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const bool across = orientation == Qt::Horizontal;
        QScrollBar* scrollBar = bar(orientation);
        scrollBar->setSingleStep(across ? kUnitX : kUnitY);
        if (hasBar(orientation)) {
            scrollBar->setPageStep(across ? kUnitX * kPageUnitsX : kUnitY * kPageUnitsY);
        }
    }
    // The viewport is watched rather than the pane because the ranges depend on the viewport's
    // size.
    pane_->viewport()->installEventFilter(this);
}

QScrollBar* CFormScroller::bar(Qt::Orientation orientation) const {
    return orientation == Qt::Horizontal ? pane_->horizontalScrollBar() : pane_->verticalScrollBar();
}

bool CFormScroller::hasBar(Qt::Orientation orientation) const {
    const Qt::ScrollBarPolicy policy =
        orientation == Qt::Horizontal ? pane_->horizontalScrollBarPolicy() : pane_->verticalScrollBarPolicy();
    // A bar shown only as needed counts as present even while it is hidden.
    return policy != Qt::ScrollBarAlwaysOff;
}

void CFormScroller::step(Qt::Orientation orientation, int pixels) {
    if (hasBar(orientation)) {
        QScrollBar* scrollBar = bar(orientation);
        // setValue keeps the position within the range: 29 pixels on from 390 with a maximum of
        // 400 ends at 400.
        scrollBar->setValue(scrollBar->value() + pixels);
    }
}

void CFormScroller::toTop() {
    if (hasBar(Qt::Vertical)) {
        bar(Qt::Vertical)->setValue(bar(Qt::Vertical)->minimum());
    }
}

void CFormScroller::toBottom() {
    if (hasBar(Qt::Vertical)) {
        bar(Qt::Vertical)->setValue(bar(Qt::Vertical)->maximum());
    }
}

void CFormScroller::setContentExtent(const zDimension& extent) {
    extent_ = extent;
    // Set before relayout, which returns at once while no page size is known.
    extentSet_ = true;
    relayout();
}

void CFormScroller::relayout() {
    if (!extentSet_) {
        return;
    }
    const QSize view = pane_->viewport()->size();
    // A page 1000 wide in a viewport of 600 gives the range 0 to 400; a page that fits gives 0 to
    // 0.
    bar(Qt::Horizontal)->setRange(0, std::max(0, extent_.width - view.width()));
    bar(Qt::Vertical)->setRange(0, std::max(0, extent_.height - view.height()));
}

bool CFormScroller::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pane_->viewport() && event->type() == QEvent::Resize) {
        relayout();
    }
    return QObject::eventFilter(watched, event);
}

void CFormScroller::setRepaint(int on) {
    repaint_ = on;
    pane_->viewport()->setUpdatesEnabled(on != 0);
}

void CFormScroller::makeVisible(const zRect& visible, const zRect& field) {
    if (containsRect(visible, field)) {
        return;
    }
    setRepaint(0);
    if (hasBar(Qt::Vertical) && (outside(field.top, visible.top, visible.bottom) ||
                                 outside(field.bottom, visible.top, visible.bottom))) {
        if (field.top >= 1) {
            // A field above the visible part makes the distance negative and scrolls up: bottoms
            // at 120 and 600 give -480 / 29 + 3 = -13 steps.
            step(Qt::Vertical, stepsFor(field.bottom - visible.bottom, kUnitY) * kUnitY);
        } else if (field.top < 0) {
            step(Qt::Vertical, -stepsFor(visible.top - field.top, kUnitY) * kUnitY);
        }
    }
    if (hasBar(Qt::Horizontal) && (outside(field.left, visible.left, visible.right) ||
                                   outside(field.right, visible.left, visible.right))) {
        if (field.left >= 1) {
            step(Qt::Horizontal, stepsFor(field.right - visible.right, kUnitX) * kUnitX);
        } else if (field.left < 0) {
            step(Qt::Horizontal, -stepsFor(visible.left - field.left, kUnitX) * kUnitX);
        }
    }
    setRepaint(1);
}

void CFormScroller::pan(int dx, int dy) {
    setRepaint(0);
    // Cleared before the steps because setValue signals the new position during the call, when
    // follows() may be asked.
    follow_ = 0;
    step(Qt::Horizontal, dx <= 0 ? -kUnitX : kUnitX);
    step(Qt::Vertical, dy <= 0 ? -kUnitY : kUnitY);
    follow_ = 1;
    setRepaint(1);
}
