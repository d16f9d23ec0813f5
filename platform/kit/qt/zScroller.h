#pragma once
// The kit's scroller: keeps the scroll bars of a scrolled window in step with its contents and
// moves them by line and page steps, to the ends of the vertical range, or so far that a box of the
// contents comes into view. Positions stay within the bars' ranges.

#include <QRect>

class QAbstractScrollArea;
class QScrollBar;

class zScroller {
public:
    explicit zScroller(QAbstractScrollArea* area) : area_(area) {}

    void lineUp();
    void lineDown();
    void lineLeft();
    void lineRight();
    void pageUp();
    void pageDown();
    void pageLeft();
    void pageRight();
    void toTop();
    void toBottom();
    // Scrolls the least that brings `target` into `visible` (both in the contents' coordinates);
    // a target larger than the visible area shows its left and top edges.
    void bringIntoView(const QRect& visible, const QRect& target);

    QScrollBar* vertical() const;
    QScrollBar* horizontal() const;

private:
    QAbstractScrollArea* area_;
};
