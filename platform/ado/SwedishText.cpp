#include "platform/ado/SwedishText.h"

#include <cstdint>
#include <vector>

namespace ado {

namespace {

// Decodes one UTF-8 character; a malformed byte stands for itself (as Latin-1).
char32_t next(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len <= 1 || i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return b;
    }
    char32_t c = b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((cont & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    i += static_cast<std::size_t>(len);
    return c;
}

// Upper-case of the Latin letters, Å Ä Ö and the other Latin-1 letters included.
char32_t fold(char32_t c) {
    if (c >= 'a' && c <= 'z') {
        return c - 32;
    }
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {
        return c - 32;
    }
    if (c == 0x153 || c == 0x161 || c == 0x17E) { // œ š ž
        return c - 1;
    }
    if (c == 0xFF) {
        return 0x178;
    }
    return c;
}

struct Weight {
    std::uint32_t primary;
    std::uint32_t secondary;
};

constexpr std::uint32_t letter(char base) {
    return 0x1000 + static_cast<std::uint32_t>(base - 'A') * 4;
}
constexpr std::uint32_t aRing = 0x1000 + 26 * 4, aUml = aRing + 4, oUml = aUml + 4;

Weight weightOf(char32_t c) {
    c = fold(c);
    if (c >= 'A' && c <= 'Z') {
        return {letter(static_cast<char>(c)), 0};
    }
    if (c >= '0' && c <= '9') {
        return {0x800 + (c - '0'), 0};
    }
    switch (c) {
    case 0xC5:
        return {aRing, 0};
    case 0xC4:
        return {aUml, 0};
    case 0xC6:
        return {aUml, 1}; // Æ
    case 0xD6:
        return {oUml, 0};
    case 0xD8:
        return {oUml, 1}; // Ø
    case 0x152:
        return {oUml, 2}; // Œ
    case 0xC0:
    case 0xC1:
    case 0xC2:
    case 0xC3:
        return {letter('A'), c - 0xBF};
    case 0xC7:
        return {letter('C'), 1};
    case 0xD0:
        return {letter('D'), 1};
    case 0xC8:
    case 0xC9:
    case 0xCA:
    case 0xCB:
        return {letter('E'), c - 0xC7};
    case 0xCC:
    case 0xCD:
    case 0xCE:
    case 0xCF:
        return {letter('I'), c - 0xCB};
    case 0xD1:
        return {letter('N'), 1};
    case 0xD2:
    case 0xD3:
    case 0xD4:
    case 0xD5:
        return {letter('O'), c - 0xD1};
    case 0xD9:
    case 0xDA:
    case 0xDB:
        return {letter('U'), c - 0xD8};
    case 0xDC:
        return {letter('Y'), 1}; // Ü is a Y in Swedish order
    case 0xDD:
        return {letter('Y'), 2};
    case 0x178:
        return {letter('Y'), 3};
    case 0x160:
        return {letter('S'), 1};
    case 0x17D:
        return {letter('Z'), 1};
    case 0xDF:
        return {letter('S'), 2}; // ß
    case 0xDE:
        return {oUml + 4, 0}; // Þ
    default:
        break;
    }
    if (c < 0x80) {
        return {0x100 + c, 0}; // blanks and punctuation before digits and letters
    }
    return {0x10000 + c, 0};
}

} // namespace

int swedishCompare(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    int secondary = 0;
    while (i < a.size() && j < b.size()) {
        Weight wa = weightOf(next(a, i)), wb = weightOf(next(b, j));
        if (wa.primary != wb.primary) {
            return wa.primary < wb.primary ? -1 : 1;
        }
        if (secondary == 0 && wa.secondary != wb.secondary) {
            secondary = wa.secondary < wb.secondary ? -1 : 1;
        }
    }
    if (i < a.size()) {
        return 1;
    }
    if (j < b.size()) {
        return -1;
    }
    return secondary;
}

bool swedishLike(std::string_view pattern, std::string_view text, char32_t escape) {
    std::vector<char32_t> p, t;
    std::vector<bool> literal;
    for (std::size_t i = 0; i < pattern.size();) {
        char32_t c = next(pattern, i);
        bool lit = false;
        if (escape && c == escape && i < pattern.size()) {
            c = next(pattern, i);
            lit = true;
        }
        p.push_back(fold(c));
        literal.push_back(lit);
    }
    for (std::size_t i = 0; i < text.size();) {
        t.push_back(fold(next(text, i)));
    }

    // Iterative matching with one back-tracking point per '%'.
    std::size_t pi = 0, ti = 0, starP = SIZE_MAX, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && !literal[pi] && p[pi] == '%') {
            starP = pi++;
            starT = ti;
        } else if (pi < p.size() && ((!literal[pi] && p[pi] == '_') || p[pi] == t[ti])) {
            ++pi;
            ++ti;
        } else if (starP != SIZE_MAX) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < p.size() && !literal[pi] && p[pi] == '%') {
        ++pi;
    }
    return pi == p.size();
}

} // namespace ado
