/*
 * Works on single CP1252 bytes, so a letter such as Å is one char and a length is a character
 * count. Sorting upper-cases both sides with toUpperCharSwedish and lets compareSwedishChars rank
 * each pair; toLowerSwedish and toUpperSwedish apply the same per-character maps to whole texts.
 * No state is kept between calls. The padders change the text they are given, and splitAtLastBlank
 * writes two outputs, relying on subString for its bounds checks.
 */
#include "core/SwedishText.h"

#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr char kBlank = ' ';
// These serve as case labels below, so they must be compile-time constants of one byte each.
constexpr char kUpperAA = "Å"_cp[0], kUpperAE = "Ä"_cp[0], kUpperOE = "Ö"_cp[0];
constexpr char kLowerAA = "å"_cp[0], kLowerAE = "ä"_cp[0], kLowerOE = "ö"_cp[0];

// Where ca stands against cb at one position of compareSwedish: 0 goes on.
int compareSwedishChars(char ca, char cb) {
    // Å, Ä and Ö are ranked by hand: CP1252 holds Ä (0xC4) before Å (0xC5), so byte order would
    // swap them. Both arguments must already be upper-cased, or å would be ranked as an ordinary
    // character.
    switch (ca) {
    case kUpperAE:
        return cb == kUpperAE ? 0 : cb == kUpperOE ? -1 : 1;
    case kUpperAA:
        return cb == kUpperAA ? 0 : (cb == kUpperAE || cb == kUpperOE) ? -1 : 1;
    case kUpperOE:
        return cb == kUpperOE ? 0 : 1;
    // Ordinary characters compare by signed value, which puts bytes from 0x80 up before ASCII: é
    // (0xE9, -23) sorts before A (65).
    default:
        if (cb == kUpperAA || cb == kUpperAE || cb == kUpperOE) {
            return -1;
        }
        if (ca == cb) {
            return 0;
        }
        // Signed values, whatever the compiler's char is.
        return signedChar(ca) < signedChar(cb) ? -1 : 1;
    }
}

template <typename Pred> RWCString withoutChars(const RWCString& text, Pred drop) {
    std::string out = text.std();
    out.erase(std::remove_if(out.begin(), out.end(), drop), out.end());
    return RWCString(std::move(out));
}

// A text already as long as the width is left whole, not cut. "7" at width 3 with '0' on the left
// becomes "007". Testing width > 0 first keeps a negative width from being cast to a huge size.
RWCString padInPlace(RWCString& text, int width, char fill, bool atLeft) {
    if (width > 0 && text.length() < static_cast<std::size_t>(width)) {
        const RWCString fillText(fill, static_cast<std::size_t>(width) - text.length());
        atLeft ? text.prepend(fillText) : text.append(fillText);
    }
    return text;
}

} // namespace

int compareSwedish(const RWCString& a, const RWCString& b) {
    if (a.isNull()) {
        return b.isNull() ? 0 : -1;
    }
    // An empty b must be caught here: the loop would not run and the final line would give 0, as
    // if it equalled a.
    if (b.isNull()) {
        return 1;
    }
    const std::size_t n = std::min(a.length(), b.length());
    for (std::size_t i = 0; i < n; ++i) {
        if (const int r = compareSwedishChars(toUpperCharSwedish(a[i]), toUpperCharSwedish(b[i]))) {
            return r;
        }
    }
    // The result depends on the order of the arguments: ("Anders", "and") gives 0, but ("and",
    // "Anders") gives -1. A prefix search must therefore pass the prefix as b.
    return b.length() > a.length() ? -1 : 0;
}

int stringLess(const RWCString& a, const RWCString& b) {
    return a.compareTo(b) < 0 ? 1 : 0;
}

int stringGreater(const RWCString& a, const RWCString& b) {
    return a.compareTo(b) > 0 ? 1 : 0;
}

int containsSwedishLetter(const RWCString& text) {
    for (const char c : text.view()) {
        const char u = toUpperCharSwedish(c);
        if ((u >= 'A' && u <= 'Z' && u != 'W') || u == kUpperAA || u == kUpperAE || u == kUpperOE) {
            return 1;
        }
    }
    return 0;
}

int isBlank(const RWCString& text) {
    // An empty text counts as blank; a TAB does not.
    return removeBlanks(text).isNull() ? 1 : 0;
}

int isDigit(char c) {
    return c >= '0' && c <= '9' ? 1 : 0;
}

// The result doubles as a truth value. Å, Ä and Ö are not word characters here.
char isWordChar(char c) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_';
    return word ? c : '\0';
}

char toLowerCharSwedish(char c) {
    if (c >= 'A' && c <= 'Z') {
        return static_cast<char>(c - 'A' + 'a');
    }
    switch (c) {
    case kUpperAA:
        return kLowerAA;
    case kUpperAE:
        return kLowerAE;
    case kUpperOE:
        return kLowerOE;
    default:
        return c;
    }
}

