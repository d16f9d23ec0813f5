/*
 * Checks the text class by what a caller can observe: sub-texts, searching, editing in place,
 * ordering and reading lines. The tests share no state, and letters outside ASCII are given as
 * single CP1252 bytes in escapes.
 */
#include "platform/rw/RWCString.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

TEST(RWCString, SubTextsAreClippedToTheText) {
    const RWCString s("Kelmo");
    EXPECT_EQ(s(1, 3), "elm");
    // Start 3 leaves two characters, so the length 99 is cut to 2.
    EXPECT_EQ(s(3, 99), "mo");
    EXPECT_EQ(s(5, 1), "");
    EXPECT_EQ(s(99, 1), "");
    EXPECT_EQ(s[0], 'K');
    // The index equal to the length is allowed and reads the terminating zero.
    EXPECT_EQ(s[5], '\0');
}

TEST(RWCString, SearchAndEdit) {
    RWCString s("abcABCabc");
    EXPECT_EQ(s.index("ABC"), 3u);
    EXPECT_EQ(s.index("abc", 1), 6u);
    EXPECT_EQ(s.index("BCA", 0, RWCString::ignoreCase), 1u);
    EXPECT_EQ(s.index("x", 0, RWCString::ignoreCase), RW_NPOS);
    // One character is left from position 8, fewer than the pattern's four, so the search must end
    // without reading past the text.
    EXPECT_EQ(s.index("abcd", 8, RWCString::ignoreCase), RW_NPOS);
    s.replaceAll("abc", "-");
    EXPECT_EQ(s, "-ABC-");
    // The calls chain on the same text: "-ABC-" becomes "-xABC-", then "xABC-", then "yyABC-".
    s.insert(1, "x").remove(0, 1).replace(0, 1, "yy");
    EXPECT_EQ(s, "yyABC-");
    EXPECT_EQ(RWCString("  a b  ").strip(RWCString::both), "a b");
    EXPECT_EQ(RWCString("00120").strip(RWCString::leading, '0'), "120");
}

TEST(RWCString, ComparesBytesAsUnsigned) {
    // 0xC5 (Å) sorts after 'z' in byte order; prefixes sort first.
    EXPECT_LT(RWCString("z"), RWCString("\xC5"));
    EXPECT_LT(RWCString("ab"), RWCString("abc"));
    EXPECT_EQ(RWCString("ABC").compareTo("abc", RWCString::ignoreCase), 0);
    // Ignoring case folds ASCII letters only; the bytes of Å and å stay different.
    EXPECT_NE(RWCString("\xC5").compareTo("\xE5", RWCString::ignoreCase), 0);
}

TEST(RWCString, PairsAndVectorsOfTextsOrderByTheTextsNotTheirAddresses) {
    // Texts made in the opposite order of their bytes, so that an order by address would differ.
    std::vector<RWCString> texts{RWCString("c"), RWCString("b"), RWCString("a")};
    std::set<std::pair<RWCString, int>> pairs;
    for (const RWCString& text : texts) {
        pairs.emplace(text, 1);
    }
    EXPECT_TRUE(pairs.contains({RWCString("b"), 1}));
    EXPECT_EQ(pairs.begin()->first, "a");
    std::map<std::vector<RWCString>, int> lists;
    lists[{RWCString("b")}] = 1;
    EXPECT_EQ(lists.count({RWCString("b")}), 1U);
    EXPECT_LT((std::vector<RWCString>{RWCString("a")}), (std::vector<RWCString>{RWCString("b")}));
}

TEST(RWCString, ReadsLinesToTheDelimiter) {
    std::istringstream in("first\nsecond");
    RWCString line;
    ASSERT_TRUE(line.readLine(in));
    EXPECT_EQ(line, "first");
    ASSERT_TRUE(line.readLine(in));
    EXPECT_EQ(line, "second");
    // The last line needs no delimiter to count; only the read after it fails.
    EXPECT_FALSE(line.readLine(in));
}
