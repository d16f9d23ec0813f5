/*
 * Checks StrUprFWX on Swedish and other accented letters of code page 1252, and then on each byte
 * value by itself.
 */
#include "platform/datecalc/DateCalc.h"

#include <gtest/gtest.h>

#include <string>

TEST(UpperCase, SwedishAndOtherLettersOfCodePage1252) {
    std::string text = "\xE5\xE4\xF6 abc \xE9\xFC\xE6\xF8 \xFF\x9A\x9C\x9E \xDF\xF7 123 \xC5\xC4\xD6";
    StrUprFWX(text.data());
    EXPECT_EQ(text, "\xC5\xC4\xD6 ABC \xC9\xDC\xC6\xD8 \x9F\x8A\x8C\x8E \xDF\xF7 123 \xC5\xC4\xD6");
    // A null text is accepted and nothing is done.
    StrUprFWX(nullptr);
}

// Upper-casing twice changes nothing more, and no capital, digit or sign is touched.
TEST(UpperCase, EveryByteMapsOnceAndCapitalsStay) {
    // Byte 0 is left out, since it ends the text and StrUprFWX stops there.
    for (int b = 1; b < 256; ++b) {
        char once[2] = {static_cast<char>(b), 0};
        StrUprFWX(once);
        char twice[2] = {once[0], 0};
        StrUprFWX(twice);
        EXPECT_EQ(once[0], twice[0]) << b;
        const bool smallLetter = (b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7) ||
                                 b == 0x9A || b == 0x9C || b == 0x9E || b == 0xFF;
        EXPECT_EQ(once[0] != static_cast<char>(b), smallLetter) << b;
    }
}
