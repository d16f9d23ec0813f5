/*
 * Writes and reads registry export text whose values are strings. regFormatName and regFormatData
 * make the two sides of a value line, and parseRegText gives the whole text to a Parser, which
 * goes through it once. The Parser's methods share the position, the line number and the result: a
 * value joins the key read last, and hexData fetches continuation lines itself, so the main loop
 * goes on after them. The first error ends the pass and leaves what was read before it in the
 * result.
 */
#include "platform/win/RegText.h"
#include "platform/rw/cp1252Literal.h"

namespace win {

namespace {

// Control bytes cannot stand in quoted text, where a line feed would end the line. Letters above
// 0x7F may; the cast keeps them from counting as negative, and so as below 0x20, where char is
// signed.
bool needsHex(std::string_view data) {
    for (char c : data) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            return true;
        }
    }
    return false;
}

// The counterpart of readQuoted: C:\a is written as "C:\\a".
std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
    return out;
}

bool isBlank(std::string_view s) {
    return s.find_first_not_of(" \t") == std::string_view::npos;
}

std::string_view trimLeft(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t");
    return b == std::string_view::npos ? std::string_view() : s.substr(b);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads a quoted text at the start of `s` (which begins with the quote) and leaves `s` after the
// closing quote. A backslash before a backslash or a quote escapes it; before anything else it is
// kept as it stands, as files written without escaping (plain Windows paths) carry it.
std::optional<std::string> readQuoted(std::string_view& s) {
    std::string out;
    // Starts at 1 because s[0] is the opening quote.
    std::size_t i = 1;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return out;
        }
        if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"')) {
            out += s[++i];
            continue;
        }
        out += c;
    }
    // No closing quote was found; `s` is left as it was.
    return std::nullopt;
}

// Good for one run, which moves the result out. The text must outlive the parser, which holds only
// a view of it.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    RegText run() {
        std::string_view line;
        if (!nextLine(line) || line != "REGEDIT4") {
            fail("filen börjar inte med REGEDIT4"_cp);
            return std::move(result_);
        }
        while (nextLine(line)) {
            // The blank test also keeps line.front() below from meeting an empty line. Lines are
            // not trimmed, so an indented key or value line ends in the error.
            if (isBlank(line) || line.starts_with(";") || line.starts_with("//")) {
                continue;
            }
            if (line.front() == '[') {
                if (!keyLine(line)) {
                    break;
                }
            } else if (line.front() == '@' || line.front() == '"') {
                if (!valueLine(line)) {
                    break;
                }
            } else {
                fail("raden kan inte tolkas");
                break;
            }
        }
        return std::move(result_);
    }

