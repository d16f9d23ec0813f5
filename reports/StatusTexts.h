#pragma once
// The texts of a client's status in a sibling program (APPDATA.Status) as the lists and their row
// edits show them, with the column of the date shown behind each: the table statustexter.txt of
// the program folder (data/reference), read once, when a list first asks for it.

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

struct CStatusText {
    std::int32_t code = 0;
    // The APPDATA column whose date is shown behind the text; empty for none.
    RWCString dateColumn;
    RWCString text;
};

class CStatusTexts {
public:
    // The table's file name in the program folder.
    static constexpr const char* kFileName = "statustexter.txt";

    // Reads the table from its UTF-8 text; false with one fault a line ("rad 3: ...") when it has
    // any, and then it holds nothing.
    bool read(std::string_view utf8, std::vector<RWCString>& faults);
    // The same from a file; a file that cannot be read is one fault.
    bool readFile(const RWCString& path, std::vector<RWCString>& faults);

    const std::vector<CStatusText>& entries() const { return entries_; }
    // The entry of a code, or nullptr.
    const CStatusText* find(std::int32_t code) const;

private:
    std::vector<CStatusText> entries_;
};

// The table of the program folder, read at the first call. A table that cannot be read is told
// once in a box, and every status then shows the empty text.
const CStatusTexts& statusTexts();

// The text of a status: the empty text for a code the table lacks.
RWCString statusListText(std::int32_t code);
// The text, then " / " and the status's date with hyphens (YYYY-MM-DD) when the status shows a
// date and `dateOf` gives one for its column ("DatumFardig"). The fill of a list and the row edit
// both write this, so that an edited row reads as the list does.
RWCString statusWithDate(std::int32_t code, const std::function<RWCString(const RWCString&)>& dateOf);
