/*
 * Turns the bytes of a hand-over file into numbered lines, lines into fields, and field text into
 * numbers or comments. readImportFile gets the bytes and leaves the cutting to importTextLines.
 * The conversions work on one field each; the numeric ones strip blanks and end in wholeNumber,
 * which takes a point as the decimal sign. Nothing here keeps state between calls.
 */
#include "app/commands/core/ImportTextLines.h"

#include "framework/siblings/Scrambler.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

// Takes fractions too, despite its name, but the whole text must be a number. from_chars ignores
// the locale and refuses a leading '+', so one is cut off first. "31,55" stops at the comma and
// gives nothing; "inf" parses but fails the isfinite test.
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

} // namespace

CImportText readImportFile(const RWCString& path, bool scrambled) {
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
    return importTextLines(file.bytes, scrambled);
}

CImportText importTextLines(std::string_view bytes, bool scrambled) {
    CImportText text;
    text.read = true;
    int number = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are dropped, so the number matches the line in the file: two
        // lines around a blank one are 1 and 3.
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        CImportLine read;
        read.number = number;
        // Measured on the raw bytes without the line end: 1999 pass, 2000 are marked. The line is
        // still handed on, so the caller has to look at the flag.
        read.tooLong = line.size() > kImportLineLimit;
        read.text = RWCString(scrambled ? scrambleExportListLine(line) : std::string(line));
        if (std::all_of(read.text.view().begin(), read.text.view().end(),
                        [](char c) { return c == ' ' || c == '\t' || c == '\r'; })) {
            continue;
        }
        text.lines.push_back(std::move(read));
    }
    return text;
}

// A line with n separators gives n + 1 fields, so "A;" has two and an empty line has one.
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
    // The limit is the same on both sides of zero, so -2147483648 is refused as well.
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
