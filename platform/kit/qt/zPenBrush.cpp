#include "platform/kit/qt/zPenBrush.h"

#include <atomic>

std::uint64_t nextDrawingObjectSerial() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

namespace {

zPenSpec penSpec(std::int32_t style, std::int32_t width, zColor color) {
    zPenSpec spec;
    spec.style = style >= 0 && style <= 6 ? static_cast<zPenStyle>(style) : zPenStyle::Solid;
    spec.width = width < 0 ? 0 : width;
    spec.color = color;
    return spec;
}

} // namespace

zPen::zPen(std::int32_t style, std::int32_t width, zColor color)
    : spec_(penSpec(style, width, color)), serial_(nextDrawingObjectSerial()) {}

zPen::zPen(const zPenSpec& spec) : spec_(spec), serial_(nextDrawingObjectSerial()) {
    if (spec_.width < 0) {
        spec_.width = 0;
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
    spec_.style = zBrushStyle::Solid;
    spec_.color = color;
}

zBrush::zBrush(std::int32_t hatch, zColor color) : serial_(nextDrawingObjectSerial()) {
    spec_.color = color;
    if (hatch >= 0 && hatch <= 5) {
        spec_.style = zBrushStyle::Hatched;
        spec_.hatch = static_cast<zHatch>(hatch);
    } else {
        spec_.style = zBrushStyle::Solid;
    }
}

zBrush::zBrush(const zBrushSpec& spec) : spec_(spec), serial_(nextDrawingObjectSerial()) {}

zBrush* zBrush::stock(Stock which) {
    static zBrush white(zColors::white);
    static zBrush lightGray(zColors::lightGray);
    static zBrush gray(zColor(128, 128, 128));
    static zBrush darkGray(zColor(64, 64, 64));
    static zBrush black(zColors::black);
    static zBrush hollow(zBrushSpec{zBrushStyle::Hollow, zHatch::Horizontal, zColors::white});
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
