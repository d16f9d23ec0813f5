// The page pane's entries as the form frame calls them: the requests a form window answers for its
// pane (whether it is a form window, whether it may close, whether it keeps itself open), the
// scroll commands of the keyboard and the toolbox, the focus requests, the mouse wheel and the
// middle button.

#include "forms/view/FormFrameToPane.h"

#include "forms/view/CFormInterior.h"

#include "platform/kit/qt/zMDIAppFrame.h"

#include <QScrollBar>

namespace {

// The form window's own questions and the commands of the pane's table.
enum : std::uint16_t {
    kSelectionEmpty = 176,
    kPageUp = 10004,
    kPageDown = 10005,
    kLineUp = 10007,
    kLineDown = 10008,
    kLineRight = 10009,
    kLineLeft = 10010,
    kPageLeft = 10011,
    kPageRight = 10012,
    kTop = 10013,
    kBottom = 10014,
    kClosing = 10033,
    kKeepWindow = 10040,
    kPageCopyable = 10047,
    kNoScrollBars = 10059,
    kFormWindow = 11001,
    kEnableField = 11003,
    kShowCurrentField = 11006,
    kFocusField = 11008,
    kClearHighlights = 11010,
    kFieldEnabled = 11012,
    // Not a case of paneCommand: paneMessage sends this one to the main frame.
    kFontToggled = 10049,
};

// The wheel compares the whole key state with these values and does not test single bits, so Shift
// with Ctrl (12) matches none of them and scrolls by pages.
constexpr int kShiftHeld = 4;
constexpr int kControlHeld = 8;
constexpr int kMiddleHeld = 16;

bool hasRange(const QScrollBar* bar) {
    return bar && bar->minimum() < bar->maximum();
}

// The page's field number of a form-level field id, when the id names the pane's page; -1 else.
std::int32_t fieldOnPage(const CFormInterior& pane, std::int32_t fieldId) {
    // With page key 180, id 180004 splits into 180 and 4 and gives field 4; id 181004 belongs to
    // another page and gives -1.
    return fieldId / 1000 == pane.pageKey() ? fieldId % 1000 : -1;
}

// Answers 1 even without a scroller, so a scroll command counts as handled when nothing can move.
std::int32_t scroll(CFormInterior& pane, std::uint16_t id) {
    CPageScroller* scroller = pane.scroller();
    if (!scroller) {
        return 1;
    }
    switch (id) {
    case kPageUp:
        scroller->pageUp();
        break;
    case kPageDown:
        scroller->pageDown();
        break;
    case kLineUp:
        scroller->lineUp();
        break;
    case kLineDown:
        scroller->lineDown();
        break;
    case kLineRight:
        scroller->lineRight();
        break;
    case kLineLeft:
        scroller->lineLeft();
        break;
    case kPageLeft:
        scroller->pageLeft();
        break;
    case kPageRight:
        scroller->pageRight();
        break;
    case kTop:
        // Top and bottom set the vertical bar directly instead of going through the scroller, but
        // they too do nothing when there is none.
        pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->minimum());
        break;
    case kBottom:
        pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum());
        break;
    default:
        break;
    }
    return 1;
}

void wheel(CFormInterior& pane, std::intptr_t wParam) {
    const int keys = static_cast<int>(wParam & 0xFFFF);
    // The cast to 16 bits restores the sign: a high word of 0xFF88 becomes -120, which is down.
    const auto delta = static_cast<std::int16_t>((wParam >> 16) & 0xFFFF);
    const bool down = delta < 1;
    if (keys == kMiddleHeld) {
        return;
    }
    if (keys == kControlHeld) {
        // Each step multiplies the current zoom: 1.0 becomes 1.1, and a step back from there gives
        // 0.99. The page is rebuilt after both factors have changed.
        const float factor = down ? 0.9f : 1.1f;
        pane.zoomX *= factor;
        pane.zoomY *= factor;
        pane.rebuild();
        return;
    }
    CPageScroller* scroller = pane.scroller();
    if (!scroller) {
        return;
    }
    const bool lines = keys == kShiftHeld;
    // The vertical bar goes first; the wheel moves the page sideways only when there is no
    // vertical range to scroll, with down meaning right.
    if (hasRange(pane.verticalScrollBar())) {
        if (lines) {
            down ? scroller->lineDown() : scroller->lineUp();
        } else {
            down ? scroller->pageDown() : scroller->pageUp();
        }
    } else if (hasRange(pane.horizontalScrollBar())) {
        if (lines) {
            down ? scroller->lineRight() : scroller->lineLeft();
        } else {
            down ? scroller->pageRight() : scroller->pageLeft();
        }
    }
}

} // namespace