private:
    // Hands out the next line without its line end and counts it, so lineNo_ is the number, from
    // 1, of the line read last. After a last line without a line feed pos_ is one past the text's
    // end, which is why the test is >=.
    bool nextLine(std::string_view& line) {
        if (pos_ >= text_.size()) {
            return false;
        }
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) {
            end = text_.size();
        }
        line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        pos_ = end + 1;
        ++lineNo_;
        return true;
    }

    void fail(const char* what) {
        result_.errorLine = lineNo_;
        result_.error = what;
    }

    bool keyLine(std::string_view line) {
        // The last "]" closes the key, so a name may hold one itself: [A\b]c] gives the path
        // A\b]c. A position below 2 means "[]" with no name in it; passing this test also makes
        // line[1] a character of the path. Blanks may follow the bracket.
        const std::size_t close = line.rfind(']');
        if (close == std::string_view::npos || !isBlank(line.substr(close + 1)) || close < 2) {
            fail("nyckelraden är ofullständig"_cp);
            return false;
        }
        if (line[1] == '-') {
            fail("borttagning av nycklar "
                 "stöds inte"_cp);
            return false;
        }
        const std::string_view path = line.substr(1, close - 1);
        std::size_t depth = 0; // names after the root's
        // Goes from backslash to backslash and counts the names, the root's included: ROOT\A\B
        // ends with depth 3, so depth - 1 is 2. The loop runs at least once, so that subtraction
        // cannot wrap. The root's own length is not tested.
        for (std::size_t start = 0, end = 0; end != std::string_view::npos; start = end + 1, ++depth) {
            end = path.find('\\', start);
            const std::size_t length = (end == std::string_view::npos ? path.size() : end) - start;
            if (depth > 0 && length > kRegMaxKeyNameLength) {
                fail("ett nyckelnamn är längre än 255 tecken"_cp);
                return false;
            }
        }
        if (depth - 1 > kRegMaxKeyDepth) {
            fail("nyckeln ligger djupare än 512 "_cp
                 "nivåer"_cp);
            return false;
        }
        result_.keys.push_back({RWCString(path), lineNo_, {}});
        return true;
    }

    bool valueLine(std::string_view line) {
        // Also makes sure that keys.back() exists when the value is added.
        if (result_.keys.empty()) {
            fail("värdet står före första nyckeln"_cp);
            return false;
        }
        RegTextValue value;
        std::string_view rest = line;
        if (rest.front() == '@') {
            // "@" marks the unnamed value, so value.name stays empty, as regFormatName expects it.
            rest.remove_prefix(1);
        } else {
            auto name = readQuoted(rest);
            if (!name) {
                fail("värdets namn saknar avslutande citattecken"_cp);
                return false;
            }
            value.name = RWCString(std::move(*name));
        }
        rest = trimLeft(rest);
        if (rest.empty() || rest.front() != '=') {
            fail("likhetstecken saknas");
            return false;
        }
        rest = trimLeft(rest.substr(1));
        if (!rest.empty() && rest.front() == '"') {
            auto data = readQuoted(rest);
            if (!data || !isBlank(rest)) {
                fail(data ? "text efter värdet"_cp : "värdet saknar avslutande citattecken"_cp);
                return false;
            }
            value.data = std::move(*data);
        } else if (rest.starts_with("hex(1):")) {
            // 7 is the length of "hex(1):". hexData has set the error itself when it returns
            // false.
            if (!hexData(rest.substr(7), value.data)) {
                return false;
            }
        } else {
            fail("värdetypen "_cp
                 "stöds inte (endast text)"_cp);
            return false;
        }
        // Added only when name and data are complete, so a failing line leaves no half value
        // behind.
        result_.keys.back().values.push_back(std::move(value));
        return true;
    }

    // The bytes of a string value, with its terminating zero removed.
    bool hexData(std::string_view rest, std::string& data) {
        for (;;) {
            std::string_view part = rest;
            while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) {
                part.remove_suffix(1);
            }
            const bool goesOn = !part.empty() && part.back() == '\\';
            if (goesOn) {
                part.remove_suffix(1);
            }
            while (!(part = trimLeft(part)).empty()) {
                if (part.size() < 2 || hexDigit(part[0]) < 0 || hexDigit(part[1]) < 0) {
                    fail("felaktiga hexadecimala tecken");
                    return false;
                }
                data += static_cast<char>(hexDigit(part[0]) * 16 + hexDigit(part[1]));
                part.remove_prefix(2);
                part = trimLeft(part);
                // A comma may end the line, as it does before a continuation, but two bytes
                // without a comma between them are an error.
                if (!part.empty()) {
                    if (part.front() != ',') {
                        fail("felaktiga hexadecimala tecken");
                        return false;
                    }
                    part.remove_prefix(1);
                }
            }
            if (!goesOn) {
                break;
            }
            if (!nextLine(rest)) {
                fail("värdet tar slut mitt i"_cp);
                return false;
            }
        }
        // Takes off one zero at most, the one regFormatData adds, so data that itself ends in a
        // zero keeps it. Data without a closing zero is accepted too.
        if (!data.empty() && data.back() == '\0') {
            data.pop_back();
        }
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int lineNo_ = 0;
    RegText result_;
};

} // namespace

std::string regFormatData(std::string_view data) {
    if (!needsHex(data)) {
        return quoted(data);
    }
    static const char digits[] = "0123456789abcdef";
    std::string out = "hex(1):";
    auto add = [&](unsigned char u) {
        // The prefix is 7 characters long, so the text is longer only once a byte has been added;
        // the first byte gets no comma.
        if (out.size() > 7) {
            out += ',';
        }
        out += digits[u >> 4];
        out += digits[u & 0xF];
    };
    for (char c : data) {
        add(static_cast<unsigned char>(c));
    }
    // The closing zero that hexData removes again: "A" with a line feed becomes hex(1):41,0a,00.
    add(0);
    return out;
}

std::string regFormatName(const RWCString& name) {
    // The unnamed value is a bare @; a value whose name is the character @ gets quotes and so
    // stays distinct.
    return name.isNull() ? std::string("@") : quoted(name.view());
}

RegText parseRegText(std::string_view text) {
    return Parser(text).run();
}

} // namespace win