char toUpperCharSwedish(char c) {
    if (c >= 'a' && c <= 'z') {
        return static_cast<char>(c - 'a' + 'A');
    }
    switch (c) {
    case kLowerAA:
        return kUpperAA;
    case kLowerAE:
        return kUpperAE;
    case kLowerOE:
        return kUpperOE;
    default:
        return c;
    }
}

RWCString toLowerSwedish(const RWCString& text) {
    std::string out = text.std();
    std::transform(out.begin(), out.end(), out.begin(), toLowerCharSwedish);
    return RWCString(std::move(out));
}

RWCString toUpperSwedish(const RWCString& text) {
    std::string out = text.std();
    std::transform(out.begin(), out.end(), out.begin(), toUpperCharSwedish);
    return RWCString(std::move(out));
}

RWCString emptyString() {
    return RWCString();
}

RWCString copyString(const RWCString& text) {
    return text;
}

RWCString makeBlanks(int n) {
    // A negative n must not reach the cast, where it would become a huge length.
    return n > 0 ? RWCString(kBlank, static_cast<std::size_t>(n)) : RWCString();
}

RWCString trimLeft(const RWCString& text) {
    return text.strip(RWCString::leading, kBlank);
}

RWCString trimRight(const RWCString& text) {
    return text.strip(RWCString::trailing, kBlank);
}

RWCString removeBlanks(const RWCString& text) {
    return withoutChars(text, [](char c) { return c == kBlank; });
}

RWCString dropFirstChar(const RWCString& text) {
    return text.length() < 2 ? RWCString() : text(1, RW_NPOS);
}

RWCString dropLastChar(const RWCString& text) {
    // The length test also keeps length() - 1 from wrapping round on an empty text.
    return text.length() < 2 ? RWCString() : text(0, text.length() - 1);
}

RWCString subString(const RWCString& text, int from, int to) {
    // The first two tests establish to >= 0 before it is cast for the third. For "Malmö" with 1
    // and 3, the count is 3 - 1 + 1 = 3, giving "alm".
    if (from < 0 || from > to || static_cast<std::size_t>(to) >= text.length()) {
        return RWCString();
    }
    return text(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from + 1));
}

RWCString commaToPoint(const RWCString& text) {
    return replaceChar(text, ',', '.');
}

RWCString replaceChar(const RWCString& text, char oldChar, char newChar) {
    std::string out = text.std();
    std::replace(out.begin(), out.end(), oldChar, newChar);
    return RWCString(std::move(out));
}

RWCString padLeft(RWCString& text, int width) {
    return padInPlace(text, width, kBlank, true);
}

RWCString padLeftZeros(RWCString& text, int width) {
    return padInPlace(text, width, '0', true);
}

RWCString padRight(RWCString& text, int width) {
    return padInPlace(text, width, kBlank, false);
}

RWCString fitToWidth(const RWCString& text, int width) {
    if (width <= 0) {
        return RWCString();
    }
    // Cut and filled in one piece: the lists cut the name of every row they write.
    std::string out(static_cast<std::size_t>(width), kBlank);
    // Copies at most width characters and adds no terminator, so the blanks already in out remain
    // as fill: "Lund" becomes "Lu" at width 2 and gains two blanks at width 6.
    text.view().copy(out.data(), out.size());
    return RWCString(std::move(out));
}

RWCString percentText(const RWCString& text, int zeroWhenEmpty) {
    if (!text.isNull()) {
        return text + "%";
    }
    return zeroWhenEmpty ? RWCString("0%") : RWCString();
}

RWCString splitAtLastBlank(const RWCString& text, int p, RWCString& head, RWCString& tail) {
    if (text.isNull()) {
        return text;
    }
    // Characters beyond the end are not blanks, so starting there equals starting at the end.
    int i = std::min(p, static_cast<int>(text.length()) - 1);
    // In "god dag alla" with p = 9 this steps back to the blank at 7, so head is "god dag " and
    // tail "alla". Without a blank it stops at 0, and head is the first character alone.
    while (i > 0 && text[i] != kBlank) {
        --i;
    }
    // text must not be the same object as head, because tail is cut from text after head has been
    // written.
    head = subString(text, 0, i);
    tail = trimLeft(subString(text, i + 1, static_cast<int>(text.length()) - 1));
    return text;
}

RWCString ansiToOem(const RWCString& text) {
    return cp1252ToCp850(text);
}

RWCString oemToAnsi(const RWCString& text) {
    return cp850ToCp1252(text);
}

int findChar(const RWCString& text, char c, int first) {
    // Non-zero asks for the first occurrence, 0 for the last.
    const std::size_t pos = first ? text.first(c) : text.last(c);
    return pos == RW_NPOS ? -1 : static_cast<int>(pos);
}

int findText(const RWCString& text, const RWCString& sought) {
    const std::size_t pos = text.index(sought);
    return pos == RW_NPOS ? -1 : static_cast<int>(pos);
}

int countUntilAny(const RWCString& text, const RWCString& set) {
    // Without a hit the whole length is the answer: with the set ",." the text "12,5" gives 2 and
    // "125" gives 3.
    const std::size_t pos = text.std().find_first_of(set.std());
    return static_cast<int>(pos == std::string::npos ? text.length() : pos);
}
