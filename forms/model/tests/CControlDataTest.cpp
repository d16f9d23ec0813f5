/*
 * Checks control records on their own (definition line, scaling, offset) and as the contents of a
 * page file. Most file tests lay out bytes by hand and read them through readControlFile, so the
 * layout is tested apart from the writer. A reading that breaks off keeps the whole records before
 * the fault, and badReference tells a wrong marker from a cut or a bad length. The last test
 * writes records, compares the bytes with a hand-made layout and reads them back one at a time.
 */
#include "forms/model/CControlData.h"
#include "forms/model/FieldTypes.h"
#include "forms/model/PageFiles.h"

#include "ModelTestSupport.h"

#include "platform/rw/RWFile.h"
#include "platform/rw/RWPersist.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <sys/stat.h>

using namespace modeltest;

namespace {

class ControlFileTest : public ModelFixture {
protected:
    // Goes through a real file under one fixed page number, so a loop of cases depends on the new
    // bytes replacing those of the case before.
    CPageFileContents<CControlData> readBytes(const std::string& bytes) {
        writePageFile("140001.ctl", bytes);
        return readControlFile(pageFileRWName(PAGE_CONTROLS, 140001));
    }
};

} // namespace

// The record's last number comes first in the line, followed by the option letters, the text and
// the three numbers before the last. The text is quoted only when there is one, and the letters
// follow a fixed order. The number after the text is written as 0 or 1: the record that holds 2
// there gives 1.
TEST(CControlData, DefinitionLinesNameTheTypeAndOptions) {
    struct Case {
        CControlData record;
        const char* line;
    } cases[] = {
        {{0, 0, 0, 0, TEXT_FIELD, "", 1, 10, 8, 12}, "@,12,X,,1,10,8,,"},
        {{0, 0, 0, 0, CHECK_BOX | NO_ZERO_PRINT | OPTION_1, "", 1, 1, 1, 3}, "@,3,CZ1,,1,1,1,,"},
        {{0, 0, 0, 0, LONG_FIELD | FORCE_DECIMALS | NO_ZERO_PRINT | TAB_MARK, "2.5", 0, 9, 9, 7},
         "@,7,LZTD,\"2.5\",0,9,9,,"},
        {{0, 0, 0, 0, DATE_FIELD | LONG_DATE | SCREEN_DISPLAY, "d", 1, 8, 8, 999}, "@,999,ASL,\"d\",1,8,8,,"},
        {{0, 0, 0, 0, 0x0 | NO_DISPLAY, "", 2, 0, 0, 0}, "@,0,N,,1,0,0,,"},
        {{0, 0, 0, 0,
          COMBOBOXFULL_FIELD | HYPERLINK_FIELD | BITMAP_FIELD | PRINTER_DISPLAY | FIELD_PRINT_MODE |
              DEFAULT_FILTER,
          "a", 1, 5, 5, 1},
         "@,1,EFPRHB,\"a\",1,5,5,,"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.record.getDefinitionLine(), c.line);
    }
}

TEST(CControlData, ScaleKeepsZeroesAndOffsetMovesThem) {
    CControlData r(10, 0, -10, 20, TEXT_FIELD, "", 1, 0, 0, 1);
    r.scale(1.25f, 0.5f);
    EXPECT_EQ(r.X1, 12) << "12.5 is truncated";
    EXPECT_EQ(r.Y1, 0) << "a zero coordinate is not scaled";
    EXPECT_EQ(r.X2, -12) << "truncated towards zero";
    EXPECT_EQ(r.Y2, 10);
    CControlData o;
    // Unlike scaling, an offset does move a zero coordinate: 0 + 3.7 is cut to 3, and 0 - 0.5 is
    // cut towards zero and stays 0.
    o.offset(3.7f, -0.5f);
    EXPECT_EQ(o.X1, 3);
    EXPECT_EQ(o.X2, 3);
    EXPECT_EQ(o.Y1, 0);
    // 2000000000 * 4 is 8000000000, beyond a 32-bit integer. Converting such a float directly is
    // undefined, so the result has to be limited first.
    CControlData big(2000000000, 0, 0, 0, 0, "", 1, 0, 0, 0);
    big.scale(4.0f, 1.0f);
    EXPECT_EQ(big.X1, 2147483647) << "held at the end of the range";
}

