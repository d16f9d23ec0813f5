/*
 * Checks that a summary row trims its initials and stores its counts untouched. The counts given
 * are all different, so that two exchanged fields would show.
 */
#include "framework/reports/CHandlaggareSummary.h"

#include <gtest/gtest.h>

namespace {

TEST(CHandlaggareSummary, KeepsTheInitialsWithoutOuterBlanksAndTheCountsAsGiven) {
    struct Case {
        const char* initials;
        const char* kept;
    };
    // A tab stops the trimming: in the last case the blank before it goes, while the tab itself
    // stays.
    for (const Case& c : {Case{"", ""}, Case{"   ", ""}, Case{"  AB ", "AB"}, Case{"A B", "A B"},
                          Case{"\tAB\t", "\tAB\t"}, Case{" \tab ", "\tab"}}) {
        const CHandlaggareSummary entry(c.initials, 0, 0, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(entry.handlaggare, c.kept) << '"' << c.initials << '"';
    }
    // No count is worked out from the others; negative values stay.
    const CHandlaggareSummary entry("KL", 1, -2, 3, 4, 5, 6, 7, 99);
    EXPECT_EQ(entry.ejPaborjad, 1);
    EXPECT_EQ(entry.paborjad, -2);
    EXPECT_EQ(entry.fardig, 3);
    EXPECT_EQ(entry.hosKlient, 4);
    EXPECT_EQ(entry.underskriven, 5);
    EXPECT_EQ(entry.lamnadTillSKM, 6);
    EXPECT_EQ(entry.sruLamnad, 7);
    EXPECT_EQ(entry.totalt, 99);
}

} // namespace
