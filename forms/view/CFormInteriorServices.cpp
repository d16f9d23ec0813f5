// Small services of the page pane: field type names and colours, a field's value as a short text,
// word-wrapped texts, the chart copy, and the readers of the texts that fields carry (bar
// descriptions, dates, picture names).

#include "forms/view/CFormInterior.h"

#include "forms/view/CChart.h"
#include "forms/view/PaneFieldValues.h"

#include "forms/model/FieldTypes.h"
#include "forms/model/FormModelEnvironment.h"

#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "platform/rw/cp1252.h"

#include "platform/kit/qt/QtText.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QToolTip>

#include <filesystem>

namespace {

// A wrapped line is built in a buffer of this many characters.
constexpr std::size_t kLineBuffer = 256;

} // namespace

// The kind is what fieldTypeCode leaves of the type once it is reduced to its code, so a flag such
// as PASSWORD_FIELD does not need a case here. A kind without a case gives "UnKnown", the same
// word getValueText uses.
RWCString CFormInterior::getTypeName(std::uint32_t type) {
    switch (fieldTypeCode(type)) {
    case TEXT_FIELD:
        return "Text";
    case DOUBLE_FIELD:
        return "Double";
    case FLOAT_FIELD:
        return "Float";
    case LONG_FIELD:
        return "Long";
    case MEMO_FIELD:
        return "Memo";
    case CHECK_BOX:
        return "Checkbox";
    case TABLE_FIELD:
        return "Table";
    case BITMAPBUTTON_FIELD:
        return "Bitmapbutton";
    case GRAPHICS_FIELD:
        return "Graphics";
    case SINGLE_FIELD:
        return "Single";
    case DATE_FIELD:
        return "Datum";
    case COMBOBOX_FIELD:
        return "Combobox";
    case BUTTON_FIELD:
        return "Button";
    case COMBOBOXFULL_FIELD:
        return "Comboboxfull";
    default:
        return "UnKnown";
    }
}

// The three kinds of decimal number share one colour, and so do the two kinds of combobox. Text,
// memo, table, button and unknown kinds have no case and come out white, so colour is set on every
// path.
void CFormInterior::getTypeColor(zColor& colour, std::uint32_t type) {
    switch (fieldTypeCode(type)) {
    case DOUBLE_FIELD:
    case FLOAT_FIELD:
    case SINGLE_FIELD:
        colour = zColor::fromColorRef(0x00FFFF00);
        break;
    case LONG_FIELD:
        colour = zColor::fromColorRef(0x0000FF00);
        break;
    case CHECK_BOX:
        colour = zColor::fromColorRef(0x00AAFFFF);
        break;
    case GRAPHICS_FIELD:
        colour = zColor::fromColorRef(0x000000AA);
        break;
    case DATE_FIELD:
        colour = zColor::fromColorRef(0x00FF0000);
        break;
    case COMBOBOX_FIELD:
    case COMBOBOXFULL_FIELD:
        colour = zColor::fromColorRef(0x00C0C0C0);
        break;
    default:
        colour = zColor::fromColorRef(0x00FFFFFF);
        break;
    }
}

// The password flag is tested before the kind, so a password never comes back in clear: a text of
// five characters gives five dots, and one without a text gives an empty string. A number field
// without a number also gives an empty string, not a zero.
RWCString CFormInterior::getValueText(std::uint32_t type, std::int32_t fieldNo) const {
    const CFieldValueRef& ref = values_.at(static_cast<std::uint32_t>(fieldNo));
    if (type & PASSWORD_FIELD) {
        return ref.text ? RWCString(kPasswordDot, ref.text->length()) : RWCString();
    }
    switch (fieldTypeCode(type)) {
    case DOUBLE_FIELD:
    case FLOAT_FIELD:
    case LONG_FIELD:
    case SINGLE_FIELD:
        return ref.number ? doubleToString(*ref.number, 0) : RWCString();
    case TABLE_FIELD:
        return "Tabell";
    case TEXT_FIELD:
    case MEMO_FIELD:
    case CHECK_BOX:
    case BITMAPBUTTON_FIELD:
    case GRAPHICS_FIELD:
    case DATE_FIELD:
    case COMBOBOX_FIELD:
    case BUTTON_FIELD:
    case COMBOBOXFULL_FIELD:
        return fieldTextOf(ref);
    default:
        return "UnKnown";
    }
}

