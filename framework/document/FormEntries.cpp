/*
 * Turns the short entry texts of the user interface into form numbers, copy numbers and page keys,
 * and decides which forms a document may take. A text is upper-cased, its report key is looked up
 * in the catalogue, and its page position is matched against the page files found in the program
 * folder. The range parser splits its text and hands each end to the single-entry parsers, so one
 * grammar serves them all. CFormTemplate answers from the lines of its last load, so load must
 * come before the questions.
 */
#include "framework/document/FormEntries.h"

#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "core/SwedishText.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"
#include "reports/FormCatalogue.h"
#include "reports/catalogue/FormTable.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// The page keys of the form's page files in the program folder, in the order they are found.
std::vector<std::int32_t> pageKeysOfForm(std::int32_t formNo) {
    std::vector<std::int32_t> keys;
    WinFindData entry;
    WinFindHandle handle = 0;
    const RWCString pattern = getProgramFolder() + "/" + intToString(formNo) + "???.ctl";
    for (int more = findFiles(pattern, entry, handle, 1); more; more = findFiles({}, entry, handle, 0)) {
        if (!entry.isFolder) {
            keys.push_back(stringToInt(fileTitleOfPath(entry.name)));
        }
    }
    return keys;
}

bool isDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// The characters from `pos` up to the next '-' or the end; `pos` moves past the '-'.
RWCString takePart(const RWCString& text, std::size_t& pos) {
    // With "3-12" the first call returns "3" and leaves `pos` at 2, the second returns "12" and
    // leaves it at the end. From there on each call returns an empty text, so missing trailing
    // parts need no test of their own.
    const std::size_t dash = text.index("-", pos);
    const std::size_t end = dash == RW_NPOS ? text.length() : dash;
    const RWCString part = pos < end ? text(pos, end - pos) : RWCString();
    pos = dash == RW_NPOS ? text.length() : dash + 1;
    return part;
}

} // namespace

// Counts the smaller keys, so the order in which the files are found does not matter. With files
// 12001, 12003 and 12007, key 12003 has position 2.
std::int32_t pageOrdinalOfPageKey(std::int32_t pageKey) {
    std::int32_t position = 1;
    for (const std::int32_t key : pageKeysOfForm(pageKey / 1000)) {
        if (key < pageKey) {
            ++position;
        }
    }
    return position;
}

