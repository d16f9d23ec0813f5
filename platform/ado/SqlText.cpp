/*
 * Reads SQL by a light scan instead of a full parser. The scanning functions share skipQuoted,
 * which steps over quoted texts, names and comments as one unit, so that a ';', '?' or keyword
 * inside them is not taken for syntax. Statement checks and placeholder work run directly on the
 * characters, while singleTableOf first cuts the text into tokens with their bracket depth.
 * Nothing is kept between calls.
 */
#include "platform/ado/SqlText.h"

#include <cctype>
#include <string>
#include <vector>

namespace ado {

namespace {

bool identStart(char c) {
    // The cast matters: std::isalpha is undefined for a negative char, which a byte above 127 can
    // be.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool identChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Moves past a quoted text, name, comment or dollar quote that starts at i; false when none does.
bool skipQuoted(std::string_view s, std::size_t& i) {
    char c = s[i];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
        char close = c == '[' ? ']' : c;
        for (++i; i < s.size(); ++i) {
            if (s[i] == close) {
                // A doubled quote stands for one quote inside the text: 'it''s' is skipped whole.
                // A ']' has no such doubling here and closes at once.
                if (close != ']' && i + 1 < s.size() && s[i + 1] == close) {
                    ++i;
                    continue;
                }
                ++i;
                return true;
            }
        }
        return true;
    }
    if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
        while (i < s.size() && s[i] != '\n') {
            ++i;
        }
        return true;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
        std::size_t end = s.find("*/", i + 2);
        i = end == std::string_view::npos ? s.size() : end + 2;
        return true;
    }
    if (c == '$') {
        std::size_t j = i + 1;
        while (j < s.size() && identChar(s[j])) {
            ++j;
        }
        // The tag may be empty, as in $$, but may not begin with a digit, which keeps a numbered
        // parameter such as $1 from opening a quote. For "$f$ a;b $f$" the tag is "$f$", the
        // search starts at 3 and finds 8, and i becomes 11.
        if (j < s.size() && s[j] == '$' && (j == i + 1 || identStart(s[i + 1]))) {
            std::string_view tag = s.substr(i, j - i + 1);
            std::size_t end = s.find(tag, j + 1);
            i = end == std::string_view::npos ? s.size() : end + tag.size();
            return true;
        }
    }
    return false;
}

struct Token {
    std::string text; // upper-cased for words
    std::string raw;
    int depth = 0;
};

// Comments and blanks yield no token. Quoted parts keep their quotes and case in text, so a column
// named "FROM" is not mistaken for the keyword. A dotted name is one token, while a number is
// split into single digits.
std::vector<Token> tokens(std::string_view s) {
    std::vector<Token> out;
    int depth = 0;
    for (std::size_t i = 0; i < s.size();) {
        char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        std::size_t start = i;
        if (skipQuoted(s, i)) {
            std::string raw(s.substr(start, i - start));
            if (raw.starts_with("--") || raw.starts_with("/*")) {
                continue;
            }
            out.push_back({raw, raw, depth});
            continue;
        }
        if (identStart(c)) {
            while (i < s.size() && (identChar(s[i]) || s[i] == '.')) {
                ++i;
            }
            std::string raw(s.substr(start, i - start));
            std::string up = raw;
            for (char& ch : up) {
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            }
            out.push_back({up, raw, depth});
            continue;
        }
        // The depth rises before '(' is stored and falls after ')' is stored, so both brackets
        // carry the inner depth. In COUNT(*) the word has depth 0 and the other three tokens have
        // 1.
        if (c == '(') {
            ++depth;
        }
        out.push_back({std::string(1, c), std::string(1, c), depth});
        if (c == ')') {
            --depth;
        }
        ++i;
    }
    return out;
}

} // namespace

// After the first ';' only blanks, comments and further ';' may follow. "SELECT ';'; -- x" passes,
// "SELECT 1; SELECT 2" fails at the second S, and an empty text passes.
bool isSingleStatement(std::string_view sql) {
    bool seenEnd = false;
    for (std::size_t i = 0; i < sql.size();) {
        std::size_t start = i;
        if (skipQuoted(sql, i)) {
            bool comment = sql.substr(start, 2) == "--" || sql.substr(start, 2) == "/*";
            if (seenEnd && !comment) {
                return false;
            }
            continue;
        }
        char c = sql[i++];
        if (c == ';') {
            seenEnd = true;
        } else if (seenEnd && !std::isspace(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Must skip the same parts as numberedPlaceholders, so that the count equals the highest number
// given there.
std::size_t countPlaceholders(std::string_view sql) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < sql.size();) {
        if (skipQuoted(sql, i)) {
            continue;
        }
        if (sql[i++] == '?') {
            ++n;
        }
    }
    return n;
}

std::string numberedPlaceholders(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    std::size_t n = 0;
    for (std::size_t i = 0; i < sql.size();) {
        const std::size_t start = i;
        // Quoted parts are copied unchanged: "a = ? AND b = '?' AND c = ?" becomes "a = $1 AND b =
        // '?' AND c = $2".
        if (skipQuoted(sql, i)) {
            out.append(sql.substr(start, i - start));
            continue;
        }
        if (sql[i] == '?') {
            out += '$';
            out += std::to_string(++n);
        } else {
            out += sql[i];
        }
        ++i;
    }
    return out;
}

// Prefers an empty answer to a wrong table, since rows are written back to the one it names.
// "SELECT namn FROM Kund WHERE id = ?" gives "Kund" in its own spelling.
RWCString singleTableOf(std::string_view sql) {
    std::vector<Token> t = tokens(sql);
    if (t.empty() || t[0].text != "SELECT") {
        return RWCString();
    }
    // 0 can mean "no FROM yet" because token 0 is SELECT.
    std::size_t from = 0;
    for (std::size_t k = 1; k < t.size(); ++k) {
        // Words in brackets belong to subqueries or calls and do not decide which table is read.
        if (t[k].depth != 0) {
            continue;
        }
        const std::string& w = t[k].text;
        if (w == "DISTINCT" || w == "GROUP" || w == "UNION" || w == "JOIN" || w == "HAVING" ||
            w == "INTERSECT" || w == "EXCEPT") {
            return RWCString();
        }
        if (w == "FROM" && from == 0) {
            from = k;
        }
    }
    if (from == 0 || from + 1 >= t.size() || !isPlainIdentifier(t[from + 1].raw)) {
        return RWCString();
    }
    // The token after the table must be one of these, which turns away a comma list ("FROM a, b")
    // and also an alias ("FROM Kund k"). A quoted or dotted table name has already failed the
    // check above.
    if (from + 2 < t.size()) {
        const std::string& next = t[from + 2].text;
        if (next != "WHERE" && next != "ORDER" && next != "LIMIT" && next != ";") {
            return RWCString();
        }
    }
    return RWCString(t[from + 1].raw);
}

// Checks length and characters only: 63 bytes pass, 64 do not.
bool isPlainIdentifier(std::string_view name) {
    if (name.empty() || name.size() > 63 || !identStart(name[0])) {
        return false;
    }
    for (char c : name) {
        if (!identChar(c)) {
            return false;
        }
    }
    return true;
}

RWCString quoteIdentifier(std::string_view name) {
    std::string q = "\"";
    for (char c : name) {
        // Without the doubling, a quote in the name would end it early: a"b becomes "a""b".
        if (c == '"') {
            q += '"';
        }
        q += c;
    }
    q += '"';
    return RWCString(q);
}

} // namespace ado
