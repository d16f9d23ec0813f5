#pragma once
// The text files with one client per line that the sibling programs and the administration
// program hand over: their reading (the two export lists scrambled, the administration program's
// files plain), their fields separated by ';' and the conversions of a field's text into a column.
//
// Every field keeps its place: "A;;B" has three fields, the second empty, so that a field left
// empty by mistake never moves the later ones into other columns. "Null" (exactly so) stands for a
// field without a value. A line may hold at most kImportLineLimit characters.

#include "platform/rw/RWCString.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

inline constexpr std::size_t kImportLineLimit = 1999;

// How the file's bytes were read: as code page 1252, or as UTF-8 (a file that begins with the
// byte-order mark, or one that is well-formed UTF-8 and not plain ASCII).
enum class CImportEncoding { Cp1252, Utf8 };

// The encoding's name as the summaries give it.
RWCString importEncodingName(CImportEncoding encoding);

// A value that the reading had to change before the database could hold it.
struct CImportChange {
    enum class Kind {
        // A NUL byte, which ends a text in the database: it became a blank.
        Nul,
        // A character that code page 1252 lacks (or a malformed piece of UTF-8): it became '?'.
        NoCodePageLetter,
        // A text longer than its column, and nothing else: only its first `cutTo` characters are
        // stored.
        Cut,
    };
    int line = 0;
    // The field, from 1.
    int field = 0;
    Kind kind = Kind::Nul;
    // The value as it is stored.
    RWCString stored;
    // The characters of its column, when the value was longer and was cut to them (whatever its
    // kind); 0 when it was not.
    std::size_t cutTo = 0;
};

// A line of the file, by its number (from 1); blank lines are not kept.
struct CImportLine {
    int number = 0;
    // The line in code page 1252, NUL bytes kept.
    RWCString text;
    // The fields of the line, every empty field kept, NUL bytes turned into blanks.
    std::vector<RWCString> fields;
    // The fields that were changed on the way (`fields` hold the changed values).
    std::vector<CImportChange> changes;
    // Longer than kImportLineLimit characters: the line is refused whole.
    bool tooLong = false;
    // Holds a byte that code page 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D), which no
    // text can hold: the line is refused whole.
    bool undefinedByte = false;
};

struct CImportText {
    // False when the file could not be read; `error` then says why in the system's words.
    bool read = false;
    RWCString error;
    CImportEncoding encoding = CImportEncoding::Cp1252;
    std::vector<CImportLine> lines;
};

// Told as the bytes are split into lines, once a line: how many lines are split, of about how many
// the bytes hold (their line ends, counted before the splitting begins). It may throw, which ends
// the splitting.
using CImportSplitProgress = std::function<void(std::size_t done, std::size_t lines)>;

// Reads the file whole: missing, locked by another program, no regular file or unreadable gives
// `read` false and the reason. Scrambled files are unscrambled line by line.
CImportText readImportFile(const RWCString& path, bool scrambled, const CImportSplitProgress& split = {});
// The lines of the file's bytes, unscrambled when asked. CR LF, LF and a lone CR (as older tools end
// their lines) each end a line, and the lines are numbered by them; a Ctrl-Z at the end of the file
// (the old end-of-file mark) is no line, and a byte-order mark at the start of a line is no part of
// it.
CImportText importTextLines(std::string_view bytes, bool scrambled, const CImportSplitProgress& split = {});

// Whether the text holds one of the five bytes that code page 1252 leaves undefined.
bool holdsUndefinedByte(std::string_view text);
// The first such byte of the text, as the messages name it ("en byte (0x81) som ...").
RWCString undefinedByteText(std::string_view text);
// The reason given for a line refused for such a byte.
RWCString undefinedByteReason(std::string_view text);
// The reason given for a line refused for its length.
RWCString tooLongLineReason();
// The change of a value as a summary names it: its line, field, what was done and the stored value.
RWCString importChangeText(const CImportChange& change);
// A field of a line whose text its column holds only in part, as a change of the line: added to
// `changes` (of that line, in the order of their fields) or, for a field changed already, joined to
// its change; the stored value the first `width` characters of `text`.
void addCutValue(std::vector<CImportChange>& changes, int line, int field, const RWCString& text,
                 std::size_t width);

// The fields of a line, every empty field kept.
std::vector<RWCString> splitImportLine(const RWCString& line);

inline bool isNullField(const RWCString& field) {
    // By the view, which compares the lengths first: most fields are not "Null" by their length.
    return field.view() == std::string_view("Null");
}

// The conversions of a field's text. A number is written in C notation, blanks anywhere allowed;
// a rate may have a decimal comma; the empty text is 0. A text that is no number gives nothing.
std::optional<double> importNumber(const RWCString& field);
std::optional<double> importInteger(const RWCString& field);
std::optional<double> importRate(const RWCString& field);
// A comment: every '¤' a line break (CR LF).
RWCString importComment(const RWCString& field);
