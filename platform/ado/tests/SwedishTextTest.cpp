#include "platform/ado/SwedishText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ado::swedishCompare;
using ado::swedishLike;

TEST(SwedishText, SortsAaAeOeAfterZAndIgnoresCase) {
    std::vector<std::string> names = {"Östen", "zeta", "Ärlig", "adam", "Åke",   "Bertil", "Zorro", "åsa",
                                      "Adam",  "éva",  "Eva",   "Ülla", "Yngve", "1a",     " b"};
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return swedishCompare(a, b) < 0; });
    const std::vector<std::string> expected = {" b",    "1a",  "adam", "Adam",  "Bertil",
                                               "Eva",   "éva", "Ülla", "Yngve", "zeta",
                                               "Zorro", "Åke", "åsa",  "Ärlig", "Östen"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(swedishCompare("ÅSA", "åsa"), 0);
    EXPECT_EQ(swedishCompare("Ab", "ab"), 0);
    EXPECT_LT(swedishCompare("ab", "abc"), 0);
    EXPECT_LT(swedishCompare("e", "é"), 0); // accents only when the rest is equal
    EXPECT_LT(swedishCompare("é", "f"), 0);
}

TEST(SwedishText, LikeIgnoresCaseOfSwedishLetters) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    const Case cases[] = {
        {"å%", "Åsa", true},
        {"%ÖR%", "Björn Örn", true},
        {"_sa", "Åsa", true},
        {"%.pdf", "C:\\Brev\\ä.PDF", true},
        {"%\\ä.pdf", "C:\\Brev\\ä.pdf", true},
        {"a%b%c", "aXbYc", true},
        {"a%b%c", "aXbY", false},
        {"", "", true},
        {"%", "", true},
        {"abc", "ab", false},
        {"O'H%", "o'hara", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.text);
        EXPECT_EQ(swedishLike(c.pattern, c.text), c.match);
    }
    EXPECT_TRUE(swedishLike("100!%", "100%", U'!'));
    EXPECT_FALSE(swedishLike("100!%", "1000", U'!'));
}

} // namespace
