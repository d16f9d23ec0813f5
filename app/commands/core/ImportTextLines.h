#pragma once
// The text files with one client per line that the sibling programs and the administration
// program hand over: their reading (the two export lists scrambled, the administration program's
// files plain), their fields separated by ';' and the conversions of a field's text into a column.
//
// Every field keeps its place: "A;;B" has three fields, the second empty, so that a field left
// empty by mistake never moves the later ones into other columns. "Null" (exactly so) stands for a
// field without a value. A line may hold at most kImportLineLimit characters.

#include "platform/rw/RWCString.h"

#include <optional>
#include <string_view>
#include <vector>

inline constexpr std::size_t kImportLineLimit = 1999;

// A line of the file, by its number (from 1); blank lines are not kept.
struct CImportLine {
    int number = 0;
    RWCString text;
    // Longer than kImportLineLimit characters: the line is refused whole.
    bool tooLong = false;
};

struct CImportText {
    // False when the file could not be read; `error` then says why in the system's words.
    bool read = false;
    RWCString error;
    std::vector<CImportLine> lines;
};

// Reads the file whole: missing, locked by another program, no regular file or unreadable gives
// `read` false and the reason. Scrambled files are unscrambled line by line.
CImportText readImportFile(const RWCString& path, bool scrambled);
// The lines of the file's bytes (CR LF or LF), unscrambled when asked.
CImportText importTextLines(std::string_view bytes, bool scrambled);

// The fields of a line, every empty field kept.
std::vector<RWCString> splitImportLine(const RWCString& line);

inline bool isNullField(const RWCString& field) {
    return field == "Null";
}

// The conversions of a field's text. A number is written in C notation, blanks anywhere allowed;
// a rate may have a decimal comma; the empty text is 0. A text that is no number gives nothing.
std::optional<double> importNumber(const RWCString& field);
std::optional<double> importInteger(const RWCString& field);
std::optional<double> importRate(const RWCString& field);
// A comment: every '¤' a line break (CR LF).
RWCString importComment(const RWCString& field);
