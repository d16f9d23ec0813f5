#pragma once
// The kit's points, sizes and rectangles in device units. A rectangle keeps its right and bottom
// edge outside itself: (0, 0, 10, 10) covers the pixels 0 to 9 in each direction.

#include <algorithm>
#include <cstdint>

struct zPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const zPoint&, const zPoint&) = default;
};

struct zDimension {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const zDimension&, const zDimension&) = default;
};

struct zRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    zRect moved(std::int32_t dx, std::int32_t dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    // The same rectangle with its corners in order, whichever way round they were given.
    zRect normalized() const {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    // The two overlap in an area: a rectangle that only touches this one's edge does not meet it.
    bool meets(const zRect& other) const {
        return std::max(left, other.left) < std::min(right, other.right) &&
               std::max(top, other.top) < std::min(bottom, other.bottom);
    }
    friend bool operator==(const zRect&, const zRect&) = default;
};