// Fills line with what fits in width from position on, and returns where the next line begins.
// With every character 10 wide and a width of 50, "ab cde" overflows at the e, so the line becomes
// "ab " with length 3, and 3 is returned, the place of the c. If the very first character is too
// wide, the line is empty and position comes back unchanged, so a caller must bound its own loop.
std::size_t breakTextLine(std::string& line, const RWCString& text, std::size_t position, std::int32_t width,
                          std::size_t& length, const zCharWidths& widths) {
    line.clear();
    std::int32_t sum = 0;
    std::size_t breakColumn = std::string::npos, breakPosition = std::string::npos;
    std::size_t pos = position;
    const std::size_t size = text.length();
    for (;; ++pos) {
        const char ch = pos < size ? text[pos] : '\0';
        // The position returned is that of the line end itself, not the one after it. The caller
        // steps over it and can thereby tell a line end from a break for width.
        if (pos >= size || ch == '\r' || ch == '\n') {
            length = line.size();
            return pos;
        }
        const auto code = static_cast<unsigned char>(ch);
        const std::size_t column = line.size();
        std::int32_t w = 0;
        std::size_t put = 1;
        if (ch == '\t') {
            // A tab fills up to the next multiple of eight columns: at column 5 it puts 3 blanks,
            // at column 8 it puts 8.
            put = 8 - column % 8;
            w = static_cast<std::int32_t>(put) * widths.widths[static_cast<unsigned char>(' ')];
        } else if (code >= 128) {
            // Characters outside ASCII, such as the Swedish letters, are counted with the width of
            // an a.
            w = widths.widths[static_cast<unsigned char>('a')];
        } else {
            w = widths.widths[code];
        }
        // A line that would not fit the box, or the buffer, ends before this character.
        if (sum + w > width || column + put > kLineBuffer) {
            // Going back to the last blank keeps words whole: the part of the word already put is
            // cut off again and read anew for the next line.
            if (breakColumn != std::string::npos) {
                line.resize(breakColumn);
                length = breakColumn;
                return breakPosition;
            }
            // Without a blank in the line the word itself is split, and the character that did not
            // fit starts the next line.
            length = line.size();
            return pos;
        }
        sum += w;
        if (ch == '\t') {
            line.append(put, ' ');
        } else {
            line.push_back(ch);
        }
        // Noted after the blank is put, so the blank stays at the end of its line and the next
        // line starts with the word.
        if (ch == ' ' || ch == '\t') {
            breakColumn = line.size();
            breakPosition = pos + 1;
        }
    }
}

