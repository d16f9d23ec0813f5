#pragma once
// One item of a page's graphics file (.gra): a header, a colour, pen, brush or font that sets the
// drawing state, or a line, box, circle, ellipse or text drawn with it. Every kind keeps its own
// values, so changing the kind hides the values of the old kind without losing them.

#include "platform/rw/RWCString.h"

#include <array>
#include <cstdint>
#include <memory>

class RWFile;
class RWvistream;
class RWvostream;

class CGraphicItem {
public:
    enum Kind : std::int32_t {
        HEADER = 1,
        BACKGROUND_COLOR = 4,
        PEN = 8,
        BRUSH = 16,
        TEXT_COLOR = 32,
        FONT = 64,
        TEXT = 128,
        TEXT_BY_NUMBER = 256,
        LINE = 512,
        RECTANGLE = 1024,
        ROUND_RECTANGLE = 2048,
        CIRCLE = 4096,
        ELLIPSE = 8192,
        SCREEN_TEXT = 16384,
    };
    // The values an item of some kind may have, in no particular order.
    enum class Value {
        PageNo,
        Caption,
        ColorRd,
        ColorGr,
        ColorBl,
        Style,
        Width,
        Height,
        Weight,
        Escapement,
        Hatch,
        FaceName,
        X1,
        Y1,
        X2,
        Y2,
        Radius,
        Text,
        TextNo
    };

    explicit CGraphicItem(std::int32_t kind = 0) : kind_(kind) {}
    CGraphicItem(const CGraphicItem& other) { *this = other; }
    // Rebuilds the item with the other's kind and that kind's values.
    CGraphicItem& operator=(const CGraphicItem& other);

    // Kind 0 and no strings; the numbers stay.
    void clear();
    // Changes the kind alone.
    void setKind(std::int32_t kind) { kind_ = kind; }
    std::int32_t getKind() const { return kind_; }
    // True when items of this kind have that value.
    static bool kindHas(std::int32_t kind, Value value);

    // Getters answer the value of the item's kind, 0 (or "") when the kind has no such value.
    std::int32_t getPageNo() const { return number(Value::PageNo); }
    RWCString getCaption() const { return kindHas(kind_, Value::Caption) ? caption_ : RWCString(); }
    std::uint8_t getColorRd() const { return static_cast<std::uint8_t>(number(Value::ColorRd)); }
    std::uint8_t getColorGr() const { return static_cast<std::uint8_t>(number(Value::ColorGr)); }
    std::uint8_t getColorBl() const { return static_cast<std::uint8_t>(number(Value::ColorBl)); }
    std::int32_t getStyle() const { return number(Value::Style); }
    std::int32_t getWidth() const { return number(Value::Width); }
    std::int32_t getHeight() const { return number(Value::Height); }
    std::int32_t getWeight() const { return number(Value::Weight); }
    std::int32_t getEscapement() const { return number(Value::Escapement); }
    std::int32_t getHatch() const { return number(Value::Hatch); }
    RWCString getFaceName() const { return kindHas(kind_, Value::FaceName) ? faceName_ : RWCString(); }
    std::int32_t getX1() const { return number(Value::X1); }
    std::int32_t getY1() const { return number(Value::Y1); }
    std::int32_t getX2() const { return number(Value::X2); }
    std::int32_t getY2() const { return number(Value::Y2); }
    std::int32_t getRadius() const { return number(Value::Radius); }
    RWCString getText() const { return kindHas(kind_, Value::Text) ? text_ : RWCString(); }
    std::int32_t getTextNo() const { return number(Value::TextNo); }

    // Setters store only when the item's kind has the value.
    void setPageNo(std::int32_t v) { setNumber(Value::PageNo, v); }
    void setCaption(const RWCString& v);
    void setColorRd(std::uint8_t v) { setNumber(Value::ColorRd, v); }
    void setColorGr(std::uint8_t v) { setNumber(Value::ColorGr, v); }
    void setColorBl(std::uint8_t v) { setNumber(Value::ColorBl, v); }
    void setStyle(std::int32_t v) { setNumber(Value::Style, v); }
    void setWidth(std::int32_t v) { setNumber(Value::Width, v); }
    void setHeight(std::int32_t v) { setNumber(Value::Height, v); }
    void setWeight(std::int32_t v) { setNumber(Value::Weight, v); }
    void setEscapement(std::int32_t v) { setNumber(Value::Escapement, v); }
    void setHatch(std::int32_t v) { setNumber(Value::Hatch, v); }
    void setFaceName(const RWCString& v);
    void setX1(std::int32_t v) { setNumber(Value::X1, v); }
    void setY1(std::int32_t v) { setNumber(Value::Y1, v); }
    void setX2(std::int32_t v) { setNumber(Value::X2, v); }
    void setY2(std::int32_t v) { setNumber(Value::Y2, v); }
    void setRadius(std::int32_t v) { setNumber(Value::Radius, v); }
    void setText(const RWCString& v);
    void setTextNo(std::int32_t v) { setNumber(Value::TextNo, v); }

    // Whole-item setters: the kind and all its values at once.
    void setHeader(std::int32_t pageNo, const RWCString& caption);
    void setBackgroundColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void setPen(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::int32_t style, std::int32_t width);
    void setBrush(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::int32_t hatch);
    void setTextColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void setFont(const RWCString& faceName, std::int32_t width, std::int32_t height, std::int32_t weight,
                 std::int32_t style, std::int32_t escapement);
    void setTextItem(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     const RWCString& text);
    void setScreenText(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                       const RWCString& text);
    void setTextByNumber(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                         std::int32_t textNo);
    void setLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void setRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void setEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void setRoundRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           std::int32_t width, std::int32_t height);
    void setCircle(std::int32_t x, std::int32_t y, std::int32_t radius);

    // X values and the radius by sx, Y values by sy, each only when not 0, truncated towards zero.
    void scale(float sx, float sy);
    // Moves X and Y values (a circle's centre, not its radius), zero ones too.
    void offset(float dx, float dy);

    // Reads the kind and then its values while the file stays readable.
    void restoreFrom(RWFile& file);
    // Writes the kind and its values (without the marker).
    void saveOn(RWFile& file) const;
    void restoreFromStream(RWvistream& stream);
    void saveOnStream(RWvostream& stream) const;

    // Any value by name, as the getters and setters above give and take it.
    std::int32_t number(Value v) const;
    void setNumber(Value v, std::int32_t n);
    RWCString string(Value v) const;
    void setString(Value v, const RWCString& text);

private:
    std::int32_t kind_ = 0;
    // One row of numbers per kind (indexed by the kind's bit), so that kinds never share values.
    std::array<std::array<std::int32_t, 6>, 15> numbers_{};
    RWCString caption_;
    RWCString faceName_;
    RWCString text_;
};

// Reads one marked record into an existing item; a marker other than 0x3A, or a reference that does
// not name this item, throws RWInternalErr.
RWFile& readGraphicItem(RWFile& file, CGraphicItem& item);
std::unique_ptr<CGraphicItem> readNewGraphicItem(RWFile& file);
// Writes the marker 0x3A and the item.
RWFile& writeGraphicItem(RWFile& file, const CGraphicItem& item);
RWvistream& readGraphicItemFromStream(RWvistream& stream, CGraphicItem& item);
std::unique_ptr<CGraphicItem> readNewGraphicItemFromStream(RWvistream& stream);
RWvostream& writeGraphicItemToStream(RWvostream& stream, const CGraphicItem& item);
