/*
 * Fixes the exact results of the text helpers for single-byte Windows-1252 strings, in which å is
 * \xE5. Most tests set inputs against literal results, and the edge cases document the rules:
 * which letters are case-mapped, what counts as a blank and what an index out of range gives. The
 * tests share no state; the only outside data is the sorted name list from SwedishNames.h.
 */
#include "core/SwedishText.h"

#include "core/tests/SwedishNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// `expected` is compared for equality, so compareSwedish() must return exactly -1, 0 or 1 and not
// just the right sign.
struct Comparison {
    const char* a;
    const char* b;
    int expected;
};

TEST(SwedishText, CompareSwedishCollation) {
    // A hex escape takes in all the hex digits that follow it. "\xC5sa" works because s is not
    // one, but a new case like "\xC5berg" would need the literal split after \xC5.
    const Comparison cases[] = {
        {"Zeta", "\xC5sa", -1},        // Z before Å
        {"\xC5sa", "\xC4rla", -1},     // Å before Ä
        {"\xC5sa", "\xD6rjan", -1},    // Å before Ö
        {"\xC4rla", "\xD6rjan", -1},   // Ä before Ö
        {"\xD6rjan", "\xC4rla", 1},    //
        {"\xC4rla", "\xC5sa", 1},      //
        {"\xD6rjan", "Zeta", 1},       //
        {"\xE5sa", "\xC5SA", 0},       // å ä ö equal their capitals
        {"\xE4\xF6", "\xC4\xD6", 0},   //
        {"anna", "ANNA", 0},           // ASCII letters without case
        {"\xC9lise", "Anna", -1},      // É is a negative value, before every ASCII letter
        {"\xE9", "\xC9", 1},           // é and É are not case-mapped: signed values differ
        {"ab", "aB c", -1},            // a proper prefix first
        {"Anders", "and", 0},          // b a prefix of a, in any case: equal
        {"", "", 0},                   //
        {"", "a", -1},                 //
        {"a", "", 1},                  //
        {"a1", "a ", 1},               // other characters by value
        {"Lind\xE9n", "Lindberg", -1}, // é (negative) before b
    };
    // Swapping the arguments does not always mirror the result: "ab" against "aB c" gives -1, yet
    // "Anders" against "and" gives 0.
    for (const auto& c : cases) {
        EXPECT_EQ(compareSwedish(c.a, c.b), c.expected) << '"' << c.a << "\" vs \"" << c.b << '"';
    }
}

// compareSwedish(a, b) < 0 is a consistent "less": a table of real names sorts into one order
// whatever order it comes in.
TEST(SwedishText, CompareSwedishSortsNamesIntoOneOrder) {
    const std::vector<RWCString>& expected = kSwedishNamesInSwedishOrder;
    std::vector<RWCString> names = expected;
    // The fixed seed lets a failing round be repeated.
    std::mt19937 random(2013);
    for (int round = 0; round < 50; ++round) {
        std::shuffle(names.begin(), names.end(), random);
        // The 0 for a prefix as second argument does no harm here. "Ek" against "Eklund" is
        // negative and the reverse is not, which is all that a "less" needs.
        std::sort(names.begin(), names.end(),
                  [](const RWCString& a, const RWCString& b) { return compareSwedish(a, b) < 0; });
        // Works because no two names in the list rank as equal. std::sort may leave equal elements
        // in any order, so a name added to the list must not tie with another.
        ASSERT_EQ(names, expected) << "round " << round;
    }
}

TEST(SwedishText, ByteOrderTests) {
    EXPECT_EQ(stringLess("B", "a"), 1);
    // Bytes count as unsigned here, so \xC5 comes after Z, unlike in compareSwedish(), where é
    // ranks before the ASCII letters.
    EXPECT_EQ(stringLess("Z", "\xC5"), 1);
    EXPECT_EQ(stringLess("ab", "abc"), 1);
    EXPECT_EQ(stringLess("abc", "abc"), 0);
    EXPECT_EQ(stringGreater("\xE5", "\xC5"), 1);
    EXPECT_EQ(stringGreater("abc", "ab"), 1);
    EXPECT_EQ(stringGreater("ab", "ab"), 0);
}

