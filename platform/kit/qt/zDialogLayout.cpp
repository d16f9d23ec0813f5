/*
 * Turns the text of a dialog layout into structures and finds which text labels a control.
 * parseDialogLayout takes the source a line at a time: tokenize splits the line, and the tokens
 * either fill a field of the dialog or go to readControl. Helpers report trouble by throwing
 * LineError, and parseDialogLayout turns it into an error with the line number, so a caller gets a
 * whole layout or none. controlLabel works later on a finished layout, by geometry and by the
 * order of the controls, so reordering them can change the labels.
 */
#include "platform/kit/qt/zDialogLayout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <set>
#include <utility>

namespace {

// The tabStop flag is the kind's default; a control line can still clear it with "notabstop" or
// set it with "tabstop".
struct KindWord {
    const char* word;
    zControlKind kind;
    bool tabStop;
};

// Read in both directions: readControl goes from word to kind, controlKindName from kind to word.
// A kind without a row here can't be written in a layout and gets an empty name.
constexpr KindWord kKinds[] = {
    {"button", zControlKind::PushButton, true},
    {"defbutton", zControlKind::DefPushButton, true},
    {"bitmapbutton", zControlKind::BitmapButton, true},
    {"checkbox", zControlKind::CheckBox, true},
    {"radio", zControlKind::RadioButton, true},
    {"groupbox", zControlKind::GroupBox, false},
    {"panel", zControlKind::Panel, false},
    {"static", zControlKind::StaticText, false},
    {"icon", zControlKind::Icon, false},
    {"picture", zControlKind::PicturePane, false},
    {"edit", zControlKind::Edit, true},
    {"number", zControlKind::NumberEdit, true},
    {"memo", zControlKind::MultiLineEdit, true},
    {"droplist", zControlKind::DropDownList, true},
    {"dropdown", zControlKind::DropDown, true},
    {"listbox", zControlKind::ListBox, true},
    {"tree", zControlKind::Tree, true},
    {"tabs", zControlKind::TabControl, true},
    {"table", zControlKind::Table, true},
    {"updown", zControlKind::UpDown, false},
};

struct StyleWord {
    const char* word;
    std::uint32_t bits;
};

// These words can only add bits. "left" adds none, so it is accepted but doesn't undo an earlier
// "right". "notabstop" has to clear a bit and is therefore handled in readControl instead.
constexpr StyleWord kStyles[] = {
    {"tabstop", zStyle::TabStop},
    {"group", zStyle::Group},
    {"disabled", zStyle::Disabled},
    {"hidden", zStyle::Hidden},
    {"readonly", zStyle::ReadOnly},
    {"password", zStyle::Password},
    {"left", 0},
    {"center", zStyle::AlignCenter},
    {"right", zStyle::AlignRight},
    {"sorted", zStyle::Sorted},
    {"border", zStyle::Border},
    {"noborder", zStyle::NoBorder},
    {"vscroll", zStyle::VScroll},
    {"hscroll", zStyle::HScroll},
    {"autohscroll", zStyle::AutoHScroll},
    {"autovscroll", zStyle::AutoVScroll},
    {"wantreturn", zStyle::WantReturn},
    {"uppercase", zStyle::UpperCase},
    {"multiline", zStyle::MultiLine},
};

// One piece of a line in one of three shapes: 108 is a bare value, "Sök" a quoted value, and
// limit=30 has the key "limit" and the value "30". The quoted flag keeps a text "-" apart from the
// bare - that means none.
struct Token {
    std::string key; // for key=value; empty otherwise
    std::string value;
    bool quoted = false;
};

// Carries the reason only; parseDialogLayout knows the line number and puts it in front. It
// doesn't derive from std::exception, so a handler for that type won't catch it.
class LineError {
public:
    explicit LineError(std::string message) : message_(std::move(message)) {}
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// Expects i at the opening quote and leaves it just past the closing one, where tokenize goes on.
// Bytes are copied as they are, which suits UTF-8: no byte of a multibyte character equals a quote
// or a backslash.
std::string readQuoted(std::string_view line, std::size_t& i) {
    std::string text;
    ++i; // the opening quote
    while (i < line.size() && line[i] != '"') {
        char c = line[i];
        // The escaped character is consumed here, so \" doesn't end the text. A backslash that is
        // the last byte of the line stays as it is, and the line then fails for want of a closing
        // quote.
        if (c == '\\' && i + 1 < line.size()) {
            c = line[++i];
            if (c == 'n') {
                c = '\n';
            } else if (c != '"' && c != '\\') {
                throw LineError("okänd teckenföljd \\" + std::string(1, c));
            }
        }
        text += c;
        ++i;
    }
    if (i >= line.size()) {
        throw LineError("citattecknet avslutas inte");
    }
    ++i; // the closing quote
    return text;
}

// Gives no tokens for a blank line. A carriage return counts as a blank, so sources with CRLF line
// ends read the same as those with LF.
std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        if (i >= line.size()) {
            return tokens;
        }
        Token token;
        if (line[i] == '"') {
            token.value = readQuoted(line, i);
            token.quoted = true;
        } else {
            const std::size_t start = i;
            // A bare word also ends at a quote or an equals sign, so static"Namn" gives two tokens
            // without a blank between them.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '"' && line[i] != '=') {
                ++i;
            }
            token.value = std::string(line.substr(start, i - start));
            if (i < line.size() && line[i] == '=') {
                token.key = token.value;
                ++i;
                if (i < line.size() && line[i] == '"') {
                    token.value = readQuoted(line, i);
                    token.quoted = true;
                } else {
                    const std::size_t valueStart = i;
                    // The value after the first equals sign runs to the next blank, so it may
                    // itself hold an equals sign: picture=a=b has the value "a=b". With nothing
                    // after the sign the value is empty.
                    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                        ++i;
                    }
                    token.value = std::string(line.substr(valueStart, i - valueStart));
                }
            }
        }
        tokens.push_back(std::move(token));
    }
}

