/*
 * Runs the file functions against real files in a temporary folder and checks both the returned
 * value and what is left on disk. The fixture writes, reads and lists files through the standard
 * library, so those checks do not lean on the functions under test. After refused copies, moves
 * and deletes the tests look at the contents or list the folder, to show that nothing changed and
 * no half-made file stayed. Locks and opens that may wait are tried with a second process, since
 * one process alone could not show them.
 */
#include "platform/win/WinFiles.h"
#include "platform/testing/TestSupport.h"
#include "platform/win/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class WinFilesTest : public testing::Test {
protected:
    // Given only ASCII names in these tests. write() and read() take the name's bytes as they are
    // on disk, which matters once a name has letters beyond ASCII.
    RWCString path(const std::string& name) const { return RWCString((dir_.path() / name).string()); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_.path() / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir_.path() / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The first match arrives with the handle, so the loop stores d before it asks for the next
    // one. A handle of 0 means no match and gives an empty list.
    std::vector<std::string> find(const std::string& pattern) const {
        std::vector<std::string> names;
        WinFindData d;
        const WinFindHandle h = winFindFirstFile(path(pattern), d);
        for (bool more = h != 0; more; more = winFindNextFile(h, d)) {
            names.push_back(d.name.std());
        }
        winFindClose(h);
        return names;
    }
    // Sorted because directory_iterator promises no order. It leaves out "." and "..", so tests
    // can compare the whole list, and a forgotten temporary file would show up in it.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.path())) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    CTempFolder dir_{"winfiles"};
};

TEST_F(WinFilesTest, FullPathsAreAbsoluteWithoutDotsOrTrailingSeparator) {
    const std::string d = dir_.path().string();
    // In the second case the doubled slash shrinks to one, "." drops out, "b/.." cancels itself
    // and the last slash goes, which leaves d + "/a/c". A ".." at the root stays at the root.
    struct Case {
        std::string in, out;
    } cases[] = {
        {d + "/", d},      {d + "//a/./b/../c/", d + "/a/c"}, {"/", "/"}, {"/..", "/"},
        {"/a/../..", "/"}, {d + "/F\xC4RG", d + "/F\xC4RG"}, // case and CP1252 letters are kept
    };
    for (const auto& c : cases) {
        EXPECT_EQ(winFullPath(c.in), c.out) << c.in;
    }
    // The current folder belongs to the whole process, so it is put back for later tests. The
    // checks in between are EXPECTs, which do not return early and so cannot skip the restore.
    const RWCString before = winCurrentFolder();
    ASSERT_TRUE(winSetCurrentFolder(d));
    EXPECT_EQ(winFullPath("x/y.txt"), d + "/x/y.txt");
    EXPECT_EQ(winFullPath(""), d);
    EXPECT_EQ(winFullPath(".."), dir_.path().parent_path().string());
    ASSERT_TRUE(winSetCurrentFolder(before));
    // 5000 letters exceed the longest path Linux accepts. The answer is an empty string, not a
    // shortened path.
    EXPECT_EQ(winFullPath("/" + std::string(5000, 'a')), "");
}

TEST_F(WinFilesTest, PatternsMatchLikeWindows) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"Kopia.TXT", "*.txt", true},
        {"kopia.txt", "K*", true},
        {"noext", "*.*", true},
        {"x", "x.*", true},
        {"xy", "x.*", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"\xC5r.doc", "\xE5R.*", true},
        {"a.b.c", "*.c", true},
        {"1302001.ctl", "1302???.ctl", true},
        {"130201.ctl", "1302???.ctl", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(winMatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
    }
}

TEST_F(WinFilesTest, SearchGivesSortedMatchesAndLeavesOutUnreachableNames) {
    write("b.txt", "b");
    write("A.TXT", "a");
    write("c.doc", "c");
    write("\xC3\x84rende.txt", "\xC3\xA4"); // UTF-8 on disk, CP1252 in the entry
    write("\xE6\x97\xA5.txt", "x");         // no CP1252 form
    fs::create_directory(dir_.path() / "sub");

    EXPECT_EQ(find("*.txt"), (std::vector<std::string>{"A.TXT", "b.txt", "\xC4rende.txt"}));
    const auto all = find("*");
    // The two dot entries, A.TXT, b.txt, c.doc, the name starting with 0xC4 and sub make seven.
    // The name without a CP1252 form is left out, since a caller could not spell it to open it.
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0], ".");
    EXPECT_EQ(all[1], "..");
    EXPECT_EQ(find("b.txt"), (std::vector<std::string>{"b.txt"}));
    // Without a wildcard the case must match, while "*.txt" above also found A.TXT.
    EXPECT_TRUE(find("B.txt").empty()); // a plain name is that one file
    EXPECT_TRUE(find("*.xls").empty());
    EXPECT_TRUE(find("saknas/*.*").empty());

    WinFindData d;
    const WinFindHandle h = winFindFirstFile(path("s*"), d);
    ASSERT_NE(h, 0);
    EXPECT_TRUE(d.isFolder);
    EXPECT_FALSE(winFindNextFile(h, d));
    winFindClose(h);
}

