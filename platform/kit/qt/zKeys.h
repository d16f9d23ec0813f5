#pragma once
// The key codes the system's code tests: the virtual-key numbers of the keyboard (13 Enter,
// 27 Escape, 38 up, 40 down, 123 F12, 'A' to 'Z', '0' to '9', ...), from a Qt key event.

class QKeyEvent;

namespace zKey {
enum : int {
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    F1 = 112,
    F12 = 123,
};
} // namespace zKey

// 0 for a key without a code.
int zVirtualKey(const QKeyEvent& event);
