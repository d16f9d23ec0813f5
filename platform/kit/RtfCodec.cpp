/*
 * Reads RTF text into paragraphs of formatted runs and writes such a document back as RTF. Reader
 * goes through the input once with a stack of group states: characters go to text, and control
 * words change the state, add characters, end a paragraph or mark the document as having content
 * left out. A Failure thrown on the way stops the reading and becomes the error text of the
 * result. Runs hold UTF-8 and the name of their font, not its number, so write numbers the fonts
 * afresh. U+2028 stands for a line break inside a paragraph in both directions.
 */
#include "platform/kit/RtfCodec.h"

#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <optional>

namespace rtf {

namespace {

constexpr char32_t kLineBreak = 0x2028;
constexpr char32_t kNoBreakSpace = 0x00A0;
// Deeper nesting than this is no letter but a broken or hostile file.
constexpr std::size_t kMaxDepth = 2000;
// The longest control word and parameter the format allows.
constexpr std::size_t kMaxWordLetters = 32;
constexpr std::size_t kMaxParameterDigits = 10;
// The most tab stops a paragraph holds, as word processors allow; more is no letter.
constexpr std::size_t kMaxTabStops = 64;
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;

// The next character of UTF-8 text; a malformed byte stands for itself as a CP1252 character.
char32_t nextUtf8(std::string_view s, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    int more = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        c = lead & 0x07;
    } else {
        ++pos;
        return cp1252ToUnicode(static_cast<char>(lead));
    }
    // The last byte of the sequence would lie past the end of the text. Only the lead byte is used
    // up, here and below, so the bytes after it are read afresh.
    if (pos + static_cast<std::size_t>(more) >= s.size()) {
        ++pos;
        return cp1252ToUnicode(static_cast<char>(lead));
    }
    for (int i = 1; i <= more; ++i) {
        const auto next = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return cp1252ToUnicode(static_cast<char>(lead));
        }
        // Each further byte adds six bits. For C3 A5 the lead leaves 3, which shifted by six is
        // C0, and C0 + 25 gives E5, the letter å (all in hex).
        c = (c << 6) | (next & 0x3F);
    }
    pos += static_cast<std::size_t>(more) + 1;
    return c;
}

template <std::size_t N> bool isOneOf(std::string_view word, const std::string_view (&words)[N]) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// Where the characters of a group go: into the current paragraph, into the name of a font, or
// nowhere.
enum class Destination : std::uint8_t { Text, FontTable, Skip };

// What a group holds; a group starts with the state of the group around it.
struct State {
    Destination destination = Destination::Text;
    CharFormat format;
    // The \f number of the text's font; -1 until one is given (the default font then).
    int fontNumber = -1;
    Paragraph paragraph; // its properties only; the text goes to the reader's current paragraph
    // RTF names the kind of a tab stop before its position, so the kind from \tqr waits here until
    // the next \tx uses it up.
    TabStop::Kind nextTabKind = TabStop::Kind::Left;
    int unicodeSkip = 1;
    // Hidden text (\v) and text of a deleted revision: no part of the letter as it reads.
    bool hidden = false;
    bool deleted = false;
};

struct Failure {
    RWCString text;
};

// Reads one text, once: the position and the document are members that run does not reset. The
// input is held as a view, so its bytes must outlive the reader.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    ReadResult run() {
        ReadResult result;
        std::size_t start = 0;
        // A byte-order mark or blank lines before the text are tolerated.
        if (in_.substr(0, 3) == "\xEF\xBB\xBF") {
            start = 3;
        }
        while (start < in_.size() && (in_[start] == ' ' || in_[start] == '\r' || in_[start] == '\n')) {
            ++start;
        }
        if (in_.substr(start, 5) != "{\\rtf") {
            result.error = "Filen är ingen RTF-fil."_cp;
            return result;
        }
        pos_ = start;
        try {
            parse();
        } catch (const Failure& failure) {
            result.error = failure.text;
            return result;
        }
        result.ok = true;
        result.document = std::move(document_);
        return result;
    }

