/*
 * These tests pin down the byte format of StorableStream and what it does when input runs out or
 * is rejected. Most write values to a memory stream, or build the bytes by hand, and then read
 * them back through a second stream made from those bytes. Reads must follow the order of the
 * writes, because the expected bytes hold only values and text counts, with nothing to name a
 * field. A failure sticks to its stream, so checks that need a good stream come before the failing
 * one or use a new stream.
 */
#include "platform/kit/StorableStream.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

namespace {

// Shifts and masks give the low byte first whatever the host's byte order: le32(5) is 05 00 00 00.
std::string le32(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return s;
}

} // namespace

TEST(StorableStream, WritesLittleEndianNumbersAndCountedTexts) {
    StorableStream out;
    out.putInt32(-2);
    out.putUInt32(0x01020304u);
    out.putDouble(1.0);
    out.putText("\xC5r");
    out.putText("");
    ASSERT_TRUE(out.good());
    // The pieces holding zero bytes are given their length, since a plain literal would end at the
    // first zero. The double 1.0 is 0x3FF0000000000000, so its F0 3F come last.
    const std::string expected = std::string("\xFE\xFF\xFF\xFF", 4) + "\x04\x03\x02\x01" +
                                 std::string("\0\0\0\0\0\0\xF0\x3F", 8) + le32(2) + "\xC5r" + le32(0);
    EXPECT_EQ(out.bytes(), expected);

    StorableStream in(out.bytes());
    std::int32_t i = 0;
    std::uint32_t u = 0;
    double d = 0;
    RWCString t1, t2("kvar");
    EXPECT_TRUE(in.getInt32(i) && in.getUInt32(u) && in.getDouble(d) && in.getText(t1) && in.getText(t2));
    EXPECT_EQ(i, -2);
    EXPECT_EQ(u, 0x01020304u);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(t1, "\xC5r");
    EXPECT_EQ(t2, "kvar") << "a count of 0 leaves the text as it was";
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_TRUE(in.good());
}

TEST(StorableStream, DoublesKeepEveryBit) {
    const double values[] = {0.0,
                             -0.0,
                             1e-310,
                             -123456.789,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity()};
    StorableStream out;
    for (double v : values) {
        out.putDouble(v);
    }
    StorableStream in(out.bytes());
    for (double v : values) {
        // Starts at a value that is not in the list, so a read that succeeds without storing
        // anything is noticed.
        double r = 7;
        ASSERT_TRUE(in.getDouble(r));
        // Needed beside the comparison below, because -0.0 == 0.0 is true.
        EXPECT_EQ(std::signbit(r), std::signbit(v));
        EXPECT_EQ(r, v);
    }
}

TEST(StorableStream, AFailedReadSkipsEveryLaterOperation) {
    StorableStream in(le32(5) + "ab");
    RWCString text("vorher");
    EXPECT_FALSE(in.getText(text));
    EXPECT_EQ(in.status(), StorableStream::statusFailed);
    EXPECT_EQ(text, "vorher");
    EXPECT_FALSE(in.failureText().isNull());
    std::int32_t v = 9;
    EXPECT_FALSE(in.getInt32(v));
    EXPECT_EQ(v, 9);
}

TEST(StorableStream, ShortReadsFailAndLeaveTheTarget) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty", ""}, {"three bytes", "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StorableStream in(c.bytes);
        std::int32_t v = 42;
        EXPECT_FALSE(in.getInt32(v));
        EXPECT_EQ(v, 42);
        EXPECT_FALSE(in.good());
    }
}

