/*
 * Stores, changes, reads and writes one graphics item by table: kLayouts gives every kind its
 * values in file order, and the getters, setters, copying and file code all go by it. A number
 * lives in the row of its kind, at the slot that its place in the layout gives; strings have
 * members of their own. The setters look at kind_, so the kind must be set before any value. The
 * free functions at the end wrap the same fields in a marked record, for files and streams alike.
 */
#include "forms/model/CGraphicItem.h"

#include "forms/model/Geometry.h"

#include "platform/rw/RWPersist.h"

#include <bit>
#include <span>

namespace {

using V = CGraphicItem::Value;

// The values of every kind in file order; colour components are one byte each in the file.
struct KindLayout {
    std::int32_t kind;
    std::span<const V> values;
};

// The order within each of these lists is both the file format and the slot numbering. Moving or
// inserting a value changes how existing files are read.
constexpr V kHeader[] = {V::PageNo, V::Caption};
constexpr V kColour[] = {V::ColorRd, V::ColorGr, V::ColorBl};
constexpr V kPen[] = {V::ColorRd, V::ColorGr, V::ColorBl, V::Style, V::Width};
constexpr V kBrush[] = {V::ColorRd, V::ColorGr, V::ColorBl, V::Hatch};
constexpr V kFont[] = {V::FaceName, V::Width, V::Height, V::Weight, V::Style, V::Escapement};
constexpr V kText[] = {V::X1, V::Y1, V::X2, V::Y2, V::Text};
// Differs from kText only in its last value: a number takes a slot, whereas the string in kText
// takes none.
constexpr V kTextNo[] = {V::X1, V::Y1, V::X2, V::Y2, V::TextNo};
constexpr V kBox[] = {V::X1, V::Y1, V::X2, V::Y2};
// Six numbers, the longest row; numbers_ has six columns, so a kind with more would need a wider
// array.
constexpr V kRoundBox[] = {V::X1, V::Y1, V::X2, V::Y2, V::Width, V::Height};
constexpr V kCircle[] = {V::X1, V::Y1, V::Radius};

constexpr KindLayout kLayouts[] = {
    {CGraphicItem::HEADER, kHeader},
    {CGraphicItem::BACKGROUND_COLOR, kColour},
    {CGraphicItem::PEN, kPen},
    {CGraphicItem::BRUSH, kBrush},
    {CGraphicItem::TEXT_COLOR, kColour},
    {CGraphicItem::FONT, kFont},
    {CGraphicItem::TEXT, kText},
    {CGraphicItem::TEXT_BY_NUMBER, kTextNo},
    {CGraphicItem::LINE, kBox},
    {CGraphicItem::RECTANGLE, kBox},
    {CGraphicItem::ROUND_RECTANGLE, kRoundBox},
    {CGraphicItem::CIRCLE, kCircle},
    {CGraphicItem::ELLIPSE, kBox},
    {CGraphicItem::SCREEN_TEXT, kText},
};

// A kind without a layout, 0 included, gets an empty list: its getters then answer 0 or "", its
// setters store nothing and no values are read or written for it.
std::span<const V> layoutOf(std::int32_t kind) {
    for (const auto& l : kLayouts) {
        if (l.kind == kind) {
            return l.values;
        }
    }
    return {};
}

bool isString(V v) {
    return v == V::Caption || v == V::FaceName || v == V::Text;
}

// In memory a colour component is a 32-bit number in a slot like the others; only its form in the
// file differs.
bool isColour(V v) {
    return v == V::ColorRd || v == V::ColorGr || v == V::ColorBl;
}

// The slot of a numeric value within its kind's row, or -1.
int slotOf(std::int32_t kind, V value) {
    // Strings are passed over in the count. For FONT, FaceName takes no slot, so Width is 0,
    // Height 1, Weight 2, Style 3 and Escapement 4.
    int slot = 0;
    for (V v : layoutOf(kind)) {
        if (v == value) {
            return isString(v) ? -1 : slot;
        }
        if (!isString(v)) {
            ++slot;
        }
    }
    return -1;
}

// Every kind is a single bit, and its position is the row: HEADER 1 gives 0, FONT 64 gives 6,
// SCREEN_TEXT 16384 gives 14. Kind 0 would give 32, beyond the 15 rows, so callers must first get
// a slot of 0 or more from slotOf.
std::size_t rowOf(std::int32_t kind) {
    return static_cast<std::size_t>(std::countr_zero(static_cast<std::uint32_t>(kind)));
}

} // namespace

bool CGraphicItem::kindHas(std::int32_t kind, Value value) {
    for (V v : layoutOf(kind)) {
        if (v == value) {
            return true;
        }
    }
    return false;
}

// The row is worked out only after the slot is known to exist, which keeps kinds without a layout
// away from the array.
std::int32_t CGraphicItem::number(Value v) const {
    const int slot = slotOf(kind_, v);
    return slot < 0 ? 0 : numbers_[rowOf(kind_)][static_cast<std::size_t>(slot)];
}

