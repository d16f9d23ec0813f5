#include "platform/kit/qt/zCopyDataListener.h"
#include "platform/kit/qt/zLocalInterProcess.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"

#include <QDialog>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

sockaddr_un addressOf(const std::string& path) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
    return a;
}

// The children below are forks of a program with threads: they make only system calls.
void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) {
            return;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

std::size_t readUpTo(int fd, char* data, std::size_t size) {
    std::size_t got = 0;
    for (ssize_t n; got < size && (n = ::read(fd, data + got, size - got)) > 0;) {
        got += static_cast<std::size_t>(n);
    }
    return got;
}

// Waits for the child while this program's listener is served; false when it did not end in time.
bool waitServing(pid_t pid) {
    int status = 0;
    const bool ended = QTest::qWaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 10000);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    return ended;
}

struct SendOptions {
    std::optional<uid_t> asUser;  // needs root
    bool closeAfterWrite = false; // leaves without waiting for an answer
};

// Connects from a child process, writes the bytes and reads the answer: none when the listener
// closed without one (or the child could not connect).
std::optional<std::int32_t> sendFromChild(const std::string& path, const std::string& bytes,
                                          SendOptions options = {}) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    const sockaddr_un address = addressOf(path);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        if (options.asUser && (::setgroups(0, nullptr) != 0 || ::setgid(*options.asUser) != 0 ||
                               ::setuid(*options.asUser) != 0)) {
            ::_exit(2);
        }
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::_exit(3);
        }
        writeAll(fd, bytes.data(), bytes.size());
        if (!options.closeAfterWrite) {
            char answer[kFrameAnswerSize];
            writeAll(report[1], answer, readUpTo(fd, answer, sizeof answer));
        }
        ::_exit(0);
    }
    ::close(report[1]);
    const bool ended = pid > 0 && waitServing(pid);
    char answer[kFrameAnswerSize];
    const std::size_t got = readUpTo(report[0], answer, sizeof answer);
    ::close(report[0]);
    if (!ended || got != sizeof answer) {
        return std::nullopt;
    }
    return zDecodeAnswer(std::string_view(answer, sizeof answer));
}

// A program of the class name in a child process: after `delayMs` it listens as a listener does
// (a socket of its own name renamed into place), answers the first frame with 40 + its record's
// length, and ends.
pid_t listenInChild(const std::string& path, int delayMs) {
    const std::string temporary = path + ".neu";
    const sockaddr_un address = addressOf(temporary);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::usleep(static_cast<useconds_t>(delayMs) * 1000);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd, 4) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
            ::_exit(2);
        }
        for (;;) {
            const int peer = ::accept(fd, nullptr, nullptr);
            char header[kFrameHeaderSize];
            if (readUpTo(peer, header, sizeof header) == sizeof header) {
                const std::uint32_t length = static_cast<unsigned char>(header[8]);
                char record[256];
                readUpTo(peer, record, length);
                const char answer[] = {static_cast<char>(40 + length), 0, 0, 0};
                writeAll(peer, answer, sizeof answer);
                ::close(peer);
                ::_exit(0);
            }
            ::close(peer); // a look whether the program runs
        }
    }
    return pid;
}

unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

class CopyDataTest : public testing::Test {
protected:
    CopyDataTest() {
        previousLog_ = zSetRefusalLog([this](const RWCString& reason) { refusals.push_back(reason); });
        listener.setCopyDataHandler([this](std::uint32_t id, std::string_view record) {
            received.push_back({id, std::string(record)});
            return 7;
        });
    }
    ~CopyDataTest() override { zSetRefusalLog(previousLog_); }

    struct Received {
        std::uint32_t id;
        std::string record;
    };

    CTempFolder runtime_{"runtime"};
    CEnvScope runtimeScope_{"XDG_RUNTIME_DIR", runtime_.path().string()};
    zRefusalLog previousLog_;

protected:
    std::vector<RWCString> refusals;
    std::vector<Received> received;
    zCopyDataListener listener;
};

} // namespace

TEST_F(CopyDataTest, ListensUnderItsClassNameOnASocketOnlyTheUserReaches) {
    ASSERT_TRUE(listener.listen("kelmotest")) << listener.errorText();
    const std::string folder = (runtime_.path() / "kelmo").string();
    EXPECT_EQ(listener.socketPath(), folder + "/kelmotest.socket");
    EXPECT_EQ(modeOf(listener.socketPath()), static_cast<unsigned>(S_IFSOCK | 0600));
    EXPECT_EQ(modeOf(folder), static_cast<unsigned>(S_IFDIR | 0700));
    EXPECT_EQ(zCopyDataListener::inThisProgram("kelmotest"), &listener);

    zCopyDataListener second;
    EXPECT_FALSE(second.listen("kelmotest"));
    EXPECT_TRUE(second.errorText().contains("lyssnar redan")) << second.errorText();
    EXPECT_FALSE(second.listen("../kelmotest"));

    listener.close();
    EXPECT_FALSE(fs::exists(folder + "/kelmotest.socket"));
    EXPECT_EQ(zCopyDataListener::inThisProgram("kelmotest"), nullptr);
    EXPECT_TRUE(second.listen("kelmotest")) << "the name is free again";

    // A socket that a program left behind when it ended is replaced by a live one.
    const std::string stale = folder + "/lamnad.socket";
    const sockaddr_un address = addressOf(stale);
    const int old = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(old, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(old);
    zCopyDataListener third;
    ASSERT_TRUE(third.listen("lamnad")) << third.errorText();
    const int probe = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);
    ::close(probe);
}