TEST(StorableStream, CountsBeyondTheRestOfTheStreamFailWithoutReading) {
    // A text count of two billion in a stream of a few bytes: rejected at once, nothing allocated.
    for (std::uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFFu, 5u}) {
        SCOPED_TRACE(count);
        StorableStream in(le32(count) + "abcd");
        RWCString t("x");
        EXPECT_FALSE(in.getText(t));
        EXPECT_EQ(t, "x");
        EXPECT_FALSE(in.good());
    }
    StorableStream in(std::string(40, '\0'));
    // 10 records of 4 bytes fill the 40 exactly; 11 would need 44.
    EXPECT_TRUE(in.expectRecords(10, 4));
    EXPECT_TRUE(in.expectRecords(0, 100));
    EXPECT_FALSE(in.expectRecords(11, 4));
    EXPECT_FALSE(in.good());
    // A new stream, as the one above has already failed and could not show that -1 itself is
    // refused.
    StorableStream negative(std::string(40, '\0'));
    EXPECT_FALSE(negative.expectRecords(-1, 4));
}

TEST(StorableStream, AReaderCanRejectAValue) {
    StorableStream in(le32(1) + le32(2));
    std::int32_t v = 0;
    EXPECT_TRUE(in.getInt32(v));
    in.fail("fel");
    EXPECT_FALSE(in.getInt32(v));
    EXPECT_EQ(v, 1);
    // The first reason is kept; a later one does not replace it.
    in.fail("annat");
    EXPECT_EQ(in.failureText(), "fel");
}

TEST(StorableStream, FileStreamsRoundTrip) {
    CTempFolder folder("kit");
    const auto path = folder.path() / "doc.dat";
    {
        StorableStream out(path, StorableStream::storing);
        out.putInt32(7);
        out.putText("klient");
        out.putDouble(2.5);
        EXPECT_TRUE(out.close());
    }
    // The number, the text's count, its 6 characters and the double: 22 bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 4u + 4u + 6u + 8u);
    StorableStream in(path, StorableStream::restoring);
    EXPECT_EQ(in.remaining(), 22u);
    std::int32_t v = 0;
    double d = 0;
    // Steps over the text's count, so that getBytes below starts at the characters.
    EXPECT_TRUE(in.getInt32(v) && in.skipBytes(4));
    EXPECT_EQ(v, 7);
    char buf[6];
    EXPECT_TRUE(in.getBytes(buf, 6));
    // The buffer has no terminating zero, so the length must be passed.
    EXPECT_EQ(std::string(buf, 6), "klient");
    EXPECT_TRUE(in.getDouble(d));
    EXPECT_EQ(d, 2.5);
    EXPECT_FALSE(in.getInt32(v));
}

TEST(StorableStream, AFileThatCannotBeOpenedFailsTheStream) {
    CTempFolder folder("kit");
    StorableStream in(folder.path() / "missing.dat", StorableStream::restoring);
    EXPECT_FALSE(in.good());
    StorableStream out(folder.path() / "no" / "such" / "folder.dat", StorableStream::storing);
    EXPECT_FALSE(out.good());
    out.putInt32(1);
    EXPECT_FALSE(out.close());
}

TEST(StorableStream, StorableTextsFollowTheKitRules) {
    StorableStream out;
    // persist serves both directions: it writes to the storing stream here and reads from the one
    // made from its bytes below.
    zString a("Dizoro"), empty;
    a.persist(out);
    empty.persist(out);
    StorableStream in(out.bytes());
    zString r1, r2("kvar");
    r1.persist(in);
    r2.persist(in);
    EXPECT_EQ(r1.text(), "Dizoro");
    EXPECT_EQ(r2.text(), "kvar");
    EXPECT_TRUE(in.good());
}

TEST(StorableStream, GridCountsAreCheckedWithoutOverflow) {
    StorableStream in(std::string(16, '\0'));
    EXPECT_TRUE(in.expectRecords(2u, 2u, 4));
    EXPECT_TRUE(in.expectRecords(0u, 0xFFFFFFFFu, 4));
    // In 32 bits this product would wrap to 1 * 4 = 4 and seem to fit in the 16 bytes.
    EXPECT_FALSE(in.expectRecords(0xFFFFFFFFu, 0xFFFFFFFFu, 4));
    EXPECT_FALSE(in.good());
}
