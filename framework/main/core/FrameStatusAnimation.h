#pragma once
// The greeting in the status line at start-up: the hint that stands there swings right by up to
// 35 characters and back, then by up to 25, 15 and 5, and after that a welcome text stands. A stop
// (a menu selection, the end of the main window's start, the end of the run) ends it for good.

#include "platform/rw/RWCString.h"

#include <optional>

class CStatusAnimation {
public:
    static constexpr int kStartWidth = 35;
    static constexpr int kStopped = -1;

    // One tick with the status line's present text, the hint's length (the rest position) and the
    // welcome text: the text to show, or none when the tick shows nothing.
    std::optional<RWCString> tick(const RWCString& current, std::size_t hintLength, const RWCString& welcome);
    // Ends the animation; true when it was still running (the caller then empties the line).
    bool stop();

    int width() const { return width_; }
    bool movingRight() const { return right_; }
    bool stopped() const { return width_ == kStopped; }

private:
    int width_ = kStartWidth;
    bool right_ = true;
};

// The welcome text: "Välkommen till Kelmo Dizoro zere " + year + "!" for the display name
// "Dizoro", else "Välkommen till " + display name + "!".
RWCString welcomeText(const RWCString& displayName, const RWCString& year);