// Takes only a bare token that is a number to its last character: "-5" passes, while "+5", "12a",
// an empty value and one too large for int are refused. Tokens with quotes or a key fail too, so
// callers holding such a value wrap it in a fresh Token.
int toNumber(const Token& token, const char* what) {
    int value = 0;
    const std::string& s = token.value;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    if (token.quoted || !token.key.empty() || s.empty() || result.ec != std::errc() ||
        result.ptr != s.data() + s.size()) {
        throw LineError(std::string(what) + " ska vara ett heltal, inte \"" + s + "\"");
    }
    return value;
}

zLayoutFont toFont(const std::string& text) {
    // "face,points[,bold][,italic]"
    zLayoutFont font;
    // Empty pieces are kept, so "Arial,8," has three parts and fails on its empty style instead of
    // passing unnoticed.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // For the last part comma is npos, and the count, still huge after the subtraction, is cut
        // by substr to what remains of the text.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    if (parts.size() < 2 || parts[0].empty()) {
        throw LineError("typsnittet \"" + text + "\" ska skrivas namn,storlek[,bold][,italic]");
    }
    font.face = parts[0];
    font.points = toNumber(Token{{}, parts[1], false}, "typsnittets storlek");
    for (std::size_t k = 2; k < parts.size(); ++k) {
        if (parts[k] == "bold") {
            font.bold = true;
        } else if (parts[k] == "italic") {
            font.italic = true;
        } else {
            throw LineError("okänd typsnittsstil \"" + parts[k] + "\"");
        }
    }
    // Zero points means "no font of its own" in zLayoutFont, so a font written with size 0 would
    // silently count as not set.
    if (font.points < 1) {
        throw LineError("typsnittets storlek ska vara större än 0");
    }
    return font;
}

// The count includes the keyword itself: "caption" with its one text is 2, "size" with two numbers
// is 3.
void expectCount(const std::vector<Token>& tokens, std::size_t count, const char* keyword) {
    if (tokens.size() != count) {
        throw LineError(std::string("raden \"") + keyword + "\" har fel antal värden");
    }
}

// A control's name: a letter, then letters and digits (ASCII), as the program's code names it.
std::string toName(const std::string& word) {
    // The cast matters: the bytes of a letter such as "ö" are negative where char is signed, and
    // std::isalnum is undefined for negative values other than EOF.
    const auto isAlnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    if (word.empty() || !std::isalpha(static_cast<unsigned char>(word[0])) ||
        !std::all_of(word.begin(), word.end(), isAlnum)) {
        throw LineError("ogiltigt namn \"" + word + "\" (bokstäver och siffror, först en bokstav)");
    }
    return word;
}

