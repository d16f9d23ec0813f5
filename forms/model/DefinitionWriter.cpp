/*
 * Writes graphic items, control records and header file banners as text, and holds the tables that
 * define the STRUCT/END form. A graphic block is driven by kBlocks: the item's kind selects a row,
 * and the row's lines give the labels, the item values and the way each is printed. The write
 * functions that take separate values fill a temporary item and go through writeGraphicBlock, so
 * there is one place where the layout is decided. Control blocks have their own code, because
 * their TYPE and ENABLED lines can be left out. All output passes through writeLine, which chooses
 * the encoding. The reader uses the same tables, so a change here alters what both write and
 * accept.
 */
#include "forms/model/DefinitionWriter.h"

#include "forms/model/FieldTypes.h"

#include "core/NumberText.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <stdexcept>
#include <string>

namespace {

using V = CGraphicItem::Value;
using K = CDefinitionValueKind;

// In these line tables the order of the rows is the order of the lines in the text. The reader
// finds values by label and requires every row, so a new row makes existing texts without that
// line unreadable.
constexpr CDefinitionValueLine kHeaderLines[] = {{"PAGENO", V::PageNo, K::Number},
                                                 {"CAPTION", V::Caption, K::Text}};
constexpr CDefinitionValueLine kColourLines[] = {
    {"COLORRD", V::ColorRd, K::Byte}, {"COLORGR", V::ColorGr, K::Byte}, {"COLORBL", V::ColorBl, K::Byte}};
// A pen and a brush share the block name PEN, and HATCH is the label that tells them apart when
// read. A HATCH row added here would make the reader take pens for brushes.
constexpr CDefinitionValueLine kPenLines[] = {{"COLORRD", V::ColorRd, K::Byte},
                                              {"COLORGR", V::ColorGr, K::Byte},
                                              {"COLORBL", V::ColorBl, K::Byte},
                                              {"STYLE", V::Style, K::PenStyle},
                                              {"WIDTH", V::Width, K::Number}};
constexpr CDefinitionValueLine kBrushLines[] = {{"COLORRD", V::ColorRd, K::Byte},
                                                {"COLORGR", V::ColorGr, K::Byte},
                                                {"COLORBL", V::ColorBl, K::Byte},
                                                {"HATCH", V::Hatch, K::Hatch}};
constexpr CDefinitionValueLine kFontLines[] = {
    {"FACENAME", V::FaceName, K::Text}, {"WIDTH", V::Width, K::Number},
    {"HEIGHT", V::Height, K::Number},   {"WEIGHT", V::Weight, K::Weight},
    {"STYLE", V::Style, K::FontStyle},  {"ESCAPEMENT", V::Escapement, K::Number}};
// Used by both TEXT and SCREENTEXT, which differ only in the block name.
constexpr CDefinitionValueLine kTextLines[] = {{"X1", V::X1, K::Number},
                                               {"Y1", V::Y1, K::Number},
                                               {"X2", V::X2, K::Number},
                                               {"Y2", V::Y2, K::Number},
                                               {"TEXTSTRING", V::Text, K::Text}};
constexpr CDefinitionValueLine kIdTextLines[] = {{"X1", V::X1, K::Number},
                                                 {"Y1", V::Y1, K::Number},
                                                 {"X2", V::X2, K::Number},
                                                 {"Y2", V::Y2, K::Number},
                                                 {"TEXTNO", V::TextNo, K::Number}};
// LINE, RECTANGLE and ELLIPSE share these four coordinates.
constexpr CDefinitionValueLine kBoxLines[] = {
    {"X1", V::X1, K::Number}, {"Y1", V::Y1, K::Number}, {"X2", V::X2, K::Number}, {"Y2", V::Y2, K::Number}};
constexpr CDefinitionValueLine kRoundBoxLines[] = {
    {"X1", V::X1, K::Number}, {"Y1", V::Y1, K::Number},       {"X2", V::X2, K::Number},
    {"Y2", V::Y2, K::Number}, {"WIDTH", V::Width, K::Number}, {"HEIGHT", V::Height, K::Number}};
constexpr CDefinitionValueLine kCircleLines[] = {
    {"X1", V::X1, K::Number}, {"Y1", V::Y1, K::Number}, {"RADIUS", V::Radius, K::Number}};

// Each row holds the block name, the item kind, the label width and the lines. The width is the
// length of the longest label in the block, such as 10 for ESCAPEMENT, so that the "=" signs line
// up. The PEN row must stay before the BRUSH row: the reader takes the first row with a matching
// name and changes to the brush only from a row of kind PEN.
constexpr CDefinitionBlock kBlocks[] = {
    {"HEADER", CGraphicItem::HEADER, 7, kHeaderLines},
    {"BACKGROUNDCOLOR", CGraphicItem::BACKGROUND_COLOR, 7, kColourLines},
    {"TEXTCOLOR", CGraphicItem::TEXT_COLOR, 7, kColourLines},
    {"PEN", CGraphicItem::PEN, 7, kPenLines},
    {"PEN", CGraphicItem::BRUSH, 7, kBrushLines},
    {"FONT", CGraphicItem::FONT, 10, kFontLines},
    {"TEXT", CGraphicItem::TEXT, 10, kTextLines},
    {"SCREENTEXT", CGraphicItem::SCREEN_TEXT, 10, kTextLines},
    {"IDTEXT", CGraphicItem::TEXT_BY_NUMBER, 6, kIdTextLines},
    {"LINE", CGraphicItem::LINE, 2, kBoxLines},
    {"RECTANGLE", CGraphicItem::RECTANGLE, 2, kBoxLines},
    {"ELLIPSE", CGraphicItem::ELLIPSE, 2, kBoxLines},
    {"ROUNDRECTANGLE", CGraphicItem::ROUND_RECTANGLE, 6, kRoundBoxLines},
    {"CIRCLE", CGraphicItem::CIRCLE, 6, kCircleLines},
};

// A TYPE line holds exactly one of these names. The values must differ from each other, because
// writeControlBlock writes a TYPE line for each row that matches and the reader refuses a label
// that occurs twice.
constexpr CDefinitionName kTypeNames[] = {
    {TEXT_FIELD, "TEXT_FIELD"},
    {DOUBLE_FIELD, "DOUBLE_FIELD"},
    {FLOAT_FIELD, "FLOAT_FIELD"},
    {LONG_FIELD, "LONG_FIELD"},
    {MEMO_FIELD, "MEMO_FIELD"},
    {CHECK_BOX, "CHECK_BOX"},
    {PATH_FIELD, "PATH_FIELD"},
    {TABLE_FIELD, "TABLE_FIELD"},
    {BITMAPBUTTON_FIELD, "BITMAPBUTTON_FIELD"},
    {GRAPHICS_FIELD, "GRAPHICS_FIELD"},
    {SINGLE_FIELD, "SINGLE_FIELD"},
    {DATE_FIELD, "DATE_FIELD"},
    {COMBOBOX_FIELD, "COMBOBOX_FIELD"},
    {BUTTON_FIELD, "BUTTON_FIELD"},
    {COMBOBOXFULL_FIELD, "COMBOBOXFULL_FIELD"},
};
// Options follow the type name, joined by " OR ", in the order of this table and not in the order
// of their bits.
constexpr CDefinitionName kOptionNames[] = {
    {NO_ZERO_PRINT, "NO_ZERO_PRINT"},
    {DEFAULT_FILTER, "DEFAULT_FILTER"},
    {TAB_MARK, "TAB_MARK"},
    {NO_DISPLAY, "NO_DISPLAY"},
    {SCREEN_DISPLAY, "SCREEN_DISPLAY"},
    {PRINTER_DISPLAY, "PRINTER_DISPLAY"},
    {FIELD_PRINT_MODE, "FIELD_PRINT_MODE"},
    {FORCE_DECIMALS, "FORCE_DECIMALS"},
    {HYPERLINK_FIELD, "HYPERLINK_FIELD"},
    {BITMAP_FIELD, "BITMAP_FIELD"},
    {LONG_DATE, "LONG_DATE"},
    {OPTION_1, "OPTION_1"},
    {PASSWORD_FIELD, "PASSWORD_FIELD"},
};

// In this table and the three after it, a value without a row is no error: it is written as a
// number and read back as one.
constexpr CDefinitionName kPenStyles[] = {{0, "Solid"},      {1, "Dash"}, {2, "Dot"},        {3, "DashDot"},
                                          {4, "DashDotDot"}, {5, "None"}, {6, "InsideFrame"}};
constexpr CDefinitionName kHatches[] = {{0, "HorzHatch"}, {1, "VertHatch"},  {2, "UpHatch"},
                                        {3, "DownHatch"}, {4, "CrossHatch"}, {5, "DiagCrossHatch"}};
constexpr CDefinitionName kWeights[] = {{0, "FW_DONTCARE"},   {100, "FW_THIN"},   {200, "FW_EXTRALIGHT"},
                                        {300, "FW_LIGHT"},    {400, "FW_NORMAL"}, {500, "FW_MEDIUM"},
                                        {600, "FW_SEMIBOLD"}, {700, "FW_BOLD"},   {800, "FW_EXTRABOLD"},
                                        {900, "FW_HEAVY"}};
// Only the single styles have names; 0 and 3 are written as "0" and "3".
constexpr CDefinitionName kFontStyles[] = {{1, "FS_ITALIC"}, {2, "FS_UNDERLINE"}};

RWCString number(std::int64_t n) {
    return RWCString(std::to_string(n));
}

// A named value by its name, any other value as a number.
RWCString valueText(CDefinitionValueKind kind, std::int32_t n) {
    // Kinds without a name table get an empty list and fall through to the number. The comparison
    // is made in 64 bits, so a negative n cannot match a name through a conversion to unsigned.
    for (const auto& name : definitionValueNames(kind)) {
        if (static_cast<std::int64_t>(name.value) == n) {
            return name.name;
        }
    }
    return number(n);
}

void writeValue(CDefinitionTextStream& s, const char* label, int width, const RWCString& value) {
    s.writeLine(definitionValuePrefix(label, width) + value + ";");
}

} // namespace