TEST_F(WinFilesTest, CopyReplacesTheTargetWholeAndNeverCopiesAFileOntoItself) {
    write("a.txt", "nytt");
    // Longer than the new content, so a copy that wrote over the old bytes without cutting the
    // rest would leave a visible tail.
    write("b.txt", "gammalt och l\xE4ngre");
    ASSERT_TRUE(winCopyFile(path("a.txt"), path("b.txt")));
    EXPECT_EQ(read("b.txt"), "nytt");

    // The same file under another spelling, and through a hard link.
    EXPECT_FALSE(winCopyFile(path("a.txt"), path("./a.txt")));
    EXPECT_FALSE(winCopyFile(path("a.txt"), RWCString(dir_.path().string() + "/sub/../a.txt")));
    // Both names lead to the same file, which comparing paths cannot reveal. A copy that first
    // emptied its target would destroy its own source.
    fs::create_hard_link(dir_.path() / "a.txt", dir_.path() / "l.txt");
    EXPECT_FALSE(winCopyFile(path("l.txt"), path("a.txt")));
    EXPECT_EQ(read("a.txt"), "nytt");

    // A read-only target and a missing folder fail and leave everything as it was.
    ASSERT_TRUE(winSetReadOnly(path("b.txt"), true));
    write("c.txt", "c");
    EXPECT_FALSE(winCopyFile(path("c.txt"), path("b.txt")));
    EXPECT_EQ(read("b.txt"), "nytt");
    EXPECT_FALSE(winCopyFile(path("c.txt"), path("saknas/c.txt")));
    EXPECT_FALSE(winCopyFile(path("saknas.txt"), path("d.txt")));
    // Neither a d.txt from the missing source nor a temporary file was left by the refused copies.
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "l.txt"}));
}

TEST_F(WinFilesTest, MoveNeverReplacesAndDeleteKeepsReadOnlyFilesAndFolders) {
    write("a.txt", "a");
    write("b.txt", "b");
    // A plain POSIX rename would silently replace b.txt, so the refusal and the kept content are
    // both checked.
    EXPECT_FALSE(winMoveFile(path("a.txt"), path("b.txt")));
    EXPECT_EQ(read("b.txt"), "b");
    ASSERT_TRUE(winMoveFile(path("a.txt"), path("c.txt")));
    EXPECT_EQ(read("c.txt"), "a");
    fs::create_directory(dir_.path() / "mapp");
    ASSERT_TRUE(winMoveFile(path("mapp"), path("mapp2")));

    EXPECT_FALSE(winDeleteFile(path("mapp2")));
    // POSIX lets a file be removed when its folder is writable, whatever the file's own mode. The
    // refusal therefore has to come from winDeleteFile itself.
    ASSERT_TRUE(winSetReadOnly(path("c.txt"), true));
    EXPECT_FALSE(winDeleteFile(path("c.txt")));
    ASSERT_TRUE(winSetReadOnly(path("c.txt"), false));
    EXPECT_TRUE(winDeleteFile(path("c.txt")));
    EXPECT_FALSE(winDeleteFile(path("c.txt")));
    EXPECT_EQ(entries(), (std::vector<std::string>{"b.txt", "mapp2"}));
}

