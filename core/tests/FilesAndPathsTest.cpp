/*
 * Tests the path, file and folder functions against real files in a temporary folder. Most
 * functions answer 1 or 0, and a call on several files gives 0 as soon as one of them fails,
 * though the others are still handled; the tests therefore check both the answer and what is left
 * on disk. Paths go in as Windows-1252 text while names on disk are UTF-8, so å is written \xE5 in
 * the one and \xC3\xA5 in the other.
 */
#include "core/FilesAndPaths.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives each test its own folder, with helpers that take names relative to it. The helpers use the
// standard library and not the functions under test, so an error there cannot hide itself.
class FilesAndPathsTest : public testing::Test {
protected:
    void write(const std::string& name, const std::string& text) const {
        // Parent folders are made on the way, so a test can write "a/ett.txt" without preparing
        // "a".
        fs::create_directories((dir_.path() / name).parent_path());
        // The stream is a temporary and closes at the end of the statement, so the content is on
        // file before the tested function opens it.
        std::ofstream(dir_.path() / name, std::ios::binary) << text;
    }
    // A missing file reads as the empty text and does not fail by itself.
    std::string read(const std::string& name) const {
        std::ifstream in(dir_.path() / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> names(const std::string& folder) const {
        std::vector<std::string> result;
        for (const auto& e : fs::directory_iterator(dir_.path() / folder)) {
            result.push_back(e.path().filename().string());
        }
        // A directory iterator promises no order, so the names are sorted before they are
        // compared. Folders are listed too.
        std::sort(result.begin(), result.end());
        return result;
    }

    // Must stay declared before d_, which is initialised from it; members are set up in the order
    // of declaration.
    CTempFolder dir_{"files"};
    const RWCString d_ = dir_.text();
};

TEST_F(FilesAndPathsTest, PathTexts) {
    struct Split {
        const char* path;
        const char* folder;
        const char* title;
        const char* extension;
    } splits[] = {
        {"/data/Kund.Brev.TXT", "/data/", "Kund.Brev", ".TXT"},
        {"/data/", "/data/", "", ""},
        {"rapport", "", "rapport", ""},
        {"/hem/.profil", "/hem/", ".profil", ""},
        {"/a/..", "/a/", "..", ""},
        {"", "", "", ""},
    };
    for (const auto& c : splits) {
        // The drive starts as "x" to prove that splitPath clears it and does not just leave it
        // alone.
        RWCString drive = "x", folder, title, extension;
        splitPath(c.path, drive, folder, title, extension);
        EXPECT_EQ(drive, "") << c.path;
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(title, c.title) << c.path;
        EXPECT_EQ(extension, c.extension) << c.path;
    }

    struct Join {
        const char* folder;
        const char* tail;
        const char* joined;
    } joins[] = {
        {"/data/", "/x.txt", "/data/x.txt"},
        {"/data", "x.txt", "/datax.txt"}, // no separator is inserted
        {"/data", "/X.txt", "/data/X.txt"},
        {"", "", ""},
        {"  ", "", ""},
        {" ", "Brev.TXT", " Brev.TXT"},
        {"/", "/x", "/x"},
    };
    // One slash is dropped when both sides have one, but none is added when both lack it.
    // joinFolderAndName below does add it.
    for (const auto& c : joins) {
        EXPECT_EQ(joinPath(c.folder, c.tail), c.joined) << c.folder << " + " << c.tail;
    }
    EXPECT_EQ(joinFolderAndName("/prog", "rovantak", ".exe"), "/prog/rovantak.exe");

    EXPECT_EQ(normalizePath("/Data/\xC4rende/"), "/Data/\xC4rende");
    EXPECT_EQ(normalizePath("/"), "/");
    // folderOfPath leaves out the closing slash except for the root, while folderPartOfPath keeps
    // it.
    EXPECT_EQ(folderOfPath("/data/sub/fil.txt"), "/data/sub");
    EXPECT_EQ(folderOfPath("/fil.txt"), "/");
    EXPECT_EQ(folderPartOfPath("/data/sub/fil.txt"), "/data/sub/");
    EXPECT_EQ(fileTitleOfPath("/data/./Fil.Txt"), "Fil");
    EXPECT_EQ(extensionOfPath("/data/fil"), "");
    EXPECT_EQ(driveOfPath("/data/fil"), "");
    for (const char* path : {"/data/fil", "/", "fil.txt", ""}) {
        EXPECT_EQ(driveNumberOfPath(path), -96) << path;
    }

    // The empty path gives the current folder. It is kept because the change below holds for the
    // whole process, and later tests would otherwise start in this test's folder.
    const RWCString before = normalizePath("");
    ASSERT_EQ(changeCurrentFolder(d_ + "/"), 1);
    // The folder "a" does not exist; the .. is resolved in the text alone.
    EXPECT_EQ(normalizePath("a/../b.txt"), d_ + "/b.txt");
    EXPECT_EQ(folderOfPath("b.txt"), d_);
    EXPECT_EQ(changeCurrentFolder(d_ + "/saknas"), 0);
    ASSERT_EQ(changeCurrentFolder(before), 1);

    write("fil.txt", "x");
    EXPECT_EQ(getShortPath(d_ + "/./fil.txt"), d_ + "/fil.txt");
    // An empty result means that the file was not found, so this function works only on existing
    // paths.
    EXPECT_EQ(getShortPath(d_ + "/saknas.txt"), "");
    EXPECT_EQ(fileExists(""), 0);
    EXPECT_EQ(fileExists(d_), 1);
    // pathExists accepts the path although "sub" is missing, unlike fileExists on the next line.
    EXPECT_EQ(pathExists(d_ + "/sub/../fil.txt"), 1);
    EXPECT_EQ(fileExists(d_ + "/sub/../fil.txt"), 0); // the system does not pass through a missing folder
}

TEST_F(FilesAndPathsTest, CreateFolderPathReportsWhetherTheDeepestFolderIsNew) {
    // Two levels are made in one call. The literal is split because a 2 straight after \xE5 would
    // be read as part of the hex number.
    EXPECT_EQ(createFolderPath(d_ + "/ny/niv\xE5"
                                    "2"),
              1);
    EXPECT_TRUE(fs::is_directory(dir_.path() / "ny" /
                                 "niv\xC3\xA5"
                                 "2"));
    EXPECT_EQ(createFolderPath(d_ + "/ny/niv\xE5"
                                    "2/"),
              0);
    EXPECT_EQ(createFolderPath(d_ + "/ny"), 0);
    EXPECT_EQ(createFolderPath("  "), 0);
    EXPECT_EQ(createFolderPath("/"), 0);
    write("fil", "x");
    // A file stands where a folder is needed. The answer 0 is the same as for a folder that was
    // there already, so 0 alone does not tell a failure.
    EXPECT_EQ(createFolderPath(d_ + "/fil/under"), 0);
}

TEST_F(FilesAndPathsTest, FindFilesWalksEveryEntryAndClosesAtTheEnd) {
    write("a.txt", "1");
    write("b.txt", "2");
    write("c.doc", "3");
    WinFindData entry;
    WinFindHandle handle = 0;
    std::vector<std::string> found;
    // The last argument is 1 to start a search and 0 to go on with it; the handle carries the
    // search from call to call.
    for (int more = findFiles(d_ + "/*.txt", entry, handle, 1); more;
         more = findFiles(d_ + "/*.txt", entry, handle, 0)) {
        found.push_back(entry.name.std());
    }
    EXPECT_EQ(found, (std::vector<std::string>{"a.txt", "b.txt"}));
    // The handle is back at 0 once the search has run out, so the caller has nothing to close. The
    // same holds when nothing matched at all.
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(findFiles(d_ + "/*.xls", entry, handle, 1), 0);
    EXPECT_EQ(handle, 0);
}

TEST_F(FilesAndPathsTest, CopyFilesNamesTargetsByWildcardsAndReportsAnyFailure) {
    write("a/ett.txt", "1");
    write("a/tv\xC3\xA5.txt", "2");
    write("a/tre.doc", "3");
    write("a/utan", "4");
    fs::create_directory(dir_.path() / "b");
    // A folder whose name fits *.txt. It must be passed over without making the call fail.
    fs::create_directory(dir_.path() / "a" / "mapp.txt");

    EXPECT_EQ(copyFiles(d_ + "/a/*.txt", d_ + "/b/*.txt"), 1);
    EXPECT_EQ(names("b"), (std::vector<std::string>{"ett.txt", "tv\xC3\xA5.txt"}));
    EXPECT_EQ(read("b/tv\xC3\xA5.txt"), "2");

    EXPECT_EQ(copyFiles(d_ + "/a/*.*", d_ + "/c/*.*"), 0); // no such folder
    fs::create_directory(dir_.path() / "c");
    // *.* also takes "utan", which has no point, and the copy gets no point added.
    EXPECT_EQ(copyFiles(d_ + "/a/*.*", d_ + "/c/*.*"), 1);
    EXPECT_EQ(names("c"), (std::vector<std::string>{"ett.txt", "tre.doc", "tv\xC3\xA5.txt", "utan"}));
    // The * in the target stands for the title of each source, so ett.txt becomes ett.bak.
    EXPECT_EQ(copyFiles(d_ + "/a/*.txt", d_ + "/c/*.bak"), 1);
    EXPECT_EQ(read("c/ett.bak"), "1");

    EXPECT_EQ(copyFiles(d_ + "/a/*.xls", d_ + "/b/*.xls"), 1); // nothing matched
    EXPECT_EQ(copyFiles(d_ + "/a/ett.txt", d_ + "/a/ett.txt"), 0);
    EXPECT_EQ(copyFiles(d_ + "/a/ett.txt", d_ + "/a/../a/ett.txt"), 0); // the same file, spelled otherwise
    // Opening the target for writing would have emptied the source, so the content is checked and
    // not only the answer.
    EXPECT_EQ(read("a/ett.txt"), "1");

    // One read-only target fails the whole call; the other file is still copied.
    write("a/ett.txt", "nytt 1");
    write("a/tv\xC3\xA5.txt", "nytt 2");
    ASSERT_EQ(setReadOnly(d_ + "/b/ett.txt"), 1);
    EXPECT_EQ(copyFiles(d_ + "/a/*.txt", d_ + "/b/*.txt"), 0);
    EXPECT_EQ(read("b/ett.txt"), "1");
    EXPECT_EQ(read("b/tv\xC3\xA5.txt"), "nytt 2");
}

TEST_F(FilesAndPathsTest, MoveAndDeleteReportAnyFailure) {
    write("a/ett.txt", "1");
    write("a/tv\xC3\xA5.txt", "2");
    write("b/ett.txt", "gammal");
    // Within one file system an existing target is not replaced. The other file is moved all the
    // same, although the answer is 0.
    EXPECT_EQ(moveFiles(d_ + "/a/*.txt", d_ + "/b/*.txt"), 0); // ett.txt is there already
    EXPECT_EQ(names("a"), (std::vector<std::string>{"ett.txt"}));
    EXPECT_EQ(names("b"), (std::vector<std::string>{"ett.txt", "tv\xC3\xA5.txt"}));
    EXPECT_EQ(read("b/ett.txt"), "gammal");
    EXPECT_EQ(moveFiles(d_ + "/a/ett.txt", d_ + "/b/nytt.txt"), 1);

    write("d/x.txt", "x");
    write("d/y.txt", "y");
    write("d/z.doc", "z");
    fs::create_directory(dir_.path() / "d" / "mapp.txt");
    ASSERT_EQ(setReadOnly(d_ + "/d/x.txt"), 1);
    // y.txt is deleted, the read-only x.txt stays and causes the 0, and z.doc does not fit the
    // pattern.
    EXPECT_EQ(deleteFiles(d_ + "/d/*.txt"), 0);
    EXPECT_EQ(names("d"), (std::vector<std::string>{"mapp.txt", "x.txt", "z.doc"}));
    ASSERT_EQ(setWritable(d_ + "/d/x.txt"), 1);
    EXPECT_EQ(deleteFiles(d_ + "/d/*.*"), 1); // folders, "." and ".." are not files
    EXPECT_EQ(names("d"), (std::vector<std::string>{"mapp.txt"}));
    EXPECT_EQ(deleteFiles(d_ + "/d/*.txt"), 1);
    EXPECT_EQ(deleteFiles(d_ + "/d/saknas.txt"), 1);
    // By wildcard a folder is skipped and the call succeeds, as two lines up; named outright it
    // makes the call fail. A missing file counts as deleted.
    EXPECT_EQ(deleteFiles(d_ + "/d/mapp.txt"), 0); // a folder is no file
    EXPECT_EQ(copyFiles(d_ + "/d/mapp.txt", d_ + "/d/kopia.txt"), 0);
    // Unlike copying and deleting, moving does accept a folder.
    EXPECT_EQ(moveFiles(d_ + "/d/mapp.txt", d_ + "/d/flyttad"), 1);
    EXPECT_EQ(names("d"), (std::vector<std::string>{"flyttad"}));
}

TEST_F(FilesAndPathsTest, MoveOntoAnotherFileSystemReplacesTheTargetWhole) {
    std::string other = "/dev/shm/kelmo-flytt-XXXXXX";
    // mkdtemp writes the final name over the six X characters, so it needs the string's own buffer
    // and not a literal.
    if (!::mkdtemp(other.data())) {
        GTEST_SKIP() << "no /dev/shm";
    }
    // Removes the second folder however the test ends, also when a skip or a failed ASSERT returns
    // early. The error code keeps remove_all from throwing inside a destructor.
    struct Removal {
        std::string folder;
        ~Removal() {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    } removal{other};
    const RWCString o(other);
    // A rename works only within one file system. If both folders share one, the case meant here
    // does not arise and the test is skipped.
    if (winSameFileSystem(d_, o)) {
        GTEST_SKIP() << "/dev/shm and " << d_ << " are one file system";
    }
    // The helper read() looks only below the test's own folder, so the other file system needs its
    // own reader.
    const auto readOther = [&](const char* name) {
        std::ifstream in(other + "/" + name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    std::ofstream(other + "/ett.txt", std::ios::binary) << "gammal";
    std::ofstream(other + "/skyddad.txt", std::ios::binary) << "skyddad";
    ASSERT_EQ(setReadOnly(o + "/skyddad.txt"), 1);
    write("a/ett.txt", "ny");
    write("a/skyddad.txt", "ny");
    write("a/tv\xC3\xA5.txt", "2");

    // Here an existing target is replaced, unlike the move within one file system in the test
    // above.
    EXPECT_EQ(moveFiles(d_ + "/a/ett.txt", o + "/ett.txt"), 1);
    EXPECT_EQ(readOther("ett.txt"), "ny");
    // A read-only target is kept, and so is the source.
    EXPECT_EQ(moveFiles(d_ + "/a/skyddad.txt", o + "/skyddad.txt"), 0);
    EXPECT_EQ(readOther("skyddad.txt"), "skyddad");
    // Only skyddad.txt and två.txt are left to move. The first fails again and gives the 0; the
    // second goes through.
    EXPECT_EQ(moveFiles(d_ + "/a/*.txt", o + "/*.txt"), 0);
    EXPECT_EQ(names("a"), (std::vector<std::string>{"skyddad.txt"}));
    std::vector<std::string> there;
    for (const auto& e : fs::directory_iterator(other)) {
        there.push_back(e.path().filename().string());
    }
    std::sort(there.begin(), there.end());
    // The list must match exactly, so a half-written or helper file left in the target folder
    // would show.
    EXPECT_EQ(there, (std::vector<std::string>{"ett.txt", "skyddad.txt", "tv\xC3\xA5.txt"}));
    EXPECT_EQ(readOther("tv\xC3\xA5.txt"), "2");
}

TEST_F(FilesAndPathsTest, RecycleBinIsTheUsersTrash) {
    // Points the data folder into the temporary folder, so that the trash of whoever runs the
    // tests is not touched.
    const CEnvScope data("XDG_DATA_HOME", (dir_.path() / "data").c_str());
    write("mapp/dok.txt", "x");
    EXPECT_EQ(deleteToRecycleBin(d_ + "/mapp"), 1);
    EXPECT_TRUE(fs::exists(dir_.path() / "data" / "Trash" / "files" / "mapp" / "dok.txt"));
    EXPECT_EQ(deleteToRecycleBin(d_ + "/mapp"), 0);
}

TEST_F(FilesAndPathsTest, AccessTimesAndDates) {
    write("dok.mdb", "12345");
    EXPECT_EQ(isNotReadWritable(d_ + "/dok.mdb"), 0);
    // The answer is 1 for "cannot be written", so a missing file gives 1 just like a read-only
    // one.
    EXPECT_EQ(isNotReadWritable(d_ + "/saknas.mdb"), 1);
    ASSERT_EQ(setReadOnly(d_ + "/dok.mdb"), 1);
    EXPECT_EQ(isNotReadWritable(d_ + "/dok.mdb"), 1);
    ASSERT_EQ(setWritable(d_ + "/dok.mdb"), 1);
    EXPECT_EQ(setReadOnly(d_ + "/saknas.mdb"), 0);
    EXPECT_EQ(getFileSize(d_ + "/dok.mdb"), 5u);
    // A missing file has size 0, the same as an empty one.
    EXPECT_EQ(getFileSize(d_ + "/saknas.mdb"), 0u);

    ASSERT_EQ(setFileTime(d_ + "/dok.mdb", 4102444800), 1); // 2100-01-01: past 32 bits
    // The value is above 2147483647, the largest signed 32-bit number, so a time squeezed through
    // such a type would come back changed.
    EXPECT_EQ(getFileModifiedTime(d_ + "/dok.mdb"), 4102444800);
    // Dates in winter, in summer and on the last day of a year: a slip of an hour around midnight,
    // as from daylight saving time, could turn up as the wrong day.
    for (const char* date : {"20130214", "20130715", "20131231"}) {
        ASSERT_EQ(setFileDate(d_ + "/dok.mdb", date), 1) << date;
        EXPECT_EQ(getFileDateText(d_ + "/dok.mdb"), date);
    }
    // Only eight digits without dashes are taken as a date; seven digits or dashes give 0.
    EXPECT_EQ(setFileDate(d_ + "/dok.mdb", "2013021"), 0);
    EXPECT_EQ(setFileDate(d_ + "/dok.mdb", "2013-2-14"), 0);
    EXPECT_EQ(setFileDate(d_ + "/saknas.mdb", "20130214"), 0);
    EXPECT_EQ(getFileDateText(d_ + "/saknas.mdb"), "");
}

TEST_F(FilesAndPathsTest, BitmapFilesGetAHeaderThatPointsAtThePixels) {
    struct Case {
        std::uint32_t headerSize;
        std::uint16_t bits;
        std::uint32_t compression;
        std::uint32_t coloursUsed;
        // Where the pixels start: 14 bytes of file header, the bitmap header, then colour table or
        // masks. A table entry takes 4 bytes, but 3 after a 12-byte header: 16 colours there give
        // 14 + 12 + 48 = 74.
        std::uint32_t offset;
    } cases[] = {
        {40, 8, 0, 0, 14 + 40 + 256 * 4}, {40, 8, 0, 16, 14 + 40 + 16 * 4},
        {40, 24, 0, 0, 14 + 40},          {40, 16, 3, 0, 14 + 40 + 12}, // colour masks follow the header
        {124, 32, 3, 0, 14 + 124},                                      // a version 5 header holds its masks
        {12, 4, 0, 0, 14 + 12 + 16 * 3},
    };
    for (const auto& c : cases) {
        // Bytes not set below stay 0xAB, so the function must not depend on them. With 256 colours
        // the offset is 1078 although the file has only 118 bytes: it is worked out from the
        // header alone.
        std::vector<unsigned char> dib(c.headerSize + 64, 0xAB);
        // Writes the n lowest bytes of v, lowest first, as bitmap headers store their numbers.
        auto put = [&](std::size_t at, std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i) {
                dib[at + i] = static_cast<unsigned char>(v >> (8 * i));
            }
        };
        put(0, c.headerSize, 4);
        // The 12-byte header keeps its bit count at byte 10 and has no fields for compression or
        // colours used.
        if (c.headerSize == 12) {
            put(10, c.bits, 2);
        } else {
            put(14, c.bits, 2);
            put(16, c.compression, 4);
            put(32, c.coloursUsed, 4);
        }
        write("bild.bmp", std::string(5000, 'x')); // a longer file is replaced whole
        ASSERT_EQ(saveClipboardBitmapAsBmp(d_ + "/bild.bmp", dib.data(), dib.size()), 1);
        const std::string file = read("bild.bmp");
        // Stops the test on a wrong size, because the checks below index straight into the file.
        ASSERT_EQ(file.size(), dib.size() + 14);
        auto at = [&](std::size_t i, int n) {
            std::uint32_t v = 0;
            for (int k = n - 1; k >= 0; --k) {
                v = (v << 8) | static_cast<unsigned char>(file[i + k]);
            }
            return v;
        };
        EXPECT_EQ(file.substr(0, 2), "BM");
        EXPECT_EQ(at(2, 4), dib.size() + 14);
        EXPECT_EQ(at(6, 4), 0u);
        EXPECT_EQ(at(10, 4), c.offset) << c.headerSize << "/" << c.bits;
        EXPECT_EQ(file.substr(14), std::string(dib.begin(), dib.end()));
    }
    // Claims a header of 40 bytes but is only 8 long. It must be refused before any file is made.
    const unsigned char tooShort[8] = {40};
    EXPECT_EQ(saveClipboardBitmapAsBmp(d_ + "/x.bmp", nullptr, 0), 0);
    EXPECT_EQ(saveClipboardBitmapAsBmp(d_ + "/x.bmp", tooShort, sizeof tooShort), 0);
    EXPECT_FALSE(fs::exists(dir_.path() / "x.bmp"));
}

TEST_F(FilesAndPathsTest, UniqueAndTemporaryNames) {
    EXPECT_EQ(makeUniqueFileName(d_, "kopia", "mdb"), d_ + "/kopia0.mdb");
    write("kopia0.mdb", "");
    // A folder takes up a name just as a file does, so the next free number is 2. The function
    // only proposes a name; kopia0.mdb had to be written by the test.
    fs::create_directory(dir_.path() / "kopia1.mdb");
    EXPECT_EQ(makeUniqueFileName(d_, "kopia", "mdb"), d_ + "/kopia2.mdb");

    {
        const CEnvScope tmpdir("TMPDIR", dir_.path().c_str());
        const RWCString a = makeTempFileName("ps");
        const RWCString b = makeTempFileName("ps");
        EXPECT_TRUE(a.startsWith(d_ + "/ps")) << a;
        // Nine characters follow the folder: a slash, the two of the prefix and six more.
        EXPECT_EQ(a.length(), d_.length() + 9);
        EXPECT_NE(a, b);
        // The file is not created, so the two names differ without the first being taken on disk.
        EXPECT_EQ(fileExists(a), 0);
    }
    const CEnvScope tmpdir("TMPDIR", nullptr);
    const CEnvScope tmp("TMP", (dir_.path() / "saknas").c_str());
    const CEnvScope cache("XDG_CACHE_HOME", (dir_.path() / "cache").c_str());
    // TMP names a folder that does not exist and is passed over; the name then lies in a rovantak
    // folder below the cache folder.
    EXPECT_TRUE(makeTempFileName("fj").startsWith(d_ + "/cache/rovantak/fj"));
}

TEST_F(FilesAndPathsTest, ProgramAndUser) {
    {
        const CEnvScope folder("KELMO_PROGRAM_FOLDER", (dir_.path().string() + "/").c_str());
        // The slash at the end of the variable is taken off.
        EXPECT_EQ(getProgramFolder(), d_);
    }
    const CEnvScope none("KELMO_PROGRAM_FOLDER", (dir_.path() / "saknas").c_str());
    const RWCString program = getProgramFolder();
    EXPECT_FALSE(program.isNull());
    EXPECT_FALSE(program.endsWith("/"));
    // This is the title of the running test program, so renaming that program means changing this
    // line too.
    EXPECT_EQ(getModuleFileTitle(), "core_tests");
    const RWCString user = getWindowsUserName();
    EXPECT_FALSE(user.isNull());
    EXPECT_EQ(user, toLower(user));
    EXPECT_GT(getDriveTotalBytes(d_), 0u);
    EXPECT_LE(getDriveFreeBytes(d_), getDriveTotalBytes(d_));
    EXPECT_EQ(getDriveTotalBytes(d_ + "/saknas"), 0u);
    // Set by hand so that there is a known error to describe; a call in between could change
    // errno.
    errno = ENOENT;
    EXPECT_FALSE(getLastErrorText().isNull());
}

} // namespace