// Texts are held in CP1252. Source form converts the line to UTF-8, while Plain form sends the
// bytes unchanged. The line end is added here, so callers pass the line without one.
void CDefinitionTextStream::writeLine(const RWCString& line) {
    if (form_ == CDefinitionTextForm::Source) {
        out_ << cp1252ToUtf8(line);
    } else {
        out_ << line;
    }
    out_ << '\n';
    // Each line is handed on at once, so what has been written so far is in the output even if a
    // later value throws.
    out_.flush();
}

// Puts a text in quotation marks the way parseText takes it apart for the same form.
RWCString CDefinitionTextStream::quoted(const RWCString& text) const {
    if (form_ == CDefinitionTextForm::Plain) {
        return "\"" + text + "\"";
    }
    // The reader works line by line, so a text broken over two lines could not be read back. Only
    // Source form refuses it.
    if (text.first('\n') != RW_NPOS || text.first('\r') != RW_NPOS) {
        throw std::invalid_argument("En text med radbrytning kan inte skrivas i sidans källa."_cp);
    }
    RWCString doubled(text);
    // The marks inside are doubled before the outer ones are added, since otherwise the outer ones
    // would be doubled too: say "hi" becomes "say ""hi""".
    doubled.replaceAll("\"", "\"\"");
    return "\"" + doubled + "\"";
}

