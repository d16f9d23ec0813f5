/*
 * Runs the hand-over against a real second process, the test peer, which writes a line for each
 * message it takes or refuses. The fixture registers the peer in the settings and points the
 * runtime folder and the peer's output at temporary folders. The tests then compare return values
 * with the lines in peer.txt, whose count grows through a test, so the order of the sends matters.
 */
#include "framework/siblings/qt/CProgramMessages.h"

#include "framework/siblings/CSiblingPrograms.h"
#include "framework/siblings/CopyDataRecords.h"

#include "core/ProgramYear.h"
#include "core/tests/SettingsFixture.h"

#include "platform/testing/TestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(const fs::path& file) {
    // A file that does not exist gives no lines rather than an error, which is what peerLines
    // meets before the peer has started.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A main window of this program that only counts what reaches it.
struct QuietWindow : CCopyDataTarget {
    // The count after the increment is never 0, so the sender sees each call as taken.
    std::int32_t loadClient(const RWCString&, const RWCString&) override { return ++calls; }
    std::int32_t openDocument(const RWCString&) override { return ++calls; }
    int calls = 0;
};

// The other program runs as the test peer, registered in the settings as the closely-held-companies
// program of 2013 with the class name "morlit2013".
class ProgramMessagesTest : public SettingsTest {
protected:
    ProgramMessagesTest() {
        const fs::path peer(KELMO_SIBLING_PEER);
        // Two registrations for one program: sendClientToProgram looks it up by the key "morlit",
        // startOrActivateProgram by the title of the peer's file. Both lead to the same class
        // name.
        for (const std::string& key : {std::string("morlit2013"), peer.filename().string() + "2013"}) {
            const std::string root = "software\\kelmo\\" + key + "\\";
            settings.writeString(root + keys::kMapparProgram.key, RWCString(peer.parent_path().string()));
            settings.writeString(root + keys::kProgramInformationExeFilensNamn.key,
                                 RWCString(peer.filename().string()));
            settings.writeString(root + keys::kProgramInformationKlassNamn.key, "morlit2013");
        }
    }
    ~ProgramMessagesTest() override {
        // The peer ends on message 999; one that is still there is stopped by its own id.
        if (peerPid > 0 && messages.programs().sendCopyData("morlit2013", 999, "")) {
            // Signal 0 sends nothing and only tests whether the process exists. The wait keeps Qt
            // events running and ends early once the peer is gone.
            static_cast<void>(QTest::qWaitFor([this] { return ::kill(peerPid, 0) != 0; }, 5000));
        }
        if (peerPid > 0 && ::kill(peerPid, 0) == 0) {
            ::kill(peerPid, SIGTERM);
        }
    }

    CSiblingPrograms handOver() {
        CSiblingPrograms::Owner owner;
        owner.clientPersonNo = [] { return RWCString("121212-1212"); };
        return CSiblingPrograms(settings, messages.programs(), owner);
    }

    // The lines the peer wrote, and its process id from its first line.
    std::vector<std::string> peerLines() {
        std::vector<std::string> lines = linesOf(out_.path() / "peer.txt");
        // "listening " is ten characters long, so the process id starts at index 10. The
        // destructor stops a peer only when peerPid is set, so a test that starts one has to call
        // this.
        if (!lines.empty() && lines[0].starts_with("listening ")) {
            peerPid = std::stoi(lines[0].substr(10));
        }
        return lines;
    }

    // Declaration order counts: the runtime folder and the environment are set before `messages`
    // is built, and `window` comes before the `messages` that refers to it. Destruction runs the
    // other way round.
    CTempFolder runtime_{"runtime"};
    CEnvScope runtimeScope_{"XDG_RUNTIME_DIR", runtime_.path().string()};
    CTempFolder out_{"peer"};
    CEnvScope classScope_{"KELMO_PEER_CLASS", "morlit2013"};
    CEnvScope outScope_{"KELMO_PEER_OUT", (out_.path() / "peer.txt").string()};
    CProgramSettings settings{kProgramYear};
    QuietWindow window;
    CProgramMessages messages{window, nullptr};
    pid_t peerPid = 0;
};

} // namespace

