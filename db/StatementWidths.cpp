#include "db/StatementWidths.h"

#include "db/Schema.h"
#include "platform/ado/AdoErrors.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Token {
    enum Kind { Word, Name, Text, Mark, Other } kind;
    std::string text; // a word or name as written (a name without its quotes), a text unquoted
};

// The statement's tokens: words, quoted names, text literals, '?' marks and single characters.
std::vector<Token> tokens(std::string_view s) {
    std::vector<Token> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (std::isalpha(c) || c == '_') {
            const std::size_t start = i;
            while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) {
                ++i;
            }
            out.push_back({Token::Word, std::string(s.substr(start, i - start))});
        } else if (c == '\'' || c == '"') {
            const char quote = s[i++];
            std::string text;
            for (; i < s.size(); ++i) {
                if (s[i] == quote) {
                    if (i + 1 < s.size() && s[i + 1] == quote) {
                        text += quote;
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s[i];
            }
            out.push_back({quote == '\'' ? Token::Text : Token::Name, std::move(text)});
        } else {
            out.push_back({c == '?' ? Token::Mark : Token::Other, std::string(1, s[i++])});
        }
    }
    return out;
}

bool isWord(const Token& t, const char* word) {
    if (t.kind != Token::Word || t.text.size() != std::string_view(word).size()) {
        return false;
    }
    for (std::size_t i = 0; i < t.text.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(t.text[i])) != word[i]) {
            return false;
        }
    }
    return true;
}

bool isChar(const Token& t, char c) {
    return t.kind == Token::Other && t.text.size() == 1 && t.text[0] == c;
}

bool isName(const Token& t) {
    return t.kind == Token::Word || t.kind == Token::Name;
}

// A list of tokens from `i` up to the closing parenthesis (or, with `stop`, the word that ends
// it) at the same depth, cut at its commas; `i` is left on the token that ended it.
std::vector<std::vector<Token>> items(const std::vector<Token>& t, std::size_t& i,
                                      const char* stop = nullptr) {
    std::vector<std::vector<Token>> out(1);
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (depth == 0 && (isChar(t[i], ')') || (stop && isWord(t[i], stop)))) {
            break;
        }
        if (isChar(t[i], '(')) {
            ++depth;
        }
        if (isChar(t[i], ')')) {
            --depth;
        }
        if (depth == 0 && isChar(t[i], ',')) {
            out.emplace_back();
            continue;
        }
        out.back().push_back(t[i]);
    }
    return out;
}

// One width a statement keeps: a bound value's (by its mark's number) or a text literal's.
struct WidthCheck {
    static constexpr std::size_t literal = static_cast<std::size_t>(-1);
    std::size_t mark;   // literal for a text literal
    std::size_t length; // the literal's
    std::string column;
    std::uint32_t width;
};

// The checks of a statement's values, in the order they are written.
class Planner {
public:
    Planner(const TableDef& table, std::vector<WidthCheck>& checks) : table_(table), checks_(checks) {}

    // One value of the statement, written into `column`; the marks in it count on.
    void value(const std::string& column, const std::vector<Token>& expression) {
        const std::optional<std::uint32_t> width = textColumnWidth(table_, column);
        const bool single = expression.size() == 1;
        for (const Token& t : expression) {
            if (t.kind == Token::Mark) {
                const std::size_t n = mark_++;
                if (single && width) {
                    checks_.push_back({n, 0, column, *width});
                }
            } else if (single && width && t.kind == Token::Text) {
                checks_.push_back({WidthCheck::literal, t.text.size(), column, *width});
            }
        }
    }

private:
    const TableDef& table_;
    std::vector<WidthCheck>& checks_;
    std::size_t mark_ = 0;
};

std::vector<WidthCheck> planOf(std::string_view statement) {
    std::vector<WidthCheck> checks;
    const std::vector<Token> t = tokens(statement);
    std::size_t i = 0;
    if (t.size() > 3 && isWord(t[0], "INSERT") && isWord(t[1], "INTO") && isName(t[2]) && isChar(t[3], '(')) {
        const TableDef* table = findTable(t[2].text);
        if (!table) {
            return checks;
        }
        i = 4;
        const std::vector<std::vector<Token>> columns = items(t, i);
        if (i + 2 >= t.size() || !isWord(t[i + 1], "VALUES") || !isChar(t[i + 2], '(')) {
            return checks;
        }
        i += 3;
        const std::vector<std::vector<Token>> row = items(t, i);
        if (row.size() != columns.size()) {
            return checks;
        }
        Planner planner(*table, checks);
        for (std::size_t k = 0; k < row.size(); ++k) {
            planner.value(columns[k].size() == 1 && isName(columns[k][0]) ? columns[k][0].text : "", row[k]);
        }
    } else if (t.size() > 2 && isWord(t[0], "UPDATE") && isName(t[1]) && isWord(t[2], "SET")) {
        const TableDef* table = findTable(t[1].text);
        if (!table) {
            return checks;
        }
        i = 3;
        Planner planner(*table, checks);
        for (const std::vector<Token>& assignment : items(t, i, "WHERE")) {
            const bool named = assignment.size() >= 2 && isName(assignment[0]) && isChar(assignment[1], '=');
            planner.value(named ? assignment[0].text : "",
                          std::vector<Token>(assignment.begin() + (named ? 2 : 0), assignment.end()));
        }
    }
    return checks;
}

// The checks of the statements met last on this thread: the data layer writes with the same few
// statement texts again and again, and reading one costs as much as its text is long.
const std::vector<WidthCheck>& plannedChecks(std::string_view statement) {
    struct Planned {
        std::string statement;
        std::vector<WidthCheck> checks;
    };
    thread_local std::vector<Planned> planned;
    for (std::size_t i = 0; i < planned.size(); ++i) {
        if (planned[i].statement == statement) {
            std::rotate(planned.begin(), planned.begin() + static_cast<std::ptrdiff_t>(i),
                        planned.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return planned.front().checks;
        }
    }
    constexpr std::size_t kept = 16;
    if (planned.size() == kept) {
        planned.pop_back();
    }
    planned.insert(planned.begin(), Planned{std::string(statement), planOf(statement)});
    return planned.front().checks;
}

} // namespace

void checkTextWidths(const RWCString& statement, const std::vector<_variant_t>& values) {
    for (const WidthCheck& c : plannedChecks(statement.view())) {
        std::size_t length = c.length;
        if (c.mark != WidthCheck::literal) {
            if (c.mark >= values.size() || values[c.mark].vt() != VT_BSTR) {
                continue;
            }
            length = static_cast<_bstr_t>(values[c.mark]).length();
        }
        if (length > c.width) {
            adoRaise(DB_E_DATAOVERFLOW,
                     "Texten är för lång för kolumnen "_cp + RWCString(c.column) + " (högst "_cp +
                         std::to_string(c.width) + " tecken).",
                     "ADODB.Command");
        }
    }
}