std::span<const CDefinitionBlock> definitionBlocks() {
    return kBlocks;
}

// Searches by kind, which is unique in the table, whereas the name PEN is not. Gives null for a
// kind without a row, so callers must test the result unless they pass a kind known to be there.
const CDefinitionBlock* definitionBlockOf(std::int32_t kind) {
    for (const auto& b : kBlocks) {
        if (b.kind == kind) {
            return &b;
        }
    }
    return nullptr;
}

std::span<const CDefinitionName> definitionTypeNames() {
    return kTypeNames;
}

std::span<const CDefinitionName> definitionOptionNames() {
    return kOptionNames;
}

std::span<const CDefinitionName> definitionValueNames(CDefinitionValueKind kind) {
    switch (kind) {
    case K::PenStyle:
        return kPenStyles;
    case K::Hatch:
        return kHatches;
    case K::Weight:
        return kWeights;
    case K::FontStyle:
        return kFontStyles;
    // Text, Number and Byte have no names. The empty list makes both valueText and the reader's
    // parseNamed treat the value as a plain number.
    default:
        return {};
    }
}

// Pads the label to labelWidth after an indent of four: X1 with width 7 gets five blanks before "
// = ". A longer label is not cut; it only moves its own "=" to the right.
RWCString definitionValuePrefix(const char* label, int labelWidth) {
    RWCString prefix("    ");
    prefix += label;
    while (prefix.length() < static_cast<std::size_t>(4 + labelWidth)) {
        prefix += ' ';
    }
    return prefix + " = ";
}

