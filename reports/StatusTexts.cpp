/*
 * Parses a text table with one status a line (a whole number, a date column or "-", and a quoted
 * text) and answers lookups by code. Reading is all or nothing: entries gather in a local list and
 * replace the held ones only when no line has a fault. One table serves the whole process;
 * statusTexts() loads it on first use, and statusListText and statusWithDate search it. Texts go
 * from UTF-8 to cp1252 while parsing, so lookups return them ready to show.
 */
#include "reports/StatusTexts.h"

#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "db/Schema.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"

#include <charconv>

namespace {

// A carriage return counts as blank, so lines ending in CR LF parse like those ending in LF. The
// result is a view into the caller's text, not a copy.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// The next word of the line, up to a blank or a tab.
std::string_view nextWord(std::string_view& rest) {
    // Each call takes its word off the front of `rest`, so successive calls walk along the line;
    // an empty word means that nothing was left.
    rest = trimmed(rest);
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t') {
        ++end;
    }
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

bool isAppdataColumn(std::string_view name) {
    const TableDef* appdata = findTable("APPDATA");
    if (!appdata) {
        return false;
    }
    for (const std::string_view column : appdata->columnNames()) {
        if (column == name) {
            return true;
        }
    }
    return false;
}

RWCString lineFault(int line, const char* what) {
    return RWCString("rad ") + std::to_string(line) + ": " + what;
}

} // namespace

bool CStatusTexts::read(std::string_view utf8, std::vector<RWCString>& faults) {
    entries_.clear();
    // The caller's list may already hold faults, so success is judged by whether it grew, not by
    // whether it is empty.
    const std::size_t faultsBefore = faults.size();
    std::vector<CStatusText> entries;
    int number = 0;
    while (!utf8.empty()) {
        // Counted before blank lines and # lines are skipped, so that a fault names the line as an
        // editor numbers it.
        ++number;
        const std::size_t end = utf8.find('\n');
        std::string_view rest = trimmed(utf8.substr(0, end));
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        if (rest.empty() || rest.front() == '#') {
            continue;
        }
        const std::string_view codeWord = nextWord(rest);
        std::int32_t code = 0;
        const auto [at, error] = std::from_chars(codeWord.data(), codeWord.data() + codeWord.size(), code);
        // Both tests are needed: from_chars reads "12a" as 12 without an error but stops before
        // the end, while a number too large for 32 bits sets the error.
        if (error != std::errc() || at != codeWord.data() + codeWord.size()) {
            faults.push_back(lineFault(number, "koden är inget heltal"_cp));
            continue;
        }
        const std::string_view column = nextWord(rest);
        if (column.empty() || (column != "-" && !isAppdataColumn(column))) {
            faults.push_back(lineFault(number, "datumkolumnen finns inte i APPDATA"));
            continue;
        }
        rest = trimmed(rest);
        // The least accepted is one character between two quotes, so "" is a fault, and so is a
        // further quote inside the text.
        if (rest.size() < 3 || rest.front() != '"' || rest.back() != '"' ||
            rest.substr(1, rest.size() - 2).find('"') != std::string_view::npos) {
            faults.push_back(lineFault(number, "texten ska stå inom citattecken"_cp));
            continue;
        }
        bool repeated = false;
        for (const CStatusText& entry : entries) {
            repeated = repeated || entry.code == code;
        }
        if (repeated) {
            faults.push_back(lineFault(number, "koden finns redan"));
            continue;
        }
        entries.push_back({code, column == "-" ? RWCString() : RWCString(std::string(column)),
                           utf8ToCp1252(rest.substr(1, rest.size() - 2))});
    }
    if (entries.empty() && faults.size() == faultsBefore) {
        faults.push_back("tabellen har ingen status");
    }
    if (faults.size() != faultsBefore) {
        return false;
    }
    entries_ = std::move(entries);
    return true;
}

bool CStatusTexts::readFile(const RWCString& path, std::vector<RWCString>& faults) {
    const win::FileContents file = win::readWholeFile(winSystemPath(path));
    if (file.status != win::FileContents::Ok) {
        // read() is not reached on this path, so the entries of an earlier read are dropped here.
        entries_.clear();
        faults.push_back(file.status == win::FileContents::Missing ? RWCString("filen finns inte")
                                                                   : win::fileErrorText(file.error));
        return false;
    }
    return read(file.bytes, faults);
}

const CStatusText* CStatusTexts::find(std::int32_t code) const {
    for (const CStatusText& entry : entries_) {
        if (entry.code == code) {
            // Points into entries_, so it holds only until the table is read again.
            return &entry;
        }
    }
    return nullptr;
}

const CStatusTexts& statusTexts() {
    // The initialiser runs once, so a failed read is not retried while the program runs; the empty
    // table stays.
    static const CStatusTexts table = [] {
        CStatusTexts read;
        const RWCString path = getProgramFolder() + "/" + CStatusTexts::kFileName;
        std::vector<RWCString> faults;
        if (!read.readFile(path, faults)) {
            services().messageBox("Tabellen över statustexter "_cp + path + " kan inte läsas ("_cp +
                                      faults.front() + "). Listorna visar ingen status.",
                                  kBoxCaption, MB_OK | MB_ICONERROR);
        }
        return read;
    }();
    return table;
}

RWCString statusListText(std::int32_t code) {
    const CStatusText* entry = statusTexts().find(code);
    return entry ? entry->text : RWCString();
}

RWCString statusWithDate(std::int32_t code, const std::function<RWCString(const RWCString&)>& dateOf) {
    const CStatusText* entry = statusTexts().find(code);
    if (!entry) {
        return RWCString();
    }
    // `dateOf` may be an empty function; it is called only for a status that has a date column.
    if (entry->dateColumn.isNull() || !dateOf) {
        return entry->text;
    }
    const RWCString date = dateOf(entry->dateColumn);
    return date.isNull() ? entry->text : entry->text + " / " + formatDateDashed(date, 0);
}
