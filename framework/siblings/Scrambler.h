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

// Every line feed as carriage return and line feed, as the export file holds its lines; and back.
std::string toCrLf(std::string_view text);
std::string fromCrLf(std::string_view text);