void CGraphicItem::setNumber(Value v, std::int32_t n) {
    const int slot = slotOf(kind_, v);
    if (slot >= 0) {
        numbers_[rowOf(kind_)][static_cast<std::size_t>(slot)] = n;
    }
}

// Copies only what the source shows under its present kind: a LINE that was a CIRCLE before passes
// on its coordinates but not the old radius.
CGraphicItem& CGraphicItem::operator=(const CGraphicItem& other) {
    // Without this test, clear() would wipe the kind and strings before they were read.
    if (this == &other) {
        return *this;
    }
    clear();
    // clear() leaves the numbers, and old ones of another kind would show again after a later
    // setKind.
    numbers_ = {};
    // Must come before the values, because every setter below checks the kind.
    kind_ = other.kind_;
    for (V v : layoutOf(kind_)) {
        if (!isString(v)) {
            setNumber(v, other.number(v));
        }
    }
    setCaption(other.getCaption());
    setFaceName(other.getFaceName());
    setText(other.getText());
    return *this;
}

// Numbers of a kind come back when that kind is set again; strings do not.
void CGraphicItem::clear() {
    kind_ = 0;
    caption_ = RWCString();
    faceName_ = RWCString();
    text_ = RWCString();
}

void CGraphicItem::setCaption(const RWCString& v) {
    if (kindHas(kind_, V::Caption)) {
        caption_ = v;
    }
}

void CGraphicItem::setFaceName(const RWCString& v) {
    if (kindHas(kind_, V::FaceName)) {
        faceName_ = v;
    }
}

void CGraphicItem::setText(const RWCString& v) {
    if (kindHas(kind_, V::Text)) {
        text_ = v;
    }
}

void CGraphicItem::setHeader(std::int32_t pageNo, const RWCString& caption) {
    // The kind goes first in all the whole-item setters; under the old kind, values it lacks would
    // be dropped and shared ones would land in the wrong row.
    kind_ = HEADER;
    setPageNo(pageNo);
    setCaption(caption);
}

void CGraphicItem::setBackgroundColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    kind_ = BACKGROUND_COLOR;
    setColorRd(r);
    setColorGr(g);
    setColorBl(b);
}

void CGraphicItem::setPen(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::int32_t style,
                          std::int32_t width) {
    kind_ = PEN;
    setColorRd(r);
    setColorGr(g);
    setColorBl(b);
    setStyle(style);
    setWidth(width);
}

void CGraphicItem::setBrush(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::int32_t hatch) {
    kind_ = BRUSH;
    setColorRd(r);
    setColorGr(g);
    setColorBl(b);
    setHatch(hatch);
}

void CGraphicItem::setTextColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    kind_ = TEXT_COLOR;
    setColorRd(r);
    setColorGr(g);
    setColorBl(b);
}

void CGraphicItem::setFont(const RWCString& faceName, std::int32_t width, std::int32_t height,
                           std::int32_t weight, std::int32_t style, std::int32_t escapement) {
    kind_ = FONT;
    setFaceName(faceName);
    setWidth(width);
    setHeight(height);
    // The same Value has a different place per kind: Width is slot 0 of row 6 here, but slot 4 of
    // row 3 in a PEN.
    setWeight(weight);
    setStyle(style);
    setEscapement(escapement);
}

namespace {

// Fills the corners that the box-like kinds share. The caller must have set the kind already.
void setBox(CGraphicItem& item, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    item.setX1(x1);
    item.setY1(y1);
    item.setX2(x2);
    item.setY2(y2);
}

} // namespace

void CGraphicItem::setTextItem(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                               const RWCString& text) {
    kind_ = TEXT;
    setBox(*this, x1, y1, x2, y2);
    setText(text);
}

void CGraphicItem::setScreenText(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                 const RWCString& text) {
    kind_ = SCREEN_TEXT;
    setBox(*this, x1, y1, x2, y2);
    setText(text);
}

void CGraphicItem::setTextByNumber(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                   std::int32_t textNo) {
    kind_ = TEXT_BY_NUMBER;
    setBox(*this, x1, y1, x2, y2);
    setTextNo(textNo);
}

void CGraphicItem::setLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    kind_ = LINE;
    setBox(*this, x1, y1, x2, y2);
}

void CGraphicItem::setRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    kind_ = RECTANGLE;
    setBox(*this, x1, y1, x2, y2);
}

void CGraphicItem::setEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    kind_ = ELLIPSE;
    setBox(*this, x1, y1, x2, y2);
}

void CGraphicItem::setRoundRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                     std::int32_t width, std::int32_t height) {
    kind_ = ROUND_RECTANGLE;
    setBox(*this, x1, y1, x2, y2);
    setWidth(width);
    setHeight(height);
}

void CGraphicItem::setCircle(std::int32_t x, std::int32_t y, std::int32_t radius) {
    kind_ = CIRCLE;
    // X1 and Y1 hold the centre; a circle has no second corner.
    setX1(x);
    setY1(y);
    setRadius(radius);
}