private:
    [[noreturn]] static void fail(const RWCString& text) { throw Failure{text}; }
    [[noreturn]] static void truncated() {
        fail("RTF-texten är ofullständig: filen slutar innan texten är slut."_cp);
    }

    // Runs until the brace that closes the outermost group; whatever follows it is not looked at.
    // Input that ends before that brace is an error.
    void parse() {
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                // The outermost group has no state around it to save, so inside the text the stack
                // is one shorter than the depth. The new group goes on with state_ as it stands,
                // which is how it inherits.
                if (depth_ > 0) {
                    stack_.push_back(state_);
                }
                if (++depth_ > kMaxDepth) {
                    fail("RTF-texten är skadad: dess grupper ligger för djupt i varandra."_cp);
                }
                skip_ = 0;
                starred_ = false;
                continue;
            }
            if (c == '}') {
                ++pos_;
                starred_ = false;
                closeGroup();
                if (depth_ == 0) {
                    finish();
                    return;
                }
                continue;
            }
            if (c == '\\') {
                controlWord();
                continue;
            }
            ++pos_;
            // Line ends in the file are only layout. They are dropped before the count below, so
            // they do not use up a substitute character.
            if (c == '\r' || c == '\n') {
                continue;
            }
            if (depth_ == 0) {
                continue;
            }
            starred_ = false;
            if (skip_ > 0) {
                --skip_;
                continue;
            }
            if (c == '\0') {
                continue;
            }
            text(cp1252ToUnicode(c));
        }
        truncated();
    }

    // Ends the group and brings back the state of the one around it, which also ends a Skip or
    // FontTable destination set inside. The outermost group finds the stack empty and leaves
    // state_ alone, so finish can still give the last paragraph its properties.
    void closeGroup() {
        if (depth_ == 0) {
            fail("RTF-texten är skadad: en grupp avslutas som aldrig har börjat."_cp);
        }
        // This must come before the test of fontName_ and before the state is restored: the
        // replacement character is added to the name through text, which goes by the destination.
        if (state_.destination == Destination::FontTable) {
            flushSurrogate();
        }
        if (state_.destination == Destination::FontTable && !fontName_.empty()) {
            endFontName();
        }
        --depth_;
        skip_ = 0;
        if (!stack_.empty()) {
            state_ = stack_.back();
            stack_.pop_back();
        }
    }

    // Keeps a last paragraph that no \par ended. One without runs adds nothing, so a file that
    // ends in \par gets no extra empty paragraph.
    void finish() {
        if (!current_.runs.empty()) {
            endParagraph();
        }
    }

    // A control word or symbol at pos_ (a backslash).
    void controlWord() {
        ++pos_;
        if (pos_ >= in_.size()) {
            truncated();
        }
        const char c = in_[pos_];
        if (!isLetter(c)) {
            ++pos_;
            controlSymbol(c);
            return;
        }
        const std::size_t wordStart = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_])) {
            ++pos_;
        }
        if (pos_ - wordStart > kMaxWordLetters) {
            fail("RTF-texten är skadad: den har ett styrord som är för långt."_cp);
        }
        const std::string_view word = in_.substr(wordStart, pos_ - wordStart);
        std::optional<long> parameter;
        if (pos_ < in_.size() && (in_[pos_] == '-' || isDigit(in_[pos_]))) {
            const bool negative = in_[pos_] == '-';
            if (negative) {
                ++pos_;
            }
            const std::size_t digitsStart = pos_;
            long value = 0;
            while (pos_ < in_.size() && isDigit(in_[pos_])) {
                value = value * 10 + (in_[pos_] - '0');
                ++pos_;
                if (pos_ - digitsStart > kMaxParameterDigits) {
                    fail("RTF-texten är skadad: den har ett tal som är för långt."_cp);
                }
            }
            if (pos_ == digitsStart) {
                fail("RTF-texten är skadad: ett minustecken står utan tal."_cp);
            }
            parameter = negative ? -value : value;
        }
        // One space after the word only separates it from the text and belongs to the word; a
        // second one is text.
        if (pos_ < in_.size() && in_[pos_] == ' ') {
            ++pos_;
        }
        if (pos_ >= in_.size()) {
            truncated();
        }
        // \bin comes before the count of substitute characters and before any test of the
        // destination, because its raw bytes may hold braces and backslashes that must not be
        // parsed, even in a skipped group.
        if (word == "bin") {
            binary(parameter.value_or(0));
            return;
        }
        if (skip_ > 0 && word != "u") {
            --skip_;
            return;
        }
        const bool starred = starred_;
        starred_ = false;
        handleWord(word, parameter, starred);
    }

    void binary(long count) {
        // pos_ is inside the input here, so the subtraction cannot wrap round, and comparing with
        // what is left avoids adding a huge count to pos_.
        if (count < 0 || static_cast<std::size_t>(count) > in_.size() - pos_) {
            truncated();
        }
        pos_ += static_cast<std::size_t>(count);
        if (state_.destination == Destination::Text) {
            document_.contentLeftOut = true;
        }
    }

    void controlSymbol(char c) {
        if (c == '\'') {
            if (pos_ + 2 > in_.size()) {
                truncated();
            }
            // \'e5 gives 14 * 16 + 5 = 229, the byte for å in code page 1252. The digits are
            // checked even in a substitute, where the whole escape counts as one character.
            const int high = hexValue(in_[pos_]);
            const int low = hexValue(in_[pos_ + 1]);
            if (high < 0 || low < 0) {
                fail("RTF-texten är skadad: den har en felaktig teckenkod."_cp);
            }
            pos_ += 2;
            if (skip_ > 0) {
                --skip_;
                return;
            }
            text(cp1252ToUnicode(static_cast<char>(high * 16 + low)));
            return;
        }
        if (skip_ > 0) {
            --skip_;
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            text(static_cast<unsigned char>(c));
            break;
        case '*':
            starred_ = true;
            break;
        case '~':
            text(kNoBreakSpace);
            break;
        case '_':
            text(0x2011);
            break;
        // A backslash at the end of a line means \par. Of a CR LF pair the CR ends the paragraph,
        // and parse drops the LF as layout.
        case '\r':
        case '\n':
            if (state_.destination == Destination::Text) {
                endParagraph();
            }
            break;
        case '-':
            text(0x00AD);
            break;
        default:
            // \: and \| mark index entries and formulas; they carry nothing the document keeps.
            break;
        }
    }

    // Tries the words that start a destination first, then what the current destination makes of
    // the word. A destination is set on the state of the current group and so lasts to its closing
    // brace.
    void handleWord(std::string_view word, std::optional<long> parameter, bool starred) {
        // Destinations: a group whose text is not part of the letter's text.
        if (word == "fonttbl") {
            state_.destination = Destination::FontTable;
            return;
        }
        // Destinations that carry nothing a letter shows: tables of the file's own, information, the
        // writer's settings.
        static constexpr std::string_view kSkipped[] = {
            "colortbl",  "stylesheet",        "info",    "fldinst",   "xe",          "tc", "themedata",
            "listtable", "listoverridetable", "rsidtbl", "generator", "latentstyles"};
        static constexpr std::string_view kSettings[] = {
            "userprops",     "pgdsctbl",  "xmlnstbl", "mmathPr",           "defchp", "defpap",
            "wgrffmtfilter", "datastore", "ftnsep",   "ftnsepc",           "ftncn",  "aftnsep",
            "aftnsepc",      "aftncn",    "revtbl",   "colorschememapping"};
        // Destinations that the document leaves out.
        static constexpr std::string_view kLeftOut[] = {
            "pict",    "object",  "header",  "headerl",  "headerr", "headerf",    "footer",
            "footerl", "footerr", "footerf", "footnote", "shppict", "nonshppict", "shp"};
        if (isOneOf(word, kSkipped) || isOneOf(word, kSettings)) {
            state_.destination = Destination::Skip;
            return;
        }
        if (isOneOf(word, kLeftOut)) {
            // \nonshppict repeats the picture of \shppict for older readers, so it is no further
            // loss. Inside a group that is skipped already, nothing is reported again.
            if (state_.destination == Destination::Text && word != "nonshppict") {
                leaveOut();
            }
            state_.destination = Destination::Skip;
            return;
        }
        // \fldrslt holds the visible result of a field, so its text is read even behind \*. Words
        // known above do not get here, so \*\fldinst is skipped without being reported.
        if (starred && word != "fldrslt") {
            // An ignorable destination that this reader does not know: a list's numbering, a
            // bookmark, a comment ... is left out of the text.
            if (state_.destination == Destination::Text) {
                leaveOut();
            }
            state_.destination = Destination::Skip;
            return;
        }
        if (state_.destination == Destination::Skip) {
            return;
        }
        if (state_.destination == Destination::FontTable) {
            if (word == "f") {
                // The name collected so far belongs to the font before, so it must be stored while
                // fontEntry_ still holds that font's number.
                if (!fontName_.empty()) {
                    endFontName();
                }
                fontEntry_ = static_cast<int>(parameter.value_or(0));
            } else if (word == "u") {
                unicode(parameter.value_or(0));
            } else if (word == "uc") {
                state_.unicodeSkip = parameter.value_or(1) >= 0 ? static_cast<int>(parameter.value_or(1)) : 1;
            }
            return;
        }
        // Each function returns true if it knows the word, which stops the row. A word that none
        // of the four takes marks the document, so support for a new word means adding it to one
        // of them.
        if (!characterWord(word, parameter) && !paragraphWord(word, parameter) &&
            !textWord(word, parameter) && !carriesNothing(word, parameter)) {
            // Margins, paper size, line spacing, super- and subscript, small capitals, lists,
            // fields, styles ...: whatever this reader does not keep is left out.
            leaveOut();
        }
    }

    void leaveOut() { document_.contentLeftOut = true; }

    // The character formats the document keeps, and those it leaves out of the text.
    bool characterWord(std::string_view word, std::optional<long> parameter) {
        // Dotted, double, wavy, thick ... lines and words alone.
        static constexpr std::string_view kOtherUnderlines[] = {
            "uld",     "uldb",    "ulw",   "uldash",   "ulth",      "ulwave",     "uldashd",   "uldashdd",
            "ulhwave", "ulldash", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave"};
        const long value = parameter.value_or(1);
        CharFormat& format = state_.format;
        // Besides the format, \plain resets what lies outside it: the font goes back to the
        // default one, and hidden or deleted text ends.
        if (word == "plain") {
            format = CharFormat();
            state_.fontNumber = -1;
            state_.hidden = false;
            state_.deleted = false;
        } else if (word == "b") {
            format.bold = value != 0;
        } else if (word == "i") {
            format.italic = value != 0;
        } else if (word == "ul") {
            format.underline = value != 0;
        } else if (isOneOf(word, kOtherUnderlines)) {
            // Kept as plain underline; the kind of line is left out.
            format.underline = value != 0;
            if (value != 0) {
                leaveOut();
            }
        } else if (word == "ulnone") {
            format.underline = false;
        } else if (word == "f") {
            state_.fontNumber = static_cast<int>(parameter.value_or(0));
        } else if (word == "fs") {
            format.halfPoints = value > 0 ? static_cast<int>(value) : 24;
        } else if (word == "v") {
            state_.hidden = value != 0;
        } else if (word == "deleted") {
            state_.deleted = value != 0;
        } else {
            return false;
        }
        return true;
    }

    // The paragraph formats the document keeps.
    bool paragraphWord(std::string_view word, std::optional<long> parameter) {
        Paragraph& paragraph = state_.paragraph;
        const int number = static_cast<int>(parameter.value_or(0));
        // Paragraph properties carry over from one paragraph to the next until \pard. It clears
        // the tab stops too, and a tab kind still waiting for its position.
        if (word == "pard") {
            paragraph = Paragraph();
            state_.nextTabKind = TabStop::Kind::Left;
        } else if (word == "ql") {
            paragraph.alignment = Alignment::Left;
        } else if (word == "qc") {
            paragraph.alignment = Alignment::Center;
        } else if (word == "qr") {
            paragraph.alignment = Alignment::Right;
        } else if (word == "qj") {
            paragraph.alignment = Alignment::Justify;
        } else if (word == "li") {
            paragraph.leftIndent = number;
        } else if (word == "ri") {
            paragraph.rightIndent = number;
        } else if (word == "fi") {
            paragraph.firstIndent = number;
        } else if (word == "sb") {
            paragraph.spaceBefore = number;
        } else if (word == "sa") {
            paragraph.spaceAfter = number;
        } else if (word == "tqr") {
            state_.nextTabKind = TabStop::Kind::Right;
        } else if (word == "tqc") {
            state_.nextTabKind = TabStop::Kind::Center;
        } else if (word == "tqdec") {
            state_.nextTabKind = TabStop::Kind::Decimal;
        } else if (word == "tx") {
            tabStop(number);
        } else {
            return false;
        }
        return true;
    }

    // A tab stop of the paragraph. The paragraphs after it that share its properties each hold it,
    // so a stop at a position the paragraph has replaces it, and a paragraph holds no more stops than
    // a word processor allows.
    void tabStop(int position) {
        std::vector<TabStop>& tabs = state_.paragraph.tabs;
        const TabStop stop{position, state_.nextTabKind};
        state_.nextTabKind = TabStop::Kind::Left;
        // Looking for the position comes before the limit, so a paragraph that already has 64
        // stops can still change one.
        for (TabStop& tab : tabs) {
            if (tab.position == position) {
                tab = stop;
                return;
            }
        }
        if (tabs.size() >= kMaxTabStops) {
            leaveOut();
            return;
        }
        tabs.push_back(stop);
    }

    // The words that stand for text or end a paragraph, and the reading's own (\u, \uc, \deff).
    bool textWord(std::string_view word, std::optional<long> parameter) {
        struct Symbol {
            std::string_view word;
            char32_t c;
        };
        // \cell gives a tab and \row, below, ends the paragraph, so a table row becomes one
        // paragraph with its cells set apart by tabs.
        static constexpr Symbol kSymbols[] = {
            {"tab", '\t'},       {"cell", '\t'},        {"line", kLineBreak},  {"lquote", 0x2018},
            {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"bullet", 0x2022},
            {"endash", 0x2013},  {"emdash", 0x2014},    {"emspace", 0x2003},   {"enspace", 0x2002},
            {"qmspace", 0x2005}, {"zwj", 0x200D},       {"zwnj", 0x200C},      {"ltrmark", 0x200E},
            {"rtlmark", 0x200F}};
        for (const Symbol& symbol : kSymbols) {
            if (word == symbol.word) {
                text(symbol.c);
                return true;
            }
        }
        if (word == "par" || word == "row") {
            endParagraph();
        } else if (word == "page" || word == "sect" || word == "column") {
            // The paragraph ends; the break is left out.
            endParagraph();
            leaveOut();
        } else if (word == "u") {
            unicode(parameter.value_or(0));
        } else if (word == "uc") {
            const long value = parameter.value_or(1);
            state_.unicodeSkip = value >= 0 ? static_cast<int>(value) : 1;
        } else if (word == "deff") {
            defaultFont_ = static_cast<int>(parameter.value_or(0));
        } else {
            return false;
        }
        return true;
    }

    // The words that carry nothing the letter shows or prints beyond what the document keeps:
    // the file's code page and languages, the view, the writer's revision marks, the settings for
    // scripts the letter does not use, and formats at their defaults.
    bool carriesNothing(std::string_view word, std::optional<long> parameter) {
        static constexpr std::string_view kNothing[] = {
            "rtf",          "ansi",       "ansicpg",    "deflang",  "deflangfe",   "adeflang",  "adeflangfe",
            "lang",         "langfe",     "langnp",     "langfenp", "alang",       "viewkind",  "viewscale",
            "viewzk",       "nouicompat", "ltrpar",     "ltrch",    "ltrsect",     "rtlch",     "loch",
            "hich",         "dbch",       "af",         "afs",      "ab",          "ai",        "insrsid",
            "charrsid",     "pararsid",   "sectrsid",   "rsid",     "styrsid",     "tblrsid",   "noproof",
            "cgrid",        "aspalpha",   "aspnum",     "faauto",   "adjustright", "lin",       "rin",
            "nowidctlpar",  "sectd",      "sbknone",    "pgndec",   "sftnnar",     "saftnnrlc", "ftnbj",
            "ftnstart",     "ftnrstcont", "ftnnar",     "aenddoc",  "aftnrstcont", "aftnstart", "aftnnrlc",
            "sectunlocked", "formshade",  "nosupersub", "slmult",   "fldrslt",     "fet"};
        if (isOneOf(word, kNothing)) {
            return true;
        }
        // Formats that, given as 0, are at their default: off, none, automatic.
        static constexpr std::string_view kOffAtZero[] = {
            "cf",   "cb",      "highlight", "chcbpat", "ulc",      "scaps", "caps",  "strike",   "striked",
            "outl", "shad",    "embo",      "impr",    "up",       "dn",    "expnd", "expndtw",  "kerning",
            "sl",   "hyphpar", "hyphauto",  "revised", "animtext", "itap",  "s",     "webhidden"};
        // An absent number is not equal to 0, so \strike0 passes here while \strike alone goes on
        // and is reported as left out.
        if (parameter == 0L && isOneOf(word, kOffAtZero)) {
            return true;
        }
        return word == "charscalex" && parameter == 100L;
    }

    // \uN: a UTF-16 unit as a signed number. A pair of surrogates is one character; a lone one, or
    // a number that is no character, stands as the replacement character.
    void unicode(long value) {
        // Units above 32767 are written as negative numbers: -10179 + 65536 = 55357, which is D83D
        // in hex, a high surrogate.
        if (value < 0) {
            value += 65536;
        }
        // Set before any of the returns below, so the substitute is passed over whatever becomes
        // of the number.
        skip_ = state_.unicodeSkip;
        if (value < 0 || value > static_cast<long>(kLastCodePoint)) {
            text(kReplacement);
            return;
        }
        const auto unit = static_cast<char32_t>(value);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            flushSurrogate();
            highSurrogate_ = unit;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (highSurrogate_ == 0) {
                text(kReplacement);
                return;
            }
            const char32_t high = highSurrogate_;
            // Cleared before the call, or text would take it for an unpaired one and put a
            // replacement character in front. D83D and DE00 give 10000 + F400 + 200 = 1F600, all
            // in hex.
            highSurrogate_ = 0;
            text(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
        text(unit);
    }

    // A high surrogate that no low one followed.
    void flushSurrogate() {
        if (highSurrogate_ != 0) {
            // Cleared before the call, since text calls this method first and the two would
            // otherwise call each other without end.
            highSurrogate_ = 0;
            text(kReplacement);
        }
    }

    // Characters from plain bytes, escapes and symbol words all come through here, and the
    // destination decides where they end up. A waiting high surrogate is settled first, so its
    // replacement character stands before c.
    void text(char32_t c) {
        flushSurrogate();
        if (state_.destination == Destination::FontTable) {
            if (c == ';') {
                endFontName();
            } else {
                appendUtf8(fontName_, c);
            }
            return;
        }
        if (state_.destination != Destination::Text) {
            return;
        }
        if (state_.hidden || state_.deleted) {
            // Not shown, and not to become visible text when the letter is saved.
            leaveOut();
            return;
        }
        CharFormat format = state_.format;
        // The number is turned into a name now, so the font table must come before the text. A
        // number it does not hold gives an empty name, which write treats as Arial.
        format.font = fontOf(state_.fontNumber);
        std::string utf8;
        appendUtf8(utf8, c);
        appendText(current_, utf8, format);
    }

    std::string fontOf(int number) const {
        const auto found = fonts_.find(number >= 0 ? number : defaultFont_);
        return found == fonts_.end() ? std::string() : found->second;
    }

    // Stores the collected name without its outer spaces under the current number. If a number
    // comes twice, emplace keeps the first name. Clearing fontName_ tells closeGroup that nothing
    // is left to store.
    void endFontName() {
        std::string name = fontName_;
        while (!name.empty() && name.back() == ' ') {
            name.pop_back();
        }
        std::size_t first = 0;
        while (first < name.size() && name[first] == ' ') {
            ++first;
        }
        fonts_.emplace(fontEntry_, name.substr(first));
        fontName_.clear();
    }

    // Closes the current paragraph with the properties in force at its end, so a \qc given late in
    // the paragraph still applies to all of it. They are copied, not moved, because the next
    // paragraph inherits them.
    void endParagraph() {
        flushSurrogate();
        Paragraph done = state_.paragraph;
        done.runs = std::move(current_.runs);
        document_.paragraphs.push_back(std::move(done));
        current_ = Paragraph();
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static int hexValue(char c) {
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

    std::string_view in_;
    std::size_t pos_ = 0;
    std::size_t depth_ = 0;
    std::vector<State> stack_;
    State state_;
    Document document_;
    Paragraph current_;
    std::map<int, std::string> fonts_;
    int defaultFont_ = 0;
    int fontEntry_ = 0;
    std::string fontName_;
    int skip_ = 0;
    // The first half of a surrogate pair waiting for the second; 0 means none, as no surrogate has
    // that value.
    char32_t highSurrogate_ = 0;
    bool starred_ = false;
};

// Text of the document as RTF: ASCII as it is, the rest as \'xx or \uN.
void writeEscaped(std::string& out, std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = nextUtf8(utf8, pos);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            // The space ends the control word. Without it, letters that follow would be read as
            // part of its name.
            out += "\\tab ";
        } else if (c == kLineBreak) {
            out += "\\line ";
        } else if (c == kNoBreakSpace) {
            out += "\\~";
        } else if (c < 0x20 || c == 0x7F) {
            // Control characters are no text.
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            const char byte = unicodeToCp1252(c);
            // A question mark in the answer means that code page 1252 lacks the character. A real
            // question mark is ASCII and has been written above.
            if (byte != '?') {
                static constexpr char kHex[] = "0123456789abcdef";
                const auto b = static_cast<unsigned char>(byte);
                out += "\\'";
                out += kHex[b >> 4];
                out += kHex[b & 0x0F];
            } else {
                auto unit = [&out](char32_t u) {
                    const long value = u > 32767 ? static_cast<long>(u) - 65536 : static_cast<long>(u);
                    out += "\\u" + std::to_string(value) + "?";
                };
                if (c > 0xFFFF) {
                    // 1F600 leaves F600, whose upper ten bits are 3D and lower ten 200, so the
                    // pair is D83D and DE00, all in hex.
                    const char32_t v = c - 0x10000;
                    unit(0xD800 + (v >> 10));
                    unit(0xDC00 + (v & 0x3FF));
                } else {
                    unit(c);
                }
            }
        }
    }
}

} // namespace

