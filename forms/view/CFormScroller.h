#pragma once
// The scroller of a form window's page pane: steps of 42 pixels across and 29 down, pages of six
// and four of them, the ranges kept to the page's size, a field brought into view with a margin
// of three steps, and the hand drag of the page one step at a time. The pane owns it; the pane's
// own scrolling asks it whether the focus is to follow a scroll (not during a drag step).

#include "forms/view/PaneLinks.h"

#include "platform/kit/qt/zGeometry.h"

#include <QObject>

class QAbstractScrollArea;
class QScrollBar;

class CFormScroller : public QObject, public CPageScroller {
public:
    static constexpr int kUnitX = 42;
    static constexpr int kUnitY = 29;
    static constexpr int kPageUnitsX = 6;
    static constexpr int kPageUnitsY = 4;

    // The pane's scroll bars are its own; a direction whose bar the pane does not show (its policy
    // is "always off") has no bar here either, and its steps do nothing.
    explicit CFormScroller(QAbstractScrollArea* pane);

    // The eight steps: one bar by its line or page step, the position kept within its range.
    void scrollLineUp() { step(Qt::Vertical, -kUnitY); }
    void scrollLineDown() { step(Qt::Vertical, kUnitY); }
    void scrollLineLeft() { step(Qt::Horizontal, -kUnitX); }
    void scrollLineRight() { step(Qt::Horizontal, kUnitX); }
    void scrollPageUp() { step(Qt::Vertical, -kUnitY * kPageUnitsY); }
    void scrollPageDown() { step(Qt::Vertical, kUnitY * kPageUnitsY); }
    void scrollPageLeft() { step(Qt::Horizontal, -kUnitX * kPageUnitsX); }
    void scrollPageRight() { step(Qt::Horizontal, kUnitX * kPageUnitsX); }
    // The same steps by their other names, the pane's scroller's.
    void lineUp() override { scrollLineUp(); }
    void lineDown() override { scrollLineDown(); }
    void lineLeft() override { scrollLineLeft(); }
    void lineRight() override { scrollLineRight(); }
    void pageUp() override { scrollPageUp(); }
    void pageDown() override { scrollPageDown(); }
    void pageLeft() override { scrollPageLeft(); }
    void pageRight() override { scrollPageRight(); }
    // The top and the bottom of the vertical range.
    void toTop() override;
    void toBottom() override;

    // The size of the page in device pixels: the ranges let the pane's window show all of it, and
    // follow the window's size from now on.
    void setContentExtent(const zDimension& extent);
    void relayout();

    // Scrolls so that the field (page coordinates) comes into the visible rectangle (page
    // coordinates: the pane's client area moved by the scroll position), three steps beyond its
    // far edge. A field at top 0 is not scrolled to down, nor one at left 0 across.
    void makeVisible(const zRect& visible, const zRect& field);
    void bringIntoView(const zRect& visible, const zRect& target) override { makeVisible(visible, target); }
    // The hand drag by (previous - new) pointer position: one step across and one down, towards
    // the side the pointer came from. The focus does not follow these steps.
    void pan(int dx, int dy);
    void dragStep(int dx, int dy) override { pan(dx, dy); }

    // 0 during a drag step: the pane's scrolling then leaves the focus where it is.
    int follows() const override { return follow_; }
    // 0 while a scroll of several steps is under way; the pane is painted once afterwards.
    int repaints() const { return repaint_; }

    QScrollBar* bar(Qt::Orientation orientation) const;
    bool hasBar(Qt::Orientation orientation) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(Qt::Orientation orientation, int pixels);
    void setRepaint(int on);

    QAbstractScrollArea* pane_;
    zDimension extent_;
    bool extentSet_ = false;
    int follow_ = 1;
    int repaint_ = 1;
};
