/*
 * Builds pens and brushes as a description plus a serial drawn from one shared counter. The
 * constructors that take plain numbers turn an out-of-range style or hatch into solid, while those
 * that take a description keep its style as given. The stock functions return the same objects at
 * every call, so a stock object's serial stays the same through the run.
 */
#include "platform/kit/qt/zPenBrush.h"

#include <atomic>

std::uint64_t nextDrawingObjectSerial() {
    // Atomic, so that objects made on different threads get different numbers; the increment comes
    // first, so the first serial is 1.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

namespace {

zPenDesc penDesc(std::int32_t style, std::int32_t width, zColor color) {
    zPenDesc desc;
    // Style 7 with width -3, for example, becomes a solid pen of width 0.
    desc.style = style >= 0 && style <= 6 ? static_cast<zPenStyle>(style) : zPenStyle::Solid;
    desc.width = width < 0 ? 0 : width;
    desc.color = color;
    return desc;
}

} // namespace

zPen::zPen(std::int32_t style, std::int32_t width, zColor color)
    : desc_(penDesc(style, width, color)), serial_(nextDrawingObjectSerial()) {}

zPen::zPen(const zPenDesc& desc) : desc_(desc), serial_(nextDrawingObjectSerial()) {
    if (desc_.width < 0) {
        desc_.width = 0;
    }
}

zPen* zPen::stock(Stock which) {
    static zPen black(0, 0, zColors::black);
    static zPen white(0, 0, zColors::white);
    static zPen none(5, 0, zColors::black);
    switch (which) {
    case Stock::White:
        return &white;
    case Stock::Null:
        return &none;
    case Stock::Black:
        break;
    }
    return &black;
}

zBrush::zBrush(zColor color) : serial_(nextDrawingObjectSerial()) {
    desc_.style = zBrushStyle::Solid;
    desc_.color = color;
}

zBrush::zBrush(std::int32_t hatch, zColor color) : serial_(nextDrawingObjectSerial()) {
    desc_.color = color;
    // Hatch 5 gives DiagonalCross; 6 or -1 gives a solid brush whose hatch field keeps its
    // default, Horizontal.
    if (hatch >= 0 && hatch <= 5) {
        desc_.style = zBrushStyle::Hatched;
        desc_.hatch = static_cast<zHatch>(hatch);
    } else {
        desc_.style = zBrushStyle::Solid;
    }
}

zBrush::zBrush(const zBrushDesc& desc) : desc_(desc), serial_(nextDrawingObjectSerial()) {}

zBrush* zBrush::stock(Stock which) {
    static zBrush white(zColors::white);
    static zBrush lightGray(zColors::lightGray);
    static zBrush gray(zColor(128, 128, 128));
    static zBrush darkGray(zColor(64, 64, 64));
    static zBrush black(zColors::black);
    static zBrush hollow(zBrushDesc{zBrushStyle::Hollow, zHatch::Horizontal, zColors::white});
    switch (which) {
    case Stock::LightGray:
        return &lightGray;
    case Stock::Gray:
        return &gray;
    case Stock::DarkGray:
        return &darkGray;
    case Stock::Black:
        return &black;
    case Stock::Hollow:
        return &hollow;
    case Stock::White:
        break;
    }
    return &white;
}
