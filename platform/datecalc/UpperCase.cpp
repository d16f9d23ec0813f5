// Upper case over code page 1252, where the accented small letters lie 0x20 above their capitals.

#include "platform/datecalc/DateCalc.h"

namespace {

unsigned char upperOf(unsigned char c) {
    if (c >= 'a' && c <= 'z') {
        return static_cast<unsigned char>(c - 0x20);
    }
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) { // à..þ, not the division sign
        return static_cast<unsigned char>(c - 0x20);
    }
    switch (c) {
    case 0x9A: // š
        return 0x8A;
    case 0x9C: // œ
        return 0x8C;
    case 0x9E: // ž
        return 0x8E;
    case 0xFF: // ÿ
        return 0x9F;
    default:
        return c;
    }
}

} // namespace

void StrUprFWX(char* text) {
    if (!text) {
        return;
    }
    for (char* p = text; *p; ++p) {
        *p = static_cast<char>(upperOf(static_cast<unsigned char>(*p)));
    }
}
