#pragma once
// The scrambling of the texts exchanged with the sibling programs: every UTF-16 code unit of a text
// is combined by XOR with one fixed character, except the carriage return and the one character
// that would become a carriage return. It hides the text from a casual look and nothing more; the
// same key unscrambles the siblings' export lists.

#include <string>
#include <string_view>

inline constexpr char16_t kScramblerKey = 0x51;
inline constexpr char16_t kCarriageReturn = 0x0D;

// One code unit scrambled; scrambling it again gives it back.
constexpr char16_t scrambleUnit(char16_t unit) {
    if (unit == kCarriageReturn || unit == (kScramblerKey ^ kCarriageReturn)) {
        return unit;
    }
    return static_cast<char16_t>(unit ^ kScramblerKey);
}

// UTF-8 and UTF-16 as the system converts them: a malformed piece of UTF-8 becomes U+FFFD, and a
// lone surrogate is written as its own three bytes.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// The UTF-8 of the scrambled UTF-16 form of a UTF-8 text. Every code unit keeps its UTF-8 length,
// since the key touches only the low seven bits.
std::string scrambleUtf8(std::string_view utf8);

// The sibling programs' export lists are lines of code page 1252 scrambled byte by byte with the
// same key. A byte above 127 passes unchanged, and so do the nine printable characters whose
// scrambled form is a byte that a line of text cannot carry (NUL, tab, line feed, vertical tab,
// form feed, carriage return, Ctrl-Z, escape and DEL), and those bytes themselves, so that
// scrambling a line twice gives it back. Only lists written with this key can be read.
inline constexpr char kExportListPlainCharacters[] = "QX[Z]\\KJ.";

constexpr bool passesExportListScrambling(unsigned char byte) {
    if (byte >= 0x80) {
        return true;
    }
    for (const char* c = kExportListPlainCharacters; *c != 0; ++c) {
        const auto plain = static_cast<unsigned char>(*c);
        if (byte == plain || byte == (plain ^ kScramblerKey)) {
            return true;
        }
    }
    return false;
}

constexpr char scrambleExportListByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return passesExportListScrambling(byte) ? c : static_cast<char>(byte ^ kScramblerKey);
}

// A line of an export list scrambled, or a scrambled one given back.
std::string scrambleExportListLine(std::string_view line);

// Every line feed as carriage return and line feed, as the export file holds its lines; and back.
std::string toCrLf(std::string_view text);
std::string fromCrLf(std::string_view text);
