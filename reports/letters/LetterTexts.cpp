/*
 * Finds one text by scanning the file from the top at each call, with both the name and the value
 * trimmed; the first line whose name matches wins, and its UTF-8 value is handed back as cp1252.
 */
#include "reports/letters/LetterTexts.h"

#include "forms/model/FormModelEnvironment.h"
#include "platform/rw/cp1252.h"

#include <fstream>
#include <string>

namespace {

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

RWCString letterText(const char* name) {
    std::ifstream file(formModelEnvironment().programFolder / "texts" / "brevtexter.txt");
    std::string line;
    while (std::getline(file, line)) {
        const std::string text = trimmed(line);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        // Only the first "=" splits the line: "sum = a = b" has the name "sum" and the text "a =
        // b".
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos && trimmed(text.substr(0, equals)) == name) {
            return utf8ToCp1252(trimmed(text.substr(equals + 1)));
        }
    }
    return RWCString();
}