TEST_F(ProgramMessagesTest, HandsTheClientToASiblingItStartsAndThatRefusesWhatDoesNotFit) {
    CSiblingPrograms siblings = handOver();
    EXPECT_EQ(siblings.sendClientToProgram("morlit"), 1);
    std::vector<std::string> lines = peerLines();
    ASSERT_EQ(lines.size(), 2u) << "the peer started, listened and took the message";
    EXPECT_TRUE(lines[0].starts_with("listening "));
    EXPECT_EQ(lines[1], "loadClient 121212-1212 morlit");

    // Running now: the next client goes to the same program, which is not started again.
    EXPECT_EQ(siblings.sendClientToProgram("morlit"), 1);
    lines = peerLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "loadClient 121212-1212 morlit");

    // Records that do not fit are refused by the receiver, logged there, and reach no window.
    std::string record = *writeLoadClientRecord("121212-1212", "morlit");
    // The writer accepts this key because it fits the field; only the reader checks the number. In
    // 121212-1212 the check sum is 20, a multiple of ten; with the last digit 3 it is 21.
    const std::string wrongKey = *writeLoadClientRecord("121212-1213", "morlit");
    std::string unterminated = record;
    // The key takes bytes 0 to 10 and its terminator byte 11. Filling bytes 11 to 14 leaves no
    // zero byte in the 15-byte field, while the length stays 35.
    unterminated.replace(11, 4, "1111");
    for (const std::string& bad : {record.substr(0, 34), record + '\0', wrongKey, unterminated}) {
        // Equal to 0 means that an answer came and was 0; a missing answer would be an empty
        // optional and fail here.
        EXPECT_EQ(messages.programs().sendCopyData("morlit2013", COPYDATA_LOAD_CLIENT, bad), 0);
    }
    lines = peerLines();
    ASSERT_EQ(lines.size(), 7u);
    for (std::size_t i = 3; i < 7; ++i) {
        // The prefix is common to the reasons for length, terminator and key, so one test covers
        // all four records.
        EXPECT_TRUE(lines[i].starts_with("refused meddelande 434: klientpost")) << lines[i];
    }

    // A document for the program, by the open-document message.
    const fs::path document = out_.path() / "Andersson.dat";
    std::ofstream(document) << "dokument";
    // The peer is running by now, so this sends the path without starting a second process; a new
    // start would have added a "listening" line.
    siblings.startOrActivateProgram(RWCString(KELMO_SIBLING_PEER), RWCString(document.string()));
    lines = peerLines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[7], "openDocument " + document.string());
    EXPECT_EQ(window.calls, 0);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(ProgramMessagesTest, AMissingSiblingIsNotReachedAndNothingIsShown) {
    // Points the program folder at a place without the peer's file, so the start fails while the
    // class name is still registered.
    settings.writeString("software\\kelmo\\morlit2013\\mappar\\program", RWCString(out_.path().string()));
    CSiblingPrograms siblings = handOver();
    EXPECT_EQ(siblings.sendClientToProgram("morlit"), 0);
    EXPECT_FALSE(fs::exists(out_.path() / "peer.txt"));
    EXPECT_FALSE(messages.programs().findProgram("morlit2013"));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(ProgramMessagesTest, AMessageToThisProgramsOwnNameReachesItsWindowDirectly) {
    // Listening comes first, so that the class name is found and no program has to be started.
    ASSERT_TRUE(messages.listen("rovantak2013")) << messages.errorText();
    settings.writeString("software\\kelmo\\rovantak2013\\programInformation\\klassNamn", "rovantak2013");
    // A result of 1 also needs bringForward to report a window, although the fixture gave the
    // listener a null one.
    EXPECT_EQ(handOver().sendClientToProgram("rovantak"), 1);
    EXPECT_EQ(window.calls, 1);
}
