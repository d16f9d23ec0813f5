// The staff summary: counting rows by status, one item per staff member whatever the case of
// A-Z, the order of the items.

#include "db/CHandlaggareList.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

namespace {

struct Counts {
    const char* name;
    int notStarted, started, ready, atClient, signed_, filed, sruFiled, total;
};

void expectItems(const CHandlaggareList& list, std::initializer_list<Counts> expected) {
    ASSERT_EQ(list.entries(), static_cast<int>(expected.size()));
    int position = 1;
    for (const Counts& c : expected) {
        const CHandlaggareListItem* item = list.itemAt(position++);
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(item->name, c.name);
        EXPECT_EQ(item->notStarted, c.notStarted);
        EXPECT_EQ(item->started, c.started);
        EXPECT_EQ(item->ready, c.ready);
        EXPECT_EQ(item->atClient, c.atClient);
        EXPECT_EQ(item->signed_, c.signed_);
        EXPECT_EQ(item->filed, c.filed);
        EXPECT_EQ(item->sruFiled, c.sruFiled);
        EXPECT_EQ(item->total, c.total);
    }
}

} // namespace

TEST(CHandlaggareList, CountsEachStatusAndTheFiledSruFiles) {
    CHandlaggareList list;
    const struct {
        const char* name;
        int status;
        bool sru;
    } rows[] = {{"AB", 32, false}, {"AB", 0, false}, {"AB", 1, false}, {"AB", 2, false},   {"AB", 4, true},
                {"AB", 8, true},   {"AB", 8, false}, {"AB", 16, true}, {"AB", 256, false}, {"AB", 7, false}};
    for (const auto& r : rows) {
        list.addRow(r.name, r.status, r.sru);
    }
    // 16, 256 and other codes count under no status; their filed SRU file still counts.
    expectItems(list, {{"AB", 1, 1, 1, 1, 1, 2, 3, 7}});
}

TEST(CHandlaggareList, OneItemPerStaffMemberInTheOrderOfTheInitials) {
    CHandlaggareList list;
    list.addRow("kl", 1, false);
    list.addRow("AB", 0, false);
    list.addRow("ab ", 0, false); // the same staff member: A-Z case and blanks do not matter
    list.addRow("", 32, false);
    list.addRow("Ab", 4, false);
    list.addRow("ÅS"_cp, 1, false); // after every ASCII letter, as its byte value says
    list.addRow("A", 2, false);     // a name before the longer names it begins
    list.addRow("  KL", 8, false);
    expectItems(list, {{"", 1, 0, 0, 0, 0, 0, 0, 1},
                       {"A", 0, 0, 0, 1, 0, 0, 0, 1},
                       {"AB", 0, 2, 0, 0, 1, 0, 0, 3},
                       {"kl", 0, 0, 1, 0, 0, 1, 0, 2},
                       {"ÅS"_cp, 0, 0, 1, 0, 0, 0, 0, 1}});
}

TEST(CHandlaggareList, AnItemMadeByAFiledSruFileAloneHasNoTotal) {
    CHandlaggareList list;
    list.addRow("EF", 16, true);
    list.addRow("GH", 256, false); // neither a status nor a filed file: no item
    expectItems(list, {{"EF", 0, 0, 0, 0, 0, 0, 1, 0}});
}

TEST(CHandlaggareList, PositionsOutsideTheListGiveNone) {
    CHandlaggareList list;
    EXPECT_EQ(list.entries(), 0);
    EXPECT_EQ(list.itemAt(1), nullptr);
    list.addRow("AB", 1, false);
    EXPECT_EQ(list.itemAt(0), nullptr);
    EXPECT_NE(list.itemAt(1), nullptr);
    EXPECT_EQ(list.itemAt(2), nullptr);
    const CHandlaggareListItem item("  CD ", 1, 2, 3, 4, 5, 6, 7, 8);
    EXPECT_EQ(item.name, "CD");
    EXPECT_EQ(item.total, 8);
}