TEST(SwedishText, CaseMappingKnowsOnlyAsciiAndAAO) {
    EXPECT_EQ(toUpperSwedish("\xE5\xE4\xF6 w \xE9\xFC\xE6 1-z"), "\xC5\xC4\xD6 W \xE9\xFC\xE6 1-Z");
    EXPECT_EQ(toLowerSwedish("\xC5\xC4\xD6 W \xC9\xDC\xC6 Z"), "\xE5\xE4\xF6 w \xC9\xDC\xC6 z");
    EXPECT_EQ(toUpperCharSwedish('\xE5'), '\xC5');
    EXPECT_EQ(toLowerCharSwedish('\xD6'), '\xF6');
    // Where char is signed, \xFF is -1, which the C character functions commonly use for EOF. It
    // must come back unchanged.
    EXPECT_EQ(toLowerCharSwedish('\xFF'), '\xFF');
}

TEST(SwedishText, ContainsSwedishLetter) {
    // W and é do not count as letters here, while v does. "W X" qualifies because of its X.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"", 0},    {"123 - 45", 0}, {"W", 0},    {"w-w", 0},   {"\xE9", 0},
        {"12a", 1}, {"W X", 1},      {"\xE5", 1}, {"9\xD6", 1}, {"v", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(containsSwedishLetter(c.text), c.expected) << c.text;
    }
}

TEST(SwedishText, OnlyTheBlankIsWhiteSpace) {
    // The tab in front stops the trimming at once, so the blank after it stays as well.
    EXPECT_EQ(trimLeft("\t a "), "\t a ");
    EXPECT_EQ(trimLeft("   a b "), "a b ");
    EXPECT_EQ(trimRight(" a b  "), " a b");
    EXPECT_EQ(removeBlanks(" 1 234\t5 "), "1234\t5");
    EXPECT_EQ(isBlank("\t"), 0);
    EXPECT_EQ(isBlank("   "), 1);
    EXPECT_EQ(isBlank(""), 1);
    EXPECT_EQ(makeBlanks(3), "   ");
    EXPECT_EQ(makeBlanks(-1), "");
}

TEST(SwedishText, CuttingTexts) {
    EXPECT_EQ(dropFirstChar("a"), "");
    EXPECT_EQ(dropLastChar("a"), "");
    EXPECT_EQ(dropFirstChar("abc"), "bc");
    EXPECT_EQ(dropLastChar("abc"), "ab");
    // Both indexes count from 0 and are inclusive, so 0 to 2 gives all of "abc". A range that
    // leaves the text gives nothing rather than a shortened piece: 2 to 3 does not return "c".
    const struct {
        int from, to;
        const char* expected;
    } cases[] = {{1, 1, "b"}, {0, 2, "abc"}, {2, 3, ""}, {2, 1, ""}, {-1, 1, ""}, {0, 0, "a"}};
    for (const auto& c : cases) {
        EXPECT_EQ(subString("abc", c.from, c.to), c.expected) << c.from << ".." << c.to;
    }
    // The width is exact: longer texts are cut and shorter ones filled with blanks on the right.
    EXPECT_EQ(fitToWidth("abcd", 2), "ab");
    EXPECT_EQ(fitToWidth("ab", 4), "ab  ");
    EXPECT_EQ(fitToWidth("ab", 0), "");
}

TEST(SwedishText, PaddersChangeTheirArgument) {
    // The padders change the variable passed to them as well as returning the result, hence the
    // named variables.
    RWCString one("7");
    EXPECT_EQ(padLeft(one, 3), "  7");
    EXPECT_EQ(one, "  7");
    RWCString four("1234");
    // A text already wider than asked for is left whole, unlike with fitToWidth().
    EXPECT_EQ(padLeft(four, 3), "1234");
    RWCString zeros("42");
    EXPECT_EQ(padLeftZeros(zeros, 5), "00042");
    EXPECT_EQ(zeros, "00042");
    RWCString right("ab");
    EXPECT_EQ(padRight(right, 4), "ab  ");
    EXPECT_EQ(right, "ab  ");
}

