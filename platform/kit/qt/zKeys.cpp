/*
 * Turns a Qt key event into a zKey number. Letters, digits and function keys are runs in both
 * numberings and are carried over by their offset from the first of the run; the other keys are
 * matched one by one.
 */
#include "platform/kit/qt/zKeys.h"

#include <QKeyEvent>

int zVirtualKey(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return 'A' + (key - Qt::Key_A);
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return '0' + (key - Qt::Key_0);
    }
    // F5 gives 112 + 4 = 116. The run goes on past the last named code, so F24 gives 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return zKey::F1 + (key - Qt::Key_F1);
    }
    switch (key) {
    case Qt::Key_Backspace:
        return zKey::Backspace;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab, so a caller that needs the direction must look at the
    // event's modifiers.
    case Qt::Key_Backtab:
        return zKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return zKey::Enter;
    case Qt::Key_Escape:
        return zKey::Escape;
    case Qt::Key_Space:
        return ' ';
    case Qt::Key_PageUp:
        return zKey::PageUp;
    case Qt::Key_PageDown:
        return zKey::PageDown;
    case Qt::Key_End:
        return zKey::End;
    case Qt::Key_Home:
        return zKey::Home;
    case Qt::Key_Left:
        return zKey::Left;
    case Qt::Key_Up:
        return zKey::Up;
    case Qt::Key_Right:
        return zKey::Right;
    case Qt::Key_Down:
        return zKey::Down;
    case Qt::Key_Insert:
        return zKey::Insert;
    case Qt::Key_Delete:
        return zKey::Delete;
    default:
        return 0;
    }
}