TEST_F(WinFilesTest, ALockHeldByAnotherProcessMakesTheFileInUse) {
    write("dok.mdb", "x");
    const RWCString file = path("dok.mdb");
    EXPECT_TRUE(winCanOpenReadWrite(file));

    // Two pipes put the processes in step: the child reports on the first once it has tried the
    // lock, then keeps it until a byte arrives on the second.
    int locked[2], release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WinFileLock lock;
        const char ok = lock.lock(file) ? '1' : '0';
        [[maybe_unused]] auto w = ::write(locked[1], &ok, 1);
        char c;
        [[maybe_unused]] auto r = ::read(release[0], &c, 1);
        // _exit skips destructors, so the child's copy of the fixture does not remove the folder
        // the parent still uses.
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(locked[0], &ok, 1), 1);
    EXPECT_EQ(ok, '1');
    EXPECT_TRUE(winIsLocked(file));
    EXPECT_FALSE(winCanOpenReadWrite(file));
    EXPECT_FALSE(winDeleteFile(file));
    WinFileLock mine;
    EXPECT_FALSE(mine.lock(file));
    ASSERT_EQ(::write(release[1], "x", 1), 1);
    int status = 0;
    // The lock is surely gone only when the child has ended, so the checks for a free file come
    // after this wait.
    waitpid(child, &status, 0);
    for (int fd : {locked[0], locked[1], release[0], release[1]}) {
        close(fd);
    }
    EXPECT_FALSE(winIsLocked(file));
    EXPECT_TRUE(winCanOpenReadWrite(file));

    // Done after the lock is released, so that the refusal can only come from the read-only mark.
    ASSERT_TRUE(winSetReadOnly(file, true));
    EXPECT_FALSE(winCanOpenReadWrite(file));
    EXPECT_FALSE(winCanOpenReadWrite(path("saknas.mdb")));
    EXPECT_FALSE(winCanOpenReadWrite(dir_.text()));
}

TEST_F(WinFilesTest, TimesSizesAndErrors) {
    write("a.txt", "12345");
    ASSERT_TRUE(winSetFileTime(path("a.txt"), 1360000000));
    WinFileInfo info;
    ASSERT_TRUE(winFileInfo(path("a.txt"), info));
    EXPECT_EQ(info.modified, 1360000000);
    EXPECT_EQ(info.size, 5u);
    EXPECT_FALSE(info.isFolder);
    EXPECT_FALSE(winFileInfo(path("saknas"), info));
    EXPECT_FALSE(winCreateFolder(dir_.text()));
    EXPECT_TRUE(winCreateFolder(path("ny")));

    std::uint64_t freeBytes = 0, total = 0;
    ASSERT_TRUE(winDiskSpace(dir_.text(), freeBytes, total));
    EXPECT_GT(total, 0u);
    EXPECT_LE(freeBytes, total);
    EXPECT_FALSE(winErrorText(ENOENT).isNull());
    // Code 0 stands for no error and gives a null text, unlike ENOENT above.
    EXPECT_TRUE(winErrorText(0).isNull());
    EXPECT_TRUE(winModuleFileName().endsWith("platform_win_tests"));
}

} // namespace

TEST_F(WinFilesTest, ACompanionNameBesideATargetAtTheNameLimitFitsTheLimit) {
    const std::string folder = dir_.path().string() + "/";
    std::string swedish; // 254 bytes of two-byte characters
    for (int i = 0; i < 127; ++i) {
        swedish += "\xC3\xA5";
    }
    // The limit is 255 bytes for a name. The dot and ".XXXXXX" take 8, which leaves 247 for the
    // target's own name. The two-byte letters stop at 246, that is 123 whole letters, for 254
    // bytes in all.
    struct Case {
        std::string name;
        std::string expected;
    } cases[] = {
        {"brev.rtf", ".brev.rtf.XXXXXX"},
        {std::string(255, 'k'), "." + std::string(247, 'k') + ".XXXXXX"},
        // Never cut inside a character: 247 bytes would end in half an "å".
        {swedish, "." + swedish.substr(0, 246) + ".XXXXXX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        EXPECT_EQ(winNameBeside(folder + c.name, ".", ".XXXXXX"), folder + c.expected);
    }
    // The atomic writer's temporary of such a target fits too, and the write succeeds.
    const std::string longest = folder + std::string(255, 'k');
    ASSERT_TRUE(win::replaceFileAtomically(longest, "brev", 0600));
    EXPECT_EQ(read(std::string(255, 'k')), "brev");
    // Only the target is listed, so the temporary file was renamed onto it and none stayed behind.
    EXPECT_EQ(entries(), std::vector<std::string>{std::string(255, 'k')});
}

TEST_F(WinFilesTest, AFifoIsNeitherCopiedNorWaitedOn) {
    // Opening a FIFO for reading blocks until something opens it for writing, and nothing does
    // here. The child's time limit turns such a wait into a failed test.
    ASSERT_EQ(::mkfifo((dir_.path() / "fifo").c_str(), 0600), 0);
    EXPECT_TRUE(finishesInChildWithin(10, [&] {
        return !winCopyFile(path("fifo"), path("kopia")) && !winMoveFile(path("fifo"), path("saknas/kopia"));
    }));
    EXPECT_EQ(entries(), std::vector<std::string>{"fifo"});
}