CDefinitionTextStream& writeGraphicBlock(CDefinitionTextStream& s, const CGraphicItem& item) {
    const CDefinitionBlock* block = definitionBlockOf(item.getKind());
    // An item whose kind has no row writes nothing at all, not even STRUCT and END, and the stream
    // is returned as usual.
    if (!block) {
        return s;
    }
    s.writeLine(RWCString("STRUCT ") + block->name);
    for (const auto& line : block->lines) {
        // The kind decides which getter is used: texts are quoted, and everything else is a number
        // that may be replaced by its name.
        const RWCString value = line.kind == K::Text ? s.quoted(item.string(line.value))
                                                     : valueText(line.kind, item.number(line.value));
        writeValue(s, line.label, block->labelWidth, value);
    }
    s.writeLine("END");
    return s;
}

CDefinitionTextStream& writeHeaderBlock(CDefinitionTextStream& s, std::int32_t pageNo,
                                        const RWCString& caption) {
    CGraphicItem item;
    item.setHeader(pageNo, caption);
    return writeGraphicBlock(s, item);
}

// The 8-bit parameters keep the colours within the 0 to 255 that the reader accepts for these
// lines.
CDefinitionTextStream& writeBackgroundColorBlock(CDefinitionTextStream& s, std::uint8_t r, std::uint8_t g,
                                                 std::uint8_t b) {
    CGraphicItem item;
    item.setBackgroundColor(r, g, b);
    return writeGraphicBlock(s, item);
}

CDefinitionTextStream& writeTextColorBlock(CDefinitionTextStream& s, std::uint8_t r, std::uint8_t g,
                                           std::uint8_t b) {
    CGraphicItem item;
    item.setTextColor(r, g, b);
    return writeGraphicBlock(s, item);
}

// The style is written by name where it has one, so style 2 and width 3 give "STYLE   = Dot;" and
// "WIDTH   = 3;".
CDefinitionTextStream& writePenBlock(CDefinitionTextStream& s, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::int32_t style, std::int32_t width) {
    CGraphicItem item;
    item.setPen(r, g, b, style, width);
    return writeGraphicBlock(s, item);
}

// Comes out as STRUCT PEN with a HATCH line in place of STYLE and WIDTH.
CDefinitionTextStream& writeBrushBlock(CDefinitionTextStream& s, std::uint8_t r, std::uint8_t g,
                                       std::uint8_t b, std::int32_t hatch) {
    CGraphicItem item;
    item.setBrush(r, g, b, hatch);
    return writeGraphicBlock(s, item);
}

// Weight and style go through the name tables: 700 becomes FW_BOLD and 1 becomes FS_ITALIC, while
// a weight of 450 stays a number.
CDefinitionTextStream& writeFontBlock(CDefinitionTextStream& s, const RWCString& faceName, std::int32_t width,
                                      std::int32_t height, std::int32_t weight, std::int32_t style,
                                      std::int32_t escapement) {
    CGraphicItem item;
    item.setFont(faceName, width, height, weight, style, escapement);
    return writeGraphicBlock(s, item);
}

CDefinitionTextStream& writeTextBlock(CDefinitionTextStream& s, std::int32_t x1, std::int32_t y1,
                                      std::int32_t x2, std::int32_t y2, const RWCString& text) {
    CGraphicItem item;
    item.setTextItem(x1, y1, x2, y2, text);
    return writeGraphicBlock(s, item);
}

CDefinitionTextStream& writeScreenTextBlock(CDefinitionTextStream& s, std::int32_t x1, std::int32_t y1,
                                            std::int32_t x2, std::int32_t y2, const RWCString& text) {
    CGraphicItem item;
    item.setScreenText(x1, y1, x2, y2, text);
    return writeGraphicBlock(s, item);
}

// Writes the number of the text on a TEXTNO line, where a TEXT block has the text itself, so
// nothing is quoted.
CDefinitionTextStream& writeIdTextBlock(CDefinitionTextStream& s, std::int32_t x1, std::int32_t y1,
                                        std::int32_t x2, std::int32_t y2, std::int32_t textNo) {
    CGraphicItem item;
    item.setTextByNumber(x1, y1, x2, y2, textNo);
    return writeGraphicBlock(s, item);
}

