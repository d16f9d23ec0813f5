#pragma once
// Pens and brushes of the kit. A pen or a brush is made by its user, pushed onto a display, popped
// again and then destroyed by the same user; the stock objects belong to the kit and are never
// destroyed. Objects do not change after they are made.

#include "platform/kit/qt/zColor.h"

#include <cstdint>

enum class zPenStyle : std::int32_t {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Null = 5,
    // The whole width of the pen lies inside the figure's bounding rectangle.
    InsideFrame = 6,
};

struct zPenDesc {
    zPenStyle style = zPenStyle::Solid;
    // Device units; 0 is the one-pixel pen of the device.
    std::int32_t width = 0;
    zColor color;
    friend bool operator==(const zPenDesc&, const zPenDesc&) = default;
};

class zPen {
public:
    // A style number outside 0-6 counts as solid.
    zPen(std::int32_t style, std::int32_t width, zColor color);
    explicit zPen(const zPenDesc& desc);
    zPen(const zPen&) = delete;
    zPen& operator=(const zPen&) = delete;

    const zPenDesc& desc() const { return desc_; }
    // Unique over the run: identifies the pen to caches even after another object takes its address.
    std::uint64_t serial() const { return serial_; }

    enum class Stock { Black, White, Null };
    static zPen* stock(Stock which);

private:
    zPenDesc desc_;
    std::uint64_t serial_;
};

enum class zBrushStyle : std::int32_t { Solid = 0, Hollow = 1, Hatched = 2 };

// The hatch patterns of a hatched brush.
enum class zHatch : std::int32_t {
    Horizontal = 0,
    Vertical = 1,
    ForwardDiagonal = 2,
    BackwardDiagonal = 3,
    Cross = 4,
    DiagonalCross = 5,
};

struct zBrushDesc {
    zBrushStyle style = zBrushStyle::Solid;
    zHatch hatch = zHatch::Horizontal;
    zColor color{255, 255, 255};
    friend bool operator==(const zBrushDesc&, const zBrushDesc&) = default;
};

class zBrush {
public:
    // A solid brush.
    explicit zBrush(zColor color);
    // A hatched brush; a hatch number outside 0-5 gives a solid brush of the colour.
    zBrush(std::int32_t hatch, zColor color);
    explicit zBrush(const zBrushDesc& desc);
    zBrush(const zBrush&) = delete;
    zBrush& operator=(const zBrush&) = delete;

    const zBrushDesc& desc() const { return desc_; }
    std::uint64_t serial() const { return serial_; }

    enum class Stock { White, LightGray, Gray, DarkGray, Black, Hollow };
    static zBrush* stock(Stock which);

private:
    zBrushDesc desc_;
    std::uint64_t serial_;
};

// The next number of the run's one counter of drawing objects.
std::uint64_t nextDrawingObjectSerial();
