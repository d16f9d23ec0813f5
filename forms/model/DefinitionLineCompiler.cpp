/*
 * Turns the comma separated lines of a form definition into control records and graphic items, and
 * places such items in their lists. Each compile function splits the line, checks its mark and
 * number of fields, and returns false before touching its record or item when the line does not
 * fit. Control lines also depend on one another through the arrays of used numbers and tab
 * positions, which the caller passes along from line to line. Character cells and text extents are
 * computed from fixed proportions, so the layout does not depend on a device or an installed font.
 */
#include "forms/model/DefinitionLineCompiler.h"

#include "forms/model/FieldTypes.h"
#include "forms/model/Geometry.h"

#include "core/NumberText.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// The first fields of the graphic lines, in CP1252.
const RWCString kBackgroundMark = "$";
const RWCString kHeaderMark = "£"_cp;
const RWCString kTextNoMark = "¤"_cp;
const RWCString kScreenTextMark = "{";

// True for a field of length zero as well as one of blanks only; "0" is a number and does not
// count as empty.
bool isEmptyNumber(const RWCString& field) {
    for (std::size_t i = 0; i < field.length(); ++i) {
        if (field[i] != ' ') {
            return false;
        }
    }
    return true;
}

// A number field: decimal after every blank is removed; an empty field keeps the default.
std::int32_t numberOr(const RWCString& field, std::int32_t fallback) {
    return isEmptyNumber(field) ? fallback : stringToInt(field);
}

