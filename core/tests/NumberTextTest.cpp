/*
 * Pins down the conversions between numbers and text, the display of amounts, the rounding
 * functions and the arithmetic on form and field ids. Most tests walk a table of inputs and
 * expected results and print the input on failure. Two pieces of process-wide state matter, the C
 * locale and the regional separators, and a small guard object changes each for one test and puts
 * it back. Plain number texts use a point whatever the locale, while amounts for display follow
 * the regional separators.
 */
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Sets a Swedish C locale (decimal comma) for one test and restores the one before.
class SwedishLocale {
public:
    // Calling setlocale with nullptr asks for the current name without changing it. The name is
    // copied into a string because a later setlocale call may overwrite the buffer it points to.
    SwedishLocale() : previous_(std::setlocale(LC_ALL, nullptr)) {
        active_ = std::setlocale(LC_ALL, "sv_SE.UTF-8") != nullptr;
    }
    ~SwedishLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    // False when the machine lacks the locale; the locale is then unchanged and the test skips
    // itself.
    bool active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};

// Sets the regional separators for one test and restores the Swedish defaults.
class RegionalSeparators {
public:
    RegionalSeparators(char decimal, char thousands) { setRegionalSeparators(decimal, thousands); }
    // Without this, tests run later in the same process would format amounts with the separators
    // of this one.
    ~RegionalSeparators() { setRegionalSeparators(',', ' '); }
};

