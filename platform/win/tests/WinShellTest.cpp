/*
 * Checks how programs, documents, mail, the trash, named mutexes and the user's folders are
 * handled, without touching the real desktop. Shell scripts in a temporary bin folder take the
 * place of real programs, and PATH and the XDG variables point into the test's folder for the
 * length of a scope. FIFOs and child processes set the order of events, so the tests wait for a
 * program instead of sleeping. Names passed to the functions are CP1252, while the disk and the
 * started programs see UTF-8, and several tests check that step.
 */
#include "platform/win/WinShell.h"
#include "platform/testing/SmallFileSystem.h"
#include "platform/testing/TestSupport.h"
#include "platform/win/WinFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

class WinShellTest : public testing::Test {
protected:
    std::string read(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // A stand-in program in bin/ that writes its arguments, one a line, into a FIFO that the test
    // reads; reading waits for the program, so no test depends on timing.
    std::string fakeProgram(const std::string& name) {
        fs::create_directories(dir_.path() / "bin");
        fifo_ = (dir_.path() / "args").string();
        EXPECT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
        const fs::path program = dir_.path() / "bin" / name;
        // "$@" hands over each argument whole, and printf repeats its format for each one, so an
        // argument with spaces still fills a single line.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << fifo_ << "'\n";
        fs::permissions(program, fs::perms::owner_all);
        return (dir_.path() / "bin").string() + ":/usr/bin:/bin";
    }
    // Opening the FIFO waits for the script to open its end, so call this only after the start has
    // succeeded; otherwise the test would hang. That is why the tests ASSERT the start first.
    std::string argsWritten() const { return read(fifo_); }

    CTempFolder dir_{"winshell"};
    std::string fifo_;
};

TEST_F(WinShellTest, ArgumentsReachTheProgramUnchanged) {
    const CEnvScope path("PATH", fakeProgram("visa"));
    std::ofstream(dir_.path() / "bin" / "rc") << "#!/bin/sh\nexit 3\n";
    fs::permissions(dir_.path() / "bin" / "rc", fs::perms::owner_all);
    // The call waits for the program and returns its exit status; -1 tells that the program was
    // not found.
    EXPECT_EQ(winRunProcess({"rc"}), 3);
    EXPECT_EQ(winRunProcess({"saknas-helt"}), -1);
    EXPECT_FALSE(winStartProcess({"saknas-helt"}));
    EXPECT_TRUE(winFindProgram("saknas-helt").isNull());

    // With a shell in between, the spaces would split the first text and the second would run
    // commands. 0xC5 in CP1252 reaches the program as the UTF-8 bytes C3 85.
    ASSERT_TRUE(winStartProcess({"visa", "a b", "$(id); rm -rf x", "-x", "\xC5r"}));
    EXPECT_EQ(argsWritten(), "a b\n$(id); rm -rf x\n-x\n\xC3\x85r\n");
}

// A watched program tells how it ended once it has: a desktop handler that found nothing to open
// with ends with a status other than 0.
TEST_F(WinShellTest, AWatchedProgramTellsItsExitStatus) {
    fs::create_directories(dir_.path() / "bin");
    for (const auto& [name, code] : {std::pair{"bra", 0}, std::pair{"inget", 3}}) {
        std::ofstream(dir_.path() / "bin" / name) << "#!/bin/sh\nexit " << code << "\n";
        fs::permissions(dir_.path() / "bin" / name, fs::perms::owner_all);
    }
    const CEnvScope path("PATH", (dir_.path() / "bin").string() + ":/usr/bin:/bin");
    for (const auto& [name, code] : {std::pair{"bra", 0}, std::pair{"inget", 3}}) {
        WinWatchedProcess started = winStartWatchedProcess({name});
        ASSERT_GE(started.endedFd, 0) << name;
        // Copied before the next call, which alters started, so that the process can still be
        // asked about afterwards.
        const auto watcher = static_cast<pid_t>(started.watcher);
        EXPECT_EQ(winWatchedProcessEnded(started), code) << name;
        EXPECT_EQ(started.endedFd, -1);
        // The watcher has been reaped: it is no child of ours any more.
        EXPECT_EQ(::waitpid(watcher, nullptr, WNOHANG), -1);
    }
    const WinWatchedProcess missing = winStartWatchedProcess({"saknas-helt"});
    EXPECT_EQ(missing.endedFd, -1);
}

TEST_F(WinShellTest, AStartedProgramKeepsNoLockOfOurs) {
    // The script writes to the first FIFO once it runs, then blocks reading the second. That keeps
    // it alive while the lock is checked.
    const std::string started = (dir_.path() / "started").string(),
                      release = (dir_.path() / "release").string();
    ASSERT_EQ(mkfifo(started.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(release.c_str(), 0600), 0);
    fs::create_directories(dir_.path() / "bin");
    std::ofstream(dir_.path() / "bin" / "vanta")
        << "#!/bin/sh\necho ja > '" << started << "'\nread x < '" << release << "'\n";
    fs::permissions(dir_.path() / "bin" / "vanta", fs::perms::owner_all);
    const CEnvScope path("PATH", (dir_.path() / "bin").string() + ":/usr/bin:/bin");
    const RWCString document((dir_.path() / "dok.mdb").string());
    std::ofstream(dir_.path() / "dok.mdb") << "x";

    // A lock on a descriptor opened without close-on-exec, as many libraries open theirs.
    const int fd = open((dir_.path() / "dok.mdb").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // A flock lock belongs to the open file description, which an inherited descriptor shares. Had
    // the program kept a copy, the lock would outlive the close below.
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    EXPECT_TRUE(winStartProcess({"vanta"}));
    EXPECT_EQ(read(started), "ja\n"); // the program runs, with whatever it inherited
    close(fd);
    EXPECT_FALSE(winIsLocked(document));
    // Lets the script's read return, so that the program ends.
    std::ofstream(release) << "\n";
}

TEST_F(WinShellTest, DocumentsOpenThroughTheDesktopHandlerWithAbsolutePaths) {
    const CEnvScope path("PATH", fakeProgram("xdg-open"));
    const RWCString before = winCurrentFolder();
    ASSERT_TRUE(winSetCurrentFolder(dir_.text()));
    // A relative name with a leading dash would look like an option to the handler. Made absolute,
    // it begins with a slash.
    const bool opened = winShellOpen("-rapport.pdf");
    // Restored before opened is checked, so a failed open does not leave later tests in a folder
    // that is about to be removed.
    ASSERT_TRUE(winSetCurrentFolder(before));
    ASSERT_TRUE(opened);
    EXPECT_EQ(argsWritten(), dir_.path().string() + "/-rapport.pdf\n");
    EXPECT_FALSE(winShellOpen(""));
    // 0xE4 becomes UTF-8 C3 A4 and then %C3%A4, the space becomes %20, and the slashes stay.
    EXPECT_EQ(winFileUrl("/hj\xE4lp/Dizoro 2013.html"), "file:///hj%C3%A4lp/Dizoro%202013.html");
}

TEST_F(WinShellTest, MailGoesToTheMailProgramWithEveryTextAsAnOptionValue) {
    const CEnvScope path("PATH", fakeProgram("xdg-email"));
    std::ofstream(dir_.path() / "bilaga.txt") << "x";
    EXPECT_TRUE(winCanComposeMail());
    // An attachment that does not exist makes the call fail.
    EXPECT_FALSE(winComposeMail({"s", "", "", {(dir_.path() / "saknas.txt").string()}}));
    // The fields are subject, recipient, body and attachments. The body's second line looks like
    // an option but has to stay part of the value after --body.
    ASSERT_TRUE(winComposeMail(
        {"Fr\xE5ga", "support@kelmo.se", "Hej!\n--to x@y", {(dir_.path() / "bilaga.txt").string()}}));
    EXPECT_EQ(argsWritten(),
              "--utf8\n--to\nsupport@kelmo.se\n--subject\nFr\xC3\xA5ga\n--body\nHej!\n--to x@y\n"
              "--attach\n" +
                  (dir_.path() / "bilaga.txt").string() + "\n");
    // Hides the first PATH with a folder that was never made, so no mail program can be found. The
    // two scopes end in reverse order, which brings the original value back.
    const CEnvScope none("PATH", (dir_.path() / "tom").string());
    EXPECT_FALSE(winCanComposeMail());
}

TEST_F(WinShellTest, TrashKeepsTheFileAndWhereItCameFrom) {
    const CEnvScope data("XDG_DATA_HOME", (dir_.path() / "data").string());
    fs::create_directory(dir_.path() / "docs");
    std::ofstream(dir_.path() / "docs" / "\xC3\xA5r 1.txt") << "ett";
    // The same file as above, spelled in CP1252: 0xE5 here is C3 A5 on disk.
    const RWCString file = RWCString((dir_.path() / "docs").string()) + "/\xE5r 1.txt";
    ASSERT_TRUE(winMoveToTrash(file));
    EXPECT_FALSE(fs::exists(dir_.path() / "docs" / "\xC3\xA5r 1.txt"));
    const fs::path trash = dir_.path() / "data" / "Trash";
    EXPECT_EQ(read(trash / "files" / "\xC3\xA5r 1.txt"), "ett");
    const std::string info = read(trash / "info" / "\xC3\xA5r 1.txt.trashinfo");
    // rfind with position 0 tests only the start of the text, because the deletion date after it
    // differs from run to run. The path is percent-encoded from its UTF-8 bytes.
    EXPECT_EQ(
        info.rfind("[Trash Info]\nPath=" + dir_.path().string() + "/docs/%C3%A5r%201.txt\nDeletionDate=", 0),
        0u)
        << info;

    // A second item of the same name gets a name of its own; a folder goes with its contents.
    std::ofstream(dir_.path() / "docs" / "\xC3\xA5r 1.txt") << "tv\xC3\xA5";
    // The first file still holds the plain name in the trash, so this one gets ".2" added and
    // neither overwrites the other.
    ASSERT_TRUE(winMoveToTrash(file));
    EXPECT_EQ(read(trash / "files" / "\xC3\xA5r 1.txt.2"), "tv\xC3\xA5");
    ASSERT_TRUE(winMoveToTrash(RWCString((dir_.path() / "docs").string())));
    EXPECT_TRUE(fs::is_directory(trash / "files" / "docs"));
    // The folder has just gone, so there is nothing left to move. The root folder is refused as
    // well.
    EXPECT_FALSE(winMoveToTrash(RWCString((dir_.path() / "docs").string())));
    EXPECT_FALSE(winMoveToTrash("/"));
}

TEST_F(WinShellTest, OntoAnotherFileSystemNothingGoesBeforeItsCopyIsWhole) {
    CSmallFileSystem other(1 << 20);
    // Some machines do not allow the mount; the test is then skipped, not failed. A rename cannot
    // cross file systems, so a move from here to the trash has to copy and then remove.
    if (!other.mounted()) {
        GTEST_SKIP() << other.whyNot();
    }
    const CEnvScope data("XDG_DATA_HOME", (dir_.path() / "data").string());
    const fs::path files = dir_.path() / "data" / "Trash" / "files";
    const fs::path docs = other.path() / "docs";
    fs::create_directories(docs / "a");
    fs::create_directories(docs / "skyddad");
    std::ofstream(docs / "ett.fjl") << "ett";
    std::ofstream(docs / "a" / "tva.fjl") << "tva";
    std::ofstream(docs / "skyddad" / "tre.fjl") << "tre";

    // One file: copied, then removed.
    std::ofstream(other.path() / "brev.fjl") << "brev";
    ASSERT_TRUE(winMoveToTrash(RWCString((other.path() / "brev.fjl").string())));
    EXPECT_FALSE(fs::exists(other.path() / "brev.fjl"));
    EXPECT_EQ(read(files / "brev.fjl"), "brev");

    // A folder with a read-only part: what goes has its copy in the trash, and what stays is named
    // and keeps its copy there too.
    CReadOnlyFolder locked(docs / "skyddad");
    if (!locked.mounted()) {
        GTEST_SKIP() << locked.whyNot();
    }
    const WinTrashResult result = winMoveToTrashReported(RWCString(docs.string()));
    EXPECT_EQ(result.outcome, WinTrashResult::PartlyMoved);
    for (const char* name : {"ett.fjl", "a/tva.fjl", "skyddad/tre.fjl"}) {
        // Each file holds its own name without the extension, so the stem is also the expected
        // content: "tre" for skyddad/tre.fjl.
        EXPECT_EQ(read(files / "docs" / name), fs::path(name).stem().string()) << name << " is in the trash";
    }
    // One part that cannot be removed does not stop the rest: ett.fjl and the whole folder a are
    // gone.
    EXPECT_FALSE(fs::exists(docs / "ett.fjl"));
    EXPECT_FALSE(fs::exists(docs / "a"));
    EXPECT_EQ(read(docs / "skyddad" / "tre.fjl"), "tre");
    EXPECT_EQ(result.trashPath, RWCString((files / "docs").string()));
    // Names the file that stayed, not the folders above it. The error is the one met when removing
    // from a read-only file system.
    EXPECT_EQ(result.left, std::vector<RWCString>{RWCString((docs / "skyddad" / "tre.fjl").string())});
    EXPECT_EQ(result.error, EROFS);
    // The trash record stays after a partial move, since the copies it describes are in the trash.
    EXPECT_TRUE(fs::exists(dir_.path() / "data" / "Trash" / "info" / "docs.trashinfo"));
}

TEST_F(WinShellTest, ANamedMutexIsSeenByOtherProcesses) {
    // Keeps the test apart from mutexes in the user's real runtime folder.
    const CEnvScope runtime("XDG_RUNTIME_DIR", dir_.path().string());
    {
        WinNamedMutex first("Kelmo\\Dizoro 2013");
        ASSERT_TRUE(first.owned());
        EXPECT_FALSE(first.alreadyExists());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            WinNamedMutex second("Kelmo\\Dizoro 2013");
            WinNamedMutex other("Kelmo\\Annat");
            // The same name is seen as taken and not owned, while another name is free. The exit
            // status carries the result to the parent, and _exit leaves the shared folder alone.
            _exit(second.alreadyExists() && !second.owned() && other.owned() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The first owner went out of scope above, so the name can be owned again.
    WinNamedMutex again("Kelmo\\Dizoro 2013");
    EXPECT_TRUE(again.owned());
}

TEST_F(WinShellTest, FoldersUserAndClock) {
    const CEnvScope config("XDG_CONFIG_HOME", dir_.path().string());
    const CEnvScope home("HOME", "/hem/anna");
    // The comment line is passed over and $HOME is replaced by the value set above.
    std::ofstream(dir_.path() / "user-dirs.dirs") << "# kommentar\nXDG_DOCUMENTS_DIR=\"$HOME/Dokument\"\n";
    EXPECT_EQ(winDocumentsFolder(), "/hem/anna/Dokument");
    EXPECT_EQ(winConfigHome(), dir_.path().string());
    {
        // The XDG rules accept absolute paths only, so this value is ignored and the default below
        // HOME is used.
        const CEnvScope cache("XDG_CACHE_HOME", "relativ");
        EXPECT_EQ(winCacheHome(), "/hem/anna/.cache");
    }
    EXPECT_EQ(winApplicationsFolder().endsWith("/applications"), true);
    EXPECT_FALSE(winUserName().isNull());
    const std::uint32_t a = winGetTickCount();
    const std::uint32_t b = winGetTickCount();
    // Unsigned subtraction stays right when the counter wraps between the calls: from 0xFFFFFFFF
    // to 4 gives 5.
    EXPECT_LE(static_cast<std::uint32_t>(b - a), 1000u);
}

} // namespace
