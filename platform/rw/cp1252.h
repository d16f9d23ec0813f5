#pragma once
// The code page tables: Windows code page 1252 (the bytes of RWCString) to and from Unicode, UTF-8
// and the OEM code page 850. One table serves every boundary of the system.

#include "platform/rw/RWCString.h"

#include <string>
#include <string_view>

// A byte as a signed value (0x80-0xFF give -128..-1), whatever the compiler's char is.
constexpr int signedChar(char c) {
    return static_cast<signed char>(c);
}
// A byte as an unsigned value (0..255).
constexpr int unsignedChar(char c) {
    return static_cast<unsigned char>(c);
}

// The character of a CP1252 byte. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) stand for the control characters of the same number, so that every byte round-trips.
char32_t cp1252ToUnicode(char c);
// The CP1252 byte of a character, or '?' when the code page has none.
char unicodeToCp1252(char32_t c);

// Whether a text holds one of the five bytes the code page leaves undefined.
bool holdsUndefinedCp1252(std::string_view text);
// Each of the five undefined bytes of the text as "?", as a letter outside the code page reads;
// true when the text held one.
bool replaceUndefinedCp1252(std::string& text);

std::string cp1252ToUtf8(const RWCString& s);
// Appends the UTF-8 bytes of a character.
void appendUtf8(std::string& out, char32_t c);
// Characters outside CP1252 become '?', and so does each malformed piece of UTF-8.
RWCString utf8ToCp1252(std::string_view utf8);

// Between the Windows and the OEM code page; characters the target lacks become '?'.
RWCString cp1252ToCp850(const RWCString& s);
RWCString cp850ToCp1252(const RWCString& s);
