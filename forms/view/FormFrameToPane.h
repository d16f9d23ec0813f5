#pragma once
// How the form frame reaches the entries of its page pane: the pane's command slot (the requests
// and commands the frame hands on), its raw messages (mouse wheel, middle button), its handling of
// a button pressed on the page, its field-number switch and its activation. The frame calls the
// pane only through these functions, so that the pane's entries can change behind them.

#include "forms/view/CWindowMessage.h"

#include "platform/kit/qt/zGeometry.h"
#include "platform/kit/zEvH.h"

#include <cstdint>

class CFormInterior;

// The raw messages of the page pane, by number.
namespace CPaneMessageId {
enum : int {
    MiddleButtonDown = 519,
    MiddleButtonUp = 520,
    MiddleButtonDoubleClick = 521,
    // wParam: the key state in the low 16 bits (4 Shift, 8 Ctrl, 16 middle button), the signed wheel
    // delta in the high 16 bits.
    MouseWheel = 522,
};
} // namespace CPaneMessageId

namespace formframe {

// The pane's command slot: a request or command (RequestRecord of the kit) and its answer; 0 when
// the pane did not handle it.
std::int32_t paneCommand(CFormInterior& pane, RequestRecord& request);
// A raw message of the pane's window; 0 when the pane did not take it.
std::int32_t paneMessage(CFormInterior& pane, CWindowMessage& message);
// A button pressed over the page (1 left, 2 right) at a point of the pane's window; nonzero when
// the pane took the press.
std::int32_t paneButtonDown(CFormInterior& pane, int button, zPoint point);
// Switches the pane between field values and field numbers.
void paneToggleFieldNumbers(CFormInterior& pane);
// The pane's window was activated.
void paneActivated(CFormInterior& pane);

} // namespace formframe