// Reads by position up to the height, then an optional text, then options in any order. Needs at
// least one token, which parseDialogLayout ensures by skipping blank lines. Duplicate ids and
// names aren't seen here, since they concern the whole dialog.
zControlLayout readControl(const std::vector<Token>& tokens, int line) {
    const KindWord* kind = nullptr;
    for (const KindWord& k : kKinds) {
        if (tokens[0].value == k.word) {
            kind = &k;
        }
    }
    if (!kind) {
        throw LineError("okänd kontrolltyp \"" + tokens[0].value + "\"");
    }
    // The name column, when the layout has one, follows the id: a word where x would be a number.
    const bool named =
        tokens.size() > 2 && !tokens[2].quoted && tokens[2].key.empty() && !tokens[2].value.empty() &&
        (tokens[2].value == "-" || std::isalpha(static_cast<unsigned char>(tokens[2].value[0])));
    // Index of the x value. In "edit 108 sokText 7 80 219 12" the third token starts with a
    // letter, so x is token 3; in "edit 108 7 80 219 12" it is token 2.
    const std::size_t at = named ? 3 : 2;
    // Guards the indexing below: from here on the id and the four numbers exist.
    if (tokens.size() < at + 4) {
        throw LineError("kontrollen saknar id, x, y, bredd eller höjd");
    }
    zControlLayout control;
    control.kind = kind->kind;
    control.line = line;
    // A bare - becomes -1, the mark for no id. A written -1 passes the next check and means the
    // same; -2 is refused.
    control.id = tokens[1].value == "-" && !tokens[1].quoted ? -1 : toNumber(tokens[1], "id");
    if (control.id < -1) {
        throw LineError("id ska vara 0 eller större");
    }
    if (named && tokens[2].value != "-") {
        control.name = toName(tokens[2].value);
    }
    control.x = toNumber(tokens[at], "x");
    control.y = toNumber(tokens[at + 1], "y");
    control.cx = toNumber(tokens[at + 2], "bredden");
    control.cy = toNumber(tokens[at + 3], "höjden");
    if (control.cx < 0 || control.cy < 0) {
        throw LineError("bredd och höjd får inte vara negativa");
    }
    // The kind's defaults go in before the options are read, so that "notabstop" has a bit to
    // clear.
    if (kind->tabStop) {
        control.style |= zStyle::TabStop;
    }
    if (control.kind == zControlKind::MultiLineEdit) {
        control.style |= zStyle::MultiLine;
    }
    std::size_t k = at + 4;
    // Only an unquoted or keyed token here means that the control has no text; k then stays put
    // and the loop below takes the token as an option.
    if (k < tokens.size() && tokens[k].quoted && tokens[k].key.empty()) {
        control.text = tokens[k++].value;
    }
    // Options apply from left to right and a later one wins: "notabstop tabstop" leaves the
    // control a tab stop.
    for (; k < tokens.size(); ++k) {
        const Token& token = tokens[k];
        if (token.key.empty()) {
            if (token.quoted) {
                throw LineError("texten ska stå före alternativen");
            }
            if (token.value == "notabstop") {
                control.style &= ~std::uint32_t{zStyle::TabStop};
                continue;
            }
            const StyleWord* style = nullptr;
            for (const StyleWord& s : kStyles) {
                if (token.value == s.word) {
                    style = &s;
                }
            }
            if (!style) {
                throw LineError("okänt alternativ \"" + token.value + "\"");
            }
            control.style |= style->bits;
            // An "edit" with "multiline" ends up the same kind as a "memo", so code that looks at
            // the kind needn't test the style bit as well.
            if (style->bits == zStyle::MultiLine && control.kind == zControlKind::Edit) {
                control.kind = zControlKind::MultiLineEdit;
            }
        } else if (token.key == "picture") {
            control.picture = token.value;
        } else if (token.key == "limit") {
            // Wrapped without key and quotes because toNumber refuses both; limit=30 and
            // limit="30" thus give the same result.
            control.limit = toNumber(Token{{}, token.value, false}, "limit");
        } else if (token.key == "font") {
            control.font = toFont(token.value);
        } else if (token.key == "bitmap" || token.key == "icon") {
            // Both words fill the one field, so if a line has both, the last one counts. The key
            // is passed on to name the right word in an error.
            control.bitmap = toNumber(Token{{}, token.value, false}, token.key.c_str());
        } else if (token.key == "name") {
            // Replaces a name given in the name column.
            control.name = toName(token.value);
        } else {
            throw LineError("okänt alternativ \"" + token.key + "\"");
        }
    }
    return control;
}

} // namespace