TEST_F(CopyDataTest, AnswersAFrameFromAnotherProgramWithItsHandlersAnswer) {
    ASSERT_TRUE(listener.listen("kelmotest")) << listener.errorText();
    const std::string path = listener.socketPath();
    const std::string record("550101-1234\0\0\0\0morlit", 21);
    EXPECT_EQ(sendFromChild(path, zEncodeFrame(zMessageKind::CopyData, 434, record)), 7);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, 434u);
    EXPECT_EQ(received[0].record, record) << "the record as sent, zero bytes and all";

    std::vector<std::pair<std::string, std::uint32_t>> registered;
    listener.setRegisteredHandler([&](const RWCString& name, std::uint32_t parameter) {
        registered.emplace_back(std::string(name.view()), parameter);
        return 1;
    });
    EXPECT_EQ(sendFromChild(path, zEncodeFrame(zMessageKind::Registered, 5, "DevuRazudad")), 1);
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].first, "DevuRazudad");
    EXPECT_EQ(registered[0].second, 5u);
    EXPECT_EQ(sendFromChild(path, zEncodeFrame(zMessageKind::Activate, 0, "")), kActivatedForward);
    EXPECT_TRUE(refusals.empty());
}

TEST_F(CopyDataTest, RefusesWhatDoesNotFitAndLogsItWithNothingHandled) {
    ASSERT_TRUE(listener.listen("kelmotest")) << listener.errorText();
    const std::string frame = zEncodeFrame(zMessageKind::CopyData, 434, "abc");
    const struct {
        const char* what;
        std::string bytes;
        SendOptions options;
        std::optional<std::int32_t> answer;
        const char* logged;
    } cases[] = {
        {"no frame of ours", std::string("HTTP/1.1 200", 12), {}, 0, "känd form"},
        {"a record over the limit, unread",
         frame.substr(0, 8) + std::string("\x01\x00\x01\x00", 4),
         {},
         0,
         "för lång"},
        {"more bytes than the frame", frame + "x", {}, 0, "fler byte"},
        {"a frame cut short", frame.substr(0, 13), {std::nullopt, true}, std::nullopt, "avbröts"},
        {"a registered message without a name",
         zEncodeFrame(zMessageKind::Registered, 1, ""),
         {},
         0,
         "utan giltigt namn"},
    };
    for (const auto& c : cases) {
        refusals.clear();
        EXPECT_EQ(sendFromChild(listener.socketPath(), c.bytes, c.options), c.answer) << c.what;
        QTest::qWait(20); // the end of a cut frame arrives after the child
        ASSERT_EQ(refusals.size(), 1u) << c.what;
        EXPECT_TRUE(refusals[0].contains(utf8ToCp1252(c.logged))) << c.what << ": " << refusals[0];
    }
    EXPECT_TRUE(received.empty());

    // A look whether the program runs sends nothing and is no refusal.
    refusals.clear();
    EXPECT_EQ(sendFromChild(listener.socketPath(), "", {std::nullopt, true}), std::nullopt);
    QTest::qWait(20);
    EXPECT_TRUE(refusals.empty());
}

// The files this program has open.
int openFiles() {
    int n = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++n;
    }
    return n - 1; // the folder's own
}

