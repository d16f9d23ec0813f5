// The pictures of number fields, their zero texts, typed dates and check-box values.

#include "forms/model/FieldEntry.h"

#include "core/Dates.h"
#include "core/NumberText.h"
#include "forms/model/FieldTypes.h"

#include <gtest/gtest.h>

namespace {

// The regional separators of a test, put back after it.
class SeparatorsScope {
public:
    // The old pair is saved in the initialisers, before the body overwrites it. The regional
    // separators and those of the number pictures are two settings, so both get the same
    // characters. The destructor gives both the saved regional pair, which is why they should
    // already agree when a scope begins.
    SeparatorsScope(char decimal, char thousands)
        : decimal_(getDecimalSeparator()), thousands_(getThousandsSeparator()) {
        setRegionalSeparators(decimal, thousands);
        zSetNumberSeparators(decimal, thousands);
    }
    ~SeparatorsScope() {
        setRegionalSeparators(decimal_, thousands_);
        zSetNumberSeparators(decimal_, thousands_);
    }
    // A copy would restore the separators a second time, at a moment of its own.
    SeparatorsScope(const SeparatorsScope&) = delete;
    SeparatorsScope& operator=(const SeparatorsScope&) = delete;

private:
    char decimal_;
    char thousands_;
};

} // namespace

// The table shows what gives way as a field narrows. A DOUBLE_FIELD of length 10 spends one
// position on the sign, six on whole digits, one on the point and two on decimals. At 4 the sign
// goes, at 3 one decimal, at 2 the point. FLOAT_FIELD starts from four decimals and SINGLE_FIELD
// from one, while FORCE_DECIMALS only turns the decimal marks from # to 0.
TEST(FieldPictureMask, HasOnePositionPerCharacterOfTheFieldAndTheDecimalsOfItsType) {
    struct Case {
        std::uint32_t type;
        std::int32_t length;
        const char* picture;
    };
    const Case cases[] = {
        {DOUBLE_FIELD, 10, "-######.##"},
        {DOUBLE_FIELD | FORCE_DECIMALS, 10, "-######.00"},
        {DOUBLE_FIELD, 5, "-#.##"},
        {DOUBLE_FIELD, 4, "#.##"},
        {DOUBLE_FIELD | FORCE_DECIMALS, 4, "#.00"},
        {DOUBLE_FIELD, 3, "#.#"},
        {DOUBLE_FIELD | FORCE_DECIMALS, 3, "#.0"},
        {DOUBLE_FIELD, 2, "##"},
        {DOUBLE_FIELD, 1, "#"},
        {DOUBLE_FIELD, 0, "#"},
        {FLOAT_FIELD, 9, "-###.####"},
        {FLOAT_FIELD | FORCE_DECIMALS, 7, "-#.0000"},
        {FLOAT_FIELD, 6, "#.####"},
        {FLOAT_FIELD, 5, "#.###"},
        {FLOAT_FIELD | FORCE_DECIMALS, 5, "#.000"},
        {FLOAT_FIELD, 4, "#.##"},
        {FLOAT_FIELD, 2, "##"},
        {SINGLE_FIELD, 6, "-###.#"},
        {SINGLE_FIELD | FORCE_DECIMALS, 4, "-#.0"},
        {SINGLE_FIELD, 3, "#.#"},
        {SINGLE_FIELD, 2, "##"},
        {SINGLE_FIELD, 1, "#"},
        {LONG_FIELD, 8, "-#######"},
        {LONG_FIELD | FORCE_DECIMALS, 3, "-##"},
        {LONG_FIELD, 2, "-#"},
        // One position takes one digit; a sign alone would take nothing but 0.
        {LONG_FIELD, 1, "#"},
        {TEXT_FIELD, 10, ""},
        {DATE_FIELD, 8, ""},
        {COMBOBOX_FIELD, 8, ""},
        // Option bits beside the code do not change the kind.
        {DOUBLE_FIELD | TAB_MARK | NO_ZERO_PRINT, 6, "-##.##"},
    };
    for (const Case& c : cases) {
        const RWCString picture = fieldPictureMask(c.type, c.length);
        EXPECT_EQ(picture, RWCString(c.picture)) << std::hex << c.type << " length " << std::dec << c.length;
        // Length 0 still gives a picture of one position and types without numbers give an empty
        // one, so the lengths are compared only for numeric fields above 4.
        if (c.length > 4 && isNumericType(c.type)) {
            EXPECT_EQ(picture.length(), static_cast<std::size_t>(c.length));
        }
    }
}

