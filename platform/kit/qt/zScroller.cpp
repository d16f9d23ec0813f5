/*
 * Turns scroll requests into actions on the two scroll bars of one scroll area. The bars are
 * looked up from the area on each call, so no pointer to a bar is kept here. The step, page and
 * end moves are left to the bars' own slider actions, while bringIntoView works out a distance
 * itself and adds it to both positions.
 */
#include "platform/kit/qt/zScroller.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

QScrollBar* zScroller::vertical() const {
    return area_->verticalScrollBar();
}

QScrollBar* zScroller::horizontal() const {
    return area_->horizontalScrollBar();
}

void zScroller::lineUp() {
    vertical()->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

void zScroller::lineDown() {
    vertical()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void zScroller::lineLeft() {
    horizontal()->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

void zScroller::lineRight() {
    horizontal()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void zScroller::pageUp() {
    vertical()->triggerAction(QAbstractSlider::SliderPageStepSub);
}

void zScroller::pageDown() {
    vertical()->triggerAction(QAbstractSlider::SliderPageStepAdd);
}

void zScroller::pageLeft() {
    horizontal()->triggerAction(QAbstractSlider::SliderPageStepSub);
}

void zScroller::pageRight() {
    horizontal()->triggerAction(QAbstractSlider::SliderPageStepAdd);
}

void zScroller::toTop() {
    vertical()->triggerAction(QAbstractSlider::SliderToMinimum);
}

void zScroller::toBottom() {
    vertical()->triggerAction(QAbstractSlider::SliderToMaximum);
}

void zScroller::bringIntoView(const QRect& visible, const QRect& target) {
    auto shift = [](int visibleStart, int visibleEnd, int targetStart, int targetEnd) {
        // A target wider than the view is aligned by its start: view 0..100 and target 30..180
        // give 30.
        if (targetStart < visibleStart || targetEnd - targetStart > visibleEnd - visibleStart) {
            return targetStart - visibleStart;
        }
        if (targetEnd > visibleEnd) {
            // Moves just until the ends meet: view 0..100 and target 80..130 give 30.
            return targetEnd - visibleEnd;
        }
        return 0;
    };
    // QRect's right and bottom are the last pixels inside; the ends here are one past them.
    const int dx = shift(visible.left(), visible.left() + visible.width(), target.left(),
                         target.left() + target.width());
    const int dy =
        shift(visible.top(), visible.top() + visible.height(), target.top(), target.top() + target.height());
    // setValue clamps to the bar's range, so the sum needs no check.
    horizontal()->setValue(horizontal()->value() + dx);
    vertical()->setValue(vertical()->value() + dy);
}