// A connection to the socket that sends nothing, made without waiting; -1 when the queue is full.
int connectSilently(const std::string& path) {
    const sockaddr_un address = addressOf(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A flood of connections that send nothing holds only a few of the program's files, however many
// there are, and once they have ended the next message is taken.
TEST_F(CopyDataTest, AFloodOfSilentConnectionsHoldsOnlyAFewFiles) {
    ASSERT_TRUE(listener.listen("kelmotest")) << listener.errorText();
    const int before = openFiles();
    std::vector<int> flood;
    for (int n = 0; n < 200; ++n) {
        if (const int fd = connectSilently(listener.socketPath()); fd >= 0) {
            flood.push_back(fd);
        }
        QCoreApplication::processEvents();
    }
    QTest::qWait(50);
    const int held = openFiles() - before - static_cast<int>(flood.size());
    EXPECT_LE(held, zCopyDataListener::kMaxConnections) << flood.size() << " connections made";
    for (const int fd : flood) {
        ::close(fd);
    }
    const std::string frame = zEncodeFrame(zMessageKind::CopyData, 434, "efter");
    EXPECT_EQ(sendFromChild(listener.socketPath(), frame), 7);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().record, "efter");
}

// When the program has no file left to take a connection with, the listener waits for one and
// then takes messages again, for the rest of the run.
TEST_F(CopyDataTest, TakesMessagesAgainAfterRunningOutOfFiles) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime opens files of its own to check a call; with none free it reports
    // every call as one on a broken object. The other builds run this test.
    GTEST_SKIP() << "the sanitizers need free file numbers of their own";
#endif
    ASSERT_TRUE(listener.listen("kelmotest")) << listener.errorText();
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &previous), 0);
    rlimit low = previous;
    low.rlim_cur = static_cast<rlim_t>(openFiles() + 32);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    // Every file number below the limit taken but one, which the connection takes.
    std::vector<int> fillers;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
        fillers.push_back(fd);
    }
    ASSERT_FALSE(fillers.empty());
    ::close(fillers.back());
    fillers.pop_back();
    const int connection = connectSilently(listener.socketPath());
    EXPECT_GE(connection, 0);
    QTest::qWait(50); // the listener finds no file for it
    for (const int fd : fillers) {
        ::close(fd);
    }
    ::setrlimit(RLIMIT_NOFILE, &previous);
    if (connection >= 0) {
        ::close(connection);
    }
    EXPECT_EQ(sendFromChild(listener.socketPath(), zEncodeFrame(zMessageKind::CopyData, 434, "igen")), 7);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].record, "igen");
}

TEST_F(CopyDataTest, RefusesAProgramOfAnotherUser) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can run the sending program as another user";
    }
    ASSERT_TRUE(listener.listen("kelmotest")) << listener.errorText();
    // Even when the files let the other user reach the socket, the listener takes nothing from him.
    fs::permissions(runtime_.path(), fs::perms(0711));
    fs::permissions(runtime_.path() / "kelmo", fs::perms(0711));
    fs::permissions(listener.socketPath(), fs::perms(0666));
    const std::string valid =
        zEncodeFrame(zMessageKind::CopyData, 434, std::string("550101-1234\0\0\0\0x\0", 17));
    EXPECT_EQ(sendFromChild(listener.socketPath(), valid, {kNobody, false}), 0);
    EXPECT_TRUE(received.empty());
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_TRUE(refusals[0].contains("annan användare"_cp)) << refusals[0];
    EXPECT_TRUE(refusals[0].contains("65534")) << refusals[0];
    // The same frame from this user is taken.
    EXPECT_EQ(sendFromChild(listener.socketPath(), valid), 7);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(CopyDataTest, ReachesAnotherProgramOnceItListensAndItsOwnListenerDirectly) {
    zLocalInterProcess programs;
    const std::string other = (runtime_.path() / "kelmo").string() + "/annan.socket";
    EXPECT_FALSE(programs.findProgram("annan"));
    EXPECT_EQ(programs.sendCopyData("annan", 434, "x"), std::nullopt);
    EXPECT_EQ(programs.bringForward("annan"), zInterProcess::Forward::NotReached);
    EXPECT_FALSE(programs.waitForProgram("annan", 100));
    EXPECT_FALSE(programs.startProgram("/finns/inte/program"));
    EXPECT_FALSE(programs.startProgram(""));

    const pid_t child = listenInChild(other, 300);
    EXPECT_TRUE(programs.waitForProgram("annan", 5000)) << "the program that begins to listen is seen";
    EXPECT_EQ(programs.sendCopyData("annan", 434, "abcde"), 45) << "the answer of the other program";
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);

    // This program's own class name is served by its listener, without a socket between.
    ASSERT_TRUE(listener.listen("egen")) << listener.errorText();
    EXPECT_TRUE(programs.findProgram("egen"));
    EXPECT_TRUE(programs.waitForProgram("egen", 0));
    EXPECT_EQ(programs.sendCopyData("egen", 432, "/a/b"), 7);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].record, "/a/b");
}

TEST_F(CopyDataTest, ComingForwardBringsTheWindowOrTheDialogItShows) {
    ASSERT_TRUE(listener.listen("egen")) << listener.errorText();
    zLocalInterProcess programs;
    QWidget window;
    listener.setWindow(&window);
    window.showMinimized();
    EXPECT_EQ(programs.bringForward("egen"), zInterProcess::Forward::Window);
    EXPECT_FALSE(window.isMinimized());

    QDialog dialog(&window);
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    EXPECT_EQ(programs.bringForward("egen"), zInterProcess::Forward::Dialog);
    dialog.hide();

    listener.setActivateHandler([] { return kActivatedDialog; });
    EXPECT_EQ(programs.bringForward("egen"), zInterProcess::Forward::Dialog);
}
