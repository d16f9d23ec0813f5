/*
 * Runs the text helpers of recordrules through tables of input and expected text, so a new rule is
 * one more row. The helpers hand back a result without touching a database, and a failing row is
 * named by its input.
 */
#include "db/RecordRules.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordRules, YearAndNumberTexts) {
    struct Case {
        RWCString (*f)(const RWCString&);
        const char* in;
        const char* out;
    };
    // A span "a-b" has both ends changed, while nextYearDate answers an unfit date with empty
    // text.
    const Case cases[] = {
        {recordrules::removeBlanks, " 2013 01 ", "201301"},
        {recordrules::nextYearDate, "20131231", "20141231"},
        {recordrules::nextYearDate, "20120101-20121231", "20130101-20131231"},
        {recordrules::nextYearDate, "2013-01-01", ""},
        {recordrules::nextYearDate, "130101", ""},
        {recordrules::completeCentury, "130101", "20130101"},
        {recordrules::completeCentury, "130101-131231", "20130101-20131231"},
        {recordrules::completeCentury, "20130101", "20130101"},
        {recordrules::completeCentury, "13x101", "13x101"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.f(c.in), RWCString(c.out)) << c.in;

    // Six decimals, rounded, without trailing zeros.
    const std::pair<double, const char*> numbers[] = {
        {0, ""}, {1, "1"}, {2.5, "2.5"}, {-3, "-3"}, {1.23456789, "1.234568"}, {50000, "50000"}};
    for (auto [x, text] : numbers)
        EXPECT_EQ(recordrules::doubleToString(x), RWCString(text)) << x;
}

} // namespace
