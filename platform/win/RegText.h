#pragma once
// The registry editor's REGEDIT4 text form: the format of the settings store's own files and of the
// settings export. Texts are 8-bit Windows code page; lines end in CR LF, and LF alone is read too.

#include "platform/rw/RWCString.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// The registry's limits, which the settings store keeps and every reader of REGEDIT4 text holds a
// file to: a key lies at most 512 levels below its root, and a key's name has at most 255
// characters. Deeper or longer keys would make the store's files grow with the square of the
// depth, and its recursive walks deeper than a thread's stack.
inline constexpr std::size_t kRegMaxKeyDepth = 512;
inline constexpr std::size_t kRegMaxKeyNameLength = 255;

// A value's data as it stands after "=": a quoted text with each backslash and each double quote
// preceded by a backslash, or, for data a REGEDIT4 text cannot carry (control characters, zero
// bytes), the string value's bytes and its terminating zero as hex(1):xx,xx,...
std::string regFormatData(std::string_view data);
// "@" for the default value (the empty name), else the name quoted and escaped like data.
std::string regFormatName(const RWCString& name);

struct RegTextValue {
    RWCString name; // empty for the default value
    std::string data;
};

struct RegTextKey {
    RWCString path; // as written between the brackets, root name first
    int line = 0;
    std::vector<RegTextValue> values;
};

struct RegText {
    std::vector<RegTextKey> keys; // in file order; a key named twice appears twice
    // Set when the text is not a REGEDIT4 file we can read; `keys` then holds what came before.
    std::optional<int> errorLine;
    RWCString error; // what is wrong, in the system's words
};

// Reads the whole text. Accepted: the first line "REGEDIT4", blank lines, comment lines beginning
// with ";" or "//", key lines "[path]" within the limits above, and string values (quoted text or
// hex(1) bytes, which may go on over lines ending in a backslash). Anything else (deleting keys,
// other value types, text after a value, a key too deep or a name too long) stops the reading with
// an error.
RegText parseRegText(std::string_view text);

} // namespace win
