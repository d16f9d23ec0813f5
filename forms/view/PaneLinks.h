#pragma once
// What the page pane needs of the windows around it, as small interfaces that those windows
// implement: the one live field control of the focused field, the form frame that holds the pane,
// and the scroller that moves the page. The pane works without any of them (a print run has no
// live control, a test has no frame); each is optional.

#include "forms/model/CControlData.h"

#include "platform/kit/qt/zGeometry.h"
#include "platform/rw/RWCString.h"

#include <Qt>

#include <cstdint>
#include <memory>

class CFieldControl;
class CFormInterior;
class QWidget;

// The live control of the field that has the keyboard focus: only that field has a control; every
// other field is painted by the pane. The control is a child of the pane's viewport.
class CPaneFieldControl {
public:
    virtual ~CPaneFieldControl() = default;
    // The field number (control number) the control edits.
    virtual std::int32_t fieldNumber() const = 0;
    // Takes what the user typed into the document's value, as the control does when it loses the
    // focus.
    virtual void commitValue() = 0;
    // Shows the document's value again.
    virtual void showStoredValue() = 0;
    virtual void enableField(bool enable) = 0;
    virtual void showField(bool show) = 0;
    virtual QWidget* fieldWidget() = 0;
    // The page's field control behind it, which the placement re-binds and moves from field to
    // field; none for a control that cannot be moved.
    virtual CFieldControl* fieldControl() { return nullptr; }
};

// Places the keyboard focus on a record's field in place of the pane's own placement (a test's
// recorder). Quiet and rebuild are the placement's flags.
class CPaneFocusPlacement {
public:
    virtual ~CPaneFocusPlacement() = default;
    virtual void placeFocus(CFormInterior& pane, const CControlData& record, int quiet, int rebuild) = 0;
};

// The number of a mouse button as the pane and its frame count them: 1 left, 2 right, 3 middle, 0
// any other.
inline int paneButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 3;
    default:
        return 0;
    }
}

// The form frame that holds the pane.
class CPaneFrame {
public:
    virtual ~CPaneFrame() = default;
    virtual void setFrameCaption(const RWCString& caption) = 0;
    virtual void setFrameBackground(std::uint8_t red, std::uint8_t green, std::uint8_t blue) = 0;
    // A mouse button released over the pane that the pane does not take itself, at the point in
    // the frame's coordinates; the frame's answer.
    virtual int frameButtonReleased(int button, zPoint point) = 0;
    // A mouse button pressed over the pane (1 left, 2 right, 3 middle) that the pane's own press
    // handling left alone, at the point in the frame's coordinates; the frame's answer, 0 when the
    // frame has nothing to do with it.
    virtual int frameButtonPressed(int button, zPoint point) {
        static_cast<void>(button);
        static_cast<void>(point);
        return 0;
    }
};

// The scroller of the page: steps of the two scroll bars, and bringing a box of the page into view.
class CPageScroller {
public:
    virtual ~CPageScroller() = default;
    virtual void lineUp() = 0;
    virtual void lineDown() = 0;
    virtual void lineLeft() = 0;
    virtual void lineRight() = 0;
    virtual void pageUp() = 0;
    virtual void pageDown() = 0;
    virtual void pageLeft() = 0;
    virtual void pageRight() = 0;
    // The top and the bottom of the vertical range.
    virtual void toTop() = 0;
    virtual void toBottom() = 0;
    // One step of the hand drag by (previous - new) pointer position, during which the focus does
    // not follow the scroll.
    virtual void dragStep(int dx, int dy) = 0;
    // Scrolls so that the target (page coordinates, device units) lies within the visible area.
    virtual void bringIntoView(const zRect& visible, const zRect& target) = 0;
    // 0 while a drag step of the page runs, so that scrolling does not move the focus.
    virtual int follows() const = 0;
};

// Makes the scroller for a pane; the pane's own makes the form scroller (CFormScroller).
using CPageScrollerMaker = std::unique_ptr<CPageScroller> (*)(CFormInterior& pane);
