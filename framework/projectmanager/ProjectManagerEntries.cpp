/*
 * Translates between the entry texts of the project manager and the numbers of forms, copies and
 * pages. The parse cuts a text from left to right into copy prefix, report key and page position,
 * then looks the key up in the form catalogue and the position among the form's page files.
 * Unknown parts come back as 0, which makes the parse fail at its last line.
 */
#include "framework/projectmanager/ProjectManagerEntries.h"

#include "forms/model/CFormCollection.h"
#include "forms/model/PageFiles.h"
#include "reports/FormCatalogue.h"
#include "reports/catalogue/FormTable.h"

#include <cctype>

namespace projectentries {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The leading digits of a text, blanks passed over; 0 when it begins with none.
std::int32_t leadingNumber(const RWCString& text) {
    // Blanks between digits are passed over too, so "1 2" reads as 12.
    std::int64_t value = 0;
    for (std::size_t i = 0; i < text.length(); ++i) {
        const char c = text[i];
        if (c == ' ') {
            continue;
        }
        if (!isDigit(c)) {
            break;
        }
        value = value * 10 + (c - '0');
        if (value > 1000000000) {
            break;
        }
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

std::int32_t formNoOfKey(const RWCString& key) {
    if (key.isNull()) {
        return 0;
    }
    // The keys as the form model names the forms, so that a key parses back to the form it came from.
    for (const CFormEntry& entry : formCatalogue()) {
        if (formEntryToString(entry.formNo, 1, 0) == key) {
            return entry.formNo;
        }
    }
    return 0;
}

std::int32_t pageKeyAtPosition(std::int32_t formNo, std::int32_t position) {
    if (formNo == 0 || position < 1) {
        return 0;
    }
    const std::vector<int> keys = findPageKeys(formNo);
    return static_cast<std::size_t>(position) <= keys.size() ? keys[static_cast<std::size_t>(position - 1)]
                                                             : 0;
}

RWCString plainKey(std::int32_t formNo) {
    return formEntryToString(formNo, 1, 0);
}

bool parseEntry(const RWCString& input, std::int32_t& formNo, std::int32_t& copyNo, std::int32_t& pageKey) {
    formNo = 0;
    copyNo = 1;
    pageKey = 0;
    const RWCString text = toUpper(input);
    const std::size_t n = text.length();
    std::size_t pos = 0;
    if (n > 0 && text[0] == 'N') {
        if (n == 1) {
            pos = 1;
        } else if (text[1] == 'R') {
            // In NR2-ADRESSLISTA the copy is the 2 up to the first '-', and the key begins right
            // after that.
            std::size_t end = 2;
            while (end < n && text[end] != '-') {
                ++end;
            }
            copyNo = leadingNumber(text(2, end - 2));
            pos = end < n ? end + 1 : end;
        }
    }
    // The report key ends at a '-' that a digit follows; any other '-' belongs to it.
    std::size_t keyEnd = pos;
    // For NR2-2604-3 the key starts at 2604 and ends at the '-' before the 3, which leaves 3 as
    // the page position.
    while (keyEnd < n && !(text[keyEnd] == '-' && keyEnd + 1 < n && isDigit(text[keyEnd + 1]))) {
        ++keyEnd;
    }
    formNo = formNoOfKey(text(pos, keyEnd - pos));
    pos = keyEnd < n ? keyEnd + 1 : n;
    std::size_t positionEnd = pos;
    // A field number after the next '-' is not read.
    while (positionEnd < n && text[positionEnd] != '-') {
        ++positionEnd;
    }
    const RWCString positionText = text(pos, positionEnd - pos);
    // A position text without leading digits gives 0, which no page has.
    const std::int32_t position = positionText.isNull() ? 1 : leadingNumber(positionText);
    pageKey = pageKeyAtPosition(formNo, position);
    return pageKey != 0 && (copyNo < 2 || formAllowsExtraPages(formNo));
}

} // namespace projectentries
