#include "platform/rw/cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

char byte(int b) {
    return static_cast<char>(static_cast<unsigned char>(b));
}

TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
    for (int b = 0; b < 256; ++b) {
        const RWCString one(byte(b));
        const std::string utf8 = cp1252ToUtf8(one);
        EXPECT_EQ(utf8ToCp1252(utf8), one) << "byte " << b;
        EXPECT_EQ(unicodeToCp1252(cp1252ToUnicode(byte(b))), byte(b)) << "byte " << b;
    }
    // All 256 bytes in one text, so that neighbouring characters do not disturb each other.
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += byte(b);
    }
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), RWCString(all));
}

// Of every byte, exactly the five that the code page leaves undefined are found and become "?".
TEST(Cp1252, TheFiveUndefinedBytesAreFoundAndBecomeQuestionMarks) {
    std::string all, expected;
    for (int b = 0; b < 256; ++b) {
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(holdsUndefinedCp1252(std::string(1, byte(b))), undefined) << "byte " << b;
        all += byte(b);
        expected += undefined ? '?' : byte(b);
    }
    EXPECT_TRUE(replaceUndefinedCp1252(all));
    EXPECT_EQ(all, expected);
    EXPECT_FALSE(replaceUndefinedCp1252(all));
    EXPECT_EQ(all, expected);
}

TEST(Cp1252, ConvertsToTheExpectedUtf8) {
    const struct {
        const char* cp1252;
        const char* utf8;
    } cases[] = {
        {"Kelmo", "Kelmo"},
        {"\xC5\xC4\xD6\xE5\xE4\xF6", "ÅÄÖåäö"},
        {"\xA4", "¤"},
        {"\x80", "€"},
        {"\x96\x93\x94", "–“”"},
        {"\x9F", "Ÿ"},
        // The undefined bytes stand for the control characters of the same number.
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
    }
}

TEST(Cp1252, ForeignCharactersAndMalformedUtf8BecomeQuestionMarks) {
    const struct {
        std::string utf8;
        std::string cp1252;
    } cases[] = {
        {"日本", "??"},
        {"a😀b", "a?b"},
        {"\u0080\u0082", "??"}, // C1 controls that CP1252 lacks (0x80 is the euro sign)
        {"\xFF\xFE", "??"},     // bytes that never occur in UTF-8
        {"\xC3", "?"},          // cut at the end
        {"\xC3"
         "A",
         "?A"},            // cut before an ASCII letter, which survives
        {"\xE2\x82", "?"}, // three-byte form cut after two
        {"\xE2\x82"
         "\xC3\xA5",
         "?\xE5"},                                        // ... and the next character survives
        {"\x85\xBF", "??"},                               // stray continuation bytes
        {"\xC0\xAF", "??"},                               // overlong '/'
        {"\xE0\x80\xAF", "???"},                          // overlong '/'
        {"\xED\xA0\x80", "???"},                          // a surrogate
        {"\xF4\x90\x80\x80", "????"},                     // above U+10FFFF
        {std::string("a\0b", 3), std::string("a\0b", 3)}, // the zero byte passes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToCp1252(c.utf8).std(), c.cp1252) << "input of " << c.utf8.size() << " bytes";
    }
}

TEST(Cp1252, SwedishLettersMapToAndFromTheOemCodePage) {
    EXPECT_EQ(cp1252ToCp850("\xC5\xC4\xD6\xE5\xE4\xF6\xE9"), "\x8F\x8E\x99\x86\x84\x94\x82");
    EXPECT_EQ(cp850ToCp1252("\x8F\x8E\x99\x86\x84\x94\x82"), "\xC5\xC4\xD6\xE5\xE4\xF6\xE9");
    EXPECT_EQ(cp1252ToCp850("abc 123"), "abc 123");
    EXPECT_EQ(cp1252ToCp850("\x80\x8A"), "??");           // euro sign and Š are not in CP850
    EXPECT_EQ(cp850ToCp1252("\xC4\xB3\xDB\xD5"), "????"); // line drawing, block, dotless i
}

TEST(Cp1252, OemCodePageRoundTripsWhereBothPagesHaveTheCharacter) {
    int shared = 0;
    for (int b = 0; b < 256; ++b) {
        const RWCString oem(byte(b));
        const RWCString ansi = cp850ToCp1252(oem);
        if (ansi != "?" || b == '?') {
            ++shared;
            EXPECT_EQ(cp1252ToCp850(ansi), oem) << "CP850 byte " << b;
        }
        const RWCString win(byte(b));
        const RWCString dos = cp1252ToCp850(win);
        if (dos != "?" || b == '?') {
            EXPECT_EQ(cp850ToCp1252(dos), win) << "CP1252 byte " << b;
        }
    }
    // ASCII, all 96 characters of Latin-1's upper half and the florin sign.
    EXPECT_EQ(shared, 128 + 96 + 1);
}

TEST(Cp1252, SignedCharacterValues) {
    const struct {
        int byteValue;
        int value;
    } cases[] = {{0x00, 0}, {0x41, 65}, {0x7F, 127}, {0x80, -128}, {0xC5, -59}, {0xFF, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(signedChar(byte(c.byteValue)), c.value) << c.byteValue;
        EXPECT_EQ(unsignedChar(byte(c.byteValue)), c.byteValue);
    }
    // Compared as signed values every byte 0x80-0xFF sorts before the control characters, the
    // blank, the digits and the ASCII letters; among themselves they keep their byte order.
    std::vector<char> bytes;
    for (int b = 0; b < 256; ++b) {
        bytes.push_back(byte(b));
    }
    std::sort(bytes.begin(), bytes.end(), [](char a, char b) { return signedChar(a) < signedChar(b); });
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(unsignedChar(bytes[static_cast<std::size_t>(i)]), (i + 128) % 256);
    }
    EXPECT_LT(signedChar('\xC9'), signedChar('A')); // É before A
}

} // namespace
