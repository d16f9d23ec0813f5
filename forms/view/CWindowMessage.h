#pragma once
// The window messages the window layer still passes by number: the system close command, the
// scroll messages and the kit's deferred scroll range. A message names its window by pointer.

#include <cstdint>

class QWidget;

struct CWindowMessage {
    int message = 0;
    std::intptr_t wParam = 0;
    std::intptr_t lParam = 0;
    // The window the message names (the scroll messages' control), or none.
    QWidget* window = nullptr;
};

namespace CMessageId {
enum : int {
    SysCommand = 274,
    HScroll = 276,
    VScroll = 277,
    MdiActivate = 546,
    // The kit's deferred scroll range: wParam the bar (0 across, 1 down), lParam the minimum in
    // its low 16 bits and the maximum in its high 16 bits.
    ScrollRange = 2314,
};
} // namespace CMessageId

// The system command that closes a window (the close box), with SysCommand.
inline constexpr std::intptr_t kScClose = 61536;
// Scroll codes of the scroll messages (their wParam's low 16 bits; the high 16 bits carry the thumb
// position for the codes 4 and 5).
namespace CScrollCode {
enum : int {
    LineUp = 0,
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    Top = 6,
    Bottom = 7
};
} // namespace CScrollCode
