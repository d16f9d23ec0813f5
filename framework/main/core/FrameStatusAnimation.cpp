/*
 * Moves a status text by one character a tick and steps through narrowing swings to a welcome
 * text. The position is not stored but read off the length of the text passed in, so the caller
 * must hand back what the last tick gave.
 */
#include "framework/main/core/FrameStatusAnimation.h"

#include "platform/rw/cp1252Literal.h"

std::optional<RWCString> CStatusAnimation::tick(const RWCString& current, std::size_t hintLength,
                                                const RWCString& welcome) {
    if (width_ > 0) {
        const std::size_t length = current.length();
        if (length == static_cast<std::size_t>(width_) + hintLength) {
            right_ = false;
        } else if (length == hintLength) {
            // From rest the widths run 35, 25, 15, 5, -5, so the first swing reaches 25 and the
            // steps never land on kStopped.
            width_ -= 10;
            right_ = true;
        }
        if (width_ <= 0) {
            return std::nullopt;
        }
        if (right_) {
            return RWCString(" ") + current;
        }
        return current.isNull() ? current : RWCString(current.view().substr(1));
    }
    if (width_ == kStopped) {
        return RWCString();
    }
    return welcome;
}

bool CStatusAnimation::stop() {
    const bool running = width_ != kStopped;
    width_ = kStopped;
    return running;
}

RWCString welcomeText(const RWCString& displayName, const RWCString& year) {
    if (displayName == "Dizoro") {
        return RWCString("Välkommen till Kelmo Dizoro zere "_cp) + year + "!";
    }
    return RWCString("Välkommen till "_cp) + displayName + "!";
}
