#include "platform/kit/zPicture.h"

#include "platform/rw/cp1252.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* picture;
    const char* text;
    bool fits;
    std::size_t badStart; // and badLength, when it does not fit
    std::size_t badLength;
    const char* merged; // the text as stored and shown, when it fits
};

// What each text picture accepts, where it refuses, and what it stores.
TEST(zPicture, TextPicturesAcceptRefuseAndMerge) {
    const TextCase cases[] = {
        {"X(11)", "556677-1234", true, 0, 0, "556677-1234"},
        {"X(11)", "556677-12345", false, 11, 1, nullptr},
        {"X(3)", "", true, 0, 0, ""},
        {"9(6)", "019900", true, 0, 0, "019900"},
        {"9(6)", "01a900", false, 2, 1, nullptr},
        {"9(6)", "0199001", false, 6, 1, nullptr},
        {"999' '99", "123 45", true, 0, 0, "123 45"},
        {"999' '99", "12345", true, 0, 0, "123 45"},
        {"999' '99", "123-45", false, 3, 1, nullptr},
        {"99999999'-'99999999", "", true, 0, 0, "-"},
        {"99999999'-'99999999", "2013010120131231", true, 0, 0, "20130101-20131231"},
        {"99999999'-'99999999", "20130101-20131231", true, 0, 0, "20130101-20131231"},
        {"99999999'-'99999999", "2013-0101", true, 0, 0, "2013-0101"},
        {"99999999'-'99999999", "2013x", false, 4, 1, nullptr},
        {"999999'-'999999", "-", true, 0, 0, "-"},
        {"99':'99", "0930", true, 0, 0, "09:30"},
        {"A(3)9", "Åsa1", true, 0, 0, "Åsa1"},
        {"A(3)", "Å1", false, 1, 1, nullptr},
    };
    for (const TextCase& c : cases) {
        const zPicture picture{RWCString(c.picture)};
        ASSERT_TRUE(picture.isText() && picture.valid()) << c.picture;
        // The texts are written here in UTF-8; the edits hold them in the system's code page.
        const RWCString text = utf8ToCp1252(c.text);
        const zPictureCheck check = picture.checkText(text);
        EXPECT_EQ(check.fits, c.fits) << c.picture << " / " << c.text;
        if (!c.fits) {
            EXPECT_EQ(check.badStart, c.badStart) << c.picture << " / " << c.text;
            EXPECT_EQ(check.badLength, c.badLength) << c.picture << " / " << c.text;
            continue;
        }
        bool fits = false;
        EXPECT_EQ(picture.mergeText(text, &fits), utf8ToCp1252(c.merged)) << c.picture;
        EXPECT_TRUE(fits);
    }
    EXPECT_EQ(zPicture(RWCString("X(30)")).length(), 30u);
    EXPECT_FALSE(zPicture(RWCString("X(3")).valid());
    EXPECT_FALSE(zPicture(RWCString("99'-")).valid());
    EXPECT_EQ(zPicture(RWCString()).kind(), zPicture::Kind::None);
}

struct NumberCase {
    const char* picture;
    double value;
    const char* shown;
};

// Numbers shown with the Swedish separators: the decimal comma and a blank between thousands.
TEST(zPicture, NumberPicturesFormatWithTheDecimalComma) {
    const NumberCase cases[] = {
        {"-#####.##", 1234.5, "1234,5"},
        {"-#####.00", 1234.5, "1234,50"},
        {"-#####.00", -0.004, "0,00"},
        {"-#####.##", -12.346, "-12,35"},
        {"##.###", 32.12, "32,12"},
        {"#.##", 0.5, "0,5"},
        {"-##,###,###.##", 1234567.891, "1 234 567,89"},
        {"###", 0, "0"},
        {"000", 7, "007"},
        {"-####", 12.5, "13"},
        {"###.###.###", 1234567, "1 234 567"},
        {"####-", -42, "42-"},
        {"#.##", 123456, "123456"},
    };
    for (const NumberCase& c : cases) {
        const zPicture picture{RWCString(c.picture)};
        ASSERT_TRUE(picture.isNumber()) << c.picture;
        EXPECT_EQ(picture.formatNumber(c.value), RWCString(c.shown)) << c.picture << " " << c.value;
    }
}

struct ReadCase {
    const char* picture;
    const char* text;
    bool fits;
    double value;
    std::size_t badStart;
    std::size_t badLength;
};

TEST(zPicture, NumberPicturesReadWhatTheyShowAndRefuseTheRest) {
    const ReadCase cases[] = {
        {"-#####.##", "1234,5", true, 1234.5, 0, 0},
        {"-#####.##", " -1 234,56 ", true, -1234.56, 0, 0},
        {"-#####.##", "", true, 0, 0, 0},
        {"-#####.##", "12,345", false, 0, 5, 1},
        {"-#####.##", "123456", false, 0, 5, 1},
        {"-#####.##", "12.5", false, 0, 2, 1},
        {"-#####.##", "1a", false, 0, 1, 1},
        {"#####.##", "-5", false, 0, 0, 1},
        {"####", "3,5", false, 0, 1, 1},
        {"-####", "-", false, 0, 0, 0},
        {"##.###", "32,120", true, 32.12, 0, 0},
    };
    for (const ReadCase& c : cases) {
        const zPicture picture{RWCString(c.picture)};
        const zNumberReading reading = picture.readNumber(RWCString(c.text));
        EXPECT_EQ(reading.check.fits, c.fits) << c.picture << " / " << c.text;
        if (c.fits) {
            EXPECT_DOUBLE_EQ(reading.value, c.value) << c.picture << " / " << c.text;
        } else if (c.badLength > 0) {
            EXPECT_EQ(reading.check.badStart, c.badStart) << c.picture << " / " << c.text;
            EXPECT_EQ(reading.check.badLength, c.badLength) << c.picture << " / " << c.text;
        }
    }
    // Typing passes through beginnings that are no number yet.
    const zPicture amount{RWCString("-#####.##")};
    for (const char* partial : {"-", "12,", ","}) {
        EXPECT_TRUE(amount.readNumber(RWCString(partial), true).check.fits) << partial;
    }
    EXPECT_EQ(zPicture::plainNumberText(RWCString("-1 234,50")), RWCString("-1234.50"));
}

// The separators are the configured ones, for showing as for reading.
TEST(zPicture, OtherSeparatorsWhenConfigured) {
    zSetNumberSeparators('.', ',');
    const zPicture picture{RWCString("-##,###.##")};
    EXPECT_EQ(picture.formatNumber(12345.5), RWCString("12,345.5"));
    EXPECT_DOUBLE_EQ(picture.readNumber(RWCString("12,345.5")).value, 12345.5);
    EXPECT_FALSE(picture.readNumber(RWCString("12345,5")).check.fits);
    zSetNumberSeparators(',', ' ');
}

} // namespace
