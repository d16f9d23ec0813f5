/*
 * Writes small files into a temporary folder and reads them back through the line reader, the key
 * lookup and the settings-export reader, checking the exact text returned. Letters beyond ASCII
 * are given as byte escapes, so that a wrong code page shows. The last fixture leaves the writing
 * to CProgramSettings, which checks its export and the reader against one another.
 */
#include "core/TextFiles.h"

#include "core/CProgramSettings.h"
#include "core/ProgramYear.h"

#include "SettingsFixture.h"

#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A program folder of the test's own, for the files the program looks up there.
class TextFilesTest : public testing::Test {
protected:
    // Binary mode keeps the line ends as given. The stream is a temporary, so the file is closed
    // before its path is returned.
    RWCString write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_.path() / name, std::ios::binary) << text;
        return RWCString((dir_.path() / name).string());
    }

    CTempFolder dir_{"textfiles"};
    // Must stay after dir_: members are built in order of declaration, and this one takes the
    // folder's path.
    CEnvScope programFolder_{"KELMO_PROGRAM_FOLDER", dir_.path().string()};
};

TEST_F(TextFilesTest, LinesReadAlikeWithAndWithoutCarriageReturns) {
    const std::string lines[] = {"f\xF6rsta", "", "tredje"};
    for (const char* end : {"\n", "\r\n"}) {
        // The last line has no line end, so eof() must stay 0 until the third read and then end
        // the loop without an extra empty line.
        const RWCString file = write("rader.txt", lines[0] + end + lines[1] + end + lines[2]);
        CTextIO io(file, "");
        // Conversion is on from the start; with it \xF6 would be taken for the CP850 division
        // sign.
        io.setOem(0);
        ASSERT_EQ(io.ok(), 1);
        std::vector<RWCString> read;
        while (!io.eof()) {
            read.push_back(io.readLine());
        }
        EXPECT_EQ(read, (std::vector<RWCString>{lines[0], lines[1], lines[2]}))
            << (end[0] == '\r' ? "CR LF" : "LF");
    }
}

TEST_F(TextFilesTest, OemLinesAreConvertedUnlessSwitchedOff) {
    const RWCString file = write("oem.txt", "\x86\x84\x94\r\n\x8F\x8E\x99\r\n"); // å ä ö, Å Ä Ö in CP850
    CTextIO io(file, "");
    EXPECT_EQ(io.oem(), 1);
    EXPECT_EQ(io.readLine(), "\xE5\xE4\xF6");
    io.setOem(0);
    EXPECT_EQ(io.readLine(), "\x8F\x8E\x99");
}

TEST_F(TextFilesTest, MissingFilesAndAReaderWithoutInput) {
    CTextIO missing(RWCString((dir_.path() / "saknas.txt").string()), "");
    EXPECT_EQ(missing.ok(), 0);
    EXPECT_EQ(missing.eof(), 1);

    CRecordingServices rec;
    CServicesScope scope(rec);
    CTextIO outputOnly("", RWCString((dir_.path() / "ut.txt").string()));
    EXPECT_EQ(outputOnly.ok(), 1);
    EXPECT_TRUE(fs::exists(dir_.path() / "ut.txt"));
    EXPECT_EQ(outputOnly.readLine(), "");
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].text, "Call to readLine with uninitialized istream");
    EXPECT_EQ(rec.messages[0].caption, "CTextIO");
    EXPECT_EQ(rec.messages[0].style, static_cast<unsigned>(MB_OK | MB_ICONINFORMATION));
    outputOnly.closeOutput();
}

TEST_F(TextFilesTest, AFifoInPlaceOfAFileIsRefusedWithoutWaitingOnIt) {
    const std::string fifo = (dir_.path() / "import.txt").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO normally blocks until the other end is opened, which nobody does here; the
    // limit turns such a hang into a failed test.
    EXPECT_TRUE(testhome::finishesWithin(10, [&] {
        CTextIO input(RWCString(fifo), "");
        CTextIO output("", RWCString(fifo));
        return input.ok() == 0 && input.eof() == 1 && output.ok() == 0 &&
               readDataFolderFromRegFile(RWCString(fifo)).isNull();
    }));
}