void appendText(Paragraph& paragraph, std::string_view utf8, const CharFormat& format) {
    if (utf8.empty()) {
        return;
    }
    // Reader adds one character at a time, so joining equal formats is what keeps a stretch of
    // like text in a single run.
    if (!paragraph.runs.empty() && paragraph.runs.back().format == format) {
        paragraph.runs.back().text += utf8;
        return;
    }
    paragraph.runs.push_back({std::string(utf8), format});
}

ReadResult read(std::string_view bytes) {
    return Reader(bytes).run();
}

// Builds the body first and the head after it, since fonts get their numbers while the runs are
// written, and the table can only be set down when all of them are known.
std::string write(const Document& document) {
    // The font table: the faces in the order the text first uses them, the default font first
    // when some text has none named.
    std::vector<std::string> fonts;
    bool defaultUsed = false;
    for (const Paragraph& paragraph : document.paragraphs) {
        for (const Run& run : paragraph.runs) {
            defaultUsed = defaultUsed || run.format.font.empty();
        }
    }
    if (defaultUsed) {
        fonts.emplace_back("Arial");
    }
    // Gives the number of a face, adding it if it is new. An empty name counts as Arial, so text
    // without a font and text in Arial share an entry.
    auto fontNumber = [&fonts](const std::string& face) -> std::size_t {
        const std::string& name = face.empty() ? std::string("Arial") : face;
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            if (fonts[i] == name) {
                return i;
            }
        }
        fonts.push_back(name);
        return fonts.size() - 1;
    };
    std::string body;
    for (const Paragraph& paragraph : document.paragraphs) {
        // \pard clears what the paragraph before left behind, so only what differs from the
        // defaults has to be written: no word for left alignment, none for a measure of 0.
        body += "\\pard";
        switch (paragraph.alignment) {
        case Alignment::Center:
            body += "\\qc";
            break;
        case Alignment::Right:
            body += "\\qr";
            break;
        case Alignment::Justify:
            body += "\\qj";
            break;
        case Alignment::Left:
            break;
        }
        auto number = [&body](const char* word, int value) {
            if (value != 0) {
                body += word;
                body += std::to_string(value);
            }
        };
        number("\\li", paragraph.leftIndent);
        number("\\ri", paragraph.rightIndent);
        number("\\fi", paragraph.firstIndent);
        number("\\sb", paragraph.spaceBefore);
        number("\\sa", paragraph.spaceAfter);
        for (const TabStop& tab : paragraph.tabs) {
            switch (tab.kind) {
            case TabStop::Kind::Right:
                body += "\\tqr";
                break;
            case TabStop::Kind::Center:
                body += "\\tqc";
                break;
            case TabStop::Kind::Decimal:
                body += "\\tqdec";
                break;
            case TabStop::Kind::Left:
                break;
            }
            body += "\\tx" + std::to_string(tab.position);
        }
        for (const Run& run : paragraph.runs) {
            // \plain switches off the format of the run before, so bold, italic and underline are
            // named only when on.
            body += "\\plain\\f" + std::to_string(fontNumber(run.format.font)) + "\\fs" +
                    std::to_string(run.format.halfPoints);
            if (run.format.bold) {
                body += "\\b";
            }
            if (run.format.italic) {
                body += "\\i";
            }
            if (run.format.underline) {
                body += "\\ul";
            }
            // Ends the last control word. Text such as 5 kr right after \fs24 would otherwise be
            // read as \fs245.
            body += ' ';
            writeEscaped(body, run.text);
        }
        // The last paragraph gets its \par too, so reading the text back yields the same number of
        // paragraphs, empty ones included.
        body += "\\par\r\n";
    }
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1053{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
        writeEscaped(out, fonts[i]);
        out += ";}";
    }
    out += "}\r\n\\viewkind4\\uc1\r\n";
    out += body;
    out += "}\r\n";
    return out;
}

} // namespace rtf