std::optional<std::uint32_t> typeOfLetter(char c) {
    for (const auto& t : kFieldTypeLetters) {
        if (t.letter == c) {
            return t.bit;
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> optionOfLetter(char c) {
    for (const auto& o : kFieldOptionLetters) {
        if (o.letter == c) {
            return o.bit;
        }
    }
    return std::nullopt;
}

// Compares the full unsigned value, so callers cast a signed number the same way here as when
// storing it.
bool holds(const CUIntArray& array, std::uint32_t value) {
    for (std::uint32_t i = 0; i < array.size(); ++i) {
        if (array.at(i) == value) {
            return true;
        }
    }
    return false;
}

// Which way a field's box is placed from its shape.
enum class Placement { Number, TextLike, Shape };

// Compares the whole code, so it must be given the type bit alone; with option bits added, a
// number or text field would fall through to Shape.
Placement placementOf(std::uint32_t code) {
    switch (code) {
    case DOUBLE_FIELD:
    case FLOAT_FIELD:
    case LONG_FIELD:
    case SINGLE_FIELD:
        return Placement::Number;
    case TEXT_FIELD:
    case MEMO_FIELD:
    case CHECK_BOX:
    case PATH_FIELD:
    case TABLE_FIELD:
    case DATE_FIELD:
    case COMBOBOX_FIELD:
    case BUTTON_FIELD:
    case COMBOBOXFULL_FIELD:
        return Placement::TextLike;
    default:
        return Placement::Shape;
    }
}

// The 64-bit parameters keep the multiplication from overflowing: 100000 times 100000 reaches the
// truncation as 10000000000, where a 32-bit product would be undefined.
std::int32_t product(std::int64_t a, std::int64_t b) {
    return truncatedToInt32(static_cast<double>(a * b));
}

std::int32_t sum(std::int64_t a, std::int64_t b) {
    return truncatedToInt32(static_cast<double>(a + b));
}

// The fields of a graphic line that has exactly `commas` commas and starts with `mark`.
std::optional<std::vector<RWCString>> graphicFields(const RWCString& line, const RWCString& mark,
                                                    std::size_t commas) {
    // The count must match exactly, so a caption or text holding a comma makes the line fail: with
    // one comma expected, "{,A" gives two fields and passes, while "{,A,B" gives three and is
    // refused.
    std::vector<RWCString> fields = splitDefinitionLine(line);
    if (fields.size() != commas + 1 || fields[0] != mark) {
        return std::nullopt;
    }
    return fields;
}

} // namespace

std::vector<RWCString> splitDefinitionLine(const RWCString& line) {
    // Starting with one field makes the result never empty: an empty line gives one empty field,
    // and "a,,b" gives three with an empty middle one. Blanks are kept and there is no quoting.
    std::vector<RWCString> fields(1);
    for (std::size_t i = 0; i < line.length(); ++i) {
        if (line[i] == ',') {
            fields.emplace_back();
        } else {
            fields.back() += line[i];
        }
    }
    return fields;
}

// Builds a control from number, letters, text, enabled state, length, shown length, lines and tab
// position, in that order after the "@". The record and both arrays are written only after all
// checks have passed, so a refused line uses up neither a control number nor a tab position.
bool compileControlLine(CControlData& record, std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom, std::int32_t characterWidth, std::int32_t lineHeight,
                        CUIntArray& usedNumbers, CUIntArray& tabPositions, const RWCString& line) {
    std::vector<RWCString> f = splitDefinitionLine(line);
    // Lines with 2 to 7 commas are completed with empty fields up to the 8 of a control line.
    if (f.size() >= 3 && f.size() < 9) {
        f.resize(9);
    }
    if (f.size() != 9 || f[0] != "@") {
        return false;
    }
    const std::int32_t controlNo = numberOr(f[1], 1);
    if (holds(usedNumbers, static_cast<std::uint32_t>(controlNo))) {
        return false;
    }

    const RWCString& letters = f[2];
    // One type letter, then at most three option letters; a single unknown letter refuses the
    // whole line.
    if (letters.isNull() || letters.length() > 4) {
        return false;
    }
    const std::optional<std::uint32_t> code = typeOfLetter(letters[0]);
    if (!code) {
        return false;
    }
    std::uint32_t options = 0;
    for (std::size_t i = 1; i < letters.length(); ++i) {
        const std::optional<std::uint32_t> bit = optionOfLetter(letters[i]);
        if (!bit) {
            return false;
        }
        options |= *bit;
    }
    const bool hyperlink = (options & HYPERLINK_FIELD) != 0;
    const bool bitmap = (options & BITMAP_FIELD) != 0;

    const RWCString text = f[3];
    // Only exactly "1" enables a control once the field holds something, so even a blank gives 0.
    // Left empty, it means enabled, except for a hyperlink.
    std::int32_t enabled = f[4].isNull() ? (hyperlink ? 0 : 1) : (f[4] == "1" ? 1 : 0);
    std::int32_t length = numberOr(f[5], hyperlink ? 0 : 10);
    // A bitmap overrides whatever the line says about state and length, which is why this comes
    // before the length check and before the shown length takes its default.
    if (bitmap) {
        enabled = 0;
        length = 0;
    }
    if (length == 0 && !hyperlink && !bitmap) {
        return false;
    }
    std::int32_t showLength = numberOr(f[6], length);
    std::int32_t lines = numberOr(f[7], 1);

    // Without a tab field the control number serves as tab position. A slot value of 0 means that
    // the position is free.
    const std::int32_t tab = numberOr(f[8], controlNo);
    if (tab <= 0 || static_cast<std::uint32_t>(tab) >= CUIntArray::maxSlots ||
        tabPositions.at(static_cast<std::uint32_t>(tab)) != 0) {
        return false;
    }

    if (*code == MEMO_FIELD) {
        // The shown length was settled before this, so it stays the width of one line: 5 lines of
        // length 40 give a length of 200 but a shown length of 40.
        length = product(lines, length);
    } else if (*code == CHECK_BOX) {
        length = 1;
        showLength = 1;
        lines = 1;
    }

    std::int32_t x1 = left, y1 = top, x2 = right, y2 = bottom;
    // One character wider than the shown length: 10 characters of width 12 give 132.
    const std::int32_t width = product(std::int64_t{showLength} + 1, characterWidth);
    switch (placementOf(*code)) {
    case Placement::Number:
        // Numbers hang on the right edge and ignore the given left one: right 500 and width 132
        // give left 368. The box is one line high, whatever the line count says.
        x1 = sum(right, -std::int64_t{width});
        y2 = sum(top, lineHeight);
        break;
    case Placement::TextLike:
        // A hyperlink or bitmap with neither text nor lengths has nothing to size it by, so it
        // keeps the given rectangle.
        if (!((hyperlink || bitmap) && text.isNull() && showLength == 0 && length == 0)) {
            x2 = sum(left, width);
            y2 = sum(top, product(lines, lineHeight));
        }
        break;
    case Placement::Shape:
        break;
    }

    record = CControlData(x1, y1, x2, y2, *code | options, text, enabled, length, showLength, controlNo);
    // Writing at the index equal to the size appends the number.
    usedNumbers[usedNumbers.size()] = static_cast<std::uint32_t>(controlNo);
    tabPositions[static_cast<std::uint32_t>(tab)] = static_cast<std::uint32_t>(controlNo);
    return true;
}

bool compileBackgroundColorLine(CGraphicItem& item, const RWCString& line) {
    const auto f = graphicFields(line, kBackgroundMark, 3);
    if (!f) {
        return false;
    }
    // An empty colour part counts as 0. The casts keep the low 8 bits, so 300 becomes 44.
    item.setBackgroundColor(static_cast<std::uint8_t>(numberOr((*f)[1], 0)),
                            static_cast<std::uint8_t>(numberOr((*f)[2], 0)),
                            static_cast<std::uint8_t>(numberOr((*f)[3], 0)));
    return true;
}

bool compileHeaderLine(CGraphicItem& item, const RWCString& line) {
    const auto f = graphicFields(line, kHeaderMark, 1);
    if (!f) {
        return false;
    }
    item.setHeader(0, (*f)[1]);
    return true;
}

bool compileTextByNumberLine(CGraphicItem& item, std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom, const RWCString& line) {
    const auto f = graphicFields(line, kTextNoMark, 1);
    // Unlike the header and screen text lines, this one refuses an empty second field, as there
    // would be no number to look up.
    if (!f || (*f)[1].isNull()) {
        return false;
    }
    item.setTextByNumber(left, top, right, bottom, stringToInt((*f)[1]));
    return true;
}

bool compileScreenTextLine(CGraphicItem& item, std::int32_t left, std::int32_t top, std::int32_t right,
                           std::int32_t bottom, const RWCString& line) {
    const auto f = graphicFields(line, kScreenTextMark, 1);
    if (!f) {
        return false;
    }
    item.setScreenText(left, top, right, bottom, (*f)[1]);
    return true;
}

RWCString fontFaceForCode(const RWCString&) {
    return "Arial";
}

// Reads six positions: two for the face, two for the style, two for the size in points. "ARRB12"
// gives weight 700, upright, and a height of 120 tenths of a point; "IB" as style would give the
// same weight in italics.
void setFontFromCode(CGraphicItem& item, const RWCString& code) {
    const RWCString style = code.subString(2, 2);
    const std::int32_t weight = style == "RB" || style == "IB" ? 700 : 400;
    const std::int32_t italic = code[2] == 'I' ? 1 : 0;
    item.setFont(fontFaceForCode(code.subString(0, 2)), 0, stringToInt(code.subString(4, 2)) * 10, weight,
                 italic, 0);
}

namespace {

// The fixed metrics are those of a screen of 120 pixels per inch, so that doubling a pixel gives the
// 1/240 inch of the page; the face's proportions are thousandths of its em.
constexpr int kCellHeight = 1117;
constexpr int kExternalLeading = 33;
constexpr int kAverageWidth = 441;
constexpr int kAverageWidthBold = 479;

struct Metrics {
    std::int32_t averageWidth;
    std::int32_t characterHeight;
    std::int32_t externalLeading;
};

// Tenths of a point to pixels (120 / 720), rounded.
std::int32_t pixelsOf(std::int32_t tenthsOfPoint) {
    // Adding half the divisor rounds to nearest: 100 tenths give 103 / 6 = 17 pixels. The sign is
    // dropped, so a negative height measures like a positive one.
    return (std::abs(tenthsOfPoint) + 3) / 6;
}

std::int32_t share(std::int32_t em, int thousandths) {
    return (em * thousandths + 500) / 1000;
}

Metrics metricsOf(std::int32_t width, std::int32_t height, std::int32_t weight) {
    // Without a height the face comes in its default size of 10 points.
    const std::int32_t em = pixelsOf(height == 0 ? 100 : std::clamp(height, -100000, 100000));
    // A given width wins over the proportion. Otherwise an em of 17 gives 7 pixels in normal
    // weight and 8 from weight 600 up. The clamping keeps the absolute value and the products in
    // share within 32 bits.
    const std::int32_t average = width != 0 ? pixelsOf(std::clamp(width, -100000, 100000))
                                            : share(em, weight >= 600 ? kAverageWidthBold : kAverageWidth);
    return {average, share(em, kCellHeight), share(em, kExternalLeading)};
}

} // namespace

CCharacterCell characterCellOf(const RWCString&, std::int32_t width, std::int32_t height, std::int32_t weight,
                               std::int32_t, std::int32_t) {
    const Metrics m = metricsOf(width, height, weight);
    // Multiplying before dividing keeps the factor 1.4 in whole numbers. In the default size, (19
    // + 1) * 14 / 10 = 28 pixels, so the normal cell is 14 by 56 page units.
    const std::int32_t lineHeight = (m.characterHeight + m.externalLeading) * 14 / 10;
    return {2 * m.averageWidth, 2 * lineHeight};
}

CTextExtent textExtentOf(const RWCString&, std::int32_t width, std::int32_t height, std::int32_t weight,
                         std::int32_t, std::int32_t, const RWCString& text) {
    const Metrics m = metricsOf(width, height, weight);
    // Every character counts with the average width, whatever its shape: five characters in the
    // default size give 70 units. The height leaves out the external leading that the cell
    // includes.
    return {product(2 * std::int64_t{m.averageWidth}, static_cast<std::int64_t>(text.length())),
            2 * m.characterHeight};
}

// Expects a list already in ascending order. The search stops at the first number not below the
// new one, so a record with an equal number goes in front of the existing one.
void insertControlSorted(CControlDlist& records, const CControlData& record) {
    auto it = records.begin();
    while (it != records.end() && it->ControlNo < record.ControlNo) {
        ++it;
    }
    records.insert(it, record);
}

namespace {

bool sameColour(const CGraphicItem& a, const CGraphicItem& b) {
    return a.getColorRd() == b.getColorRd() && a.getColorGr() == b.getColorGr() &&
           a.getColorBl() == b.getColorBl();
}

// Compares only the attributes that matter for the kind. Kinds other than pen, brush and font
// never match, not even an identical item.
bool sameState(const CGraphicItem& a, const CGraphicItem& b) {
    if (a.getKind() != b.getKind()) {
        return false;
    }
    switch (a.getKind()) {
    case CGraphicItem::PEN:
        return sameColour(a, b) && a.getStyle() == b.getStyle() && a.getWidth() == b.getWidth();
    case CGraphicItem::BRUSH:
        return sameColour(a, b) && a.getHatch() == b.getHatch();
    case CGraphicItem::FONT:
        return a.getFaceName() == b.getFaceName() && a.getWidth() == b.getWidth() &&
               a.getHeight() == b.getHeight() && a.getWeight() == b.getWeight() &&
               a.getStyle() == b.getStyle() && a.getEscapement() == b.getEscapement();
    default:
        return false;
    }
}

} // namespace

void insertDrawingItem(CGraphicsDlist& items, const CGraphicItem& state, const CGraphicItem& drawing) {
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (sameState(*it, state)) {
            // The drawing goes directly behind its state and ahead of drawings already there:
            // state, a becomes state, b, a. Returning at once also avoids using the iterator after
            // the list has changed.
            items.insert(std::next(it), drawing);
            return;
        }
    }
    // The state must precede its drawing, since a later search finds the group by the state and
    // inserts behind it.
    items.push_back(state);
    items.push_back(drawing);
}

void setPageItem(CGraphicsDlist& items, const CGraphicItem& item) {
    const std::int32_t kind = item.getKind();
    // A page holds one header and one background colour, so a second one overwrites the first in
    // place and keeps its position in the list; other kinds are simply appended.
    if (kind == CGraphicItem::HEADER || kind == CGraphicItem::BACKGROUND_COLOR) {
        for (auto& existing : items) {
            if (existing.getKind() != kind) {
                continue;
            }
            if (kind == CGraphicItem::HEADER) {
                existing.setHeader(item.getPageNo(), item.getCaption());
            } else {
                existing.setBackgroundColor(item.getColorRd(), item.getColorGr(), item.getColorBl());
            }
            return;
        }
    }
    items.push_back(item);
}