TEST(CControlData, PageFileNamesByKind) {
    EXPECT_EQ(pageFileName(PAGE_CONTROLS, 140001), "140001.ctl");
    EXPECT_EQ(pageFileName(PAGE_GRAPHICS, 140001), "140001.gra");
    EXPECT_EQ(pageFileName(PAGE_PICTURE, 140001), "140001.rgb");
    // A kind without an extension of its own gives the bare page number.
    EXPECT_EQ(pageFileName(5, 140001), "140001");
    EXPECT_EQ(pageFileName(PAGE_CONTROLS, 180000), "180000.ctl");
}

// The second record is found only if the reader takes exactly the length of the first one's text,
// since nothing but the next marker separates records.
TEST_F(ControlFileTest, HandWrittenRecordsReadBackInFileOrder) {
    Bytes b;
    controlRecord(b, 10, 20, 110, 40, TEXT_FIELD | TAB_MARK, "Namn Å"_cp, 1, 30, 20, 5);
    controlRecord(b, 0, 0, 0, 0, LONG_FIELD, "", 0, 9, 9, 1);
    const auto contents = readBytes(b.str());
    EXPECT_TRUE(contents.readable);
    EXPECT_FALSE(contents.badReference);
    ASSERT_EQ(contents.records.size(), 2u);
    EXPECT_EQ(contents.records[0],
              CControlData(10, 20, 110, 40, TEXT_FIELD | TAB_MARK, "Namn Å"_cp, 1, 30, 20, 5));
    EXPECT_EQ(contents.records[1], CControlData(0, 0, 0, 0, LONG_FIELD, "", 0, 9, 9, 1));
}

// One marker byte and ten 4-byte numbers: four coordinates, the type, the text length and the four
// numbers behind the text. 1 + 10 * 4 = 41, and a text adds its own bytes.
TEST_F(ControlFileTest, ARecordWithoutTextTakesFortyOneBytes) {
    Bytes b;
    controlRecord(b, 1, 2, 3, 4, TEXT_FIELD, "", 1, 1, 1, 7);
    EXPECT_EQ(b.size(), 41u);
    const auto contents = readBytes(b.str());
    ASSERT_EQ(contents.records.size(), 1u);
    EXPECT_EQ(contents.records[0].getText(), "");
}

TEST_F(ControlFileTest, EmptyCutAndBadFilesKeepTheRecordsBeforeTheFault) {
    Bytes one;
    controlRecord(one, 1, 2, 3, 4, TEXT_FIELD, "abc", 1, 1, 1, 7);
    Bytes hugeText;
    // The length claims almost 2 GB while three bytes follow; the reader has to end the reading
    // there and keep the record before it.
    hugeText.byte(0x3A).i32(1).i32(2).i32(3).i32(4).u32(TEXT_FIELD).u32(0x7FFFFFF0u).raw("abc");
    Bytes negativeText;
    // The length is -1 when read as signed. The 20 bytes behind it would fill the last four
    // numbers (16 bytes), so a reader that took the length as no text would wrongly count a second
    // record.
    negativeText.byte(0x3A)
        .i32(1)
        .i32(2)
        .i32(3)
        .i32(4)
        .u32(TEXT_FIELD)
        .u32(0xFFFFFFFFu)
        .raw(std::string(20, 'x'));
    // 0x40 marks a reference to an object read earlier, where a record starts with 0x3A, the colon
    // used in the marker-only case.
    Bytes reference;
    reference.byte(0x40).i32(0);
    // The cuts fall at known places: the text starts after 25 bytes, so 26 bytes hold one letter
    // of "abc", and 35 end 7 bytes into the 16 behind the text. In the last two cases a whole
    // record follows the fault, and the count of 1 shows that reading does not resume after a bad
    // marker.
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t records;
        bool badReference;
    } cases[] = {
        {"empty", "", 0, false},
        {"cut in the text", one.str() + one.str().substr(0, 26), 1, false},
        {"cut after the text", one.str() + one.str().substr(0, 35), 1, false},
        {"marker only", one.str() + ":", 1, false},
        {"text length beyond the file", one.str() + hugeText.str(), 1, false},
        {"negative text length", one.str() + negativeText.str(), 1, false},
        {"bad marker", one.str() + "X" + one.str(), 1, true},
        {"reference to an earlier object", one.str() + reference.str() + one.str(), 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto contents = readBytes(c.bytes);
        EXPECT_TRUE(contents.readable) << "an empty file is readable until the first read";
        EXPECT_EQ(contents.records.size(), c.records);
        EXPECT_EQ(contents.badReference, c.badReference);
        if (!contents.records.empty()) {
            EXPECT_EQ(contents.records[0].getText(), "abc");
        }
    }
}

