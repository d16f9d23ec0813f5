/*
 * Compiles a rule source in two steps: text to CConversionSource, then CConversionSource to the
 * bytes of a .cnv file. The parser makes one Line cursor per source line, takes the keyword and
 * then its values in order, and ends with a check that nothing is left over. The first fault
 * throws CConversionSourceError, so a half-read source never reaches the caller.
 * conversionFileBytes checks nothing itself and relies on what the parser let through.
 */
#include "tools/cnvc/ConversionSource.h"

#include "platform/kit/StorableStream.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// The smallest and largest field ids: form 1, page 0, field 0 up to form 999, page 999, field 999.
constexpr std::int32_t kLowestId = 1000000;
constexpr std::int32_t kHighestId = 999999999;

RWCString number(long long n) {
    return RWCString(std::to_string(n));
}

// A cursor over one line. Each reader skips blanks first and leaves pos_ just behind what it took,
// so the calls must follow the order of the values on the line. The text stays UTF-8 while it is
// scanned: blanks and quotes are ASCII bytes, which never occur inside a multi-byte character.
class Line {
public:
    Line(const std::filesystem::path& file, int lineNo, std::string text)
        : file_(file), lineNo_(lineNo), text_(std::move(text)) {}

    [[noreturn]] void fail(const RWCString& what) const {
        throw CConversionSourceError(file_, lineNo_, what);
    }

    bool atEnd() {
        skipBlanks();
        return pos_ >= text_.size();
    }
    // Gives an empty string at the end of the line instead of failing; integer() turns that into
    // the error for a missing value.
    std::string word() {
        skipBlanks();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ' ' && text_[pos_] != '\t') {
            ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }
    std::int32_t integer(const char* what) {
        const std::string w = word();
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
        // from_chars stops at the first character that is no digit, so "12x" gives 12 with end on
        // the x; comparing end with the word's end rejects it. A number too large for 32 bits
        // comes back as an error, and a leading minus is accepted.
        if (w.empty() || error != std::errc() || end != w.data() + w.size()) {
            fail(RWCString(what) + " ska vara ett heltal: " + utf8ToCp1252(w));
        }
        return value;
    }
    RWCString quoted() {
        skipBlanks();
        if (pos_ >= text_.size() || text_[pos_] != '"') {
            fail("en text ska stå inom citattecken"_cp);
        }
        std::string text;
        // Starts on the opening quote and steps past it. In "a""b" the first inner quote is
        // followed by another, so one quote is kept and both are passed: the result is a"b. Two
        // separate texts therefore need a blank between them.
        for (++pos_;; ++pos_) {
            if (pos_ >= text_.size()) {
                fail("texten slutar inte med citattecken");
            }
            if (text_[pos_] == '"') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                    text += '"';
                    ++pos_;
                    continue;
                }
                // Moves behind the closing quote, where the next reader goes on.
                ++pos_;
                break;
            }
            text += text_[pos_];
        }
        return utf8ToCp1252(text);
    }
    void end() {
        // atEnd() has moved past the blanks, so the message starts at the first surplus character.
        if (!atEnd()) {
            fail("för mycket på raden: "_cp + utf8ToCp1252(text_.substr(pos_)));
        }
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) {
            ++pos_;
        }
    }

    // A reference: the path must outlive the Line. The parser's lines live for one turn of its
    // loop.
    const std::filesystem::path& file_;
    int lineNo_;
    std::string text_;
    std::size_t pos_ = 0;
};

} // namespace

CConversionSourceError::CConversionSourceError(const std::filesystem::path& file, int line,
                                               const RWCString& message)
    : std::runtime_error(cp1252ToUtf8(message)),
      text_(utf8ToCp1252(file.string()) + ":" + number(line) + ": " + message) {}

