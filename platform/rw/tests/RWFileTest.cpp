#include "platform/rw/RWFile.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class RWFileTest : public testing::Test {
protected:
    RWCString path(const char* name) const { return RWCString((dir_.path() / name).string()); }
    void writeBytes(const char* name, const std::string& bytes) const {
        std::ofstream(dir_.path() / name, std::ios::binary) << bytes;
    }
    std::string readBytes(const char* name) const {
        std::ifstream in(dir_.path() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    CTempFolder dir_{"rwfile-"};
};

TEST_F(RWFileTest, WritesLittleEndianValuesAndCountedTexts) {
    {
        RWFile f(path("v.bin"), "wb");
        ASSERT_TRUE(f.isValid());
        EXPECT_TRUE(f.Write(std::int32_t{-2}));
        EXPECT_TRUE(f.Write(std::uint32_t{0x01020304}));
        EXPECT_TRUE(f.Write(1.5));
        EXPECT_TRUE(f.Write(static_cast<unsigned char>(0xC5)));
        EXPECT_TRUE(f.Write(RWCString("\xC5r")));
        EXPECT_TRUE(f.Write(RWCString()));
        EXPECT_FALSE(f.Error());
    }
    const std::string expected("\xFE\xFF\xFF\xFF"
                               "\x04\x03\x02\x01"
                               "\x00\x00\x00\x00\x00\x00\xF8\x3F"
                               "\xC5"
                               "\x02\x00\x00\x00\xC5r"
                               "\x00\x00\x00\x00",
                               27);
    EXPECT_EQ(readBytes("v.bin"), expected);

    RWFile f(path("v.bin"), "rb");
    std::int32_t i = 0;
    std::uint32_t u = 0;
    double d = 0;
    unsigned char b = 0;
    RWCString text, empty("x");
    EXPECT_TRUE(f.Read(i) && f.Read(u) && f.Read(d) && f.Read(b) && f.Read(text) && f.Read(empty));
    EXPECT_EQ(i, -2);
    EXPECT_EQ(u, 0x01020304u);
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(b, 0xC5);
    EXPECT_EQ(text, "\xC5r");
    EXPECT_EQ(empty, "");
}

TEST_F(RWFileTest, AtEndOnlyAfterAReadRunsOutOfBytes) {
    // An empty file is readable after opening; the first read fails and then it is at its end.
    writeBytes("empty", "");
    RWFile e(path("empty"), "rb");
    ASSERT_TRUE(e.isValid());
    EXPECT_FALSE(e.Eof());
    EXPECT_TRUE(e.IsEmpty());
    unsigned char marker = 7;
    EXPECT_FALSE(e.Read(marker));
    EXPECT_EQ(marker, 7);
    EXPECT_TRUE(e.Eof());
    EXPECT_FALSE(e.Error());

    // A file read exactly to its end is not yet at its end; the next read makes it so.
    writeBytes("exact", std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8));
    RWFile x(path("exact"), "rb");
    std::int32_t v = 0;
    EXPECT_TRUE(x.Read(v));
    EXPECT_TRUE(x.Read(v));
    EXPECT_EQ(v, 2);
    EXPECT_FALSE(x.Eof());
    EXPECT_FALSE(x.Read(marker));
    EXPECT_TRUE(x.Eof());

    // A seek makes the file readable again.
    EXPECT_TRUE(x.SeekTo(4));
    EXPECT_FALSE(x.Eof());
    EXPECT_EQ(x.CurOffset(), 4);
    EXPECT_TRUE(x.Read(v));
    EXPECT_EQ(v, 2);
}

TEST_F(RWFileTest, TruncatedValuesAndTextsLeaveTheFileAtItsEnd) {
    const struct {
        const char* what;
        std::string bytes;
        bool text; // read a counted text, else a 32-bit integer
    } cases[] = {
        {"integer cut after two bytes", std::string("\x01\x02", 2), false},
        {"text count cut", std::string("\x05\x00", 2), true},
        {"text cut after three of ten bytes",
         std::string("\x0A\x00\x00\x00"
                     "abc",
                     7),
         true},
        {"text count far beyond the file",
         std::string("\xFF\xFF\xFF\x7F"
                     "abc",
                     7),
         true},
    };
    for (const auto& c : cases) {
        writeBytes("cut", c.bytes);
        RWFile f(path("cut"), "rb");
        RWCString text("kept");
        std::int32_t v = 42;
        EXPECT_FALSE(c.text ? f.Read(text) : f.Read(v)) << c.what;
        EXPECT_TRUE(f.Eof()) << c.what;
        EXPECT_FALSE(f.Error()) << c.what;
        EXPECT_EQ(text, "kept") << c.what;
        EXPECT_EQ(v, 42) << c.what;
    }
}

