#pragma once
// Swedish text written as it reads: "Fönster"_cp is the CP1252 text "F\xF6nster" that an RWCString
// holds, made at compile time from the UTF-8 of the source. It is a const char array, so it stands
// wherever a string literal does ("Inställningar"_cp + name, RWCString("Åtgärd"_cp), "Å"_cp[0]);
// adjacent literals join before it applies. A character that CP1252 lacks, or an \x escape above
// 0x7F (not UTF-8), does not compile.

#include "platform/rw/cp1252Table.h"

#include <cstddef>

static_assert(sizeof("\u00E4") == 3 && static_cast<unsigned char>("\u00E4"[0]) == 0xC3,
              "narrow string literals must be UTF-8 (the compiler's default execution character set)");

namespace cp1252 {

// The UTF-8 bytes of a literal as written, its terminating zero included.
template <std::size_t N> struct Utf8Literal {
    char bytes[N];
    constexpr Utf8Literal(const char (&s)[N]) { // NOLINT(google-explicit-constructor): takes the literal
        for (std::size_t i = 0; i < N; ++i) {
            bytes[i] = s[i];
        }
    }
};

// Never defined and never called by a constant expression: a literal that reaches one does not
// compile, and the compiler's message names the fault.
void literalIsNotUtf8();
void literalHasACharacterThatCp1252Lacks();

// The character at `pos`, moving past it; malformed UTF-8 (overlong forms, surrogates, beyond
// U+10FFFF, cut sequences) does not compile.
constexpr char32_t decodeUtf8(const char* s, std::size_t size, std::size_t& pos) {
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
        lo = lead == 0xE0 ? 0xA0 : 0x80;
        hi = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        c = lead & 0x07;
        lo = lead == 0xF0 ? 0x90 : 0x80;
        hi = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        literalIsNotUtf8();
    }
    for (; more > 0; --more) {
        if (pos >= size) {
            literalIsNotUtf8();
        }
        const auto b = static_cast<unsigned char>(s[pos++]);
        if (b < lo || b > hi) {
            literalIsNotUtf8();
        }
        lo = 0x80;
        hi = 0xBF;
        c = (c << 6) | (b & 0x3F);
    }
    return c;
}

// The number of characters of a literal, its terminating zero not counted.
template <Utf8Literal S> consteval std::size_t characterCount() {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos + 1 < sizeof S.bytes; ++count) {
        decodeUtf8(S.bytes, sizeof S.bytes - 1, pos);
    }
    return count;
}

template <std::size_t N> struct Text { char bytes[N]; };

template <Utf8Literal S> consteval Text<characterCount<S>() + 1> toCp1252() {
    Text<characterCount<S>() + 1> text{};
    std::size_t out = 0;
    for (std::size_t pos = 0; pos + 1 < sizeof S.bytes;) {
        const int b = byteOf(decodeUtf8(S.bytes, sizeof S.bytes - 1, pos));
        if (b < 0) {
            literalHasACharacterThatCp1252Lacks();
        }
        text.bytes[out++] = static_cast<char>(static_cast<unsigned char>(b));
    }
    text.bytes[out] = '\0';
    return text;
}

template <Utf8Literal S> inline constexpr Text kText = toCp1252<S>();

} // namespace cp1252

template <cp1252::Utf8Literal S> consteval const auto& operator""_cp() {
    return cp1252::kText<S>.bytes;
}