// Each refusal breaks a different limit of the picture. "1234567,8" is shorter than ten characters
// but has seven whole digits for six places, and "12,345" has three decimals for two. Fitting is
// therefore judged on each side of the separator, not by total length.
TEST(FieldPictureMask, TheLongestNumbersOfAPictureFitAndOneDigitMoreDoesNot) {
    SeparatorsScope swedish(',', ' ');
    const zPicture amount(fieldPictureMask(DOUBLE_FIELD, 10));
    EXPECT_TRUE(amount.readNumber("-123456,78").check.fits);
    EXPECT_FALSE(amount.readNumber("1234567,8").check.fits);
    EXPECT_FALSE(amount.readNumber("12,345").check.fits);
    // At length 4 the picture is #.##, so "-1,5" fails for its sign although it has just four
    // characters.
    const zPicture unsignedAmount(fieldPictureMask(DOUBLE_FIELD, 4));
    EXPECT_FALSE(unsignedAmount.readNumber("-1,5").check.fits);
    const zPicture digit(fieldPictureMask(LONG_FIELD, 1));
    EXPECT_TRUE(digit.readNumber("7").check.fits);
    EXPECT_DOUBLE_EQ(digit.readNumber("7").value, 7.0);
    const zPicture letterless(fieldPictureMask(LONG_FIELD, 6));
    EXPECT_FALSE(letterless.readNumber("12a").check.fits);
}

// Mark 0 leaves a zero blank, even where the picture forces decimals. Marks 1 and 2 write it with
// as many decimals as the picture has, whether these are marked # or 0.
TEST(NumberZeroText, FollowsTheMarkAndTheDecimalsOfThePicture) {
    SeparatorsScope swedish(',', ' ');
    struct Case {
        const char* picture;
        std::int32_t mark;
        const char* zero;
    };
    const Case cases[] = {
        {"-#####.##", 0, ""}, {"-#####.##", 1, "0,00"}, {"-###.####", 1, "0,00"}, {"-###.#", 1, "0,0"},
        {"-#######", 1, "0"}, {"##", 2, "0"},           {"-#####.00", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberZeroText(zPicture(c.picture), c.mark), RWCString(c.zero))
            << c.picture << " " << c.mark;
    }
    // This scope nests inside the Swedish one. Destruction runs in reverse, so it first puts back
    // the comma and blank, and the outer scope then restores what the test started with.
    SeparatorsScope point('.', ',');
    EXPECT_EQ(numberZeroText(zPicture("-###.##"), 1), RWCString("0.00"));
}