// This is what tells a missing file from an empty one, which counts as readable with no records.
TEST_F(ControlFileTest, AMissingFileIsNotReadable) {
    const auto contents = readControlFile(pageFileRWName(PAGE_CONTROLS, 999001));
    EXPECT_FALSE(contents.readable);
    EXPECT_TRUE(contents.records.empty());
}

// Opening a FIFO for reading normally waits until someone opens it for writing. The reading runs
// in a child process with a time limit, so a wait fails this test instead of stopping the whole
// run.
TEST_F(ControlFileTest, AFifoInPlaceOfAPageFileIsNotReadableAndNothingWaitsOnIt) {
    ASSERT_EQ(::mkfifo((programFolder() / "140001.ctl").c_str(), 0600), 0);
    EXPECT_TRUE(finishesInChildWithin(10, [] {
        const auto contents = readControlFile(pageFileRWName(PAGE_CONTROLS, 140001));
        return !contents.readable && contents.records.empty();
    }));
}

// Read singly, a bad marker is thrown to the caller; readControlFile reports the same byte through
// badReference instead.
TEST_F(ControlFileTest, ABadMarkerRaisesThePersistenceError) {
    writePageFile("140001.ctl", "X");
    RWFile file(pageFileRWName(PAGE_CONTROLS, 140001), "rb");
    CControlData record;
    try {
        readControlData(file, record);
        FAIL() << "no error raised";
    } catch (const RWInternalErr& e) {
        EXPECT_STREQ(e.why(), "[REF] Bad persistence reference");
    }
}

TEST_F(ControlFileTest, WrittenRecordsReadBackThroughBothReaders) {
    const CControlData records[] = {
        {10, 20, 110, 40, DATE_FIELD | LONG_DATE, "D", 1, 8, 8, 2},
        {-5, 7, 0, 9, TABLE_FIELD, "3x4", 0, 0, 0, 999},
    };
    {
        // The inner scope closes the file before it is read back, so no bytes are still waiting in
        // a buffer.
        RWFile out(pageFileRWName(PAGE_CONTROLS, 140001), "wb");
        for (const auto& r : records) {
            writeControlData(out, r);
        }
    }
    // Comparing with hand-made bytes catches a mistake that writer and reader share, which a round
    // trip alone would miss.
    Bytes expected;
    controlRecord(expected, 10, 20, 110, 40, DATE_FIELD | LONG_DATE, "D", 1, 8, 8, 2);
    controlRecord(expected, -5, 7, 0, 9, TABLE_FIELD, "3x4", 0, 0, 0, 999);
    EXPECT_EQ(readFile(programFolder() / "140001.ctl"), expected.str());

    RWFile in(pageFileRWName(PAGE_CONTROLS, 140001), "rb");
    auto first = readNewControlData(in);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, records[0]);
    CControlData second;
    readControlData(in, second);
    EXPECT_EQ(second, records[1]);
    // The file still counts as readable after its last record, because the end shows only when a
    // read runs into it. A loop over records must therefore also check the pointer that
    // readNewControlData returns.
    EXPECT_TRUE(isFileReadable(in));
    EXPECT_FALSE(readNewControlData(in)) << "the next marker read ends the file";
    EXPECT_FALSE(isFileReadable(in));
}
