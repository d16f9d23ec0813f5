#include "core/CTextList.h"

#include "core/tests/SwedishNames.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

std::vector<RWCString> textsOf(CTextList& list) {
    std::vector<RWCString> out;
    RWCStringDlistIterator it(list.list());
    while (const RWCString* text = it()) {
        out.push_back(*text);
    }
    return out;
}

std::vector<RWCString> sortedBy(const std::vector<RWCString>& texts,
                                int (CTextList::*insert)(const RWCString&, int), int descending) {
    CTextList list;
    for (const RWCString& text : texts) {
        EXPECT_EQ((list.*insert)(text, descending), 1);
    }
    return textsOf(list);
}

using Texts = std::vector<RWCString>;

TEST(CTextList, AppendKeepsInsertionOrder) {
    CTextList list;
    EXPECT_EQ(list.append("b"), 1);
    list.append("a");
    list.append("b");
    EXPECT_EQ(textsOf(list), (Texts{"b", "a", "b"}));
    EXPECT_EQ(list.list().entries(), 3u);
}

TEST(CTextList, SortedInsertIsByteOrder) {
    EXPECT_EQ(sortedBy({"b", "a", "c"}, &CTextList::insertSorted, 0), (Texts{"a", "b", "c"}));
    EXPECT_EQ(sortedBy({"b", "a", "c"}, &CTextList::insertSorted, 1), (Texts{"c", "b", "a"}));
    EXPECT_EQ(sortedBy({"a", "B", "\xC5", "Z"}, &CTextList::insertSorted, 0), (Texts{"B", "Z", "a", "\xC5"}));
    EXPECT_EQ(sortedBy({"a", "b", "a", "a"}, &CTextList::insertSorted, 0), (Texts{"a", "a", "a", "b"}));
    EXPECT_EQ(sortedBy({"10", "2", "1"}, &CTextList::insertSorted, 0), (Texts{"1", "10", "2"}));
}

TEST(CTextList, SortedByLength) {
    EXPECT_EQ(sortedBy({"10", "9", "100", "11"}, &CTextList::insertSortedByLength, 0),
              (Texts{"9", "10", "11", "100"}));
    EXPECT_EQ(sortedBy({"10", "9", "100", "11"}, &CTextList::insertSortedByLength, 1),
              (Texts{"100", "11", "10", "9"}));
    EXPECT_EQ(sortedBy({"180001.ctl", "180000.ctl", "18000.ctl", "180010.ctl"},
                       &CTextList::insertSortedByLength, 1),
              (Texts{"180010.ctl", "180001.ctl", "180000.ctl", "18000.ctl"}));
}

// Whatever order the names come in, sorted inserts give one order: the byte order, with capitals
// before small letters and every letter above 127 after them.
TEST(CTextList, SortedInsertOfSwedishNamesGivesOneOrder) {
    const Texts byteOrder = {
        "Andersson",  "Berg",       "Bergström"_cp,  "Ek",         "Eklund",   "Lindberg", "Linde",
        "Lindén"_cp,  "Rosén"_cp,   "Rosénqvist"_cp, "Zetterberg", "berglund", "de Geer",  "von Sydow",
        "Ängel"_cp,   "Ås"_cp,      "Åsberg"_cp,     "Åström"_cp,  "Élise"_cp, "Öhman"_cp, "ärlig"_cp,
        "åkesson"_cp, "östlund"_cp,
    };
    Texts names = kSwedishNamesInSwedishOrder;
    std::mt19937 random(1302);
    for (int round = 0; round < 50; ++round) {
        ASSERT_EQ(sortedBy(names, &CTextList::insertSorted, 0), byteOrder) << "round " << round;
        Texts reversed(byteOrder.rbegin(), byteOrder.rend());
        ASSERT_EQ(sortedBy(names, &CTextList::insertSorted, 1), reversed) << "round " << round;
        std::shuffle(names.begin(), names.end(), random);
    }
}

TEST(CTextList, SortedInsertAfterAppendsStopsAtTheFirstFittingPlace) {
    CTextList list;
    list.append("m");
    list.append("c");
    list.append("x");
    list.insertSorted("d", 0); // "m" is after it, so it goes on: between "c" and "x"
    list.insertSorted("a", 0); // before "c" and not after "m": in front of "m"
    list.insertSorted("z", 0); // after the last
    EXPECT_EQ(textsOf(list), (Texts{"a", "m", "c", "d", "x", "z"}));
}

} // namespace
