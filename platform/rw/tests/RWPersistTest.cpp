/*
 * Pins down the bytes and the reading rules of marked records: ':' starts a new object, and '@'
 * with a four-byte index refers to one already met. RecFields gives the order of the fields both
 * ways, and the save and restore templates run it over RWFile as well as over the binary streams.
 * An RWPersistTable stands for one operation, so whether calls share a table decides which
 * references can be resolved. The file tests write and read back one page file in the fixture's
 * temporary folder.
 */
#include "platform/rw/RWPersist.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A small record with the two kinds of field the page files hold.
struct Rec {
    std::int32_t number = 0;
    RWCString text;
};

// Both overloads deduce the stream type, so the record decides between them: a non-const Rec is
// read into, a const one is written. The two must keep the same order of fields, since nothing in
// the bytes names a field.
struct RecFields {
    template <class In> void operator()(In& in, Rec& r) const {
        rwGet(in, r.number);
        // A source that ran out in the number is not asked for the text, which then stays empty.
        if (rwReadable(in)) {
            rwGet(in, r.text);
        }
    }
    template <class Out> void operator()(Out& out, const Rec& r) const {
        rwPut(out, r.number);
        rwPut(out, r.text);
    }
};

// The reading contract of the page files: while readable, read one record in an operation of its
// own and keep it only when the source is still readable afterwards.
template <class In> std::vector<Rec> readAll(In& in) {
    std::vector<Rec> recs;
    // A file is not at its end until a read has failed, so the loop is entered once even for an
    // empty file, and once more after the last complete record.
    while (rwReadable(in)) {
        Rec r;
        RWPersistTable table;
        rwRestoreMarked(in, r, table, RecFields{});
        // Drops the record whose read ran out. Without this check an empty file would give one
        // record with number 0 and no text.
        if (rwReadable(in)) {
            recs.push_back(r);
        }
    }
    return recs;
}

// The bytes of a record without its marker: number and text length, each as four bytes with the
// lowest first, then the text. For 7 and "sju" that is 07 00 00 00, 03 00 00 00 and three letters,
// 11 bytes.
std::string bytesOf(std::int32_t n, const std::string& text) {
    std::string s;
    for (std::int32_t v : {n, static_cast<std::int32_t>(text.size())}) {
        for (int i = 0; i < 4; ++i) {
            // Shifting the unsigned value gives a negative number its two's complement bytes: -3
            // becomes FD FF FF FF.
            s += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
        }
    }
    return s + text;
}

class RWPersistTest : public testing::Test {
protected:
    RWCString path() const { return RWCString((dir_.path() / "page.ctl").string()); }
    void writeBytes(const std::string& bytes) const {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before a test opens it.
        std::ofstream(dir_.path() / "page.ctl", std::ios::binary) << bytes;
    }
    std::string readBytes() const {
        std::ifstream in(dir_.path() / "page.ctl", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    CTempFolder dir_{"rwpersist-"};
};

TEST_F(RWPersistTest, RecordsWrittenOneByOneStartWithTheNewObjectMarker) {
    const Rec recs[] = {{1, "ett"}, {2, ""}, {-3, "\xC5r"}};
    {
        // The inner block ends the life of this file object before the same file is read back.
        RWFile f(path(), "wb");
        for (const Rec& r : recs) {
            RWPersistTable table; // each record is a write operation of its own
            rwSaveMarked(f, r, table, RecFields{});
        }
    }
    EXPECT_EQ(readBytes(), ":" + bytesOf(1, "ett") + ":" + bytesOf(2, "") + ":" + bytesOf(-3, "\xC5r"));

    RWFile f(path(), "rb");
    const auto back = readAll(f);
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i].number, recs[i].number);
        EXPECT_EQ(back[i].text, recs[i].text);
    }
}

TEST_F(RWPersistTest, EmptyCutAndExactFilesFollowTheReadingContract) {
    const std::string one = ":" + bytesOf(7, "sju");
    // In the third case the second record keeps 10 of its 12 bytes: the number, the count 4 and
    // two of the four letters.
    const struct {
        const char* what;
        std::string bytes;
        std::size_t records;
    } cases[] = {
        {"empty file", "", 0},
        {"one complete record", one, 1},
        {"second record cut in its text", one + ":" + bytesOf(8, "\xE5tta").substr(0, 10), 1},
        {"second record cut after its marker", one + ":", 1},
        {"reference cut in its index", one + "@\x00\x00", 1},
    };
    for (const auto& c : cases) {
        writeBytes(c.bytes);
        RWFile f(path(), "rb");
        EXPECT_EQ(readAll(f).size(), c.records) << c.what;
        // This holds after complete records too, because readAll stops only when it looks for
        // another marker and finds no byte.
        EXPECT_TRUE(f.Eof()) << c.what;
    }
}

