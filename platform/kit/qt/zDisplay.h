#pragma once
// The kit's display: the one drawing interface of the screen, bitmaps, printers, PDF and SVG files,
// and of the recording that tests and the document writers read back. The same drawing code serves
// all of them; the kind alone tells paper from screen.
//
// A display keeps its drawing state itself: stacks of selected fonts, pens and brushes (a push
// selects the object, a pop selects the one before and hands the pushed one back to its creator),
// the text colour, the colour behind texts and whether it is painted, a clip region, and the origin
// (the page coordinates of the device's top-left corner). Drawing takes page coordinates.
//
// The primitives follow the geometry of the system's original drawing calls:
// - a rectangle, rounded rectangle or ellipse covers its left and top edge and stops one pixel
//   short of its right and bottom edge; a filled rectangle likewise;
// - a polyline leaves out its very last point;
// - a pen of width 0 is one pixel wide; dashed and dotted styles are solid at widths above 1; an
//   inside-frame pen keeps its whole width inside the figure's rectangle;
// - a text is drawn with its top-left corner at the point, after the colour behind it has been
//   painted over its cell when the background mode is opaque; its extent is its advance width and
//   the font's cell height.

#include "platform/kit/qt/zColor.h"
#include "platform/kit/qt/zFont.h"
#include "platform/kit/qt/zGeometry.h"
#include "platform/kit/qt/zPenBrush.h"

#include "platform/rw/RWCString.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QImage;
class zBitmap;

// A printer display is kind 3; every kind other than the printer counts as the screen.
enum class zDisplayKind : std::int32_t { Screen = 1, Bitmap = 2, Printer = 3, Information = 4 };

enum class zBackgroundMode : std::int32_t { Transparent = 1, Opaque = 2 };

// The printer escape that draws a filled rule; no display of ours supports it natively.
inline constexpr std::int32_t kEscapeDrawPatternRect = 25;

struct zDisplayIdentity {
    zDisplayKind kind = zDisplayKind::Screen;
    // Logical pixels per inch.
    std::int32_t dpiX = 96;
    std::int32_t dpiY = 96;
    // The device's drawing area in pixels.
    std::int32_t resX = 0;
    std::int32_t resY = 0;
    // The same area in whole millimetres.
    std::int32_t sizeMmX = 0;
    std::int32_t sizeMmY = 0;
    friend bool operator==(const zDisplayIdentity&, const zDisplayIdentity&) = default;
};

// Metrics of the selected font, in pixels.
struct zTextMetrics {
    std::int32_t height = 0; // the cell: ascent + descent
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    std::int32_t internalLeading = 0; // the cell less the character height
    std::int32_t externalLeading = 0; // the space the font asks for between lines
    std::int32_t aveCharWidth = 0;
    std::int32_t maxCharWidth = 0;
    friend bool operator==(const zTextMetrics&, const zTextMetrics&) = default;
};

// A character's space before its ink (a), the ink's width (b) and the space after it (c); a and c
// are negative where the ink overhangs. a + b + c is the advance.
struct zABC {
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    friend bool operator==(const zABC&, const zABC&) = default;
};

// The width of every character code 0 to 255 drawn alone, with the font's cell height and external
// leading.
struct zCharWidths {
    std::array<std::int32_t, 256> widths{};
    std::int32_t cellHeight = 0;
    std::int32_t externalLeading = 0;
};

class zDisplay {
public:
    explicit zDisplay(const zDisplayIdentity& identity);
    zDisplay(const zDisplay&) = delete;
    zDisplay& operator=(const zDisplay&) = delete;
    virtual ~zDisplay();

    // Identity.
    const zDisplayIdentity& identity() const { return identity_; }
    zDisplayKind kind() const { return identity_.kind; }
    bool isPrinter() const { return identity_.kind == zDisplayKind::Printer; }
    std::int32_t dpiX() const { return identity_.dpiX; }
    std::int32_t dpiY() const { return identity_.dpiY; }
    std::int32_t resX() const { return identity_.resX; }
    std::int32_t resY() const { return identity_.resY; }
    std::int32_t sizeMmX() const { return identity_.sizeMmX; }
    std::int32_t sizeMmY() const { return identity_.sizeMmY; }
    // Whether there is a device behind the display to draw on.
    virtual bool hasDevice() const { return true; }

    // Coordinates. The visible rectangle is the device's area in page coordinates; the paint
    // rectangle is the part to be painted now (the visible rectangle unless a paint narrows it).
    zPoint origin() const { return origin_; }
    virtual void setOrigin(zPoint origin);
    virtual zRect visibleRect() const;
    zRect paintRect() const { return paintRect_ ? *paintRect_ : visibleRect(); }
    void setPaintRect(const zRect& rect) { paintRect_ = rect; }
    void clearPaintRect() { paintRect_.reset(); }
    // Asks for the area (page coordinates) to be painted again; only a window's display does more
    // than nothing.
    virtual void invalidate(const zRect& rect, bool erase);

    // Drawing happens between lock and unlock; locks nest.
    virtual void lock();
    virtual void unlock();
    std::int32_t lockCount() const { return locks_; }