CDefinitionTextStream& writeLineBlock(CDefinitionTextStream& s, std::int32_t x1, std::int32_t y1,
                                      std::int32_t x2, std::int32_t y2) {
    CGraphicItem item;
    item.setLine(x1, y1, x2, y2);
    return writeGraphicBlock(s, item);
}

CDefinitionTextStream& writeRectangleBlock(CDefinitionTextStream& s, std::int32_t x1, std::int32_t y1,
                                           std::int32_t x2, std::int32_t y2) {
    CGraphicItem item;
    item.setRectangle(x1, y1, x2, y2);
    return writeGraphicBlock(s, item);
}

CDefinitionTextStream& writeEllipseBlock(CDefinitionTextStream& s, std::int32_t x1, std::int32_t y1,
                                         std::int32_t x2, std::int32_t y2) {
    CGraphicItem item;
    item.setEllipse(x1, y1, x2, y2);
    return writeGraphicBlock(s, item);
}

CDefinitionTextStream& writeRoundRectangleBlock(CDefinitionTextStream& s, std::int32_t x1, std::int32_t y1,
                                                std::int32_t x2, std::int32_t y2, std::int32_t width,
                                                std::int32_t height) {
    CGraphicItem item;
    item.setRoundRectangle(x1, y1, x2, y2, width, height);
    return writeGraphicBlock(s, item);
}

// The block has only X1, Y1 and RADIUS lines, with no second corner.
CDefinitionTextStream& writeCircleBlock(CDefinitionTextStream& s, std::int32_t x, std::int32_t y,
                                        std::int32_t radius) {
    CGraphicItem item;
    item.setCircle(x, y, radius);
    return writeGraphicBlock(s, item);
}

CDefinitionTextStream& writeControlBlock(CDefinitionTextStream& s, std::int32_t x1, std::int32_t y1,
                                         std::int32_t x2, std::int32_t y2, std::uint32_t type,
                                         const RWCString& text, std::int32_t enabled, std::int32_t length,
                                         std::int32_t showLength, std::int32_t controlNo) {
    // The length of DEFAULTVALUE, the longest label in the block.
    constexpr int width = 12;
    s.writeLine("STRUCT CONTROL");
    writeValue(s, "X1", width, number(x1));
    writeValue(s, "Y1", width, number(y1));
    writeValue(s, "X2", width, number(x2));
    writeValue(s, "Y2", width, number(y2));
    for (const auto& t : kTypeNames) {
        // The field type is one code taken out of the word and compared as a whole, while options
        // are tested bit by bit. A code without a name writes no TYPE line, and the reader then
        // leaves the record's type at its default.
        if (fieldTypeCode(type) != t.value) {
            continue;
        }
        RWCString names(t.name);
        for (const auto& o : kOptionNames) {
            if (type & o.value) {
                names += RWCString(" OR ") + o.name;
            }
        }
        writeValue(s, "TYPE", width, names);
    }
    writeValue(s, "DEFAULTVALUE", width, s.quoted(text));
    // The reader knows only TRUE and FALSE, so any other value is left out instead of being forced
    // into one of them.
    if (enabled == 0 || enabled == 1) {
        writeValue(s, "ENABLED", width, enabled == 1 ? "TRUE" : "FALSE");
    }
    writeValue(s, "LENGTH", width, number(length));
    writeValue(s, "SHOWLENGTH", width, number(showLength));
    writeValue(s, "CONTROLNO", width, number(controlNo));
    s.writeLine("END");
    return s;
}

CDefinitionTextStream& writeControlBlock(CDefinitionTextStream& s, const CControlData& r) {
    return writeControlBlock(s, r.X1, r.Y1, r.X2, r.Y2, r.Type, r.getText(), r.Enabled, r.Length,
                             r.ShowLength, r.ControlNo);
}

CDefinitionTextStream& writeGraphicBlocks(CDefinitionTextStream& s, const CGraphicsDlist& items) {
    for (const auto& item : items) {
        writeGraphicBlock(s, item);
    }
    return s;
}

