/*
 * Exercises arrays that grow when written past their end, for numbers, texts and doubles, and
 * their storage in a stream. Indexing with [] may enlarge the array and sets new slots to the fill
 * value, while at() only reads. Size, increment and elements are stored, but the fill value
 * belongs to the receiving array.
 */
#include "forms/model/GrowableArrays.h"

#include "platform/kit/StorableStream.h"

#include <gtest/gtest.h>

// The new size is the larger of size plus increment and index plus one. From 10 with increment 10,
// index 25 needs 26 rather than 20, while index 3 in an empty array gives 10 rather than 4.
TEST(GrowableArrays, AnIndexBeyondTheEndGrowsByAtLeastTheIncrement) {
    struct Case {
        std::uint32_t size, increment, index, grownSize;
    } cases[] = {
        {0, 10, 3, 10}, // an empty array gets its block at the first growth
        {10, 10, 25, 26},
        {5, 0, 5, 6}, // increment 0: exactly one slot more
        {5, 4, 2, 5}, // no growth within the array
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        CUIntArray a(c.size, c.increment, 7);
        a[c.index] = 1;
        EXPECT_EQ(a.size(), c.grownSize);
        for (std::uint32_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a.at(i), i == c.index ? 1u : 7u);
        }
    }
}

TEST(GrowableArrays, TextsAndDoublesFollowTheSameRules) {
    CTextArray texts(0, 2, "tom");
    texts[3] = "x";
    EXPECT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts.at(0), "tom");
    EXPECT_EQ(texts.at(99), "tom") << "reading without growth gives the fill value";
    CTextArray copy = texts;
    copy[0] = "y";
    EXPECT_EQ(texts.at(0), "tom");
    CDoubleArray numbers(2, 1, -1.5);
    numbers[2] = 3;
    EXPECT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers.at(1), -1.5);
}

TEST(GrowableArrays, AnIndexFarBeyondAnyFieldNumberFailsLoudly) {
    CUIntArray a(0, 10, 0);
    // Index plus one would wrap to 0 in 32 bits here, so the limit must be tested before the new
    // size is computed.
    EXPECT_THROW(a[0xFFFFFFFFu], std::length_error);
    EXPECT_THROW(a[CUIntArray::maxSlots], std::length_error);
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.fillValue(), 0u) << "a failed growth never writes through the fill value";
}

TEST(GrowableArrays, UIntArraysRoundTripThroughTheDocumentStream) {
    CUIntArray written(3, 5, 9);
    written[1] = 42;
    StorableStream out;
    written.saveGuts(out);
    // Size and increment take four bytes each, then three elements of four bytes: 20 in all.
    EXPECT_EQ(out.bytes().size(), 4u + 4u + 3u * 4u);
    StorableStream in(out.bytes());
    CUIntArray read(0, 0, 1234);
    read.restoreGuts(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(read.size(), 3u);
    EXPECT_EQ(read.increment(), 5u);
    EXPECT_EQ(read.at(0), 9u);
    EXPECT_EQ(read.at(1), 42u);
    EXPECT_EQ(read.fillValue(), 1234u) << "the fill value is not stored";
}

// The stream holds just 12 bytes, yet its first word announces 0x7FFFFFFF elements. The count has
// to be checked against the bytes left before memory is taken for it.
TEST(GrowableArrays, ACountTheStreamCannotHoldFailsWithoutGrowing) {
    std::string bytes;
    for (std::uint32_t v : {0x7FFFFFFFu, 1u, 5u}) {
        for (int i = 0; i < 4; ++i) {
            bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    }
    StorableStream in(bytes);
    CUIntArray read;
    read.restoreGuts(in);
    EXPECT_FALSE(in.good());
    EXPECT_EQ(read.size(), 0u);
}
