/*
 * Checks a table of binding entries that ties column ordinals to members of a record class. Each
 * entry carries type and size taken from the member, and functions that find the member and its
 * status in whichever record they are given.
 */
#include "platform/ado/RecordBinding.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class CTestRec : public CADORecordBinding {
public:
    const ADO_BINDING_ENTRY* GetADOBindingEntries() const override;

    char name[20] = {};
    std::uint32_t nameStatus = 0;
    double amount = 0.0;
    std::uint32_t amountStatus = 0;
    std::int32_t locked = 0;
    std::uint32_t lockedStatus = 0;
};

// The empty entry ends the table: ordinal 0 and a null value function, so real ordinals start at
// 1.
constexpr ADO_BINDING_ENTRY testEntries[] = {
    adoBindingEntry<&CTestRec::name, &CTestRec::nameStatus>(1),
    adoBindingEntry<&CTestRec::amount, &CTestRec::amountStatus>(2),
    adoBindingEntry<&CTestRec::locked, &CTestRec::lockedStatus>(3),
    adoBindingEntry<&CTestRec::name, &CTestRec::nameStatus>(4, false), // bound twice
    ADO_BINDING_ENTRY{},
};

const ADO_BINDING_ENTRY* CTestRec::GetADOBindingEntries() const {
    return testEntries;
}

TEST(RecordBinding, EntriesDescribeTheMembersOfARecord) {
    CTestRec rec;
    const ADO_BINDING_ENTRY* e = rec.GetADOBindingEntries();
    EXPECT_EQ(e[0].ulOrdinal, 1u);
    EXPECT_EQ(e[0].wDataType, adVarChar);
    EXPECT_EQ(e[0].ulSize, 20u);
    EXPECT_EQ(e[1].wDataType, adDouble);
    EXPECT_EQ(e[1].ulSize, 8u);
    EXPECT_EQ(e[2].wDataType, adInteger);
    EXPECT_EQ(e[2].ulSize, 4u);
    EXPECT_TRUE(e[0].fModify);
    EXPECT_FALSE(e[3].fModify);
    EXPECT_EQ(e[4].ulOrdinal, 0u);
    EXPECT_EQ(e[4].value, nullptr);

    EXPECT_EQ(e[0].value(rec), static_cast<void*>(rec.name));
    // Entries 0 and 3 bind ordinals 1 and 4 to one member, differing in fModify.
    EXPECT_EQ(e[3].value(rec), e[0].value(rec));
    EXPECT_EQ(e[1].status(rec), static_cast<void*>(&rec.amountStatus));
    *static_cast<double*>(e[1].value(rec)) = 2.5;
    EXPECT_EQ(rec.amount, 2.5);

    CTestRec copy = rec; // a plain value
    // The entry holds no address of its own, so the same table serves a copy and finds the copy's
    // member.
    EXPECT_EQ(e[1].value(copy), static_cast<void*>(&copy.amount));
    EXPECT_EQ(copy.amount, 2.5);
}

} // namespace
