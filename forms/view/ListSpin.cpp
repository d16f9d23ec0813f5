/*
 * Takes the scroll code from the message and moves the selection by one entry, if there is one.
 */
#include "forms/view/ListSpin.h"

#include "platform/kit/qt/zListControls.h"

int handleSpinScroll(zListBox* list, const CWindowMessage& message) {
    if (!list || message.message != CMessageId::VScroll) {
        return 0;
    }
    const int code = static_cast<int>(message.wParam & 0xFFFF);
    if (code == CScrollCode::LineUp) {
        const int above = list->selection() - 1;
        if (above >= 0) {
            list->setSelection(above);
        }
        return 1;
    }
    if (code == CScrollCode::LineDown) {
        const int below = list->selection() + 1;
        // With 5 entries and entry 4 selected, below is 5, so the selection stays.
        if (below < list->entryCount()) {
            list->setSelection(below);
        }
        return 1;
    }
    return 0;
}