TEST_F(RWPersistTest, ABadMarkerRaisesTheInternalError) {
    const std::string one = ":" + bytesOf(7, "sju");
    // Index 0 is a well-formed reference, but the table is new for each record and so has no
    // object under it. Four FF bytes are the index -1.
    const struct {
        const char* what;
        std::string marker;
    } cases[] = {
        {"zero byte", std::string(1, '\0')},
        {"letter", "X"},
        {"byte after the new-object marker", ";"},
        {"high byte", "\xFF"},
        {"reference in a fresh operation", std::string("@\x00\x00\x00\x00", 5)},
        {"negative reference", "@\xFF\xFF\xFF\xFF"},
    };
    for (const auto& c : cases) {
        // A whole record follows the bad marker, so that the error comes from the marker and not
        // from running out of bytes.
        writeBytes(one + c.marker + bytesOf(8, "\xE5tta"));
        RWFile f(path(), "rb");
        std::vector<Rec> before;
        // The loop of readAll is written out here because an exception thrown through readAll
        // would lose the records already read.
        try {
            while (rwReadable(f)) {
                Rec r;
                RWPersistTable table;
                rwRestoreMarked(f, r, table, RecFields{});
                if (rwReadable(f)) {
                    before.push_back(r);
                }
            }
            ADD_FAILURE() << c.what << ": no error raised";
        } catch (const RWInternalErr& e) {
            EXPECT_STREQ(e.why(), "[REF] Bad persistence reference") << c.what;
        }
        ASSERT_EQ(before.size(), 1u) << c.what; // the record before the bad marker was read
        EXPECT_EQ(before[0].text, "sju");

        // The same with records read into new objects, each in an operation of its own.
        RWFile g(path(), "rb");
        // With one shared table, the reference with index 0 would find the first record and raise
        // no error.
        RWPersistTable firstTable, secondTable;
        std::unique_ptr<Rec> first(rwRestoreNewMarked<Rec>(g, firstTable, RecFields{}));
        EXPECT_THROW(rwRestoreNewMarked<Rec>(g, secondTable, RecFields{}), RWInternalErr) << c.what;
    }
}

TEST_F(RWPersistTest, ReferencesWithinOneOperation) {
    const Rec a{1, "a"}, b{2, "b"};
    {
        RWFile f(path(), "wb");
        // One table serves all three saves. Objects are numbered from 0 as they are first met, so
        // the second save of a writes a reference to 0 in place of its fields.
        RWPersistTable table;
        rwSaveMarked(f, a, table, RecFields{});
        rwSaveMarked(f, b, table, RecFields{});
        rwSaveMarked(f, a, table, RecFields{});
    }
    // The explicit length 5 keeps the four zero bytes of the index; a plain literal would end at
    // the first of them.
    EXPECT_EQ(readBytes(),
              ":" + bytesOf(1, "a") + ":" + bytesOf(2, "b") + std::string("@\x00\x00\x00\x00", 5));

    {
        // The reference names the first object; read into a new object it gives that object back.
        RWFile f(path(), "rb");
        RWPersistTable table;
        std::unique_ptr<Rec> x(rwRestoreNewMarked<Rec>(f, table, RecFields{}));
        std::unique_ptr<Rec> y(rwRestoreNewMarked<Rec>(f, table, RecFields{}));
        // Held as a plain pointer because x already owns this object; a second owner would delete
        // it twice.
        Rec* z = rwRestoreNewMarked<Rec>(f, table, RecFields{});
        EXPECT_EQ(z, x.get());
        EXPECT_EQ(y->text, "b");
        EXPECT_EQ(rwRestoreNewMarked<Rec>(f, table, RecFields{}), nullptr); // at end
    }
    {
        // Read into existing objects, the reference must name the object being read.
        RWFile f(path(), "rb");
        RWPersistTable table;
        Rec x, y;
        rwRestoreMarked(f, x, table, RecFields{});
        rwRestoreMarked(f, y, table, RecFields{});
        // The reference has index 0, which is x in this table, while y is the object being read.
        EXPECT_THROW(rwRestoreMarked(f, y, table, RecFields{}), RWInternalErr);
        // Goes back over the marker and its index, 5 bytes, to read the same reference again with
        // the same table.
        f.SeekTo(static_cast<long>(readBytes().size()) - 5);
        EXPECT_NO_THROW(rwRestoreMarked(f, x, table, RecFields{}));
        // A reference carries no fields, so x keeps what its first read gave it.
        EXPECT_EQ(x.text, "a");
    }
}

TEST_F(RWPersistTest, VirtualStreamsAreTheFileTwins) {
    std::ostringstream bytes;
    RWbostream out(bytes);
    for (const Rec& r : {Rec{5, "fem"}, Rec{6, "sex"}}) {
        RWPersistTable table;
        rwSaveMarked(out, r, table, RecFields{});
    }
    // These values follow the records without a marker: 8, 1 and 4 bytes.
    out << 2.25 << static_cast<unsigned char>(0xA4) << std::uint32_t{0xFFFFFFFF};
    EXPECT_TRUE(out.good());
    const std::string written = bytes.str();
    // Each record takes 1 + 4 + 4 + 3 = 12 bytes, so the two end at 24.
    EXPECT_EQ(written.substr(0, 24), ":" + bytesOf(5, "fem") + ":" + bytesOf(6, "sex"));

    // Only the records are handed over, since readAll would take the first byte of the double for
    // a marker.
    std::istringstream records(written.substr(0, 24));
    RWbistream in(records);
    const auto back = readAll(in);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].text, "sex");
    EXPECT_TRUE(in.eof());

    std::istringstream rest(written.substr(24));
    RWbistream values(rest);
    double d = 0;
    unsigned char c = 0;
    std::uint32_t u = 0;
    values >> d >> c >> u;
    EXPECT_EQ(d, 2.25);
    EXPECT_EQ(c, 0xA4);
    EXPECT_EQ(u, 0xFFFFFFFFu);
    EXPECT_TRUE(values.good());
    values >> c; // exactly consumed: at end only after this read
    EXPECT_TRUE(values.eof());
    // The failed read leaves the variable as it was.
    EXPECT_EQ(c, 0xA4);

    std::istringstream bad(":" + bytesOf(1, "x") + "!");
    RWbistream badIn(bad);
    // The record before the '!' is complete, so the error arises at the second marker.
    EXPECT_THROW(readAll(badIn), RWInternalErr);
}

} // namespace