TEST(SwedishText, ReplacementsAndPercent) {
    EXPECT_EQ(commaToPoint("1,5,6"), "1.5.6");
    EXPECT_EQ(replaceChar("a-b-c", '-', '+'), "a+b+c");
    EXPECT_EQ(percentText("12", 0), "12%");
    EXPECT_EQ(percentText("", 1), "0%");
    EXPECT_EQ(percentText("", 0), "");
}

TEST(SwedishText, SplitAtLastBlank) {
    // The starting values reveal whether a call touched its two output arguments.
    RWCString head("unchanged"), tail("unchanged");
    EXPECT_EQ(splitAtLastBlank("", 3, head, tail), "");
    EXPECT_EQ(head, "unchanged");

    // Position 9 is inside "Dizoro". The search runs back to the blank at 5, and that blank stays
    // at the end of the head.
    EXPECT_EQ(splitAtLastBlank("Kelmo Dizoro   zere", 9, head, tail), "Kelmo Dizoro   zere");
    EXPECT_EQ(head, "Kelmo ");
    EXPECT_EQ(tail, "Dizoro   zere");

    // Position 14 is the last of the three blanks, so the split comes right after it and the head
    // keeps all three.
    splitAtLastBlank("Kelmo Dizoro   zere", 14, head, tail);
    EXPECT_EQ(head, "Kelmo Dizoro   ");
    EXPECT_EQ(tail, "zere");

    // No blank before p: the first character is the head; p beyond the end starts at the end.
    splitAtLastBlank("Dizoro", 3, head, tail);
    EXPECT_EQ(head, "D");
    EXPECT_EQ(tail, "izoro");
    splitAtLastBlank("ab cd", 100, head, tail);
    EXPECT_EQ(head, "ab ");
    EXPECT_EQ(tail, "cd");
}

TEST(SwedishText, OemCodePage) {
    // Å Ä Ö å ä ö é in code page 850.
    EXPECT_EQ(ansiToOem("\xC5\xC4\xD6\xE5\xE4\xF6\xE9 ok"), "\x8F\x8E\x99\x86\x84\x94\x82 ok");
    // The way back restores the same bytes, since each of these letters exists in both code pages.
    EXPECT_EQ(oemToAnsi("\x8F\x8E\x99\x86\x84\x94\x82 ok"), "\xC5\xC4\xD6\xE5\xE4\xF6\xE9 ok");
    EXPECT_EQ(ansiToOem("\x80"), "?"); // the euro sign has no place in code page 850
}

TEST(SwedishText, Searches) {
    // The last argument chooses the direction: 1 finds the first dash, at 1, and 0 the last, at 3.
    EXPECT_EQ(findChar("a-b-c", '-', 1), 1);
    EXPECT_EQ(findChar("a-b-c", '-', 0), 3);
    EXPECT_EQ(findChar("abc", '-', 1), -1);
    EXPECT_EQ(findText("Kelmo Dizoro", "Diz"), 6);
    EXPECT_EQ(findText("Kelmo", "diz"), -1);
    EXPECT_EQ(findText("Kelmo", ""), 0);
    EXPECT_EQ(countUntilAny("abc,def;g", ";,"), 3);
    // Without a match the result is the length of the text. That is the same 3 as above, where the
    // comma is at index 3, so the number alone does not tell whether a match was found.
    EXPECT_EQ(countUntilAny("abc", ";,"), 3);
    EXPECT_EQ(countUntilAny(",abc", ","), 0);
}

TEST(SwedishText, CharacterClasses) {
    // Any value but 0 means yes, so the tests do not ask for 1.
    EXPECT_NE(isDigit('0'), 0);
    EXPECT_NE(isDigit('9'), 0);
    EXPECT_EQ(isDigit('a'), 0);
    EXPECT_EQ(isDigit('\xB2'), 0); // superscript two
    // Returns the character itself when it belongs to a word and '\0' when it does not. Digits and
    // the underscore belong, but å does not.
    EXPECT_EQ(isWordChar('_'), '_');
    EXPECT_EQ(isWordChar('Q'), 'Q');
    EXPECT_EQ(isWordChar('7'), '7');
    EXPECT_EQ(isWordChar('\xE5'), '\0');
    EXPECT_EQ(isWordChar('-'), '\0');
}

} // namespace
