/*
 * Converts text between UTF-8 and UTF-16, scrambles it by code unit or by byte, and converts line
 * ends. scrambleUtf8 goes through UTF-16 and back, whereas export-list lines stay single bytes and
 * go through a table. Both scramblings undo themselves on well-formed input.
 */
#include "framework/siblings/Scrambler.h"

#include "platform/rw/cp1252.h"

#include <array>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void putUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // U+1F600 leaves 0xF600, which splits into 0x3D and 0x200 and gives the pair D83D DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

} // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int more = 0;
        char32_t c = 0;
        char32_t lowest = 0;
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1, c = lead & 0x1F, lowest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2, c = lead & 0x0F, lowest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3, c = lead & 0x07, lowest = 0x10000;
        } else {
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        for (int k = 0; k < more; ++k, ++j) {
            if (j >= utf8.size() || (static_cast<unsigned char>(utf8[j]) & 0xC0) != 0x80) {
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
        }
        const bool whole = j == i + 1 + static_cast<std::size_t>(more);
        // Refuses cut sequences, overlong forms (E0 80 80 gives 0, below 0x800), surrogates and
        // values past U+10FFFF. For E2 82 41 one U+FFFD is written and the 41 is then read as "A".
        if (!whole || c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += static_cast<char16_t>(kReplacement);
            i = j; // a byte that broke the sequence starts the next one
            continue;
        }
        putUtf16(out, c);
        i = j;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

std::string scrambleUtf8(std::string_view utf8) {
    std::u16string text = utf8ToUtf16(utf8);
    // XOR with the key changes only low bits, so each half of a surrogate pair stays in its range
    // and the pair still converts to UTF-8.
    for (char16_t& unit : text) {
        unit = scrambleUnit(unit);
    }
    return utf16ToUtf8(text);
}

std::string scrambleExportListLine(std::string_view line) {
    static constexpr auto kTable = [] {
        std::array<char, 256> table{};
        for (std::size_t b = 0; b < table.size(); ++b) {
            table[b] = scrambleExportListByte(static_cast<char>(b));
        }
        return table;
    }();
    std::string out(line);
    for (char& c : out) {
        // The cast matters where char is signed: a byte above 127 would otherwise be a negative
        // index.
        c = kTable[static_cast<unsigned char>(c)];
    }
    return out;
}

std::string toCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        // Each line feed gains one carriage return even if one precedes it, and fromCrLf removes
        // just one, so the round trip is exact.
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

std::string fromCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        out += text[i];
    }
    return out;
}
