#include "platform/rw/cp1252Literal.h"

#include "platform/rw/cp1252.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Made at compile time: the size counts CP1252 bytes, and single characters and pointers work in
// constant expressions.
static_assert(sizeof("Fönster"_cp) == 8);
static_assert(std::string_view("Fönster"_cp) == "F\xF6nster");
static_assert("Å"_cp[0] == '\xC5' && "ö"_cp[0] == '\xF6');
static_assert(sizeof("a\0ö"_cp) == 4 && "a\0ö"_cp[2] == '\xF6'); // a zero inside is kept
constexpr const char* kJoined = "Inga inställningar "
                                "har lästs in."_cp;
static_assert(std::string_view(kJoined) == "Inga inst\xE4llningar har l\xE4sts in.");

TEST(Cp1252Literal, EqualsTheBytesOfItsEscapedForm) {
    const struct {
        std::string_view literal;
        std::string_view escaped;
    } cases[] = {
        {""_cp, ""},
        {"Kelmo Dizoro\r\n\"x\" \\ \t"_cp, "Kelmo Dizoro\r\n\"x\" \\ \t"},
        {"åäö ÅÄÖ"_cp, "\xE5\xE4\xF6 \xC5\xC4\xD6"},
        {"Åtgärden stöds inte av den här databasen."_cp, "\xC5tg\xE4rden st\xF6"
                                                         "ds inte av den h\xE4r databasen."},
        {"é è ü Ü ß æ ø ÿ"_cp, "\xE9 \xE8 \xFC \xDC \xDF \xE6 \xF8 \xFF"},
        {"£ ¤ § ° ´ « » × ½ ¹ ²"_cp, "\xA3 \xA4 \xA7 \xB0 \xB4 \xAB \xBB \xD7 \xBD \xB9 \xB2"},
        {"€ – — ‘ ’ “ ” … Š š Ž ž Œ œ Ÿ"_cp,
         "\x80 \x96 \x97 \x91 \x92 \x93 \x94 \x85 \x8A \x9A \x8E \x9E \x8C \x9C \x9F"},
        {"\u00A0 \u00AD"_cp, "\xA0 \xAD"}, // no-break space and soft hyphen, written by number
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.literal, c.escaped) << cp1252ToUtf8(RWCString(std::string(c.escaped)));
    }
}

// Every character of the code page, in the order of its bytes.
// clang-format off
#define KELMO_EVERY_CP1252_CHARACTER \
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~" \
    "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯°±²³´µ¶·¸¹º»¼½¾¿" \
    "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ"
// clang-format on

TEST(Cp1252Literal, AgreesWithTheConversionAtRunTimeOnTheWholeCodePage) {
    std::string bytes;
    for (int b = 0x20; b < 0x100; ++b) {
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        if (b != 0x7F && !undefined) {
            bytes += static_cast<char>(static_cast<unsigned char>(b));
        }
    }
    const std::string_view literal = KELMO_EVERY_CP1252_CHARACTER ""_cp;
    EXPECT_EQ(literal, bytes);
    EXPECT_EQ(utf8ToCp1252(KELMO_EVERY_CP1252_CHARACTER).std(), bytes);
}

} // namespace