// Breaks and draws line by line with breakTextLine until the text or the box ends. The text left
// over at the bottom of the box is not shown.
void CFormInterior::drawWrappedText(std::int32_t left, std::int32_t top, std::int32_t right,
                                    std::int32_t bottom, const RWCString& text) {
    if (text.isNull()) {
        return;
    }
    zDisplay& d = *display();
    // Widths depend on both the display and the font, since screen and paper measure differently,
    // so both make up the key.
    const auto key = std::make_pair(static_cast<const zDisplay*>(&d), d.font().serial());
    auto cached = charWidthsCache_.find(key);
    if (cached == charWidthsCache_.end()) {
        cached = charWidthsCache_.emplace(key, d.charWidths()).first;
    }
    const zCharWidths& widths = cached->second;
    const std::int32_t h = widths.cellHeight + widths.externalLeading;
    std::string line;
    line.reserve(kLineBuffer);
    std::size_t pos = 0;
    const std::size_t size = text.length();
    // With a line height of 10, top 0 and bottom 35, lines are drawn at 0, 10 and 20; at 30 the
    // next would pass the bottom. An empty line draws nothing but still takes its height.
    for (std::int32_t y = top; y < bottom - h; y += h) {
        std::size_t length = 0;
        pos = breakTextLine(line, text, pos, right - left, length, widths);
        if (length > 0) {
            d.textOut(left, y, RWCString(line));
        }
        if (pos >= size) {
            break;
        }
        const char ch = text[pos];
        if (ch == '\r' || ch == '\n') {
            const char next = pos + 1 < size ? text[pos + 1] : '\0';
            // A carriage return and a line feed together, in either order, count as one line end,
            // while two equal ones count as two and leave an empty line between. After a break for
            // width the character here belongs to the next line and is not skipped.
            pos += (next == '\r' || next == '\n') && next != ch ? 2 : 1;
        }
    }
}

void CFormInterior::copyChartToClipboard(std::int32_t fieldNo) {
    const CControlData* record = findRecord(fieldNo);
    if (!record || fieldTypeCode(record->Type) != TABLE_FIELD) {
        return;
    }
    const CFieldTable* table = values_.at(static_cast<std::uint32_t>(fieldNo)).table;
    // Both edges belong to the field, hence the 1: from 10 to 109 it is 100 wide.
    const std::int32_t w = record->X2 - record->X1 + 1, h = record->Y2 - record->Y1 + 1;
    if (!table || w <= 0 || h <= 0) {
        return;
    }
    zBitmapDisplay bitmap(w, h, display());
    if (pageBitmap_) {
        bitmap.bitBlt(0, 0, w, h, *pageBitmap_, record->X1, record->Y1);
    }
    drawFieldTableChart(*table, bitmap, w, h, true);
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setImage(bitmap.image());
    }
}

// The count covers the texts of all fonts in measuredCache_, so it has to go back to zero together
// with the cache.
void CFormInterior::forgetMeasures() {
    charWidthsCache_.clear();
    measuredCache_.clear();
    measuredCount_ = 0;
}

// Looks a text up under the serial of the display's current font and measures it only the first
// time. The reference returned points into the cache and may be gone after the next call, so
// callers take what they need from it at once.
const CFormInterior::MeasuredText& CFormInterior::measured(const RWCString& text) {
    auto& texts = measuredCache_[display()->font().serial()];
    auto found = texts.find(text.view());
    if (found == texts.end()) {
        // Pages have a few hundred texts; more than that means texts that keep changing.
        if (measuredCount_ >= 4096) {
            // Clearing the cache also destroys the map that texts refers to, so the lookup starts
            // again from the top. The second call finds the count at zero and cannot come back
            // here.
            measuredCache_.clear();
            measuredCount_ = 0;
            return measured(text);
        }
        ++measuredCount_;
        // One measure of the text gives both: the ink is the extent less the overhangs.
        const zDimension extent = display()->textExtent(text);
        found = texts.emplace(text.std(), MeasuredText{extent, textWidthWithOverhang(text, extent)}).first;
    }
    return found->second;
}

// Only the pane's own fonts use the cache. Under another font, such as one made for a single
// painting, the text is measured each time and leaves no entry behind.
zDimension CFormInterior::extentOf(const RWCString& text) {
    const std::uint64_t serial = display()->font().serial();
    for (const auto& f : fonts_) {
        if (f && f->serial() == serial) {
            return measured(text).extent;
        }
    }
    return display()->textExtent(text);
}

zDimension CFormInterior::inkExtentOf(const RWCString& text) {
    const std::uint64_t serial = display()->font().serial();
    for (const auto& f : fonts_) {
        if (f && f->serial() == serial) {
            return measured(text).ink;
        }
    }
    return textWidthWithOverhang(text);
}

