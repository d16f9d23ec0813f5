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
        // Ten digits without a separator take the century as with a dash.
        {"1212121212", "201212121212"},
        {"4503151236", "194503151236"},
        {"1312121212", "201312121212"},
        {"1412121212", "191412121212"},
        {"1212721212", "201212721212"},
        {"4512721212", "194512721212"},
        {"121272-1212", "201212721212"},
        {"451272+1212", "184512721212"},
        {"556036-0793", "165560360793"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toSruNumber(c.text), c.sru) << c.text;
    }
}

TEST(SruNumbers, ALineBreakInAValueBecomesOneBlank) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"", ""},
        {"Anna Ek", "Anna Ek"},
        {"Anna\nEk", "Anna Ek"},
        {"Anna\r\nEk", "Anna Ek"},
        {"Anna\rEk\n", "Anna Ek "},
        {"\n\nAnna", "  Anna"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toOneLine(c.text), c.line) << c.text;
    }
}

// Every control byte of a value is a blank in the files, a line break as well (CR LF one blank);
// letters of the code page stay.
TEST(SruNumbers, EveryControlByteBecomesABlank) {
    const struct {
        std::string text;
        std::string sru;
    } cases[] = {
        {"", ""},
        {"Åsa Ek", "Åsa Ek"},
        {"Anna\tEk", "Anna Ek"},
        {"Bo\aEk\x1b[1m", "Bo Ek [1m"},
        {"Sida\fTvå\x1a", "Sida Två "},
        {"Rad\r\nRad\rRad\n", "Rad Rad Rad "},
        {std::string("Ny\0Namn", 7), "Ny Namn"},
        {"Ta\x7f"
         "bort\x01",
         "Ta bort "},
        {"\xe5\xe4\xf6\x80\x9f", "\xe5\xe4\xf6\x80\x9f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toSruText(RWCString(c.text)).std(), c.sru) << c.text;
    }
}

TEST(SruNumbers, ALimitKeepsOneCharacterLess) {
    EXPECT_EQ(cutToLength("abcdefghij", 5), "abcd");
    EXPECT_EQ(cutToLength("abcd", 5), "abcd");
    EXPECT_EQ(cutToLength("abcde", 5), "abcd");
}
