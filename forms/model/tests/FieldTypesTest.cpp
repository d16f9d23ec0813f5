/*
 * Checks how a 32-bit field word splits into a type code and option bits, and how a field id
 * splits into form, page and field number. The first tests mix codes with options to show that the
 * options never alter the classification. The letter tables are then walked to show that codes and
 * options share no bits.
 */
#include "forms/model/FieldTypes.h"

#include "core/NumberText.h"

#include <gtest/gtest.h>

TEST(FieldTypes, WordsAreClassifiedByAnyBitOfTheirMask) {
    struct Case {
        std::uint32_t word;
        std::uint32_t code;
        bool numeric;
        bool textValued;
    } cases[] = {
        {TEXT_FIELD, TEXT_FIELD, false, true},
        {DOUBLE_FIELD | FORCE_DECIMALS, DOUBLE_FIELD, true, false},
        {LONG_FIELD | NO_ZERO_PRINT | SHOW_ZERO, LONG_FIELD, true, false},
        // A check box with options and a run-time bit: code 0x20, text-valued.
        {0x01100120, CHECK_BOX, false, true},
        {TABLE_FIELD, TABLE_FIELD, false, true},
        // SINGLE_FIELD lies above the option bits and is still numeric.
        {SINGLE_FIELD, SINGLE_FIELD, true, false},
        {COMBOBOXFULL_FIELD | OPTION_1, COMBOBOXFULL_FIELD, false, true},
        {DATE_FIELD | LONG_DATE, DATE_FIELD, false, true},
        {NO_DISPLAY | TAB_MARK, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(fieldTypeCode(c.word), c.code);
        EXPECT_EQ(isNumericType(c.word), c.numeric);
        EXPECT_EQ(isTextValuedType(c.word), c.textValued);
    }
}

TEST(FieldTypes, EveryCodeHasOneLetterAndLiesInTheCodeMask) {
    std::uint32_t all = 0;
    for (const auto& t : kFieldTypeLetters) {
        // Clearing the lowest set bit leaves 0 when there is one bit. A word of 0 would pass too,
        // but it is neither numeric nor text-valued and fails two checks further down.
        EXPECT_EQ(t.bit & (t.bit - 1), 0u) << "one bit per code";
        EXPECT_EQ(fieldTypeCode(t.bit), t.bit);
        EXPECT_NE(isNumericType(t.bit), isTextValuedType(t.bit)) << "each code is numeric or text-valued";
        all |= t.bit;
    }
    // A bit of the mask without an entry in the letter table would be missing from this union.
    EXPECT_EQ(all, FIELD_TYPE_CODE_MASK);
    for (const auto& o : kFieldOptionLetters) {
        EXPECT_EQ(fieldTypeCode(o.bit), 0u) << "option bits lie outside the code";
    }
}

TEST(FieldTypes, TogglingNoDisplayTwiceRestoresTheWord) {
    const std::uint32_t word = 0x01100120;
    EXPECT_EQ((word ^ NO_DISPLAY) ^ NO_DISPLAY, word);
    EXPECT_NE(word ^ NO_DISPLAY, word);
}

// An id is the page number times 1000 plus the field number, and a page number is the form number
// times 1000 plus the page within it: 180003 * 1000 + 12 = 180003012.
TEST(FieldTypes, FieldIdsSplitAndJoinThroughTheCoreOperations) {
    EXPECT_EQ(formNoOfFieldId(180003012), 180);
    EXPECT_EQ(pageNoOfFieldId(180003012), 180003);
    EXPECT_EQ(fieldNoOfFieldId(180003012), 12);
    EXPECT_EQ(makeFieldId(180003, 12), 180003012);
    EXPECT_EQ(pageNoOfFieldId(180000300), 180000) << "page number 0 exists";
}
