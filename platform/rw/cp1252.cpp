/*
 * Converts text between CP1252, Unicode, UTF-8 and CP850. UTF-8 conversions go one character at a
 * time through Unicode code points, while the CP850 ones look each byte up in tables computed at
 * compile time. No conversion reports an error: what cannot be represented turns into a question
 * mark.
 */
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Table.h"

#include <array>
#include <cstdint>

namespace {

// Bytes 0x80-0xFF of CP850; bytes below 0x80 are ASCII.
constexpr std::array<char16_t, 128> kCp850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // 0xA0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, // 0xB0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // 0xC8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, // 0xD0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, // 0xD8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, // 0xE0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, // 0xE8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, // 0xF0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0, // 0xF8
};

using cp1252::byteOf;
using cp1252::unicodeOf;

constexpr char toByte(int b) {
    return static_cast<char>(static_cast<unsigned char>(b));
}

// Byte to byte tables, built once at compile time from the two code pages.
struct CodePageTables {
    std::array<char, 256> to850{};
    std::array<char, 256> from850{};
};

constexpr CodePageTables makeTables() {
    CodePageTables t;
    for (int b = 0; b < 256; ++b) {
        // Bytes from 0x80 up start as '?' and keep it unless the loop below finds a character that
        // both code pages have.
        t.to850[b] = b < 0x80 ? toByte(b) : '?';
        t.from850[b] = b < 0x80 ? toByte(b) : '?';
    }
    for (int b = 0x80; b < 0x100; ++b) {
        // Each shared character fills both directions: CP850 0x80 is U+00C7, which is CP1252 0xC7,
        // so from850[0x80] is 0xC7 and to850[0xC7] is 0x80. Box-drawing characters such as U+2591
        // have no CP1252 byte and are skipped.
        const int w = byteOf(kCp850High[b - 0x80]);
        if (w >= 0) {
            t.from850[b] = toByte(w);
            t.to850[w] = toByte(b);
        }
    }
    return t;
}

constexpr CodePageTables kTables = makeTables();

RWCString mapBytes(const RWCString& s, const std::array<char, 256>& table) {
    std::string out(s.length(), '\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The cast matters where char is signed: 0xC7 would otherwise be a negative index.
        out[i] = table[static_cast<unsigned char>(s.std()[i])];
    }
    return RWCString(std::move(out));
}

// Decodes one character at `pos` and moves past it. A malformed sequence yields U+FFFD and moves
// past its longest well-formed start only, so the byte that broke it is decoded afresh.
char32_t decodeUtf8(std::string_view s, std::size_t& pos) {
    // Requires pos to be inside the text. At least one byte is consumed on every path, which is
    // what lets the caller's loop end.
    const auto lead = static_cast<unsigned char>(s[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int more = 0;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        c = lead & 0x0F;
        lo = lead == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        hi = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        c = lead & 0x07;
        lo = lead == 0xF0 ? 0x90 : 0x80;
        hi = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        // Stray continuation bytes, 0xC0, 0xC1 and anything above 0xF4 cannot start a character;
        // each yields its own U+FFFD.
        return 0xFFFD;
    }
    for (; more > 0; --more) {
        if (pos >= s.size()) {
            return 0xFFFD;
        }
        const auto b = static_cast<unsigned char>(s[pos]);
        // Leaves pos on the offending byte: E2 41 gives U+FFFD, and the next call returns 'A'.
        if (b < lo || b > hi) {
            return 0xFFFD;
        }
        // Only the second byte has a narrowed range; the later ones may be any continuation byte.
        lo = 0x80;
        hi = 0xBF;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        c = (c << 6) | (b & 0x3F);
        ++pos;
    }
    return c;
}

} // namespace

// Expects a code point no higher than U+10FFFF and does not check it. The lead byte holds the top
// bits and each following byte six more: U+00E9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t c) {
    auto put = [&out](std::uint32_t v) { out += static_cast<char>(static_cast<unsigned char>(v)); };
    const auto v = static_cast<std::uint32_t>(c);
    if (v < 0x80) {
        put(v);
    } else if (v < 0x800) {
        put(0xC0 | (v >> 6));
        put(0x80 | (v & 0x3F));
    } else if (v < 0x10000) {
        put(0xE0 | (v >> 12));
        put(0x80 | ((v >> 6) & 0x3F));
        put(0x80 | (v & 0x3F));
    } else {
        put(0xF0 | (v >> 18));
        put(0x80 | ((v >> 12) & 0x3F));
        put(0x80 | ((v >> 6) & 0x3F));
        put(0x80 | (v & 0x3F));
    }
}

char32_t cp1252ToUnicode(char c) {
    return unicodeOf(static_cast<unsigned char>(c));
}

char unicodeToCp1252(char32_t c) {
    const int b = byteOf(c);
    return b < 0 ? '?' : toByte(b);
}

bool holdsUndefinedCp1252(std::string_view text) {
    for (char c : text) {
        if (cp1252::isUndefined(static_cast<unsigned char>(c))) {
            return true;
        }
    }
    return false;
}

bool replaceUndefinedCp1252(std::string& text) {
    bool replaced = false;
    for (char& c : text) {
        if (cp1252::isUndefined(static_cast<unsigned char>(c))) {
            // Replaces one byte by one byte, so the length and all positions in the text stay the
            // same.
            c = '?';
            replaced = true;
        }
    }
    return replaced;
}

std::string cp1252ToUtf8(const RWCString& s) {
    std::string out;
    // A quarter extra is only an estimate, since a character above 0x7F takes two or three bytes;
    // the string grows if it needs more.
    out.reserve(s.length() + s.length() / 4);
    for (char c : s.std()) {
        appendUtf8(out, cp1252ToUnicode(c));
    }
    return out;
}

RWCString utf8ToCp1252(std::string_view utf8) {
    std::string out;
    // Each decoded character uses at least one input byte and yields exactly one output byte, so
    // this is always enough.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        // decodeUtf8 advances pos, which is why the loop header has no step.
        out += unicodeToCp1252(decodeUtf8(utf8, pos));
    }
    return RWCString(std::move(out));
}

RWCString cp1252ToCp850(const RWCString& s) {
    return mapBytes(s, kTables.to850);
}

RWCString cp850ToCp1252(const RWCString& s) {
    return mapBytes(s, kTables.from850);
}
