#include "platform/kit/zInterProcess.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Takes the refusal log's lines for the object's lifetime.
class RefusalLines {
public:
    RefusalLines() : previous_(zSetRefusalLog([this](const RWCString& r) { lines.push_back(r); })) {}
    ~RefusalLines() { zSetRefusalLog(previous_); }
    std::vector<RWCString> lines;

private:
    zRefusalLog previous_;
};

} // namespace

TEST(zInterProcess, FramesCarryKindIdentifierAndLengthAndAreReadBack) {
    const std::string frame = zEncodeFrame(zMessageKind::CopyData, 434, std::string("ab\0c", 4));
    EXPECT_EQ(frame, std::string("KCDC\xB2\x01\0\0\x04\0\0\0ab\0c", 16));
    zFrameHeader header;
    RWCString reason;
    ASSERT_TRUE(zDecodeFrameHeader(frame, header, reason));
    EXPECT_EQ(header.kind, zMessageKind::CopyData);
    EXPECT_EQ(header.id, 434u);
    EXPECT_EQ(header.length, 4u);
    EXPECT_EQ(zDecodeAnswer(zEncodeAnswer(-7)), -7);
    EXPECT_EQ(zDecodeAnswer("\x01"), 0) << "a cut answer is no answer";

    const struct {
        std::string bytes;
        const char* why;
    } refused[] = {
        {"KCDC\0\0\0", "too short for a header"},
        {std::string("XCDC\0\0\0\0\0\0\0\0", 12), "another magic"},
        {std::string("KCDZ\0\0\0\0\0\0\0\0", 12), "an unknown kind"},
        {zEncodeFrame(zMessageKind::Registered, 1, "").substr(0, 8) + std::string("\x01\0\x01\0", 4),
         "a record over the limit"},
    };
    for (const auto& c : refused) {
        reason = RWCString();
        EXPECT_FALSE(zDecodeFrameHeader(c.bytes, header, reason)) << c.why;
        EXPECT_FALSE(reason.isNull()) << c.why;
    }
    header = {};
    EXPECT_TRUE(zDecodeFrameHeader(zEncodeFrame(zMessageKind::Activate, 0, std::string(kMaxFrameRecord, 'x')),
                                   header, reason));
    EXPECT_EQ(header.length, kMaxFrameRecord);
}

TEST(zInterProcess, ClassNamesCannotLeadOutOfTheSocketFolder) {
    for (const char* name : {"rovantak2013", "Kelmo.Skatt_2013-1", "a"}) {
        EXPECT_TRUE(zIsValidClassName(name)) << name;
    }
    for (const char* name : {"", "../x", "a/b", ".hidden", "mellan rum", "år"_cp, "x\n"}) {
        EXPECT_FALSE(zIsValidClassName(name)) << name;
    }
    EXPECT_FALSE(zIsValidClassName(RWCString(std::string(65, 'a'))));
}

TEST(zInterProcess, SocketsLieInAFolderOfTheUsersOwn) {
    RWCString reason;
    {
        CTempFolder runtime("runtime");
        CEnvScope scope("XDG_RUNTIME_DIR", runtime.path().string());
        const std::string folder = zProgramSocketFolder(&reason);
        EXPECT_EQ(folder, (runtime.path() / "kelmo").string());
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_EQ(zProgramSocketPath("rovantak2013"), folder + "/rovantak2013.socket");
        EXPECT_EQ(zProgramSocketPath("../etc", &reason), "");
        EXPECT_TRUE(reason.contains("klassnamn"));

        // A folder that others may enter is no place for the sockets.
        fs::permissions(folder, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
        EXPECT_EQ(zProgramSocketFolder(&reason), "");
        EXPECT_TRUE(reason.contains("stängd för andra"_cp)) << reason;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);

        const std::string deep = runtime.path().string() + "/" + std::string(100, 'd');
        fs::create_directory(deep);
        CEnvScope deepScope("XDG_RUNTIME_DIR", deep);
        EXPECT_EQ(zProgramSocketPath("rovantak2013", &reason), "");
        EXPECT_TRUE(reason.contains("för lång"_cp)) << reason;
    }
    // Without a runtime folder of the session: a folder named for the user in the temporary folder.
    CTempFolder temp("tmp");
    CEnvScope noRuntime("XDG_RUNTIME_DIR", nullptr);
    CEnvScope tmp("TMPDIR", temp.path().string());
    const std::string own = temp.path().string() + "/kelmo-" + std::to_string(::geteuid());
    EXPECT_EQ(zProgramSocketFolder(), own);
    EXPECT_EQ(modeOf(own), 0700u);
    // One that is a link (made by someone else, say) is refused.
    fs::remove(own);
    fs::create_directory(temp.path() / "other");
    fs::create_directory_symlink(temp.path() / "other", own);
    EXPECT_EQ(zProgramSocketFolder(&reason), "");
}

TEST(zInterProcess, ThePeerOfAConnectedSocketIsKnown) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    unsigned uid = 99999;
    int pid = 0;
    EXPECT_TRUE(zPeerOfSocket(pair[0], uid, pid));
    EXPECT_EQ(uid, ::geteuid());
    EXPECT_EQ(pid, ::getpid());
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_FALSE(zPeerOfSocket(-1, uid, pid));
}

TEST(zInterProcess, RefusalsGoToTheInstalledLog) {
    {
        RefusalLines log;
        zLogRefusedMessage("för lång"_cp);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], "för lång"_cp);
    }
    testing::internal::CaptureStderr();
    zLogRefusedMessage("rad\nförfalskad"_cp);
    const std::string line = testing::internal::GetCapturedStderr();
    EXPECT_NE(line.find(": meddelande avvisat: rad?förfalskad\n"), std::string::npos) << line;
}
