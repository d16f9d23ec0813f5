#include "yearwork/ImportTextLines.h"

#include "core/NumberText.h"
#include "framework/siblings/Scrambler.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

constexpr char kCommentBreak = '\xA4'; // '¤' in code page 1252

std::string withoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\t') {
            out += c;
        }
    }
    return out;
}

std::optional<double> wholeNumber(const std::string& text) {
    if (text.empty()) {
        return 0.0;
    }
    std::string_view digits(text);
    if (digits.front() == '+') {
        digits.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool plainAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return unsignedChar(c) < 0x80; });
}

// Whether the bytes are UTF-8 without a malformed piece: no stray continuation byte, no overlong
// form, no surrogate, nothing above U+10FFFF.
bool wellFormedUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const int lead = unsignedChar(bytes[pos++]);
        int more = 0;
        int lo = 0x80;
        int hi = 0xBF;
        if (lead < 0x80) {
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            lo = lead == 0xE0 ? 0xA0 : 0x80;
            hi = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            lo = lead == 0xF0 ? 0x90 : 0x80;
            hi = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        for (; more > 0; --more, ++pos) {
            const int b = pos < bytes.size() ? unsignedChar(bytes[pos]) : 0;
            if (b < lo || b > hi) {
                return false;
            }
            lo = 0x80;
            hi = 0xBF;
        }
    }
    return true;
}

bool isUndefinedByte(char c) {
    const int b = unsignedChar(c);
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// A field of the file's bytes in code page 1252, and what had to change for the database to hold
// it: a letter the code page lacks is '?', a NUL byte (which would end the stored text) a blank.
RWCString convertedField(std::string_view bytes, CImportEncoding encoding, int line, int field,
                         std::vector<CImportChange>& changes) {
    // Most fields need no change: their bytes as they are.
    if (encoding == CImportEncoding::Cp1252 && bytes.find('\0') == std::string_view::npos) {
        return RWCString(bytes);
    }
    std::string text = encoding == CImportEncoding::Utf8 ? utf8ToCp1252(bytes).std() : std::string(bytes);
    std::optional<CImportChange::Kind> kind;
    if (encoding == CImportEncoding::Utf8 &&
        std::count(text.begin(), text.end(), '?') > std::count(bytes.begin(), bytes.end(), '?')) {
        kind = CImportChange::Kind::NoCodePageLetter;
    }
    if (text.find('\0') != std::string::npos) {
        std::replace(text.begin(), text.end(), '\0', ' ');
        kind = kind.value_or(CImportChange::Kind::Nul);
    }
    if (kind) {
        changes.push_back({line, field, *kind, RWCString(text)});
    }
    return RWCString(std::move(text));
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The old end-of-file mark, Ctrl-Z, that older tools write after the last line.
constexpr char kEndOfFileMark = '\x1A';

// The file's bytes up to the end-of-file mark, when the file ends with one (line ends after it
// aside): the mark and what follows it are no line.
std::string_view withoutEndOfFileMark(std::string_view bytes) {
    const std::size_t last = bytes.find_last_not_of("\r\n");
    if (last == std::string_view::npos || bytes[last] != kEndOfFileMark) {
        return bytes;
    }
    const std::size_t before = bytes.find_last_not_of(kEndOfFileMark, last);
    return bytes.substr(0, before == std::string_view::npos ? 0 : before + 1);
}

// The longest part of a changed value that a summary shows.
constexpr std::size_t kShownValueBytes = 60;

} // namespace

RWCString importEncodingName(CImportEncoding encoding) {
    return encoding == CImportEncoding::Utf8 ? "UTF-8" : "Windows-1252";
}

bool holdsUndefinedByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return isUndefinedByte(c); });
}

RWCString undefinedByteText(std::string_view text) {
    const auto byte = std::find_if(text.begin(), text.end(), isUndefinedByte);
    static constexpr char kHex[] = "0123456789ABCDEF";
    const int b = byte == text.end() ? 0 : unsignedChar(*byte);
    const std::string hex{'0', 'x', kHex[b >> 4], kHex[b & 0xF]};
    return "en byte ("_cp + hex + ") som inte är något tecken i Windows-1252"_cp;
}

RWCString undefinedByteReason(std::string_view text) {
    return "raden innehåller "_cp + undefinedByteText(text);
}

RWCString tooLongLineReason() {
    return "raden är längre än "_cp + intToString(static_cast<int>(kImportLineLimit)) + " tecken";
}

RWCString importChangeText(const CImportChange& change) {
    RWCString shown = change.stored(0, kShownValueBytes);
    if (change.stored.length() > kShownValueBytes) {
        shown += "...";
    }
    RWCString what;
    if (change.kind == CImportChange::Kind::Nul) {
        what = "ett NUL-tecken blev blanksteg";
    } else if (change.kind == CImportChange::Kind::NoCodePageLetter) {
        what = "tecken som saknas i Windows-1252 blev \"?\"";
    }
    if (change.cutTo > 0) {
        what += (what.isNull() ? "" : " och ") + RWCString("texten kortades till ") +
                intToString(static_cast<int>(change.cutTo)) + " tecken";
    }
    return "Rad "_cp + intToString(change.line) + ", fält "_cp + intToString(change.field) + ": " + what +
           ": " + shown;
}