TEST_F(TextFilesTest, PostalTownsComeFromTheProgramFolder) {
    write("P_rec.txt", "10005\tStockholm\r\n11120\tStockholm\r\n41101\t\tG\xF6teborg\tV\xE4stra\r\n"
                       "98131\tKiruna\r\n");
    // A blank in the key is ignored, but the whole key must match: 1112 begins 11120 and still
    // finds nothing.
    struct Case {
        const char* key;
        const char* town;
    } cases[] = {
        {"111 20", "STOCKHOLM"},
        {"11120", "STOCKHOLM"},
        {"41101", "G\xD6TEBORG"}, // two TABs before the value; Swedish upper case
        {"98131", "KIRUNA"},      // the last line
        {"12345", ""},
        {"1112", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lookupKeyInTextFile(c.key, "P_rec.txt"), c.town) << c.key;
    }
    EXPECT_EQ(lookupKeyInTextFile("11120", "saknas.txt"), "");
}

TEST_F(TextFilesTest, DataFolderFromTheSettingsExportFile) {
    const std::string head = "REGEDIT4\r\n\r\n// " + std::string(76, '-') + "\r\n//\r\n";
    const std::string key = "[HKEY_CURRENT_USER\\software\\kelmo\\Kelmo Dizoro\\Kelmo Dizoro zere 2013\\";
    // data2 stands before data, so a search comparing only the start of the section name would
    // return /fel. Inside the value a backslash and quote stand for a quote alone.
    RWCString file = write("rovantak.reg", head + key + "mappar\\data2]\r\n@=\"/fel\"\r\n" + key +
                                               "mappar\\data]\r\n@=\"/hem/\xE5sa/Data \\\"1\\\"\"\r\n" + key +
                                               "utskrift\\skrivare]\r\n@=\"HP\"\r\n");
    EXPECT_EQ(readDataFolderFromRegFile(file), "/hem/\xE5sa/Data \"1\"");
    // Other letter case in the section name, LF alone, and a doubled backslash that reads back as
    // one.
    file = write("win.reg", head + key + "Mappar\\Data]\n@=\"c:\\\\data\"\n");
    EXPECT_EQ(readDataFolderFromRegFile(file), "c:\\data");
    file = write("annan.reg", head + key + "mappar\\data2]\r\n@=\"/fel\"\r\n");
    EXPECT_EQ(readDataFolderFromRegFile(file), "");
    EXPECT_EQ(readDataFolderFromRegFile(RWCString((dir_.path() / "saknas.reg").string())), "");
}

TEST_F(TextFilesTest, ReadLineFromStreamKeepsTheLineFeed) {
    std::istringstream in(std::string("ab\r\nc", 5));
    char buffer[256];
    // The count 3 is a, b and LF; the CR is dropped.
    EXPECT_EQ(readLineFromStream(in, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "ab\n");
    EXPECT_EQ(readLineFromStream(in, buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "c");
    EXPECT_EQ(readLineFromStream(in, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");

    std::istringstream longLine("abcdefgh\n");
    char small[4];
    EXPECT_EQ(readLineFromStream(longLine, small, sizeof small), 3);
    EXPECT_STREQ(small, "abc");
    // Without the length 3 the string would stop at the zero byte. That byte ends a read and is
    // counted: a and the zero give 2, then b gives 1.
    std::istringstream zero(std::string("a\0b", 3));
    EXPECT_EQ(readLineFromStream(zero, buffer, sizeof buffer), 2);
    EXPECT_EQ(readLineFromStream(zero, buffer, sizeof buffer), 1);
    EXPECT_EQ(readLineFromStream(zero, buffer, 0), 0);
}

// The export the settings write is the file the data folder is read back from.
class DataFolderRoundTrip : public SettingsTest {};

TEST_F(DataFolderRoundTrip, TheExportedDataFolderReadsBackUnchanged) {
    CProgramSettings settings{kProgramYear, ".mdb", "Klienthanteringsfil", "Dizoro"};
    // The export must escape quotes and backslashes and the reader undo it; an empty folder must
    // also survive.
    for (const char* folder : {"/hem/\xE5sa/Data \"1\"", "C:\\Dizoro\\Data", ""}) {
        settings.setSettingMapparData(folder);
        // If the two folder settings were mixed up, /fel would come back.
        settings.setSettingString(keys::kMapparData2, "/fel");
        ASSERT_EQ(settings.exportRegFile(), 1);
        EXPECT_EQ(readDataFolderFromRegFile(settings.getRegFilePath()), folder);
    }
}

} // namespace
