// The twelve-digit numbers and the cut texts of the SRU files.

#include "taxagency/CSruEngine.h"

#include "core/Dates.h"

#include <gtest/gtest.h>

TEST(SruNumbers, PersonCoordinationAndOrganisationNumbersGetTheirCentury) {
    CClockScope clock(2013, 6, 1);
    const struct {
        const char* text;
        const char* sru;
    } cases[] = {
        {"", ""},
        {"121212-1212", "201212121212"},
        {"450315-1236", "194503151236"},
        {"121212+1212", "191212121212"},
        // Ten digits without a dash: the century test needs the dashed form.
        {"1212121212", "191212121212"},
        {"121272-1212", "201212721212"},
        {"451272+1212", "184512721212"},
        {"556036-0793", "165560360793"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toSruNumber(c.text), c.sru) << c.text;
    }
}

TEST(SruNumbers, ALimitKeepsOneCharacterLess) {
    EXPECT_EQ(cutToLength("abcdefghij", 5), "abcd");
    EXPECT_EQ(cutToLength("abcd", 5), "abcd");
    EXPECT_EQ(cutToLength("abcde", 5), "abcd");
}