TEST(NumberText, IntegersToTextAndBack) {
    EXPECT_EQ(intToString(0), "0");
    EXPECT_EQ(intToString(-42), "-42");
    EXPECT_EQ(intToString(2147483647), "2147483647");
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value has no
    // direct int literal.
    EXPECT_EQ(intToText(-2147483647 - 1), "-2147483648");

    // Blanks are passed over before, between and after digits and also after a sign, so "- 3" is
    // -3. Reading stops at the first other character: "12abc" is 12 and "--3" is 0. Values out of
    // range end at the nearest int limit.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {" 1 234 ", 1234},
        {"12abc", 12},
        {"", 0},
        {"abc", 0},
        {"-17", -17},
        {"+5", 5},
        {"\t 8", 8},
        {"- 3", -3},
        {"--3", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stringToInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(NumberText, StringToDoubleReadsAPointOnly) {
    // A comma ends the number, so "1,5" is 1. An exponent counts when it has digits: "2e3kr" is
    // 2000 but "1e" is 1. A value too small for a double, 1e-400, becomes 0.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1 234.5", 1234.5}, {"1,5", 1.0}, {"", 0.0},     {"x1", 0.0},  {"-0.25", -0.25}, {"+.5", 0.5},
        {"2e3kr", 2000.0},   {"1e", 1.0},  {"\t7.", 7.0}, {"+-1", 0.0}, {"1e-400", 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(stringToDouble(c.text), c.expected) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::isinf(stringToDouble("-1e400")));
}

TEST(NumberText, DoubleToStringIsShortest) {
    // At most six decimals are shown, without trailing zeros. The flag matters for an exact zero,
    // which gives "" when it is 0; 0.0000001 is not zero and gives "0" even so, and its negative
    // keeps the sign as "-0". A value as large as 1e60 gives an empty text.
    const struct {
        double x;
        int zeroAsText;
        const char* expected;
    } cases[] = {
        {1234.5, 0, "1234.5"},
        {100.0, 0, "100"},
        {0.0000001, 0, "0"},
        {-0.0000001, 1, "-0"},
        {0.0, 0, ""},
        {0.0, 1, "0"},
        {-0.0, 1, "0"},
        {-12.125, 0, "-12.125"},
        {180000300, 0, "180000300"},
        {1.0 / 3, 0, "0.333333"},
        {1e60, 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(doubleToString(c.x, c.zeroAsText), c.expected) << c.x;
    }
}

TEST(NumberText, DoubleToStringDecimalsCutsWithoutRounding) {
    // Decimals are cut, so 1234.5678 with two gives 1234.56, not 1234.57, and -0.05 keeps its sign
    // though its whole part is 0. The last two rows show the limit on length: both results are 13
    // characters, the first with eight decimals instead of 20, the second with twelve of fifteen
    // digits and a bare point.
    const struct {
        double x;
        int n;
        const char* expected;
    } cases[] = {
        {1234.5678, 2, "1234.56"},
        {2.7, 0, "2"},
        {-0.05, 2, "-0.05"},
        {0.0, 2, "0.00"},
        {0.5, 3, "0.500"},
        {-2.5, 0, "-2"},
        {1234.5678, 20, "1234.56780000"},
        {123456789012345.0, 1, "123456789012."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(doubleToStringDecimals(c.x, c.n), c.expected) << c.x << " " << c.n;
    }
}

TEST(NumberText, NumberTextsIgnoreTheProcessLocale) {
    const SwedishLocale swedish;
    if (!swedish.active()) {
        GTEST_SKIP() << "sv_SE.UTF-8 is not installed";
    }
    // Under this locale the C library's own formatting and parsing use a decimal comma, which
    // would give "1234,5" here.
    EXPECT_EQ(doubleToString(1234.5, 0), "1234.5");
    EXPECT_EQ(doubleToStringDecimals(-0.05, 2), "-0.05");
    EXPECT_DOUBLE_EQ(stringToDouble("1234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(stringToDouble("1,5"), 1.0);
    EXPECT_EQ(stringToInt("1 234"), 1234);
    EXPECT_EQ(formatAmount("1234.5", 0), "1 234,50");
}

TEST(NumberText, AmountsForDisplay) {
    // Amounts are rounded to two decimals first, and zero decimals are then dropped unless they
    // are to be kept: 999.999 becomes 1000.00 and shows as "1 000". An amount that rounds to zero
    // loses its minus, so -0.001 shows as "0,00".
    const struct {
        const char* text;
        int keepZeroDecimals;
        const char* expected;
    } cases[] = {
        {"1234567", 0, "1 234 567"},
        {"1234567", 1, "1 234 567,00"},
        {"-1234.5", 0, "-1 234,50"},
        {"0", 0, "0"},
        {"0", 1, "0,00"},
        {"-0.001", 1, "0,00"},
        {"999.999", 0, "1 000"},
        {"0.5", 0, "0,50"},
        {"", 0, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatAmount(c.text, c.keepZeroDecimals), c.expected) << c.text;
    }
    EXPECT_EQ(getDecimalSeparator(), ',');
    EXPECT_EQ(pointToDecimalSeparator("1.5 och 2.25"), "1,5 och 2,25");
    EXPECT_EQ(shortenWholeAmount("1 234,00"), "1 234");
    EXPECT_EQ(shortenWholeAmount("1 234,50"), "1 234,50");
    // Nothing would be left before the comma, so the text stays as it is.
    EXPECT_EQ(shortenWholeAmount(",00"), ",00");
}

TEST(NumberText, AmountsFollowTheRegionalSeparators) {
    const RegionalSeparators point('.', ',');
    EXPECT_EQ(formatAmount("1234567.5", 1), "1,234,567.50");
    EXPECT_EQ(formatAmount("1234567", 0), "1,234,567");
    EXPECT_EQ(pointToDecimalSeparator("2.5"), "2.5");
}

TEST(NumberText, GroupThousands) {
    // A decimal sign in the text is kept, point or comma, and a single decimal is filled out to
    // two. Ten digits are grouped, but eleven come back untouched. "-0" loses its sign, while a
    // lone "-" is left alone.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"123", "123"},
        {"1234", "1 234"},
        {"-1234567.5", "-1 234 567.50"},
        {"1234567890", "1 234 567 890"},
        {"12345678901", "12345678901"},
        {"0.00", "0.00"},
        {"0", "0"},
        {"-0", "0"},
        {"98765,4", "98 765,40"},
        {"1234,56", "1 234,56"},
        {"", ""},
        {"-", "-"},
        {",5", ",50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(groupThousands(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(formatAmountText("12345,6", 1, 0), "12 345,60");
    // The decimals are cut, not rounded: 12345,6 gives 12 345 rather than 12 346.
    EXPECT_EQ(formatAmountText("12345,6", 0, 0), "12 345");
    EXPECT_EQ(formatAmountText("12345", 1, 0), "12 345,00");
    // The last argument decides whether a blank text becomes "0" or stays empty.
    EXPECT_EQ(formatAmountText("  ", 1, 1), "0");
    EXPECT_EQ(formatAmountText("", 1, 0), "");
    // A text without an integer part has none to show without its decimals.
    EXPECT_EQ(formatAmountText(",5", 0, 0), "");
    EXPECT_EQ(formatAmountText(".50", 0, 1), "");
}

TEST(NumberText, RoundingAddsTheTolerance) {
    // The rows lie on each side of a tolerance that fits 0.0005: 2.9996 + 0.0005 passes 3 and
    // rounds down to 3, while 2.9994 + 0.0005 = 2.9999 gives 2. For the same reason roundUp takes
    // a whole 2.0 on to 3. The last function returns thousands, and a tie goes to the even one:
    // 2500 gives 2 and 3500 gives 4.
    const struct {
        const char* name;
        double (*round)(double);
        double x, expected;
    } cases[] = {
        {"roundDown", roundDown, 2.9996, 3},
        {"roundDown", roundDown, 2.9994, 2},
        {"roundDown", roundDown, -2.0, -2},
        {"roundUp", roundUp, 2.0, 3},
        {"roundUp", roundUp, 2.9994, 3},
        {"roundUp", roundUp, 2.1, 3},
        {"roundHalfUp", roundHalfUp, 2.4995, 3},
        {"roundHalfUp", roundHalfUp, 2.4994, 2},
        {"roundHalfUp", roundHalfUp, -2.5, -2},
        {"roundHalfUp", roundHalfUp, -2.5006, -3},
        {"roundThousandsToEven", roundThousandsToEven, 2500, 2},
        {"roundThousandsToEven", roundThousandsToEven, 3500, 4},
        {"roundThousandsToEven", roundThousandsToEven, 2600, 3},
        {"roundThousandsToEven", roundThousandsToEven, 2400, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.round(c.x), c.expected) << c.name << "(" << c.x << ")";
    }
}

TEST(NumberText, RoundToDecimals) {
    // Halves go upwards, also below zero: 2.345 gives 2.35 but -2.345 gives -2.34. 1.005 is stored
    // as a double slightly below that value and must still give 1.01.
    const struct {
        int n;
        double x, expected;
    } cases[] = {
        {0, 2.5, 3},      {2, 12.5, 12.5},    {2, 1.00494, 1.0}, {2, 1.005, 1.01},
        {2, 2.345, 2.35}, {2, -2.345, -2.34}, {1, 0.04, 0.0},    {3, 7.0, 7.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(roundToDecimals(c.n, c.x), c.expected) << c.n << ", " << c.x;
    }
    EXPECT_DOUBLE_EQ(roundDownToDecimals(2, 2.349), 2.34);
    // Rounding down has a tolerance too: 2.349996 is close enough to 2.35 to count as it, while
    // 2.349 is not.
    EXPECT_DOUBLE_EQ(roundDownToDecimals(2, 2.349996), 2.35);
}

TEST(NumberText, Arithmetic) {
    EXPECT_EQ(absInt(-5), 5);
    // The magnitude 2147483648 does not fit an int, so the result stops at the highest int.
    EXPECT_EQ(absInt(minIntValue()), maxIntValue());
    EXPECT_EQ(absDouble(-2.5), 2.5);
    EXPECT_EQ(minDouble(1, 2), 1);
    EXPECT_EQ(maxDouble(1, 2), 2);
    // A NaN gives way to the other operand.
    EXPECT_EQ(minDouble(std::nan(""), 2), 2);
    EXPECT_EQ(maxDouble(std::nan(""), 2), 2);
    EXPECT_EQ(positivePart(-3), 0);
    EXPECT_EQ(positivePart(3), 3);
    EXPECT_EQ(negativePart(-3), -3);
    EXPECT_EQ(negativePart(3), 0);
    EXPECT_EQ(negativePartMagnitude(-3), 3);
    EXPECT_EQ(negativePartMagnitude(3), 0);
    EXPECT_EQ(floorToMultiple(100, 1234.5), 1200);
    // A multiple of 0 would mean a division by zero; whole numbers are used instead, so 12.7 gives
    // 12.
    EXPECT_EQ(floorToMultiple(0, 12.7), 12);
    EXPECT_EQ(ceilToMultiple(100, 1201), 1300);
    EXPECT_EQ(ceilToMultiple(0, 12.2), 13);
    // A divisor of 0 gives the first argument back; otherwise the result is 5 * 2 / 4 = 2.5,
    // without integer division.
    EXPECT_EQ(mulDiv(5, 2, 0), 5);
    EXPECT_EQ(mulDiv(5, 2, 4), 2.5);
    EXPECT_EQ(power(2, 10), 1024);
    // The root passes through float precision, so an exact comparison with the double root of 2
    // would fail.
    EXPECT_EQ(squareRoot(2.0), static_cast<double>(static_cast<float>(std::sqrt(2.0))));
    EXPECT_EQ(maxIntValue(), 2147483647);
    EXPECT_EQ(minIntValue(), -2147483647 - 1);
    EXPECT_EQ(maxDoubleValue(), std::numeric_limits<double>::max());
    // For double, min() is the smallest positive normal value, not the lowest one.
    EXPECT_EQ(minPositiveDouble(), std::numeric_limits<double>::min());
}

TEST(NumberText, FormPageAndFieldIds) {
    // Each level takes three decimal digits: form 180 and page 0 give 180 * 1000 + 0 = 180000, and
    // field 300 gives 180000 * 1000 + 300 = 180000300. The row with 999 twice is the largest page
    // and field that fit without carrying into the level above.
    const struct {
        int form, page, field, pageKey, fieldId;
    } cases[] = {
        {180, 0, 300, 180000, 180000300},
        {811, 0, 901, 811000, 811000901},
        {100, 999, 999, 100999, 100999999},
        {998, 12, 0, 998012, 998012000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(makeFieldId(c.form, c.page), c.pageKey);
        EXPECT_EQ(makeFieldId(makeFieldId(c.form, c.page), c.field), c.fieldId);
        EXPECT_EQ(formNoOfFieldId(c.fieldId), c.form) << c.fieldId;
        EXPECT_EQ(pageNoOfFieldId(c.fieldId), c.pageKey) << c.fieldId;
        EXPECT_EQ(pageNoOfId(c.fieldId), c.pageKey) << c.fieldId;
        EXPECT_EQ(fieldNoOfFieldId(c.fieldId), c.field) << c.fieldId;
        // The page key includes the form, so the bare page number is a difference: 998012 - 998000
        // = 12.
        EXPECT_EQ(c.pageKey - makeFieldId(formNoOfFieldId(c.fieldId), 0), c.page) << c.fieldId;
    }
}

} // namespace
