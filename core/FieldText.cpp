/*
 * Converts between a field's text and the marked forms it may carry. The blank that follows '¤' is
 * what marks the rest as a block, so a formatted text goes through removeCurrencySign first and
 * only then to parseHashSeparatedFields or textOfFormatBlock. The block readers split through
 * readHashParts, and their part order must stay the one in which makeFormattedFieldText writes.
 */
#include "core/FieldText.h"

#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "platform/rw/cp1252Literal.h"

#include <array>

namespace {

constexpr char kCurrencySign = "¤"_cp[0];
constexpr char kHash = '#';

// Splits a block into N parts: the parts are the runs of characters that are not '#', a run of
// any number of '#' separates two of them, and parts missing at the end are empty. The last part
// is the rest of the block after the separator the writer put in front of it ("##"), so a text
// part holding '#' reads back whole instead of being cut at its first '#'.
template <std::size_t N> std::array<RWCString, N> readHashParts(const RWCString& block) {
    std::array<RWCString, N> parts;
    const std::string_view s = block.view();
    std::size_t pos = s.find_first_not_of(' ');
    if (pos == std::string_view::npos) {
        return parts;
    }
    for (std::size_t k = 0; k + 1 < N && pos < s.size(); ++k) {
        // Both searches are clamped to the size, so a block that ends early leaves pos there and
        // the remaining parts empty.
        pos = std::min(s.find_first_not_of(kHash, pos), s.size());
        const std::size_t end = std::min(s.find(kHash, pos), s.size());
        parts[k] = RWCString(s.substr(pos, end - pos));
        pos = end;
    }
    // Skips at most two '#', the separator itself: "###12" leaves the text "#12".
    for (int skipped = 0; skipped < 2 && pos < s.size() && s[pos] == kHash; ++skipped) {
        ++pos;
    }
    if (pos < s.size()) {
        parts[N - 1] = RWCString(s.substr(pos));
    }
    return parts;
}

bool isBlock(const RWCString& text) {
    return !isBlank(text) && text[0] == ' ';
}

} // namespace

int fieldTextKind(const RWCString& text) {
    // The empty text reads as '\0' here and gives 0. A text of blanks only gives 1, although
    // isBlock turns it down.
    switch (text[0]) {
    case ' ':
        return 1;
    case kHash:
        return 2;
    default:
        return 0;
    }
}

bool startsWithCurrencySign(const RWCString& text) {
    return !isBlank(text) && text[0] == kCurrencySign;
}

void removeCurrencySign(const RWCString& text, RWCString& out) {
    if (startsWithCurrencySign(text)) {
        out = text(1, RW_NPOS);
    }
}

RWCString addCurrencySign(const RWCString& text) {
    return RWCString(kCurrencySign) + text;
}

RWCString prefixHash(const RWCString& text) {
    return RWCString(kHash) + text;
}

void removeHashMark(const RWCString& text, RWCString& out) {
    if (!isBlank(text) && text[0] == kHash) {
        out = text(1, RW_NPOS);
    }
}

RWCString makeFormattedFieldText(const RWCString& face, int sizeTenths, int colour, int styleA, int weight,
                                 int styleB, int styleC, int charSet, const RWCString& alignment, int extra,
                                 const RWCString& text) {
    RWCString out = RWCString(kCurrencySign) + " " + face;
    // Seven integers follow the face and three parts follow them, eleven in all. The free text
    // comes last because only the last part may hold '#'.
    for (const int v : {sizeTenths, colour, styleA, weight, styleB, styleC, charSet}) {
        out += "##" + intToString(v);
    }
    out += "##" + alignment + "##" + intToString(extra) + "##" + text;
    return out;
}

void parseHashSeparatedFields(const RWCString& block, RWCString& face, int& sizeTenths, int& colour,
                              int& styleA, int& weight, int& styleB, int& styleC, int& charSet,
                              RWCString& alignment, int& extra, RWCString& text) {
    // Cleared before the check, so that a rejected block leaves no old numbers behind.
    sizeTenths = colour = styleA = weight = styleB = styleC = charSet = extra = 0;
    if (!isBlock(block)) {
        return;
    }
    const auto parts = readHashParts<11>(block);
    // Without a face the parts move up by one: " ##180##0##0##700" gives the face "180", size 0,
    // colour 0 and styleA 700.
    face = parts[0];
    sizeTenths = stringToInt(parts[1]);
    colour = stringToInt(parts[2]);
    styleA = stringToInt(parts[3]);
    weight = stringToInt(parts[4]);
    styleB = stringToInt(parts[5]);
    styleC = stringToInt(parts[6]);
    charSet = stringToInt(parts[7]);
    alignment = parts[8];
    extra = stringToInt(parts[9]);
    text = parts[10];
}

RWCString textOfFormatBlock(const RWCString& block) {
    return isBlock(block) ? readHashParts<11>(block)[10] : RWCString();
}

void parseGraphicBlock(const RWCString& block, int& g1, int& g2, double& g3, double& g4, int& g5, double& g6,
                       RWCString& g7) {
    // Unlike the six numbers, g7 keeps its old value when the block is rejected.
    g1 = g2 = g5 = 0;
    g3 = g4 = g6 = 0.0;
    if (!isBlock(block)) {
        return;
    }
    const auto parts = readHashParts<7>(block);
    g1 = stringToInt(parts[0]);
    g2 = stringToInt(parts[1]);
    g3 = stringToDouble(parts[2]);
    g4 = stringToDouble(parts[3]);
    g5 = stringToInt(parts[4]);
    g6 = stringToDouble(parts[5]);
    g7 = parts[6];
}

RWCString joinGraphicValues(int g1, int g2, double g3, double g4, unsigned g5, double g6,
                            const RWCString& g7) {
    // Negative zero equals 0.0 too, so it is also written as "0".
    const RWCString third = g3 == 0.0 ? RWCString("0") : doubleToString(g3, 0);
    // g5 goes through double, which holds every 32-bit value exactly; one above 2147483647 would
    // not fit a 32-bit int.
    return " " + intToString(g1) + " " + intToString(g2) + " " + third + " " + doubleToString(g4, 0) + " " +
           doubleToString(static_cast<double>(g5), 0) + " " + doubleToString(g6, 0) + " " + g7;
}