// Reads a bar from a text that starts with a blank; other texts give an untouched CBarDescription.
// " 1 255 40 0.5 0 0 Sum" means direction 1, colour 255, value 40, half the box filled, no second
// part and the label Sum. At most seven tokens are read, and a label ends at its first blank.
CBarDescription parseBarDescription(const RWCString& text) {
    CBarDescription bar;
    if (isBlank(text) || text[0] != ' ') {
        return bar;
    }
    std::vector<RWCString> tokens;
    const std::string_view s = text.view();
    for (std::size_t pos = s.find_first_not_of(' '); pos != std::string_view::npos && tokens.size() < 7;
         pos = s.find_first_not_of(' ', pos)) {
        // After the last token find gives npos, the largest value there is, so the minimum is the
        // end of the text.
        const std::size_t end = std::min(s.find(' ', pos), s.size());
        tokens.emplace_back(s.substr(pos, end - pos));
        pos = end;
    }
    auto token = [&](std::size_t i) { return i < tokens.size() ? tokens[i] : RWCString(); };
    bar.direction = stringToInt(token(0));
    bar.colour = stringToInt(token(1));
    bar.value = stringToDouble(token(2));
    bar.fraction = stringToDouble(token(3));
    bar.secondColour = stringToInt(token(4));
    bar.secondFraction = stringToDouble(token(5));
    bar.label = token(6);
    return bar;
}

// Takes the century from a date or a range of dates, told apart by length alone: YYYYMMDD becomes
// YYMMDD, YYYYMM-YYYYMM becomes YYMM-YYMM, and two full dates are cut likewise. Any text of 8, 13
// or 17 characters is cut, so the caller must know that it holds a date.
RWCString shortenYearDigits(const RWCString& text) {
    const std::string& s = text.std();
    switch (s.size()) {
    case 8:
        return RWCString(s.substr(2, 6));
    case 13:
        return RWCString(s.substr(2, 4) + "-" + s.substr(9, 4));
    case 17:
        return RWCString(s.substr(2, 6) + "-" + s.substr(11, 6));
    default:
        return text;
    }
}

// Loads a picture only from below the program folder. A blank name, a name with a step upwards, a
// path outside the folder and a missing file all give null, which the painter takes as nothing to
// draw.
std::unique_ptr<zBitmap> loadFieldPicture(const RWCString& path) {
    if (isBlank(path)) {
        return nullptr;
    }
    namespace fs = std::filesystem;
    std::string name = cp1252ToUtf8(path);
    // Backslashes become slashes first, so that the walk over the parts below also splits names
    // written in the Windows way.
    std::replace(name.begin(), name.end(), '\\', '/');
    const fs::path given(name);
    for (const fs::path& part : given) {
        if (part == "..") {
            return nullptr;
        }
    }
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(formModelEnvironment().programFolder, ec);
    if (ec || folder.empty()) {
        return nullptr;
    }
    // A relative name is taken from the program folder, an absolute one as it stands. Links are
    // resolved in both paths before they are compared, and a part that does not exist is no error
    // yet.
    const fs::path full = fs::weakly_canonical(given.is_absolute() ? given : folder / given, ec);
    if (ec) {
        return nullptr;
    }
    // The paths are compared part by part, not as strings, so a folder named prog does not match a
    // neighbour named program.
    const auto mismatch = std::mismatch(folder.begin(), folder.end(), full.begin(), full.end());
    if (mismatch.first != folder.end()) {
        return nullptr;
    }
    const RWCString file = utf8ToCp1252(full.string());
    if (!fileExists(file)) {
        return nullptr;
    }
    return zBitmap::fromFile(file);
}

// Does nothing while any tooltip of the application is showing, so a tip is not replaced until it
// has gone.
void CFormInterior::showToolTip(std::int32_t fieldNo, const RWCString& text) {
    if (QToolTip::isVisible() || text.isNull() || !findRecord(fieldNo)) {
        return;
    }
    QToolTip::showText(QCursor::pos(), toQString(text), viewport());
}