// Reads the pages held by the form instance, not the files on disk, and sorts a copy of the keys
// so that the form keeps its own page order.
std::vector<std::int32_t> sortedPageKeys(const CFormItem& form) {
    std::vector<std::int32_t> keys;
    for (const auto& page : form.pages()) {
        keys.push_back(page->PageNo);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::int32_t pageKeyOfOrdinal(std::int32_t formNo, std::int32_t position) {
    // Form 0 is what an unknown report key gives, so such an entry ends here without a folder
    // search.
    if (formNo == 0) {
        return 0;
    }
    std::int32_t result = 0;
    for (const std::int32_t key : pageKeysOfForm(formNo)) {
        if (pageOrdinalOfPageKey(key) == position) {
            result = key;
        }
    }
    return result;
}

// The key is compared as it stands, so it must come in the catalogue's own case; parseFormEntry
// upper-cases its text first. The first matching entry wins.
std::int32_t stringToFormNo(const RWCString& key) {
    if (key.isNull()) {
        return 0;
    }
    for (const CFormEntry& entry : formCatalogue()) {
        if (key == entry.key) {
            return entry.formNo;
        }
    }
    return 0;
}

bool parseFormEntry(RWCString& text, std::int32_t& formNo, std::int32_t& copyNo, std::int32_t& pageKey,
                    std::int32_t& fieldNo) {
    formNo = 0;
    copyNo = 1;
    pageKey = 0;
    fieldNo = 0;
    text = toUpperSwedish(text);
    const std::size_t length = text.length();
    std::size_t pos = 0;
    // "NR2-ADRESSLISTA" gives copy 2 and leaves `pos` on the "A" after the hyphen. Without the
    // prefix the copy stays 1.
    if (length > 0 && text[0] == 'N') {
        if (length == 1) {
            pos = 1;
        } else if (text[1] == 'R') {
            pos = 2;
            copyNo = stringToInt(takePart(text, pos));
        }
    }
    RWCString key;
    // A hyphen ends the key only when a digit follows, so a key may hold hyphens before letters.
    // "2604-3" gives key "2604" with `pos` on the "3".
    while (pos < length) {
        key += text[pos];
        ++pos;
        if (pos + 1 < length && text[pos] == '-' && isDigitChar(text[pos + 1])) {
            ++pos;
            break;
        }
    }
    formNo = stringToFormNo(key);
    RWCString position = takePart(text, pos);
    // An entry without a page means the first page of its form.
    if (position.isNull()) {
        position = "1";
    }
    pageKey = pageKeyOfOrdinal(formNo, stringToInt(position));
    fieldNo = stringToInt(takePart(text, pos));
    return pageKey != 0 && (copyNo < 2 || formAllowsExtraPages(formNo));
}

bool parseFormEntryWithPage(RWCString& text, std::int32_t& formNo, std::int32_t& copyNo,
                            std::int32_t& pageKey, bool& namesPage) {
    text = toUpperSwedish(text);
    // The copy prefix uses up one hyphen itself, so "NR2-2604" names no page while "NR2-2604-3"
    // and "2604-3" do. The upper-casing comes first because the prefix is also written "Nr".
    const auto dashes = std::count(text.std().begin(), text.std().end(), '-');
    if (text.length() >= 2 && text.startsWith("NR")) {
        namesPage = dashes >= 2;
    } else if (text.length() >= 2) {
        namesPage = dashes >= 1;
    } else {
        namesPage = false;
    }
    std::int32_t fieldNo = 0;
    return parseFormEntry(text, formNo, copyNo, pageKey, fieldNo);
}

bool parseFormEntryRange(RWCString& text, std::int32_t& formNo, std::int32_t& copyNo,
                         std::int32_t& firstPageKey, std::int32_t& lastPageKey, bool& namesPage) {
    const std::size_t dots = text.std().rfind("..");
    // Without dots, or with nothing before them, the whole text is one entry and the range has
    // equal ends.
    if (dots == std::string::npos || dots == 0) {
        const bool parsed = parseFormEntryWithPage(text, formNo, copyNo, firstPageKey, namesPage);
        lastPageKey = firstPageKey;
        return parsed;
    }
    // "2604-1..2604-3" splits into "2604-1" and "2604-3". Both are copies, so the caller's text is
    // not upper-cased here as it is for a single entry.
    RWCString left = text(0, dots);
    RWCString right = text(dots + 2, text.length() - dots - 2);
    if (!parseFormEntryWithPage(left, formNo, copyNo, firstPageKey, namesPage)) {
        return false;
    }
    return parseFormEntryWithPage(right, formNo, copyNo, lastPageKey, namesPage);
}

RWCString CFormTemplate::pathOf(const RWCString& mainFormEntry) {
    // "ADRESSLISTA" gives "ADRESSLI.txt"; the minimum lets shorter entries through whole.
    return getProgramFolder() + "/" + mainFormEntry(0, std::min<std::size_t>(8, mainFormEntry.length())) +
           ".txt";
}

void CFormTemplate::load(const RWCString& path) {
    lines_.clear();
    std::istringstream in(win::readWholeFile(winSystemPath(path)).bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // The depth is the number of leading tabs. Empty lines and lines of tabs alone have no
        // other character and are skipped, so they cannot come between a parent and its child.
        const std::size_t depth = line.find_first_not_of('\t');
        if (depth == std::string::npos) {
            continue;
        }
        lines_.push_back({static_cast<int>(depth), trimRight(RWCString(line.substr(depth)))});
    }
}

bool CFormTemplate::isInTemplate(const RWCString& entryText) const {
    const RWCString sought = toUpperSwedish(entryText);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& line) { return toUpperSwedish(line.text) == sought; });
}

bool CFormTemplate::isAllowedUnder(const RWCString& parentEntry, const RWCString& childEntry) const {
    const RWCString parent = toUpperSwedish(parentEntry);
    const RWCString child = toUpperSwedish(childEntry);
    // An entry may stand in several places, so each occurrence of the child is tried until one has
    // the right parent. Deeper lines and siblings are passed over on the way up, and the first
    // line one level shallower decides for that occurrence. A child at depth 0 has no parent and
    // is never allowed.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (toUpperSwedish(lines_[i].text) != child) {
            continue;
        }
        // The parent is the nearest line above one level shallower.
        for (std::size_t j = i; j-- > 0;) {
            if (lines_[j].depth == lines_[i].depth - 1) {
                if (toUpperSwedish(lines_[j].text) == parent) {
                    return true;
                }
                break;
            }
        }
    }
    return false;
}

bool isFormAllowedInDocument(const CFormCollection& forms, std::int32_t formNo) {
    if (formNo >= 1000) {
        return false;
    }
    if (isOrdinaryCatalogueForm(formNo)) {
        return true;
    }
    // A form outside the ordinary catalogue is held against the template of the main form in its
    // group. An empty template lists nothing and so refuses it.
    const std::int32_t mainForm = findFormNoInGroup(forms, formNoToGroup(1, formNo));
    if (mainForm == 0) {
        return true;
    }
    CFormTemplate outline;
    outline.load(CFormTemplate::pathOf(formEntryToString(mainForm, 1, 0)));
    return outline.isInTemplate(formEntryToString(formNo, 1, 0));
}

RWCString getFileYear() {
    // The year after the income year: the year in which the documents are filed.
    return intToString(std::atoi(kProgramYear) + 1);
}

RWCString getFileYearTwoDigits() {
    const RWCString year = getFileYear();
    return year(2, 2);
}
