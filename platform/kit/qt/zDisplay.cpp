/*
 * Keeps the drawing state that every kind of display shares, while the primitives are left to
 * derived classes. Selected objects sit on stacks of borrowed pointers, so each must outlive its
 * selection. Changes of origin and clip raise one version counter, which a device can compare to
 * learn that it must apply them again.
 */
#include "platform/kit/qt/zDisplay.h"

#include <cmath>

zDisplay::zDisplay(const zDisplayIdentity& identity) : identity_(identity) {}

zDisplay::~zDisplay() = default;

// Setting the same origin again leaves the version alone, so a device has nothing to reapply.
void zDisplay::setOrigin(zPoint origin) {
    if (origin != origin_) {
        origin_ = origin;
        ++geometryVersion_;
    }
}

zRect zDisplay::visibleRect() const {
    return zRect{0, 0, identity_.resX, identity_.resY}.moved(origin_.x, origin_.y);
}

void zDisplay::invalidate(const zRect&, bool) {}

void zDisplay::lock() {
    ++locks_;
}

void zDisplay::unlock() {
    // An unlock without a lock leaves the count at 0 rather than negative.
    if (locks_ > 0) {
        --locks_;
    }
}

// A null is not stacked, so it needs no pop: popping for it would take the object selected before.
void zDisplay::pushFont(zFont* font) {
    if (font) {
        fonts_.push_back(font);
    }
}

zFont* zDisplay::popFont() {
    if (fonts_.empty()) {
        return nullptr;
    }
    zFont* font = fonts_.back();
    fonts_.pop_back();
    return font;
}

void zDisplay::pushPen(zPen* pen) {
    if (pen) {
        pens_.push_back(pen);
    }
}

zPen* zDisplay::popPen() {
    if (pens_.empty()) {
        return nullptr;
    }
    zPen* pen = pens_.back();
    pens_.pop_back();
    return pen;
}

void zDisplay::pushBrush(zBrush* brush) {
    if (brush) {
        brushes_.push_back(brush);
    }
}

zBrush* zDisplay::popBrush() {
    if (brushes_.empty()) {
        return nullptr;
    }
    zBrush* brush = brushes_.back();
    brushes_.pop_back();
    return brush;
}

zColor zDisplay::setTextColor(zColor color) {
    const zColor previous = textColor_;
    textColor_ = color;
    return previous;
}

zColor zDisplay::setBackgroundColor(zColor color) {
    const zColor previous = backgroundColor_;
    backgroundColor_ = color;
    return previous;
}

zBackgroundMode zDisplay::setBackgroundMode(zBackgroundMode mode) {
    const zBackgroundMode previous = backgroundMode_;
    backgroundMode_ = mode;
    return previous;
}

// Counts as a change even when the rectangle is the same, unlike setOrigin.
void zDisplay::setClipRect(const zRect& deviceRect) {
    clip_ = deviceRect.normalized();
    ++geometryVersion_;
}

void zDisplay::removeClip() {
    if (clip_) {
        clip_.reset();
        ++geometryVersion_;
    }
}

bool zDisplay::supportsEscape(std::int32_t) const {
    return false;
}

bool zDisplay::patternRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                           std::int32_t) {
    return false;
}

zDisplayIdentity identityOfSize(zDisplayKind kind, std::int32_t widthPx, std::int32_t heightPx,
                                std::int32_t dpiX, std::int32_t dpiY) {
    zDisplayIdentity identity;
    identity.kind = kind;
    identity.dpiX = dpiX > 0 ? dpiX : 96;
    identity.dpiY = dpiY > 0 ? dpiY : 96;
    identity.resX = widthPx;
    identity.resY = heightPx;
    // Divides by the resolution already replaced by 96 where it was not positive, so never by
    // zero. 1920 pixels at 96 dpi give 1920 * 25.4 / 96 = 508 mm.
    identity.sizeMmX = static_cast<std::int32_t>(std::lround(widthPx * 25.4 / identity.dpiX));
    identity.sizeMmY = static_cast<std::int32_t>(std::lround(heightPx * 25.4 / identity.dpiY));
    return identity;
}
