#pragma once
// A colour of the kit: red, green and blue, each 0 to 255. Stored and passed as a 32-bit value it
// has red in the lowest byte, then green, then blue.

#include <cstdint>

struct zColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    constexpr zColor() = default;
    constexpr zColor(int r, int g, int b)
        : red(static_cast<std::uint8_t>(r)), green(static_cast<std::uint8_t>(g)),
          blue(static_cast<std::uint8_t>(b)) {}

    static constexpr zColor fromColorRef(std::uint32_t value) {
        return zColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                      static_cast<int>((value >> 16) & 0xFF));
    }
    constexpr std::uint32_t colorRef() const {
        return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
               (static_cast<std::uint32_t>(blue) << 16);
    }
    friend constexpr bool operator==(const zColor&, const zColor&) = default;
};

namespace zColors {
inline constexpr zColor black{0, 0, 0};
inline constexpr zColor white{255, 255, 255};
inline constexpr zColor red{255, 0, 0};
inline constexpr zColor blue{0, 0, 255};
inline constexpr zColor lightGray{192, 192, 192};
} // namespace zColors
