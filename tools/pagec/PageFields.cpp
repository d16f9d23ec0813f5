/*
 * Generates the C++ header that has a constant for each named field. For every names file in a
 * folder, pageFieldsHeader reads the page source beside it, lets readPageFieldNames check the
 * names against the fields really on that page, and adds a namespace. The whole text is made
 * before the header is opened, so a fault in a names file leaves the old header as it was.
 */
#include "tools/pagec/PageFields.h"

#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw CPageSourceError(file, 0, "filen kan inte läsas"_cp);
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The name becomes part of a C++ identifier, so the ranges are spelled out and do not depend on
// the locale; å, ä and ö are refused. The small first letter is needed by the reader, which turns
// it into a capital by arithmetic.
bool isName(const std::string& word) {
    return !word.empty() && word[0] >= 'a' && word[0] <= 'z' &&
           std::all_of(word.begin(), word.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// At most three digits keeps std::stoi in range and the number within the three places a field has
// in its id.
bool isNumber(const std::string& word) {
    return !word.empty() && word.size() <= 3 &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The page source the names file belongs to: "<page key>.page" or "<page key>.lines" beside it.
std::filesystem::path pageSourceOf(const std::filesystem::path& names) {
    // When both sources exist, .page is taken.
    for (const char* extension : {".page", ".lines"}) {
        std::filesystem::path source = names;
        source.replace_extension(extension);
        if (std::filesystem::exists(source)) {
            return source;
        }
    }
    throw CPageSourceError(names, 0, "sidan har ingen källa (.page eller .lines) bredvid namnen"_cp);
}

} // namespace

std::vector<CPageFieldName> readPageFieldNames(const std::filesystem::path& file, const CPageSource& page) {
    std::set<std::int32_t> onPage;
    for (const auto& record : page.page.controls) {
        onPage.insert(record.ControlNo);
    }
    std::vector<CPageFieldName> names;
    std::map<std::int32_t, int> lineOfNumber;
    std::map<std::string, int> lineOfName;
    std::istringstream in(readText(file));
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        ++line;
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        std::istringstream words(text);
        std::string number, name, rest;
        words >> number;
        if (number.empty() || number[0] == '#') {
            continue;
        }
        // A third word lands in rest and makes the line wrong, so a comment cannot follow a name.
        // A missing name stays empty and fails isName.
        words >> name >> rest;
        if (!isNumber(number) || !isName(name) || !rest.empty()) {
            throw CPageSourceError(
                file, line,
                "raden ska vara ett kontrollnummer och ett namn (en liten bokstav först, "_cp
                "sedan bokstäver och siffror)"_cp);
        }
        const std::int32_t controlNo = std::stoi(number);
        if (!onPage.contains(controlNo)) {
            throw CPageSourceError(file, line,
                                   "fält "_cp + RWCString(number) + " finns inte på sidan "_cp +
                                       RWCString(std::to_string(page.pageKey)));
        }
        // emplace leaves an existing entry alone, so the iterator gives the line that came first.
        // The key is the value, not the text: "20" and "020" are the same field.
        if (const auto [it, added] = lineOfNumber.emplace(controlNo, line); !added) {
            throw CPageSourceError(file, line,
                                   "fält "_cp + RWCString(number) + " har redan ett namn på rad "_cp +
                                       RWCString(std::to_string(it->second)));
        }
        // "klient" becomes "kklient" and then "kKlient"; index 1 is the first letter of the name.
        std::string constant = "k" + name;
        constant[1] = static_cast<char>(constant[1] - 'a' + 'A');
        if (const auto [it, added] = lineOfName.emplace(constant, line); !added) {
            throw CPageSourceError(file, line,
                                   "namnet " + RWCString(name) + " finns redan på rad "_cp +
                                       RWCString(std::to_string(it->second)));
        }
        names.push_back({controlNo, std::move(constant)});
    }
    return names;
}

std::string pageFieldsHeader(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".fields") {
            files.push_back(entry.path());
        }
    }
    // A folder that cannot be opened gives a loop without entries and sets error, so the test
    // comes after the loop.
    if (error) {
        throw CPageSourceError(folder, 0, "mappen kan inte läsas"_cp);
    }
    // Directory order is unspecified. Sorting by key gives the same text for the same files, which
    // the comparison in writePageFields depends on.
    std::map<std::int32_t, std::filesystem::path> byKey;
    for (const auto& file : files) {
        byKey.emplace(pageKeyOfSource(file), file);
    }
    std::ostringstream out;
    out << "#pragma once\n"
           "// Made by pagec from the pages' names files (<page key>.fields beside each page source): a\n"
           "// namespace per page with the field id of each named field. Edit the names files, not this "
           "file.\n"
           "\n"
           "#include <cstdint>\n";
    for (const auto& [key, file] : byKey) {
        const CPageSource page = readPageSource(pageSourceOf(file));
        out << "\nnamespace page" << key << " {\n";
        for (const CPageFieldName& name : readPageFieldNames(file, page)) {
            // Widened before multiplying, so a large key cannot overflow 32 bits. Page 701000 and
            // control 20 give 701000020.
            out << "inline constexpr std::int32_t " << name.constant << " = "
                << static_cast<std::int64_t>(key) * 1000 + name.controlNo << ";\n";
        }
        out << "} // namespace page" << key << "\n";
    }
    return out.str();
}

void writePageFields(const std::filesystem::path& folder, const std::filesystem::path& header) {
    const std::string text = pageFieldsHeader(folder);
    // Rewriting equal text would still give the header a new modification time, and a build going
    // by times would recompile everything that includes it.
    if (std::filesystem::exists(header) && readText(header) == text) {
        return;
    }
    std::filesystem::create_directories(header.parent_path());
    std::ofstream file(header, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing writes out the buffer, so an error such as a full disk may appear only here; the
    // state is tested afterwards.
    file.close();
    if (!file) {
        throw CPageSourceError(header, 0, "filen kan inte skrivas"_cp);
    }
}