    // Selected objects. The display never destroys what is pushed; a pop of an empty stack gives
    // none and leaves the display's default selected.
    virtual void pushFont(zFont* font);
    virtual zFont* popFont();
    virtual void pushPen(zPen* pen);
    virtual zPen* popPen();
    virtual void pushBrush(zBrush* brush);
    virtual zBrush* popBrush();
    const zFont& font() const {
        return fonts_.empty() ? *zFont::stock(zFont::Stock::System) : *fonts_.back();
    }
    const zPen& pen() const { return pens_.empty() ? *zPen::stock(zPen::Stock::Black) : *pens_.back(); }
    const zBrush& brush() const {
        return brushes_.empty() ? *zBrush::stock(zBrush::Stock::White) : *brushes_.back();
    }
    std::size_t fontDepth() const { return fonts_.size(); }
    std::size_t penDepth() const { return pens_.size(); }
    std::size_t brushDepth() const { return brushes_.size(); }

    // Colours and modes; each setter gives back the value it replaces.
    zColor textColor() const { return textColor_; }
    virtual zColor setTextColor(zColor color);
    zColor backgroundColor() const { return backgroundColor_; }
    virtual zColor setBackgroundColor(zColor color);
    zBackgroundMode backgroundMode() const { return backgroundMode_; }
    virtual zBackgroundMode setBackgroundMode(zBackgroundMode mode);

    // The clip region, a rectangle in device coordinates (page coordinates less the origin).
    virtual void setClipRect(const zRect& deviceRect);
    virtual void removeClip();
    const std::optional<zRect>& clipRect() const { return clip_; }

    // Primitives, in page coordinates; false when nothing could be drawn.
    virtual bool polyline(const zPoint* points, std::size_t count) = 0;
    bool line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        const zPoint points[2] = {{x1, y1}, {x2, y2}};
        return polyline(points, 2);
    }
    // A closed figure, outlined with the pen and filled with the brush (alternate filling).
    virtual bool polygon(const zPoint* points, std::size_t count) = 0;
    virtual bool rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) = 0;
    // The corners are quarters of an ellipse of that width and height.
    virtual bool roundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                           std::int32_t cornerWidth, std::int32_t cornerHeight) = 0;
    virtual bool ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) = 0;
    // A pie slice as one path: from the centre to the arc's start, along the arc of the radius from
    // the start angle through the sweep (degrees, counter-clockwise from three o'clock; a negative
    // sweep goes clockwise), back to the centre; outlined with the pen and filled with the brush.
    virtual bool pie(std::int32_t x, std::int32_t y, std::int32_t radius, float startAngle,
                     float sweepAngle) = 0;
    virtual bool fillRect(const zRect& rect, const zBrush& brush) = 0;
    virtual bool textOut(std::int32_t x, std::int32_t y, const RWCString& text) = 0;

    // Measures of the selected font.
    virtual zDimension textExtent(const RWCString& text) = 0;
    virtual zABC abcWidths(unsigned char code) = 0;
    virtual zTextMetrics textMetrics() = 0;
    virtual zCharWidths charWidths() = 0;

    // Pixels: copied unscaled from a display that holds pixels (a bitmap display), stretched
    // (nearest pixel, no smoothing), and from bitmaps.
    virtual bool bitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        zDisplay& source, std::int32_t sourceX, std::int32_t sourceY) = 0;
    virtual bool stretchBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                            zDisplay& source, std::int32_t sourceX, std::int32_t sourceY,
                            std::int32_t sourceWidth, std::int32_t sourceHeight) = 0;
    virtual bool drawBitmap(std::int32_t x, std::int32_t y, const zBitmap& bitmap) = 0;
    virtual bool stretchBitmap(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                               const zBitmap& bitmap) = 0;
    // The pixels of a display that can be copied from; none for the others.
    virtual const QImage* sourceImage() { return nullptr; }

    // Printer escapes: none is supported, so callers take their ordinary drawing path.
    virtual bool supportsEscape(std::int32_t escape) const;
    virtual bool patternRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                             std::int32_t style, std::int32_t pattern);

    // Paper: ends the page and starts the next; false where the device has no pages.
    virtual bool newPage() { return false; }

protected:
    void setIdentity(const zDisplayIdentity& identity) { identity_ = identity; }
    // Counts every change of origin and clip region, so that a device knows when to apply them.
    std::uint64_t geometryVersion() const { return geometryVersion_; }

private:
    zDisplayIdentity identity_;
    zPoint origin_;
    std::optional<zRect> paintRect_;
    std::int32_t locks_ = 0;
    std::vector<zFont*> fonts_;
    std::vector<zPen*> pens_;
    std::vector<zBrush*> brushes_;
    zColor textColor_ = zColors::black;
    zColor backgroundColor_ = zColors::white;
    zBackgroundMode backgroundMode_ = zBackgroundMode::Opaque;
    std::optional<zRect> clip_;
    std::uint64_t geometryVersion_ = 0;
};

// The identity of a device of the given pixel size at the given resolution.
zDisplayIdentity identityOfSize(zDisplayKind kind, std::int32_t widthPx, std::int32_t heightPx,
                                std::int32_t dpiX, std::int32_t dpiY);