// Gives the first match in creation order, or null. Searching for -1 finds the first control
// without an id, not a particular one. The pointer goes into the controls vector and dies when
// that is changed or destroyed.
const zControlLayout* zDialogLayout::find(int controlId) const {
    for (const zControlLayout& control : controls) {
        if (control.id == controlId) {
            return &control;
        }
    }
    return nullptr;
}

// Leaves error untouched on success, so callers should judge by the result and not by the text.
std::optional<zDialogLayout> parseDialogLayout(std::string_view source, std::string& error) {
    zDialogLayout layout;
    bool haveId = false;
    bool haveSize = false;
    std::set<int> ids;
    std::set<std::string> names;
    int line = 0;
    std::size_t start = 0;
    try {
        // The test is <= so that a last line without a newline is read: start then becomes size +
        // 1 and ends the loop. A source that ends in a newline gives one more, empty line, which
        // is skipped.
        while (start <= source.size()) {
            // Counted before anything can throw, blank and comment lines included, so the number
            // matches the one an editor shows.
            ++line;
            std::size_t end = source.find('\n', start);
            if (end == std::string_view::npos) {
                end = source.size();
            }
            const std::string_view text = source.substr(start, end - start);
            start = end + 1;
            const std::vector<Token> tokens = tokenize(text);
            if (tokens.empty() || (!tokens[0].quoted && tokens[0].value.starts_with('#'))) {
                continue;
            }
            const std::string& keyword = tokens[0].value;
            if (keyword == "dialog") {
                expectCount(tokens, 2, "dialog");
                layout.id = toNumber(tokens[1], "dialogens id");
                haveId = true;
            } else if (keyword == "caption") {
                expectCount(tokens, 2, "caption");
                layout.caption = tokens[1].value;
            } else if (keyword == "size") {
                expectCount(tokens, 3, "size");
                layout.cx = toNumber(tokens[1], "bredden");
                layout.cy = toNumber(tokens[2], "höjden");
                haveSize = layout.cx > 0 && layout.cy > 0;
                if (!haveSize) {
                    throw LineError("dialogens storlek ska vara större än 0");
                }
            } else if (keyword == "font") {
                if (tokens.size() < 3) {
                    throw LineError("raden \"font\" ska ha namn och storlek");
                }
                // Rebuilds the form that font= uses, so one reader serves both: the line font
                // "Helv" 8 bold becomes "Helv,8,bold".
                std::string desc = tokens[1].value + "," + tokens[2].value;
                for (std::size_t k = 3; k < tokens.size(); ++k) {
                    desc += "," + tokens[k].value;
                }
                layout.font = toFont(desc);
            } else if (keyword == "help") {
                expectCount(tokens, 2, "help");
                layout.helpTopic = toNumber(tokens[1], "hjälpavsnittet");
                if (layout.helpTopic <= 0) {
                    throw LineError("hjälpavsnittet ska vara större än 0");
                }
            } else if (keyword == "style") {
                for (std::size_t k = 1; k < tokens.size(); ++k) {
                    if (tokens[k].value == "closebox") {
                        // The close box is on from the start, so this word only has an effect
                        // after "noclosebox".
                        layout.style |= zStyle::CloseBox;
                    } else if (tokens[k].value == "noclosebox") {
                        layout.style &= ~std::uint32_t{zStyle::CloseBox};
                    } else {
                        throw LineError("okänd dialogstil \"" + tokens[k].value + "\"");
                    }
                }
            } else {
                // Any other first word is taken for a control kind, so a misspelt keyword is
                // reported as an unknown kind.
                zControlLayout control = readControl(tokens, line);
                // Controls without an id are left out of the set, since a dialog may have many of
                // them.
                if (control.id != -1 && !ids.insert(control.id).second) {
                    throw LineError("id " + std::to_string(control.id) + " finns redan i dialogen");
                }
                if (!control.name.empty() && !names.insert(control.name).second) {
                    throw LineError("namnet \"" + control.name + "\" finns redan i dialogen");
                }
                layout.controls.push_back(std::move(control));
            }
        }
    } catch (const LineError& e) {
        error = "rad " + std::to_string(line) + ": " + e.message();
        return std::nullopt;
    }
    // These errors carry no line number, as they concern the whole source. If both lines are
    // missing, "dialog" is the one reported.
    if (!haveId || !haveSize) {
        error = haveId ? "dialogen saknar raden \"size\"" : "dialogen saknar raden \"dialog\"";
        return std::nullopt;
    }
    return layout;
}

