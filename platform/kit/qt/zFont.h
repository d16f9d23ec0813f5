#pragma once
// Fonts of the kit and the one factory that turns a font description into a Qt font. Heights are
// device pixels of the display the font is meant for: a negative height is the character height
// (the em), a positive one the cell height (ascent plus descent), 0 the factory's default. The
// faces of the original layouts map to their metric twins: Arial to Liberation Sans, Times New
// Roman to Liberation Serif, Courier New to Liberation Mono. A named face wins over the pitch and
// family bits, which only choose a face when none is named.

#include "platform/rw/RWCString.h"

#include <QFont>

#include <cstdint>
#include <memory>

struct zFontDesc {
    RWCString face;
    std::int32_t height = 0;
    // The average character width in device pixels; 0 keeps the face's own proportions.
    std::int32_t width = 0;
    // Tenths of a degree, counter-clockwise: 900 runs the text upwards, 2700 downwards.
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    // 100 to 900; 0 means normal (400).
    std::int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // 0 ANSI, 2 symbol, 255 OEM; kept with the font. Texts are drawn as CP1252 whatever it says.
    std::int32_t charSet = 0;
    std::int32_t outPrecision = 0;
    std::int32_t clipPrecision = 0;
    std::int32_t quality = 0;
    std::int32_t pitchAndFamily = 0;

    // Style bits as the page files and format blocks give them: 1 italic, 2 underline, 4 strike-out.
    void setStyleBits(std::int32_t bits) {
        italic = (bits & 1) != 0;
        underline = (bits & 2) != 0;
        strikeOut = (bits & 4) != 0;
    }
    friend bool operator==(const zFontDesc&, const zFontDesc&) = default;
};

class zFont {
public:
    explicit zFont(const zFontDesc& desc);
    zFont(const zFont&) = delete;
    zFont& operator=(const zFont&) = delete;

    const zFontDesc& desc() const { return desc_; }
    std::uint64_t serial() const { return serial_; }
    // The Qt font that draws this font: the mapped family at a pixel size.
    const QFont& qfont() const { return qfont_; }
    // The character height in pixels that the font was made with.
    std::int32_t pixelSize() const { return qfont_.pixelSize(); }

    // System: the display's font before any other is selected. DefaultGui: the font of small
    // windows such as tool tips (8 points on a 96-dpi screen).
    enum class Stock { System, DefaultGui };
    static zFont* stock(Stock which);

private:
    zFontDesc desc_;
    std::uint64_t serial_;
    QFont qfont_;
};

class zFontFactory {
public:
    static std::unique_ptr<zFont> make(const zFontDesc& desc);
    // The Qt font for a description; every font of the kit comes from here.
    static QFont qfont(const zFontDesc& desc);

    // The kit's measure of tenths of a point: trunc((trunc(v * dpiY / 72) + 5) / 10), each division
    // truncating towards zero. Fonts hand it the negative of their size to get a character height.
    static std::int32_t printerPointsToPixels(std::int32_t tenthsOfPoint, std::int32_t dpiY);

    // The family that draws a face (the face itself when no twin is known); for an empty face the
    // family the pitch and family bits choose.
    static QString family(const RWCString& face, std::int32_t pitchAndFamily = 0);
    // Whether the system has the face (after the mapping to the twins).
    static bool faceExists(const RWCString& face);
    // Whether a family is one of the twins, whose sizes the system's stock font configuration
    // renders alike (it sets no hinting or smoothing by size for them).
    static bool isTwinFamily(const QString& family);
    // The character height in pixels that a description asks for.
    static std::int32_t characterHeight(const zFontDesc& desc);

    // The character height of a font whose height the description leaves open.
    static constexpr std::int32_t defaultCharacterHeight = 16;
};