// The order of the blocks follows controlNos, not the records. A number without a record is
// skipped, a record whose number is not listed is not written, and a number listed twice is
// written twice.
CDefinitionTextStream& writeControlBlocks(CDefinitionTextStream& s, const CControlDlist& records,
                                          const CUIntArray& controlNos) {
    for (std::uint32_t i = 0; i < controlNos.size(); ++i) {
        const auto no = static_cast<std::int32_t>(controlNos.at(i));
        for (const auto& r : records) {
            if (r.ControlNo == no) {
                writeControlBlock(s, r);
                // Only the first record with the number counts, so later ones with the same number
                // are passed over.
                break;
            }
        }
    }
    return s;
}

namespace {

const RWCString kRule = "    =================================================";

// Keeps the date columns of the banner at a fixed width: 3 gives "03" and 12 gives "12".
RWCString twoDigits(int n) {
    return RWCString(n < 10 ? "0" : "") + number(n);
}

// The name without its folder: its base name upper-cased, its extension as given.
RWCString bannerFileName(const RWCString& fileName) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < fileName.length(); ++i) {
        if (fileName[i] == '\\' || fileName[i] == '/') {
            start = i + 1;
        }
    }
    // The folder is cut off before the dot is looked for, so a dot in a folder name is not taken
    // for the extension. "out.d/page07.h" gives "PAGE07.h", and a name without a dot is
    // upper-cased whole.
    const RWCString name = fileName.subString(start);
    const std::size_t dot = name.last('.');
    return dot == RW_NPOS ? toUpper(name) : toUpper(name.subString(0, dot)) + name.subString(dot);
}

} // namespace

// Takes today's date in local time, so the output changes from day to day. Use the overload with a
// date where the same input must give the same text.
CDefinitionTextStream& writeHeaderFileBanner(CDefinitionTextStream& s, const RWCString& fileName,
                                             bool withGuard) {
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    return writeHeaderFileBanner(s, fileName, withGuard, today);
}

CDefinitionTextStream& writeHeaderFileBanner(CDefinitionTextStream& s, const RWCString& fileName,
                                             bool withGuard, const std::tm& date) {
    // The initials of the log line: this page compiler's own.
    const char* const initials = "PGC";
    RWCString name = bannerFileName(fileName);
    const std::size_t dot = name.last('.');
    // Taken before the padding below; in a name without an extension the blanks would otherwise
    // become part of the guard macro.
    const RWCString base = dot == RW_NPOS ? name : name.subString(0, dot);
    // Fills short names to 12 characters so that the right edge of the box lines up. Longer names
    // are kept whole and push the edge out.
    while (name.length() < 12) {
        name += ' ';
    }
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 5 give "2024 03 05".
    const RWCString logDate =
        number(date.tm_year + 1900) + " " + twoDigits(date.tm_mon + 1) + " " + twoDigits(date.tm_mday);
    s.writeLine("/*");
    s.writeLine(kRule);
    s.writeLine("    = SUBSYSTEM  = Form Engine                      =");
    s.writeLine(kRule);
    s.writeLine("    = FILE       = " + name + "                     =");
    s.writeLine(kRule);
    s.writeLine("    = AUTHOR     = CTL Compiler                     =");
    s.writeLine(kRule);
    s.writeLine("    = LOG                                           =");
    s.writeLine("    = 00 - " + logDate + " " + initials + " : Initial version.        =");
    s.writeLine(kRule);
    s.writeLine("    = OVERVIEW                                      =");
    // The accent is not ASCII, so this literal needs _cp to be in CP1252 like the other lines that
    // writeLine takes.
    s.writeLine("    = Generated header file for control id´s.       ="_cp);
    s.writeLine(kRule);
    s.writeLine("*/");
    s.writeLine("");
    // Opens the guard only: PAGE07.h gives __PAGE07_CTL, and the caller has to write the matching
    // #endif after the rest of the file.
    if (withGuard) {
        s.writeLine("#ifndef __" + base + "_CTL");
        s.writeLine("#define __" + base + "_CTL");
        s.writeLine("");
    }
    return s;
}

// Writes the text without indent, quotation marks or ";". An empty text gives a blank line, which
// readDefinitionText does not accept.
CDefinitionTextStream& writeTextLine(CDefinitionTextStream& s, const RWCString& text) {
    s.writeLine(text);
    return s;
}

// Reads the fifth and sixth characters, so "PAGE07.h" gives 7. The positions count from the start
// of the string, so the name must come without a folder.
std::int32_t pageNumberFromFileName(const RWCString& fileName) {
    return stringToInt(fileName.subString(4, 2));
}