// Works for any kind without a test: a missing value reads as 0 and its setter stores nothing.
// Width and Height are left alone, also for a round rectangle.
void CGraphicItem::scale(float sx, float sy) {
    setX1(scaledCoordinate(getX1(), sx));
    setX2(scaledCoordinate(getX2(), sx));
    setY1(scaledCoordinate(getY1(), sy));
    setY2(scaledCoordinate(getY2(), sy));
    setRadius(scaledCoordinate(getRadius(), sx));
}

void CGraphicItem::offset(float dx, float dy) {
    setX1(offsetCoordinate(getX1(), dx));
    // For a circle this computes 0 moved by dx, but the setter drops it, as a circle has no X2.
    setX2(offsetCoordinate(getX2(), dx));
    setY1(offsetCoordinate(getY1(), dy));
    setY2(offsetCoordinate(getY2(), dy));
}

// Gives an empty string for a numeric value, as well as for a string the kind lacks.
RWCString CGraphicItem::string(Value v) const {
    switch (v) {
    case V::Caption:
        return getCaption();
    case V::FaceName:
        return getFaceName();
    case V::Text:
        return getText();
    default:
        return RWCString();
    }
}

void CGraphicItem::setString(Value v, const RWCString& text) {
    switch (v) {
    case V::Caption:
        setCaption(text);
        break;
    case V::FaceName:
        setFaceName(text);
        break;
    case V::Text:
        setText(text);
        break;
    default:
        break;
    }
}

namespace {

// The kind, then its values in file order, each read only while the source stays readable.
template <class In> void readFields(In& in, CGraphicItem& item) {
    std::int32_t kind = 0;
    rwGet(in, kind);
    // When not even the kind could be read, the item stays as it was.
    if (!rwReadable(in)) {
        return;
    }
    item.setKind(kind);
    for (V v : layoutOf(kind)) {
        // Values after the point where reading ends keep what the kind's row or string held
        // before, since nothing is cleared first.
        if (!rwReadable(in)) {
            return;
        }
        if (isString(v)) {
            RWCString text;
            rwGet(in, text);
            item.setString(v, text);
        } else if (isColour(v)) {
            unsigned char c = 0;
            rwGet(in, c);
            item.setNumber(v, c);
        } else {
            std::int32_t n = 0;
            rwGet(in, n);
            item.setNumber(v, n);
        }
    }
}

// Mirrors readFields: the same table, order and widths, so a change in one needs the same change
// in the other.
template <class Out> void writeFields(Out& out, const CGraphicItem& item) {
    rwPut(out, item.getKind());
    for (V v : layoutOf(item.getKind())) {
        if (isString(v)) {
            rwPut(out, item.string(v));
        } else if (isColour(v)) {
            // Only the low byte is written: 300 put in by setNumber is saved as 44.
            rwPut(out, static_cast<unsigned char>(item.number(v)));
        } else {
            rwPut(out, item.number(v));
        }
    }
}

// The table lives for one call, so a record cannot refer to an item read by an earlier call.
template <class In> In& readMarked(In& in, CGraphicItem& item) {
    RWPersistTable table;
    return rwRestoreMarked(in, item, table, [](In& i, CGraphicItem& g) { readFields(i, g); });
}

// The item comes back as a raw pointer and is owned by the caller from here on.
template <class In> std::unique_ptr<CGraphicItem> readNewMarked(In& in) {
    RWPersistTable table;
    return std::unique_ptr<CGraphicItem>(
        rwRestoreNewMarked<CGraphicItem>(in, table, [](In& i, CGraphicItem& g) { readFields(i, g); }));
}

template <class Out> Out& writeMarked(Out& out, const CGraphicItem& item) {
    RWPersistTable table;
    return rwSaveMarked(out, item, table, [](Out& o, const CGraphicItem& g) { writeFields(o, g); });
}

} // namespace

// The bare fields without a marker; records written by writeGraphicItem must be read with
// readGraphicItem or readNewGraphicItem instead.
void CGraphicItem::restoreFrom(RWFile& file) {
    readFields(file, *this);
}

void CGraphicItem::saveOn(RWFile& file) const {
    writeFields(file, *this);
}

void CGraphicItem::restoreFromStream(RWvistream& stream) {
    readFields(stream, *this);
}

void CGraphicItem::saveOnStream(RWvostream& stream) const {
    writeFields(stream, *this);
}

RWFile& readGraphicItem(RWFile& file, CGraphicItem& item) {
    return readMarked(file, item);
}

std::unique_ptr<CGraphicItem> readNewGraphicItem(RWFile& file) {
    return readNewMarked(file);
}

RWFile& writeGraphicItem(RWFile& file, const CGraphicItem& item) {
    return writeMarked(file, item);
}

RWvistream& readGraphicItemFromStream(RWvistream& stream, CGraphicItem& item) {
    return readMarked(stream, item);
}

std::unique_ptr<CGraphicItem> readNewGraphicItemFromStream(RWvistream& stream) {
    return readNewMarked(stream);
}

RWvostream& writeGraphicItemToStream(RWvostream& stream, const CGraphicItem& item) {
    return writeMarked(stream, item);
}
