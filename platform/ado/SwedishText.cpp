#include "platform/ado/SwedishText.h"

#include <algorithm>
#include <array>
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
constexpr char32_t fold(char32_t c) {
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

constexpr Weight weightOf(char32_t c) {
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

// The weights of U+0000 to U+00FF, which nearly every Swedish text is made of, made when the
// program is built: a sort of many rows compares each text many times.
constexpr std::array<Weight, 256> latin1Weights = [] {
    std::array<Weight, 256> table{};
    for (char32_t c = 0; c < 256; ++c) {
        table[c] = weightOf(c);
    }
    return table;
}();

bool continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The weight of the character at i, which moves past it: a table look-up for ASCII and for the
// two-byte characters up to U+00FF, the whole decoding for the rest.
Weight weightAt(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        ++i;
        return latin1Weights[b];
    }
    if ((b == 0xC2 || b == 0xC3) && i + 1 < s.size() && continuation(static_cast<unsigned char>(s[i + 1]))) {
        const unsigned c = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
        i += 2;
        return latin1Weights[c];
    }
    return weightOf(next(s, i));
}

// Where the comparison of a and b starts: after the bytes they begin with alike, which weigh the
// same in both, backed up to where a character starts in both. (A byte that is no continuation
// byte always starts a character as next() reads them, malformed texts included.)
std::size_t commonStart(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    auto k = static_cast<std::size_t>(
        std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin()).first - a.begin());
    const auto inside = [](std::string_view s, std::size_t at) {
        return at < s.size() && continuation(static_cast<unsigned char>(s[at]));
    };
    while (k > 0 && (inside(a, k) || inside(b, k))) {
        --k;
    }
    return k;
}

} // namespace

int swedishCompare(std::string_view a, std::string_view b) {
    std::size_t i = commonStart(a, b), j = i;
    int secondary = 0;
    while (i < a.size() && j < b.size()) {
        const Weight wa = weightAt(a, i), wb = weightAt(b, j);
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