CConversionSource parseConversionSource(const std::filesystem::path& file, const std::string& text) {
    CConversionSource source;
    const std::string stem = file.stem().string();
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), source.version);
    // The whole stem must be the number: "201212102.rules" gives 201212102 and "12a.rules" is
    // refused. A minus sign parses, hence the separate test for negative versions.
    if (stem.empty() || error != std::errc() || end != stem.data() + stem.size() || source.version < 0) {
        throw CConversionSourceError(file, 0, "filen ska heta efter dokumentversionen: <version>.rules");
    }
    bool seenFlag = false, seenValues = false, seenTexts = false;
    std::istringstream in(text);
    std::string raw;
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        // Lines ending in CR LF leave the CR behind; it would stick to the last word and make
        // integer() refuse it.
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        Line line(file, lineNo, raw);
        if (line.atEnd()) {
            continue;
        }
        const std::string keyword = line.word();
        // word() has skipped leading blanks, so an indented comment counts too. A comment after
        // values does not: "flag 1 # x" fails in end().
        if (keyword.starts_with("#")) {
            continue;
        }
        const bool header = keyword == "flag" || keyword == "values" || keyword == "texts";
        if (header && !source.rules.empty()) {
            line.fail(utf8ToCp1252(keyword) + " ska stå före reglerna"_cp);
        }
        if (keyword == "flag") {
            if (seenFlag) {
                line.fail("flag finns redan");
            }
            seenFlag = true;
            source.flag = line.integer("flaggan");
        } else if (keyword == "values") {
            if (seenValues) {
                line.fail("values finns redan");
            }
            seenValues = true;
            // Exactly three values are needed: a missing one is an empty word, which integer()
            // refuses, and a fourth is caught by end().
            for (std::int32_t& v : source.values) {
                v = line.integer("värdet"_cp);
            }
        } else if (keyword == "texts") {
            if (seenTexts) {
                line.fail("texts finns redan");
            }
            seenTexts = true;
            for (RWCString& t : source.texts) {
                t = line.quoted();
            }
        } else if (keyword == "rule") {
            CConversionRule rule;
            rule.oldId = line.integer("det gamla fältets id"_cp);
            rule.newId = line.integer("det nya fältets id"_cp);
            rule.kind = line.integer("konverteringen");
            if (rule.oldId < kLowestId || rule.oldId > kHighestId) {
                line.fail("det gamla fältets id ligger utanför blanketterna: "_cp + number(rule.oldId));
            }
            // 0 is accepted as a new id although it lies below the range; the old id has no such
            // exception. Only the limits are tested, not whether the field exists.
            if (rule.newId != 0 && (rule.newId < kLowestId || rule.newId > kHighestId)) {
                line.fail("det nya fältets id ligger utanför blanketterna: "_cp + number(rule.newId));
            }
            if (rule.kind != 0 && rule.kind != 1 && rule.kind != 2 && rule.kind != 4 && rule.kind != 8) {
                line.fail("konverteringen ska vara 0, 1, 2, 4 eller 8: " + number(rule.kind));
            }
            source.rules.push_back(rule);
        } else {
            line.fail("okänt ord: "_cp + utf8ToCp1252(keyword));
        }
        // Shared by all keywords: each branch takes just its own values and leaves the check for
        // surplus text to this call.
        line.end();
    }
    return source;
}

CConversionSource readConversionSource(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw CConversionSourceError(file, 0, "filen kan inte läsas"_cp);
    }
    return parseConversionSource(file, std::string(std::istreambuf_iterator<char>(in), {}));
}

// The order of the calls is the file format: flag, three values, three texts, rule count, then the
// rules. No field is labelled, so a change of order shifts everything after it.
std::string conversionFileBytes(const CConversionSource& source) {
    StorableStream out;
    out.putInt32(source.flag);
    for (const std::int32_t v : source.values) {
        out.putInt32(v);
    }
    for (const RWCString& t : source.texts) {
        out.putText(t);
    }
    out.putInt32(static_cast<std::int32_t>(source.rules.size()));
    static constexpr char kRuleClass[] = "Ci";
    // Objects are numbered from 1 in the order of the rules.
    std::int32_t objectNo = 1;
    for (const CConversionRule& rule : source.rules) {
        const char newObject = 1;
        out.putBytes(&newObject, 1);
        out.putInt32(objectNo++);
        // sizeof counts the terminating zero, so the length is 3 and the bytes are C, i and 0.
        out.putInt32(static_cast<std::int32_t>(sizeof kRuleClass));
        out.putBytes(kRuleClass, sizeof kRuleClass);
        out.putInt32(rule.oldId);
        out.putInt32(rule.newId);
        out.putInt32(rule.kind);
    }
    return out.bytes();
}

void writeConversionFile(const CConversionSource& source, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path target = folder / (std::to_string(source.version) + ".cnv");
    // Version 7 is written to "7.cnv.ny" and then renamed to "7.cnv" in the same folder, so a
    // failed write does not touch an existing conversion file.
    const std::filesystem::path temporary = target.string() + ".ny";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << conversionFileBytes(source);
        // Buffered bytes may fail only when flushed, and the destructor would not report it. The
        // block closes the stream before the rename.
        if (!out.flush()) {
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, target);
}
