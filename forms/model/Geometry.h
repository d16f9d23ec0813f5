#pragma once
// The coordinate arithmetic of page records: products and sums in floating point, truncated towards
// zero into 32 bits (a value beyond the range is held at its end instead of overflowing).

#include <cmath>
#include <cstdint>
#include <limits>

inline std::int32_t truncatedToInt32(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (v <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(v);
}

// A coordinate of 0 stays 0 when scaled.
inline std::int32_t scaledCoordinate(std::int32_t v, float factor) {
    return v == 0 ? 0 : truncatedToInt32(static_cast<double>(v) * static_cast<double>(factor));
}

inline std::int32_t offsetCoordinate(std::int32_t v, float delta) {
    return truncatedToInt32(static_cast<double>(v) + static_cast<double>(delta));
}