TEST_F(RWFileTest, ErrorStates) {
    // A negative text count is an error, not the end of the file.
    writeBytes("neg", std::string("\xFF\xFF\xFF\xFF"
                                  "abcd",
                                  8));
    RWFile neg(path("neg"), "rb");
    RWCString text;
    EXPECT_FALSE(neg.Read(text));
    EXPECT_TRUE(neg.Error());
    EXPECT_FALSE(neg.Eof());
    neg.ClearErr();
    EXPECT_FALSE(neg.Error());

    // Writing to a file opened for reading fails and sets the error state.
    RWFile ro(path("neg"), "rb");
    EXPECT_FALSE(ro.Write(std::int32_t{1}));
    EXPECT_TRUE(ro.Error());

    // A missing file, an empty name or an unknown mode give a file that is not open.
    for (const auto& [name, mode] : {std::pair{"missing", "rb"}, {"", "wb"}, {"new", "rw"}}) {
        RWFile f(*name ? path(name) : RWCString(), mode);
        EXPECT_FALSE(f.isValid()) << name << " " << mode;
        std::int32_t v = 0;
        EXPECT_FALSE(f.Read(v));
        EXPECT_FALSE(f.Write(v));
        EXPECT_FALSE(f.Eof());
    }
    EXPECT_FALSE(RWFile::Exists(path("new")));
}

TEST_F(RWFileTest, OpenModes) {
    writeBytes("f", "abc");
    {
        RWFile f(path("f")); // no mode: an existing file is kept and opened for update
        ASSERT_TRUE(f.isValid());
        char c = 0;
        EXPECT_TRUE(f.Read(c));
        EXPECT_EQ(c, 'a');
        EXPECT_TRUE(f.Write('X'));
        EXPECT_TRUE(f.Read(c));
        EXPECT_EQ(c, 'c');
    }
    EXPECT_EQ(readBytes("f"), "aXc");
    {
        RWFile f(path("f"), "ab");
        EXPECT_TRUE(f.Write("de", 2));
    }
    EXPECT_EQ(readBytes("f"), "aXcde");
    {
        RWFile f(path("created")); // no mode: a missing file is created
        EXPECT_TRUE(f.isValid());
        EXPECT_TRUE(f.Exists());
        EXPECT_TRUE(f.IsEmpty());
    }
    {
        RWFile f(path("f"), "wb+"); // truncates; written values read back after a seek
        EXPECT_TRUE(f.IsEmpty());
        EXPECT_TRUE(f.Write(RWCString("\xE5tta")));
        EXPECT_FALSE(f.IsEmpty());
        EXPECT_TRUE(f.SeekToBegin());
        RWCString text;
        EXPECT_TRUE(f.Read(text));
        EXPECT_EQ(text, "\xE5tta");
        EXPECT_TRUE(f.SeekToEnd());
        EXPECT_EQ(f.CurOffset(), 8);
    }
    // File names are CP1252 and reach the file system as UTF-8.
    {
        RWFile f(path("\xE5r.bin"), "wb");
        EXPECT_TRUE(f.isValid());
    }
    EXPECT_TRUE(fs::exists(dir_.path() / "år.bin"));
}

} // namespace

TEST_F(RWFileTest, AFifoOrAFolderInPlaceOfTheFileIsNotOpenedInAnyMode) {
    ASSERT_EQ(::mkfifo((dir_.path() / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir_.path() / "folder");
    for (const char* name : {"fifo", "folder"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(finishesInChildWithin(10, [&] {
            for (const char* mode : {static_cast<const char*>(nullptr), "rb", "wb", "ab", "rb+", "wb+"}) {
                if (RWFile(path(name), mode).isValid()) {
                    return false;
                }
            }
            return true;
        }));
    }
    // Nothing was made in their place.
    EXPECT_TRUE(fs::is_fifo(dir_.path() / "fifo"));
    EXPECT_TRUE(fs::is_directory(dir_.path() / "folder"));
}
