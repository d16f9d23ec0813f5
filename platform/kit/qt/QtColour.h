#pragma once
// The crossing between the kit's colours and Qt's: zColor, and the 32-bit colour values that hold
// red in the lowest byte, then green, then blue.

#include "platform/kit/qt/zColor.h"

#include <QColor>

#include <cstdint>

inline QColor toQColor(zColor colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

// The kit's colour of a Qt colour (its alpha left out).
inline zColor toZColor(const QColor& colour) {
    return zColor(colour.red(), colour.green(), colour.blue());
}

// The colour of a Windows colour value.
inline QColor colourOfColorRef(std::uint32_t colour) {
    return toQColor(zColor::fromColorRef(colour));
}

// The Windows colour value of a colour (its alpha left out).
inline std::uint32_t colorRefOf(const QColor& colour) {
    return toZColor(colour).colorRef();
}