const char* controlKindName(zControlKind kind) {
    for (const KindWord& k : kKinds) {
        if (k.kind == kind) {
            return k.word;
        }
    }
    return "";
}

namespace {

// Text of nothing but blanks counts as none, so a spacer never becomes a label.
bool showsText(const zControlLayout& c) {
    return !c.text.empty() && c.text.find_first_not_of(" \t\n") != std::string::npos;
}

bool isStaticLabel(const zControlLayout& c) {
    return c.kind == zControlKind::StaticText && showsText(c) && !(c.style & zStyle::Hidden);
}

bool isButtonLabel(const zControlLayout& c) {
    const bool button = c.kind == zControlKind::CheckBox || c.kind == zControlKind::RadioButton ||
                        c.kind == zControlKind::PushButton || c.kind == zControlKind::DefPushButton;
    return button && showsText(c) && !(c.style & zStyle::Hidden);
}

// A control a person can reach, which stands between a label and the control it labels.
bool isReachable(const zControlLayout& c) {
    // The kinds listed only show or frame something, so they don't come between a label and its
    // control. Any kind added later counts as reachable unless it is listed here.
    switch (c.kind) {
    case zControlKind::StaticText:
    case zControlKind::GroupBox:
    case zControlKind::Panel:
    case zControlKind::Icon:
    case zControlKind::PicturePane:
        return false;
    default:
        return !(c.style & zStyle::Hidden);
    }
}

// A combo box's layout height includes its open list; closed it is one line high.
int shownHeight(const zControlLayout& c) {
    const bool combo = c.kind == zControlKind::DropDownList || c.kind == zControlKind::DropDown;
    // A droplist of height 80 counts as 12, one of height 10 stays 10. With the full height it
    // would seem to share a row with the controls its open list covers.
    return combo ? std::min(c.cy, 12) : c.cy;
}

bool sameRow(const zControlLayout& a, const zControlLayout& b) {
    // The two vertical spans must overlap, touching isn't enough: a control at y 80 of height 12
    // shares a row with one at 91 but not with one at 92.
    return a.y < b.y + shownHeight(b) && b.y < a.y + shownHeight(a);
}

bool isFrame(const zControlLayout& c) {
    return c.kind == zControlKind::GroupBox || c.kind == zControlKind::Panel;
}

bool encloses(const zControlLayout& frame, const zControlLayout& c) {
    // Edges may coincide. The closed height is used, so a combo box still belongs to a frame that
    // its open list would reach out of.
    return frame.x <= c.x && frame.y <= c.y && c.x + c.cx <= frame.x + frame.cx &&
           c.y + shownHeight(c) <= frame.y + frame.cy;
}

// The smallest frame around the control, or -1.
int frameOf(const std::vector<zControlLayout>& all, std::size_t index) {
    // Smallest is by area, which picks the inner of nested frames; of equal ones the first wins.
    // The control itself is skipped, so a group box can have a frame around it but is never its
    // own.
    int best = -1;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const zControlLayout& e = all[i];
        if (i != index && isFrame(e) && encloses(e, all[index]) &&
            (best < 0 ||
             e.cx * e.cy < all[static_cast<std::size_t>(best)].cx * all[static_cast<std::size_t>(best)].cy)) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool overlapsColumn(const zControlLayout& a, const zControlLayout& b) {
    return a.x < b.x + b.cx && b.x < a.x + a.cx;
}

// The label stands on the control's left in its row.
bool standsLeft(const zControlLayout& label, const zControlLayout& c) {
    // The label's middle must lie left of the control, though its end may run under it. A label at
    // x 7 of width 40 has its middle at 27: it stands left of a control at 30, but not of one at
    // 25.
    return sameRow(label, c) && label.x < c.x && label.x + label.cx / 2 < c.x;
}

// The label stands right above the control, starting about where the control starts.
bool standsAbove(const zControlLayout& label, const zControlLayout& c) {
    constexpr int kNearAbove = 12; // about one row of a dialog
    const int gap = c.y - (label.y + shownHeight(label));
    // A label at y 68 of height 8 ends at 76, so a control at 80 has a gap of 4 and fits. Slight
    // overlap is allowed, down to -2. The label may start at most 10 units left of the control,
    // which keeps out texts belonging to a column further left.
    return gap >= -2 && gap <= kNearAbove && overlapsColumn(label, c) && label.x >= c.x - 10;
}

} // namespace

// Tries the rules from the surest to the weakest and returns at the first that fits. An index
// outside the layout makes at() throw std::out_of_range.
std::string controlLabel(const zDialogLayout& layout, std::size_t index, int* labelIndex) {
    const std::vector<zControlLayout>& all = layout.controls;
    const zControlLayout& c = all.at(index);
    // The index is handed out only for a static text; when a button's text or a frame's title is
    // the answer it stays -1.
    auto answer = [&](std::size_t i) {
        if (labelIndex) {
            *labelIndex = all[i].kind == zControlKind::StaticText ? static_cast<int>(i) : -1;
        }
        return all[i].text;
    };
    if (labelIndex) {
        *labelIndex = -1;
    }
    // A label stands in the same frame as its control.
    const int frame = frameOf(all, index);
    std::vector<bool> near(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Controls outside every frame share the value -1 and so count as near each other. A frame
        // isn't near its own contents, so its title is only used in the later step for it.
        near[i] = i != index && frameOf(all, i) == frame;
    }
    if (index > 0 && near[index - 1] && isStaticLabel(all[index - 1]) &&
        (standsLeft(all[index - 1], c) || standsAbove(all[index - 1], all[index]))) {
        return answer(index - 1);
    }
    // The nearest text on the left, and whether another control stands between.
    std::optional<std::size_t> left;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const zControlLayout& e = all[i];
        // The largest x is the nearest on the left; of two at the same x the first in order is
        // kept.
        if (near[i] && (isStaticLabel(e) || isButtonLabel(e)) && standsLeft(e, c) &&
            (!left || e.x > all[*left].x)) {
            left = i;
        }
    }
    auto blocked = [&](std::size_t labelAt) {
        const zControlLayout& label = all[labelAt];
        for (std::size_t i = 0; i < all.size(); ++i) {
            const zControlLayout& e = all[i];
            // Looks at all controls, those in other frames too. With a label at x 7 and edits at
            // 60 and 120 in one row, the edit at 60 blocks the label for the one at 120.
            if (i != index && i != labelAt && isReachable(e) && sameRow(e, c) && e.x > label.x && e.x < c.x) {
                return true;
            }
        }
        return false;
    };
    if (left && !blocked(*left)) {
        return answer(*left);
    }
    // The text above the control, or above the first of the controls of its kind stacked right
    // above it in its column (lines under one heading).
    std::size_t top = index;
    // Climbs one control at a time and searches afresh from each new top. With edits of height 12
    // at y 30, 44 and 58 the gaps are 2, so from 58 it goes to 44 and then 30, and the heading is
    // sought above 30.
    for (bool moved = true; moved;) {
        moved = false;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const zControlLayout& e = all[i];
            const int gap = all[top].y - (e.y + shownHeight(e));
            if (near[i] && e.kind == c.kind && std::abs(e.x - all[top].x) <= 2 && gap >= 0 && gap <= 8) {
                top = i;
                moved = true;
                break;
            }
        }
    }
    std::optional<std::size_t> above;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const zControlLayout& e = all[i];
        // Measured from the top of the stack, not from the control itself; the largest y is the
        // text closest above.
        if (near[i] && isStaticLabel(e) && standsAbove(e, all[top]) && (!above || e.y > all[*above].y)) {
            above = i;
        }
    }
    if (above) {
        return answer(*above);
    }
    // The text nearest on the left though other controls stand between: the row's number or name
    // in a grid of controls.
    if (left && isStaticLabel(all[*left])) {
        return answer(*left);
    }
    // The title of the frame around it.
    if (frame >= 0 && showsText(all[static_cast<std::size_t>(frame)])) {
        return answer(static_cast<std::size_t>(frame));
    }
    // Its own text, else the dialog's caption: the one field at the top of a small dialog.
    return showsText(c) ? c.text : layout.caption;
}