void addCutValue(std::vector<CImportChange>& changes, int line, int field, const RWCString& text,
                 std::size_t width) {
    const auto at = std::find_if(changes.begin(), changes.end(),
                                 [field](const CImportChange& c) { return c.field >= field; });
    RWCString stored = text(0, std::min(width, text.length()));
    if (at != changes.end() && at->field == field) {
        at->stored = std::move(stored);
        at->cutTo = width;
        return;
    }
    changes.insert(at, {line, field, CImportChange::Kind::Cut, std::move(stored), width});
}

CImportText readImportFile(const RWCString& path, bool scrambled, const CImportSplitProgress& split) {
    CImportText text;
    const std::string system = winSystemPath(path);
    if (winIsLocked(path)) {
        text.error = "filen används av ett annat program"_cp;
        return text;
    }
    const win::FileContents file = win::readWholeFile(system);
    if (file.status != win::FileContents::Ok) {
        text.error = file.status == win::FileContents::Missing ? RWCString("filen finns inte")
                                                               : win::fileErrorText(file.error);
        return text;
    }
    return importTextLines(file.bytes, scrambled, split);
}

CImportText importTextLines(std::string_view bytes, bool scrambled, const CImportSplitProgress& split) {
    CImportText text;
    text.read = true;
    // A file saved as UTF-8 may begin with the byte-order mark: the first line's first field
    // follows it.
    const bool marked = bytes.starts_with(kByteOrderMark);
    bytes = withoutEndOfFileMark(bytes);
    // The scrambling changes no byte above 127, so the file's encoding shows in its bytes as read.
    text.encoding = marked || (!plainAscii(bytes) && wellFormedUtf8(bytes)) ? CImportEncoding::Utf8
                                                                            : CImportEncoding::Cp1252;
    // About as many lines as line ends of either kind (a file ends its lines one way).
    const std::size_t lines =
        split ? static_cast<std::size_t>(std::max(std::count(bytes.begin(), bytes.end(), '\n'),
                                                  std::count(bytes.begin(), bytes.end(), '\r')))
              : 0;
    int number = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        if (split) {
            split(static_cast<std::size_t>(number), std::max(lines, static_cast<std::size_t>(number) + 1));
        }
        // CR LF, LF and a lone CR each end a line; the scrambling leaves both bytes as they are.
        const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        std::string_view line = bytes.substr(start, end - start);
        start = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
        ++number;
        // A file put together from several, each marked, has the mark at the start of a later
        // line too: it is no part of any field.
        if (line.starts_with(kByteOrderMark)) {
            line.remove_prefix(kByteOrderMark.size());
        }
        std::string plain = scrambled ? scrambleExportListLine(line) : std::string(line);
        if (std::all_of(plain.begin(), plain.end(), [](char c) { return c == ' ' || c == '\t'; })) {
            continue;
        }
        CImportLine read;
        read.number = number;
        // A line in code page 1252 is its own text, and its fields are split from it; one in
        // UTF-8 is split from its bytes, each field converted on its own.
        const bool utf8 = text.encoding == CImportEncoding::Utf8;
        read.text = utf8 ? utf8ToCp1252(plain) : RWCString(std::move(plain));
        read.tooLong = read.text.length() > kImportLineLimit;
        read.undefinedByte = holdsUndefinedByte(read.text.view());
        const std::string_view view = utf8 ? std::string_view(plain) : read.text.view();
        read.fields.reserve(static_cast<std::size_t>(std::count(view.begin(), view.end(), ';')) + 1);
        std::size_t from = 0;
        for (int field = 1;; ++field) {
            const std::size_t to = view.find(';', from);
            read.fields.push_back(
                convertedField(view.substr(from, to == std::string_view::npos ? to : to - from),
                               text.encoding, number, field, read.changes));
            if (to == std::string_view::npos) {
                break;
            }
            from = to + 1;
        }
        text.lines.push_back(std::move(read));
    }
    return text;
}

std::vector<RWCString> splitImportLine(const RWCString& line) {
    std::vector<RWCString> fields;
    const std::string_view view = line.view();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = view.find(';', start);
        if (end == std::string_view::npos) {
            fields.emplace_back(view.substr(start));
            return fields;
        }
        fields.emplace_back(view.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<double> importNumber(const RWCString& field) {
    return wholeNumber(withoutBlanks(field.view()));
}

std::optional<double> importInteger(const RWCString& field) {
    const std::optional<double> value = importNumber(field);
    if (!value || *value != std::trunc(*value) || std::fabs(*value) > 2147483647.0) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> importRate(const RWCString& field) {
    std::string text = withoutBlanks(field.view());
    std::replace(text.begin(), text.end(), ',', '.');
    return wholeNumber(text);
}

RWCString importComment(const RWCString& field) {
    std::string out;
    out.reserve(field.length());
    for (const char c : field.view()) {
        if (c == kCommentBreak) {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return RWCString(std::move(out));
}
