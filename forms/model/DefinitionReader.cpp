/*
 * Turns the lines of a STRUCT/END text into one page record, or throws CDefinitionTextError at the
 * first thing it cannot accept. readDefinitionText is a two-state loop: outside a block it waits
 * for a STRUCT line, inside one it gathers label and value pairs unparsed until END. Only then
 * does addBlock choose the block's definition from the tables shared with the writer, check the
 * labels and parse the values, because a PEN block is known to be a brush only once its lines are
 * in.
 */
#include "forms/model/DefinitionReader.h"

#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

namespace {

using K = CDefinitionValueKind;

// A value stays raw text until its block ends; line is kept so that an error found after END still
// points at the value's own line.
struct ValueLine {
    RWCString label;
    RWCString value;
    int line;
};

// The value lines of one block between its STRUCT and END lines.
struct Block {
    RWCString name;
    int line = 0;
    std::vector<ValueLine> values;

    // The result points into values, so it must not be kept across a push_back. While lines are
    // gathered it is only tested for null; it is dereferenced once the block is complete.
    const ValueLine* find(const char* label) const {
        for (const auto& v : values) {
            if (v.label == label) {
                return &v;
            }
        }
        return nullptr;
    }
};

RWCString quotedName(const RWCString& name) {
    return "\"" + name + "\"";
}

// Lower-case letters are not label characters, so "x1 = 5;" yields an empty label and is refused.
bool isLabelChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// "    LABEL = value;" into the label and the value without its ";".
ValueLine splitValueLine(const RWCString& text, int line) {
    const RWCString t = text.strip(RWCString::both);
    std::size_t i = 0;
    while (i < t.length() && isLabelChar(t[i])) {
        ++i;
    }
    const RWCString label = t.subString(0, i);
    while (i < t.length() && t[i] == ' ') {
        ++i;
    }
    if (label.isNull() || t[i] != '=' || !t.endsWith(";")) {
        throw CDefinitionTextError(line, "raden har inte formen \"NAMN = värde;\" eller \"END\""_cp);
    }
    ++i;
    while (i < t.length() && t[i] == ' ') {
        ++i;
    }
    // For "X1 = 12;" the length is 8 and i is 5, so the value is the 2 characters "12". The
    // subtraction cannot wrap, since the last character is ";" and i stops there at the latest:
    // "X1 = ;" gives an empty value. Only the last ";" is cut, so a text may contain others.
    return {label, t.subString(i, t.length() - 1 - i), line};
}

// Both bounds are inclusive. K::Byte passes 0 and 255, so 255 is accepted and 256 is refused with
// the range in the message.
std::int64_t parseInteger(const ValueLine& v, std::int64_t low, std::int64_t high) {
    std::int64_t n = 0;
    const char* first = v.value.data();
    const char* last = first + v.value.length();
    const auto [end, ec] = std::from_chars(first, last, n);
    // from_chars stops at the first character it cannot use, so "12x" leaves end before last. A
    // number too large for 64 bits sets ec and is reported in the same way.
    if (v.value.isNull() || ec != std::errc() || end != last) {
        throw CDefinitionTextError(v.line, quotedName(v.value) + " är inget heltal"_cp);
    }
    if (n < low || n > high) {
        throw CDefinitionTextError(v.line, v.label + " " + v.value + " ligger utanför "_cp +
                                               std::to_string(low) + " till " + std::to_string(high));
    }
    return n;
}

// The range check comes before the cast, so the narrowing to 32 bits never changes a number.
std::int32_t parseNumber(const ValueLine& v) {
    return static_cast<std::int32_t>(
        parseInteger(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

RWCString parseText(const ValueLine& v, CDefinitionTextForm form) {
    const RWCString& raw = v.value;
    if (raw.length() < 2 || raw[0] != '"' || !raw.endsWith("\"")) {
        throw CDefinitionTextError(v.line, v.label + " ska vara en text mellan citattecken");
    }
    const RWCString inner = raw.subString(1, raw.length() - 2);
    // The writer does not double quotation marks in Plain form, so everything between the outer
    // marks is taken as it stands, even marks inside it.
    if (form == CDefinitionTextForm::Plain) {
        return inner;
    }
    RWCString text;
    for (std::size_t i = 0; i < inner.length(); ++i) {
        if (inner[i] == '"') {
            if (inner[i + 1] != '"') {
                throw CDefinitionTextError(v.line, "ett citattecken inne i en text skrivs dubbelt (\"\")");
            }
            // Steps over the first mark of a pair so that the second is appended below: a""b
            // becomes a"b.
            ++i;
        }
        text += inner[i];
    }
    return text;
}

// The counterpart of the writer's valueText: a name from the table of this kind gives its value,
// and anything else must be a number. For a Weight, "FW_BOLD" gives 700 and "450" gives 450.
std::int32_t parseNamed(const ValueLine& v, K kind) {
    for (const auto& name : definitionValueNames(kind)) {
        if (v.value == name.name) {
            return static_cast<std::int32_t>(name.value);
        }
    }
    return parseNumber(v);
}

// Splits the value at single blanks: even tokens are names, odd ones must be "OR". In "DATE_FIELD
// OR TAB_MARK" tokens 0 and 2 add their bits to word and token 1 is only checked. Two blanks in a
// row make an empty token, which fits neither place and is refused.
std::uint32_t parseType(const ValueLine& v) {
    std::uint32_t word = 0;
    int types = 0;
    std::size_t pos = 0;
    for (int token = 0;; ++token) {
        const std::size_t blank = v.value.index(" ", pos);
        const RWCString name = v.value.subString(pos, blank == RW_NPOS ? RW_NPOS : blank - pos);
        if (token % 2 == 1) {
            if (name != "OR") {
                throw CDefinitionTextError(v.line, "TYPE: namnen skiljs med \" OR \"");
            }
        } else {
            std::optional<std::uint32_t> bit;
            for (const auto& t : definitionTypeNames()) {
                if (name == t.name) {
                    bit = t.value;
                    ++types;
                }
            }
            for (const auto& o : definitionOptionNames()) {
                if (name == o.name) {
                    bit = o.value;
                }
            }
            if (!bit) {
                throw CDefinitionTextError(v.line, "okänd fälttyp eller egenskap "_cp + quotedName(name));
            }
            // Without this test a repeated name would vanish in the OR below.
            if (word & *bit) {
                throw CDefinitionTextError(v.line, name + " står två gånger i TYPE"_cp);
            }
            word |= *bit;
        }
        if (blank == RW_NPOS) {
            // The last token must be a name, so an odd index here means that nothing followed the
            // "OR".
            if (token % 2 == 1) {
                throw CDefinitionTextError(v.line, "TYPE slutar med \"OR\"");
            }
            break;
        }
        pos = blank + 1;
    }
    // Options do not count as types, so a TYPE made only of options is refused, as is one naming
    // two field types.
    if (types != 1) {
        throw CDefinitionTextError(v.line, "TYPE ska ha precis en fälttyp"_cp);
    }
    return word;
}

// Every value line must belong to the block, and each required label must be there.
void checkLabels(const Block& block, std::span<const char* const> labels,
                 std::span<const char* const> optional, const RWCString& blockName) {
    for (const auto& v : block.values) {
        bool known = false;
        for (const char* l : labels) {
            known = known || v.label == l;
        }
        for (const char* l : optional) {
            known = known || v.label == l;
        }
        if (!known) {
            throw CDefinitionTextError(v.line,
                                       "värdet "_cp + v.label + " hör inte till blocket "_cp + blockName);
        }
    }
    // Passing this loop is what lets the callers dereference find() for the required labels
    // without a null test.
    for (const char* l : labels) {
        if (!block.find(l)) {
            throw CDefinitionTextError(block.line, "blocket " + blockName + " saknar värdet "_cp + l);
        }
    }
}

CGraphicItem graphicItemOf(const Block& block, const CDefinitionBlock& def, CDefinitionTextForm form) {
    std::vector<const char*> labels;
    for (const auto& l : def.lines) {
        labels.push_back(l.label);
    }
    // A brush has the same table name as a pen, so the message needs its own wording to tell which
    // set of labels was expected.
    const RWCString blockName =
        def.kind == CGraphicItem::BRUSH ? RWCString("PEN med HATCH") : RWCString(def.name);
    checkLabels(block, labels, {}, blockName);
    CGraphicItem item(def.kind);
    // Values are read in table order, not in the order of the text, so the lines of a block may
    // come in any order.
    for (const auto& l : def.lines) {
        const ValueLine& v = *block.find(l.label);
        switch (l.kind) {
        case K::Text:
            item.setString(l.value, parseText(v, form));
            break;
        case K::Byte:
            item.setNumber(l.value, static_cast<std::int32_t>(parseInteger(v, 0, 255)));
            break;
        case K::Number:
            item.setNumber(l.value, parseNumber(v));
            break;
        // The remaining kinds are those with a name table: pen style, hatch, weight and font
        // style.
        default:
            item.setNumber(l.value, parseNamed(v, l.kind));
            break;
        }
    }
    return item;
}

CControlData controlOf(const Block& block, CDefinitionTextForm form) {
    static constexpr const char* labels[] = {"X1",     "Y1",         "X2",        "Y2",
                                             "LENGTH", "SHOWLENGTH", "CONTROLNO", "DEFAULTVALUE"};
    static constexpr const char* optional[] = {"TYPE", "ENABLED"};
    checkLabels(block, labels, optional, "CONTROL");
    CControlData r;
    r.X1 = parseNumber(*block.find("X1"));
    r.Y1 = parseNumber(*block.find("Y1"));
    r.X2 = parseNumber(*block.find("X2"));
    r.Y2 = parseNumber(*block.find("Y2"));
    if (const ValueLine* type = block.find("TYPE")) {
        r.Type = parseType(*type);
    }
    r.setText(parseText(*block.find("DEFAULTVALUE"), form));
    if (const ValueLine* enabled = block.find("ENABLED")) {
        if (enabled->value != "TRUE" && enabled->value != "FALSE") {
            throw CDefinitionTextError(enabled->line, "ENABLED ska vara TRUE eller FALSE");
        }
        r.Enabled = enabled->value == "TRUE" ? 1 : 0;
    }
    r.Length = parseNumber(*block.find("LENGTH"));
    r.ShowLength = parseNumber(*block.find("SHOWLENGTH"));
    r.ControlNo = parseNumber(*block.find("CONTROLNO"));
    return r;
}

// Each record and its line number are pushed together, so that index n in one list belongs to
// index n in the other.
void addBlock(CDefinitionPage& page, const Block& block, CDefinitionTextForm form) {
    if (block.name == "CONTROL") {
        page.controls.push_back(controlOf(block, form));
        page.controlLines.push_back(block.line);
        return;
    }
    const CDefinitionBlock* def = nullptr;
    for (const auto& b : definitionBlocks()) {
        if (block.name == b.name) {
            def = &b;
            // A PEN block with a HATCH line is a brush.
            if (b.kind == CGraphicItem::PEN && block.find("HATCH")) {
                def = definitionBlockOf(CGraphicItem::BRUSH);
            }
            break;
        }
    }
    // def is set here because readDefinitionText opens a block only when isBlockName has found its
    // name in the same table.
    page.graphics.push_back(graphicItemOf(block, *def, form));
    page.graphicLines.push_back(block.line);
}

bool isBlockName(const RWCString& name) {
    if (name == "CONTROL") {
        return true;
    }
    for (const auto& b : definitionBlocks()) {
        if (name == b.name) {
            return true;
        }
    }
    return false;
}

RWCString lineText(std::string raw, int line, CDefinitionTextForm form) {
    // getline removes only the "\n", so a text with "\r\n" line ends still has the "\r" here.
    if (!raw.empty() && raw.back() == '\r') {
        raw.pop_back();
    }
    if (form == CDefinitionTextForm::Plain) {
        return RWCString(raw);
    }
    RWCString text = utf8ToCp1252(raw);
    // Converting back must give the same bytes; a character that was lost or replaced on the way
    // to CP1252 shows up as a difference.
    if (cp1252ToUtf8(text) != raw) {
        throw CDefinitionTextError(line,
                                   "raden är inte UTF-8 eller har tecken som teckentabell 1252 saknar"_cp);
    }
    return text;
}

} // namespace

CDefinitionPage readDefinitionText(std::istream& in, CDefinitionTextForm form) {
    CDefinitionPage page;
    std::optional<Block> block;
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        const RWCString text = lineText(raw, line, form);
        if (!block) {
            // Tested on the unstripped line, so STRUCT must start in the first column, while END
            // may be indented. Blank lines are refused both between blocks and inside them.
            if (!text.startsWith("STRUCT ")) {
                throw CDefinitionTextError(line, "en rad \"STRUCT \" med ett blocknamn väntades"_cp);
            }
            const RWCString name = text.subString(7).strip(RWCString::both);
            if (!isBlockName(name)) {
                throw CDefinitionTextError(line, "okänt block "_cp + quotedName(name));
            }
            block = Block{name, line, {}};
        } else if (text.strip(RWCString::both) == "END") {
            addBlock(page, *block, form);
            block.reset();
        } else {
            ValueLine v = splitValueLine(text, line);
            // Duplicates are caught here because find() returns the first match and would silently
            // hide a second value.
            if (block->find(v.label.data())) {
                throw CDefinitionTextError(line, "värdet "_cp + v.label + " står två gånger i blocket"_cp);
            }
            block->values.push_back(std::move(v));
        }
    }
    // The text ended inside a block, so the error names the line of its STRUCT rather than the
    // last line read.
    if (block) {
        throw CDefinitionTextError(block->line, "blocket " + block->name + " slutar inte med END");
    }
    return page;
}