namespace formframe {

std::int32_t paneCommand(CFormInterior& pane, RequestRecord& request) {
    // The controller hears every request first; while it has one, its own requests to the pane
    // go straight to the table.
    if (!pane.focusGuard && pane.sinkObject()) {
        // The guard is up only during the dispatch. A request that the controller sends back to
        // the pane meanwhile skips this block, which would otherwise call the controller again
        // without end.
        pane.focusGuard = 1;
        const std::int32_t answer = pane.sinkObject()->dispatch(request);
        pane.focusGuard = 0;
        // A nonzero answer from the controller is final: the fields are refreshed, since it may
        // have changed values, and the table below is not reached.
        if (answer != 0) {
            pane.refreshFields();
            return answer;
        }
    }
    switch (request.id) {
    case kSelectionEmpty:
        request.data = pane.getCurrentControl() ? 0 : 1;
        return 1;
    case kPageUp:
    case kPageDown:
    case kLineUp:
    case kLineDown:
    case kLineRight:
    case kLineLeft:
    case kPageLeft:
    case kPageRight:
    case kTop:
    case kBottom:
        return scroll(pane, request.id);
    case kClosing: {
        ProcessRecord closing;
        closing.code = PROCESS_CLOSING;
        // The pane's process answer is handed back unchanged as the answer to the closing request.
        return pane.sendProcess(closing);
    }
    case kKeepWindow:
        // The flag itself is the answer here and request.data stays untouched, while kNoScrollBars
        // below puts the same flag in data and answers 1.
        return pane.noScrollBars;
    case kPageCopyable:
        request.data = 1;
        return 1;
    case kNoScrollBars:
        request.data = pane.noScrollBars;
        return 1;
    case kFormWindow:
        request.data = pane.noScrollBars == 0 ? 1 : 0;
        return 1;
    case kEnableField:
        // Here data holds the form-level field id and extra the new enabled state. An id of
        // another page changes nothing but is still answered with 1.
        if (const std::int32_t fieldNo = fieldOnPage(pane, request.data); fieldNo >= 0) {
            pane.setFieldEnabled(fieldNo, request.extra);
        }
        return 1;
    case kShowCurrentField:
        pane.scrollToCurrentField();
        return 1;
    case kFocusField:
        if (const std::int32_t fieldNo = fieldOnPage(pane, request.data);
            fieldNo >= 0 && request.extra == pane.copyNo() && pane.findRecord(fieldNo)) {
            pane.currentField = fieldNo;
            pane.focusCurrentField(0);
            pane.scrollToCurrentField();
        }
        return 1;
    case kClearHighlights:
        pane.clearHighlights();
        return 1;
    case kFieldEnabled: {
        const std::int32_t fieldNo = fieldOnPage(pane, request.data);
        const CControlData* record = fieldNo >= 0 ? pane.findRecord(fieldNo) : nullptr;
        // An id of another page and a field without a record both give 0, the same answer as a
        // disabled field.
        return record ? record->Enabled : 0;
    }
    default:
        return 0;
    }
}

std::int32_t paneMessage(CFormInterior& pane, CWindowMessage& message) {
    switch (message.message) {
    case CPaneMessageId::MiddleButtonDown:
    // Taken without any action, so the caller does not handle the press or release further.
    case CPaneMessageId::MiddleButtonUp:
        return 1;
    case CPaneMessageId::MiddleButtonDoubleClick:
        pane.toggleFontEnlargement();
        // The font change is made in the pane first; the main frame is told only if there is one,
        // and its answer is not used.
        if (zMDIAppFrame* main = zMDIAppFrame::mainFrame()) {
            RequestRecord toggled;
            toggled.id = kFontToggled;
            main->handleCommand(toggled);
        }
        return 1;
    case CPaneMessageId::MouseWheel:
        wheel(pane, message.wParam);
        return 1;
    default:
        return 0;
    }
}

// Leaves every press to the caller.
std::int32_t paneButtonDown(CFormInterior&, int, zPoint) {
    return 0;
}

void paneToggleFieldNumbers(CFormInterior& pane) {
    pane.fieldNumberMode = pane.fieldNumberMode != 0 ? 0 : 1;
    if (pane.fieldNumberMode != 0) {
        if (CPaneFieldControl* control = pane.getCurrentControl()) {
            // The typed text must reach the document's value before the live control is let go
            // below, or it would be lost with the control.
            control->commitValue();
        }
        pane.setLiveControl(nullptr);
    } else {
        // Back to field values: the current field gets the focus again, and the fields are
        // refreshed.
        pane.focusCurrentField(1);
        pane.refreshFields();
    }
    // Needed in both directions, because numbers and values replace each other over the whole
    // page.
    pane.invalidateAll(true);
}

void paneActivated(CFormInterior& pane) {
    pane.focusCurrentField(0);
    pane.refreshFields();
}

} // namespace formframe
