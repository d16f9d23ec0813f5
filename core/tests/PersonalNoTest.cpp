/*
 * Covers Swedish personal and organisation numbers as text: adding and removing the separator, the
 * check digit, turning typed forms into the stored ten-digit form, and sorting numbers into kinds
 * that decide the main tax form. The functions take all they need as arguments, the current year
 * included, so the tests need no fixture and can run in any order. Checking and classifying are
 * separate matters, and a number with a wrong check digit still gets a class.
 */
#include "core/PersonalNo.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

namespace {

TEST(PersonalNo, SeparatorRemovedAndInserted) {
    EXPECT_EQ(removeDash("121212-1212"), "1212121212");
    EXPECT_EQ(removeDash("121212+1212"), "1212121212");
    EXPECT_EQ(removeDash("121212 1212"), "1212121212");
    // A separator is removed from the ten-digit form; in the twelve-digit form it stays.
    EXPECT_EQ(removeDash("19121212-1212"), "19121212-1212");
    EXPECT_EQ(removeDash("1212121212"), "1212121212");
    EXPECT_EQ(formatPersonalNo("1212121212"), "121212-1212");
    EXPECT_EQ(formatPersonalNo("121212-1212"), "121212-1212");
    EXPECT_EQ(formatPersonalNo(""), "");
    EXPECT_EQ(digitSum(14), 5);
    EXPECT_EQ(digitSum(0), 0);
    // The sign is left out of the sum: 1 + 2 + 3 = 6.
    EXPECT_EQ(digitSum(-123), 6);
}

TEST(PersonalNo, CheckDigit) {
    // Every second digit from the first is doubled and the digits of the products are added. For
    // 556000-0001 that is 1 + 5 + 3 = 9, so the check digit must be 1. For 121272-1219 the doubled
    // 7 gives 14 and counts as 5, the sum is 21 and the digit 9. All zeros pass with the sum 0.
    // Eight and twelve digits are refused.
    const struct {
        const char* text;
        int valid;
    } cases[] = {
        {"121212-1212", 1},
        {"1212121212", 1},
        {"121212+1212", 1},
        {"556000-0001", 1},
        {"121272-1219", 1},
        {"121212-1213", 0},
        {"191212121212", 0},
        {"12121212", 0},
        {"5560000001", 1},
        {"5560000002", 0},
        {"000000-0000", 1},
        // Not numbers at all: the empty key, letters and signs counting as 0 would pass the sum.
        {"", 0},
        {"ABCDEFGHI0", 0},
        {"12121A-1212", 0},
        {"-000000000", 0},
        {"          ", 0},
        {"121212--1212", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidPersonalNo(c.text), c.valid) << '"' << c.text << '"';
    }
}

// The forms a person types, as the client key stores them; the twelve-digit form's century gives
// the separator, a person who turns a hundred this year or earlier gets '+'.
TEST(PersonalNo, TypedFormsAreStoredInTheTenDigitForm) {
    // Seen from 2013, 1912 and 1913 lie 101 and 100 years back and give '+', while 1914 lies 99
    // back and gives '-'. The century outranks a typed separator, so 19640823+3234 is stored with
    // '-'; a ten-digit number has no century and keeps the '+' it was typed with. A separator in
    // the wrong place, another sign there or a wrong check digit refuses the text.
    const struct {
        const char* typed;
        const char* stored; // empty: refused
    } cases[] = {
        {"19640823-3234", "640823-3234"},
        {"196408233234", "640823-3234"},
        {"19640823+3234", "640823-3234"},
        {"  19640823-3234 ", "640823-3234"},
        {"6408233234", "640823-3234"},
        {"640823-3234", "640823-3234"},
        {"640823 3234", "640823-3234"},
        {"121212+1212", "121212+1212"},
        {"19121212-1212", "121212+1212"},
        {"19131212-1211", "131212+1211"},
        {"19141212-1210", "141212-1210"},
        {"20121212-1212", "121212-1212"},
        {"20151212-1212", ""},
        {"19640823-3235", ""},
        {"1964082-33234", ""},
        {"19640823/3234", ""},
        {"640823-32", ""},
        {"", ""},
        {"55603607930", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The year is passed in, so the expected separators do not shift as time passes.
        EXPECT_EQ(storedPersonalNo(c.typed, 2013), c.stored);
    }
    EXPECT_EQ(otherSeparatorForm("121212+1212"), "121212-1212");
    EXPECT_EQ(otherSeparatorForm("121212-1212"), "121212+1212");
    // Without a separator there is no other form, and the text comes back unchanged.
    EXPECT_EQ(otherSeparatorForm("1212121212"), "1212121212");
    EXPECT_TRUE(personalNoRefusalText().startsWith("Felaktigt person/organisationsnummer."));
    EXPECT_NE(personalNoRefusalText().index("ÅÅÅÅMMDD-NNNN"_cp), RW_NPOS);
}

TEST(PersonalNo, MainTaxForm) {
    // The leading digits decide, and the check digit plays no part: 769600-0000 has the sum 26 and
    // would need a 4 at the end, yet it gives INK2.
    const struct {
        const char* text;
        const char* form;
    } cases[] = {
        {"121212-1212", "INK1"},              // personal identity number
        {"121272-1219", "INK1"},              // coordination number, day 72
        {"120000-0000", "INK1"},              // third digit 0: a person
        {"302000-0000", "INK1"},              // group 3
        {"556000-0001", "INK2"},              // limited company
        {"769600-0000", "INK2"},              // group 7
        {"252000-0105", "INK2"},              // 25200 with sixth digit 0-3
        {"916600-0000", "INK4"},              // partnership
        {"802000-0000", "INK3"},              // foundation
        {"902000-0000", "Annan deklaration"}, // 9 followed by 0 is no partnership
        {"212000-0142", "Annan deklaration"},
        {"162000-0000", "Annan deklaration"},
        {"", "INK1"}, // too short for every test
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mainTaxFormOf(c.text), RWCString(c.form)) << c.text;
    }
}

TEST(PersonalNo, Classification) {
    // The columns after the text are expected results in the order of the checks below. An
    // organisation number need not belong to a group: 252004-0105 has 4 as its sixth digit,
    // outside 0 to 3, and gets no further mark. Read as a signed char the byte \xE5 is -27, which
    // is why it compares below '1'.
    const struct {
        const char* text;
        int orgNo, group1, group3, group5, group7, group8, group9, org25200, samordning, personal;
    } cases[] = {
        {"121212-1212", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {"121272-1219", 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
        {"162000-0000", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {"302000-0000", 1, 0, 1, 0, 0, 0, 0, 0, 0, 0},
        {"556000-0001", 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}, {"769600-0000", 1, 0, 0, 0, 1, 0, 0, 0, 0, 0},
        {"802000-0000", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0}, {"916600-0000", 1, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        {"252004-0105", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {"252003-0105", 1, 0, 0, 0, 0, 0, 0, 1, 0, 0},
        {"55\xE5", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},    // too short for every test
        {"55\xE5-", 1, 0, 0, 1, 0, 0, 0, 0, 0, 0},   // a byte above 127 is neither '0' nor '1'
        {"12\xE5-6-", 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}, // and counts as less than '1'
    };
    for (const auto& c : cases) {
        // Names the text in a failure, since ten checks share each row.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isOrgNo(c.text), c.orgNo);
        EXPECT_EQ(isOrgNoGroup1(c.text), c.group1);
        EXPECT_EQ(isOrgNoGroup3(c.text), c.group3);
        EXPECT_EQ(isOrgNoGroup5(c.text), c.group5);
        EXPECT_EQ(isOrgNoGroup7(c.text), c.group7);
        EXPECT_EQ(isOrgNoGroup8(c.text), c.group8);
        EXPECT_EQ(isOrgNoGroup9(c.text), c.group9);
        EXPECT_EQ(isOrgNo25200(c.text), c.org25200);
        EXPECT_EQ(isSamordningsnummer(c.text), c.samordning);
        EXPECT_EQ(isPersonalNo(c.text), c.personal);
    }
}

TEST(PersonalNo, MainTaxFormTitles) {
    EXPECT_EQ(mainTaxFormTitle("INK1"), "Allmän självdeklaration"_cp);
    EXPECT_EQ(mainTaxFormTitle("INK2"), "Bolagsdeklaration");
    EXPECT_EQ(mainTaxFormTitle("INK3"), "Stiftelsedeklaration");
    EXPECT_EQ(mainTaxFormTitle("INK4"), "Handelsbolagsdeklaration");
    // The form code must match in upper case; other texts fall to the last title.
    EXPECT_EQ(mainTaxFormTitle("ink1"), "Annan deklaration");
    EXPECT_EQ(mainTaxFormTitle(""), "Annan deklaration");
}

} // namespace