TEST(NumberEntries, ExplicitZeroAndTheEditedAndAlignedTexts) {
    SeparatorsScope swedish(',', ' ');
    struct Zero {
        const char* entry;
        std::int32_t mark;
        bool explicitZero;
    };
    // The comparison is on the exact text and depends on the mark. With mark 0 the entries "0" and
    // "0,0" count, but "0,00" and " 0" do not; with mark 1 the empty entry counts and "0" does
    // not.
    const Zero zeros[] = {
        {"0", 0, true}, {"0,0", 0, true}, {"0,00", 0, false}, {"", 0, false},
        {"", 1, true},  {"0", 1, false},  {"5", 0, false},    {" 0", 0, false},
    };
    for (const Zero& z : zeros) {
        EXPECT_EQ(isExplicitZero(z.entry, z.mark), z.explicitZero) << '"' << z.entry << "\" mark " << z.mark;
    }
    // The value decides, not the text: 12.5 keeps its text without the leading blanks, while 0.0
    // is replaced by the zero text.
    EXPECT_EQ(numberEditingText("   12,5", 12.5, ""), RWCString("12,5"));
    EXPECT_EQ(numberEditingText("   12,5", 0.0, "0,00"), RWCString("0,00"));
    // Four characters in a width of 8 get four blanks in front. A zero with an empty zero text
    // stays empty and is not padded to the width.
    EXPECT_EQ(numberAlignedText("12,5", 12.5, "", 8), RWCString("    12,5"));
    EXPECT_EQ(numberAlignedText("12,5", 0.0, "", 8), RWCString());
    EXPECT_EQ(numberAlignedText("", 0.0, "0,00", 6), RWCString("  0,00"));
    // A longer text is not cut.
    EXPECT_EQ(numberAlignedText("123456,78", 123456.78, "", 4), RWCString("123456,78"));
}

TEST(DateEntry, CompletesTodayTheCenturyAndTheDashesAndRefusesWhatIsNoDate) {
    // The clock is fixed because "d" and "D" give the current date; without this the first two
    // rows would hold on one day only.
    const CClockScope clock(2013, 5, 17);
    struct Case {
        const char* typed;
        std::int32_t length;
        const char* text;
        bool refused;
    };
    // Two-digit years up to 64 fall in the 2000s and from 65 in the 1900s, so 640101 becomes 2064
    // and 650101 becomes 1965. Length 10 adds dashes and length 8 has none. Entries of nothing but
    // blanks or dashes come back unchanged and are not refused.
    const Case cases[] = {
        {"d", 8, "20130517", false},
        {"D", 10, "2013-05-17", false},
        {"130214", 8, "20130214", false},
        {"990214", 8, "19990214", false},
        {"640101", 8, "20640101", false},
        {"650101", 8, "19650101", false},
        {"20130214", 10, "2013-02-14", false},
        {"2013-02-14", 10, "2013-02-14", false},
        {"20130214", 8, "20130214", false},
        {"", 8, "", false},
        {"- - - - - -", 10, "- - - - - -", false},
        {"     ", 8, "     ", false},
        {"2013-02-30", 10, "", true},
        {"20131301", 8, "", true},
        {"1302", 8, "", true},
        {"x", 8, "", true},
    };
    for (const Case& c : cases) {
        const CDateEntry entry = completeDateEntry(c.typed, c.length);
        EXPECT_EQ(entry.text, RWCString(c.text)) << c.typed;
        // An empty text alone does not tell an empty entry from a refused one, so the flag is
        // checked as well.
        EXPECT_EQ(entry.refused, c.refused) << c.typed;
    }
    EXPECT_EQ(textWithoutDashes("2013-02-14"), RWCString("20130214"));
    // Only the dashes go; the two blanks between them stay.
    EXPECT_EQ(textWithoutDashes("- - -"), RWCString("  "));
}

TEST(CheckBoxValues, AreAnXOrNothing) {
    EXPECT_EQ(checkBoxValue("X"), RWCString("X"));
    EXPECT_EQ(checkBoxValue("x"), RWCString("X"));
    EXPECT_EQ(checkBoxValue(" "), RWCString());
    EXPECT_EQ(checkBoxValue(""), RWCString());
    // Empty and blank both count as unchecked, so a click on either gives X. Unchecking gives a
    // blank, not an empty text, and checkBoxValue turns that blank into nothing.
    EXPECT_EQ(checkBoxClicked(""), RWCString("X"));
    EXPECT_EQ(checkBoxClicked(" "), RWCString("X"));
    EXPECT_EQ(checkBoxClicked("X"), RWCString(" "));
}
