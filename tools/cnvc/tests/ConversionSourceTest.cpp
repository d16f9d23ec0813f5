/*
 * Tests the rule compiler on exact bytes, on exact error messages and on the program's own
 * sources. The expected bytes come from the helpers here, not from the stream class being tested,
 * so a change of byte order or text length shows. The last test compares files in two folders
 * given by macros, so the conversion files must have been built before it runs.
 */
#include "tools/cnvc/ConversionSource.h"

#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Least significant byte first: 258 becomes 02 01 00 00. The cast to unsigned keeps the shift free
// of sign bits.
std::string le32(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) {
        s[static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    }
    return s;
}

// The length counts bytes, not characters, and an empty text is just four zero bytes.
std::string text(const std::string& t) {
    return le32(static_cast<std::int32_t>(t.size())) + t;
}

} // namespace

TEST(ConversionSourceTest, ASourceBecomesTheHeaderAndOneRuleObjectPerRule) {
    // The path only supplies the version; no file is opened. The raw string begins with a line
    // break, so empty lines are covered as well as the comment.
    const CConversionSource source = parseConversionSource("201212102.rules", R"(
# a comment
flag 1
values 4 5 6
texts "för ""gamla""" "" "c"

rule 180000300 180000301 0
rule 180000300 0 4
)");
    EXPECT_EQ(source.version, 201212102);
    EXPECT_EQ(source.texts[0], "för \"gamla\""_cp);
    ASSERT_EQ(source.rules.size(), 2u);
    // In CP1252 the ö is the single byte F6, so the first text is 11 bytes long. Each rule takes
    // 24: marker 1, object number 4, class length 4, class name 3 and three integers of 4.
    const std::string expected = le32(1) + le32(4) + le32(5) + le32(6) + text("f\xF6r \"gamla\"") + text("") +
                                 text("c") + le32(2) + '\x01' + le32(1) + le32(3) + std::string("Ci\0", 3) +
                                 le32(180000300) + le32(180000301) + le32(0) + '\x01' + le32(2) + le32(3) +
                                 std::string("Ci\0", 3) + le32(180000300) + le32(0) + le32(4);
    EXPECT_EQ(conversionFileBytes(source), expected);
}

TEST(ConversionSourceTest, AWrongLineIsReportedWithItsNumber) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"rule 1 2 0", "x/7.rules:1: det gamla fältets id ligger utanför blanketterna: 1"},
        {"rule 180000300 5 0", "x/7.rules:1: det nya fältets id ligger utanför blanketterna: 5"},
        {"rule 180000300 180000300 3", "x/7.rules:1: konverteringen ska vara 0, 1, 2, 4 eller 8: 3"},
        {"\nrule 180000300 180000300 0\nflag 1", "x/7.rules:3: flag ska stå före reglerna"},
        {"flag 1\nflag 0", "x/7.rules:2: flag finns redan"},
        {"flag ett", "x/7.rules:1: flaggan ska vara ett heltal: ett"},
        {"texts \"a\" \"b", "x/7.rules:1: texten slutar inte med citattecken"},
        {"flag 1 2", "x/7.rules:1: för mycket på raden: 2"},
        {"regel 1 2 3", "x/7.rules:1: okänt ord: regel"},
    };
    // The first case has two ids out of range and expects the message for the old one, which is
    // checked first. The fourth shows that empty lines count in the line number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parseConversionSource("x/7.rules", c.text);
            ADD_FAILURE() << "accepted";
        } catch (const CConversionSourceError& e) {
            EXPECT_EQ(cp1252ToUtf8(e.text()), c.message);
        }
    }
    // Fails on the name alone, before the text is looked at.
    EXPECT_THROW(parseConversionSource("x/gammal.rules", ""), CConversionSourceError);
}

TEST(ConversionSourceTest, EverySourceOfTheProgramIsCompiledIntoTheProgramFolder) {
    int sources = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KELMO_RULE_SOURCES)) {
        if (entry.path().extension() != ".rules") {
            continue;
        }
        ++sources;
        SCOPED_TRACE(entry.path().string());
        const CConversionSource source = readConversionSource(entry.path());
        EXPECT_FALSE(source.rules.empty());
        std::ifstream in(std::filesystem::path(KELMO_CONVERSIONS) / (entry.path().stem().string() + ".cnv"),
                         std::ios::binary);
        // A missing .cnv reads as an empty string, which never equals the bytes of a source, so it
        // fails here without a check of its own.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), conversionFileBytes(source));
    }
    // Without this, a folder holding no sources would pass with nothing compared.
    EXPECT_GT(sources, 0);
}
