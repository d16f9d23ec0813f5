/*
 * Drives the hand-over of a client or a document to a sibling program against a fake process
 * layer, so no real program starts. The fixture registers a sibling in the settings and builds the
 * hand-over with callbacks into its own fields. A test then calls the hand-over and compares the
 * fake's call log, the records sent, the owner's calls and the messages shown. The order of the
 * process calls is part of what is compared, so a step added to or moved in the hand-over shows up
 * here. Targets without a program go to the desktop instead and must leave the call log empty.
 */
#include "framework/siblings/CSiblingPrograms.h"
#include "framework/siblings/CopyDataRecords.h"

#include "core/ProgramYear.h"
#include "core/tests/SettingsFixture.h"

#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The other programs of the user, as the hand-over sees them: which class names run, which program
// file starts which class name, and what each call was.
class FakePrograms : public zInterProcess {
public:
    // An empty class name is logged too, as "find " with nothing after the space; the tests of
    // unregistered programs rely on that.
    bool findProgram(const RWCString& className) override {
        calls.push_back("find " + name(className));
        return running.contains(name(className));
    }
    // Succeeds only for a full path listed in startsAs, and then counts the class name as running
    // at once: "/opt/morlit/morlit" puts "morlit2013" into running, so the wait and the second
    // find that follow succeed.
    bool startProgram(const RWCString& path) override {
        calls.push_back("start " + name(path));
        const auto it = startsAs.find(name(path));
        if (it == startsAs.end()) {
            return false; // no such program file
        }
        running.insert(it->second);
        return true;
    }
    // Returns at once. The time limit goes into the log instead, which is how the tests hold the
    // hand-over to 5000 milliseconds.
    bool waitForProgram(const RWCString& className, int milliseconds) override {
        calls.push_back("wait " + name(className) + " " + std::to_string(milliseconds));
        return running.contains(name(className));
    }
    // The forward value set by a test counts only for a running program; otherwise the answer is
    // NotReached whatever was set.
    Forward bringForward(const RWCString& className) override {
        calls.push_back("forward " + name(className));
        return running.contains(name(className)) ? forward : Forward::NotReached;
    }
    // Gives the set answer without looking at running, so the hand-over must have checked before
    // that the program is there. The record is copied because a string_view does not own its
    // bytes.
    std::optional<std::int32_t> sendCopyData(const RWCString& className, std::uint32_t id,
                                             std::string_view record) override {
        calls.push_back("send " + name(className) + " " + std::to_string(id));
        sent.push_back({id, std::string(record)});
        return answer;
    }
    // Leaves no entry in calls, so a test that compares the log would not notice this message.
    std::optional<std::int32_t> sendRegisteredMessage(const RWCString&, const RWCString&,
                                                      std::uint32_t) override {
        return std::nullopt;
    }

    // Takes the bytes as they are, without conversion to UTF-8, so it serves paths and class names
    // alike.
    static std::string name(const RWCString& s) { return std::string(s.view()); }

    std::set<std::string> running;
    // From the full path of a program file to the class name it runs under once started.
    std::map<std::string, std::string> startsAs;
    Forward forward = Forward::Window;
    std::optional<std::int32_t> answer = 1;
    std::vector<std::string> calls;
    std::vector<std::pair<std::uint32_t, std::string>> sent;
};

// Member order matters little to the tests, but settings and programs are built before the
// constructor body that fills them.
class SiblingProgramsTest : public SettingsTest {
protected:
    SiblingProgramsTest() {
        // The closely-held-companies program as it registered itself for 2013.
        settings.writeString("software\\kelmo\\morlit2013\\mappar\\program", "/opt/morlit");
        // Folder, file name and class name are three separate values. The hand-over joins the
        // first two, "/opt/morlit" and "morlit", into "/opt/morlit/morlit", the key used in
        // startsAs below.
        settings.writeString("software\\kelmo\\morlit2013\\programInformation\\exeFilensNamn", "morlit");
        settings.writeString("software\\kelmo\\morlit2013\\programInformation\\klassNamn", "morlit2013");
        programs.startsAs["/opt/morlit/morlit"] = "morlit2013";
    }

    // The callbacks hold the fixture's address and read clientKey and goOn when they are called,
    // so a test can change either after the hand-over is made. The hand-over must not outlive the
    // fixture.
    CSiblingPrograms makeHandOver() {
        CSiblingPrograms::Owner owner;
        owner.clientPersonNo = [this] { return clientKey; };
        owner.querySaveChanges = [this] {
            ownCalls.push_back("querySaveChanges");
            return goOn;
        };
        owner.openDocumentHere = [this](const RWCString& path) {
            ownCalls.push_back("open " + FakePrograms::name(path));
        };
        return CSiblingPrograms(settings, programs, owner);
    }

    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when the next line runs. Binary mode keeps the bytes exact.
    static void writeFile(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    CProgramSettings settings{kProgramYear};
    FakePrograms programs;
    RWCString clientKey = "121212-1212";
    // The owner's answer to the question about unsaved changes: false stops the opening of a
    // document.
    bool goOn = true;
    std::vector<std::string> ownCalls;
    CTempFolder files_{"documents"};
};

} // namespace

// The full path of a hand-over: look, start, wait, look again, bring forward, send. The client
// goes out under the id 434, while a document goes under 432.
TEST_F(SiblingProgramsTest, HandsTheClientToASiblingItStartsFirst) {
    CSiblingPrograms handOver = makeHandOver();
    EXPECT_EQ(handOver.siblingClassName("morlit"), "morlit2013");
    EXPECT_EQ(handOver.sendClientToProgram("morlit"), 1);
    EXPECT_EQ(programs.calls,
              (std::vector<std::string>{"find morlit2013", "start /opt/morlit/morlit", "wait morlit2013 5000",
                                        "find morlit2013", "forward morlit2013", "send morlit2013 434"}));
    ASSERT_EQ(programs.sent.size(), 1u);
    // The record carries the key of the program it is sent to beside the client key. Both fit
    // their fields, so the optional holds a value and may be dereferenced.
    EXPECT_EQ(programs.sent[0].second, *writeLoadClientRecord("121212-1212", "morlit"));

    // Running already: brought forward and sent to, not started again.
    programs.calls.clear();
    EXPECT_EQ(handOver.sendClientToProgram("morlit"), 1);
    // Two finds remain because the look before a start and the look before sending are separate
    // steps; the first call left "morlit2013" in running, so start and wait fall away between
    // them.
    EXPECT_EQ(programs.calls, (std::vector<std::string>{"find morlit2013", "find morlit2013",
                                                        "forward morlit2013", "send morlit2013 434"}));
    EXPECT_TRUE(recorder.messages.empty());
}

// In each case the result is 0, so the call list is what tells how far the hand-over came. With an
// empty key or one of 15 characters the list is empty: the key is dealt with before any program is
// looked for.
TEST_F(SiblingProgramsTest, SendsNothingWhenTheClientOrTheSiblingIsNotThere) {
    const struct {
        const char* what;
        RWCString key;
        const char* program;
        bool startable;
        zInterProcess::Forward forward;
        std::optional<std::int32_t> answer;
        std::vector<std::string> calls;
    } cases[] = {
        {"no client in the document", "", "morlit", true, zInterProcess::Forward::Window, 1, {}},
        {"a key that does not fit the record",
         RWCString(std::string(15, '1')),
         "morlit",
         true,
         zInterProcess::Forward::Window,
         1,
         {}},
        // A start that fails goes unnoticed: nothing is shown, nothing sent.
        {"a program file that is missing",
         "121212-1212",
         "morlit",
         false,
         zInterProcess::Forward::Window,
         1,
         {"find morlit2013", "start /opt/morlit/morlit", "find morlit2013"}},
        {"a sibling that shows a dialog",
         "121212-1212",
         "morlit",
         true,
         zInterProcess::Forward::Dialog,
         1,
         {"find morlit2013", "start /opt/morlit/morlit", "wait morlit2013 5000", "find morlit2013",
          "forward morlit2013"}},
        {"a sibling that refuses the record",
         "121212-1212",
         "morlit",
         true,
         zInterProcess::Forward::Window,
         0,
         {"find morlit2013", "start /opt/morlit/morlit", "wait morlit2013 5000", "find morlit2013",
          "forward morlit2013", "send morlit2013 434"}},
        // Without a class name the program starts, but cannot be waited for or reached.
        {"a sibling without a class name",
         "121212-1212",
         "tavk",
         true,
         zInterProcess::Forward::Window,
         1,
         {"find ", "start /opt/tavk/tavk", "find "}},
    };
    // Folder and file name are registered for tavk, but no klassNamn, so its class name comes out
    // empty and the lookups are logged as "find ".
    settings.writeString("software\\kelmo\\tavk2013\\mappar\\program", "/opt/tavk");
    settings.writeString("software\\kelmo\\tavk2013\\programInformation\\exeFilensNamn", "tavk");
    for (const auto& c : cases) {
        // A new fake for each case: a sibling started by the case before would otherwise still be
        // in running, and the start would be missing from the list.
        programs = FakePrograms();
        // Without these entries startProgram returns false. The hand-over then skips the wait,
        // looks once more, finds nothing and stops.
        if (c.startable) {
            programs.startsAs["/opt/morlit/morlit"] = "morlit2013";
            programs.startsAs["/opt/tavk/tavk"] = "tavk2013";
        }
        programs.forward = c.forward;
        programs.answer = c.answer;
        clientKey = c.key;
        CSiblingPrograms handOver = makeHandOver();
        // 0 stands both for nothing sent and for a record the sibling refused; in the refusal case
        // the list ends with the send.
        EXPECT_EQ(handOver.sendClientToProgram(c.program), 0) << c.what;
        EXPECT_EQ(programs.calls, c.calls) << c.what;
    }
    EXPECT_TRUE(recorder.messages.empty());
}

// The program itself is rovantak here. Not running, it gives a single find and the result 0, with
// no start; running, it is brought forward and sent to after that one find.
TEST_F(SiblingProgramsTest, ThisProgramIsNeverStartedAgain) {
    settings.writeString("software\\kelmo\\rovantak2013\\programInformation\\klassNamn", "rovantak2013");
    CSiblingPrograms handOver = makeHandOver();
    EXPECT_EQ(handOver.sendClientToProgram("rovantak"), 0);
    EXPECT_EQ(programs.calls, (std::vector<std::string>{"find rovantak2013"}));
    programs.running.insert("rovantak2013");
    programs.calls.clear();
    EXPECT_EQ(handOver.sendClientToProgram("rovantak"), 1) << "its own window gets the message";
    EXPECT_EQ(programs.calls, (std::vector<std::string>{"find rovantak2013", "forward rovantak2013",
                                                        "send rovantak2013 434"}));

    // A document for this program is opened here, after the question about unsaved changes.
    const fs::path document = files_.path() / "Andersson.mdb";
    // The file must exist, since a document that is missing is dropped before the owner is asked
    // anything.
    writeFile(document, "dokument");
    programs.calls.clear();
    handOver.startOrActivateProgram("/opt/kelmo/rovantak", RWCString(document.string()));
    goOn = false;
    // The own program is recognised in capitals too. The question is asked, but goOn is false, so
    // nothing is opened.
    handOver.startOrActivateProgram("/opt/kelmo/ROVANTAK", RWCString(document.string()));
    handOver.startOrActivateProgram("/opt/kelmo/rovantak",
                                    RWCString((files_.path() / "saknas.mdb").string()));
    // Three calls leave two questions and one opening: the first asks and opens, the second only
    // asks, the third names a missing file and does neither.
    EXPECT_EQ(ownCalls, (std::vector<std::string>{"querySaveChanges", "open " + document.string(),
                                                  "querySaveChanges"}));
    EXPECT_TRUE(programs.calls.empty());
}

TEST_F(SiblingProgramsTest, HandsADocumentToAnotherProgramItStartsOrBringsForward) {
    const fs::path document = files_.path() / "Andersson.dat";
    writeFile(document, "dokument");
    CSiblingPrograms handOver = makeHandOver();
    // The program is given by its path here, not by its key, and its file name morlit leads to the
    // registered class name morlit2013.
    handOver.startOrActivateProgram("/opt/morlit/morlit", RWCString(document.string()));
    EXPECT_EQ(programs.calls,
              (std::vector<std::string>{"find morlit2013", "start /opt/morlit/morlit", "wait morlit2013 5000",
                                        "find morlit2013", "forward morlit2013", "send morlit2013 432"}));
    ASSERT_EQ(programs.sent.size(), 1u);
    EXPECT_EQ(programs.sent[0].second, document.string()) << "the path's bytes, no terminator";

    // A document that does not exist, or a sibling busy with a dialog, gets nothing.
    programs.calls.clear();
    programs.sent.clear();
    handOver.startOrActivateProgram("/opt/morlit/morlit", RWCString((files_.path() / "saknas.dat").string()));
    // The sibling still runs from the first call, so only the dialog keeps the document from being
    // sent.
    programs.forward = zInterProcess::Forward::Dialog;
    handOver.startOrActivateProgram("/opt/morlit/morlit", RWCString(document.string()));
    EXPECT_TRUE(programs.sent.empty());
    EXPECT_TRUE(recorder.messages.empty());
    // A program that cannot be started is not reached, and the user is told which.
    programs.calls.clear();
    handOver.startOrActivateProgram("/opt/saknas/morlit2", RWCString(document.string()));
    // Nothing is registered for morlit2, hence the empty class name. After the failed start there
    // is no second find, and a message is shown, whereas handing over a client stays silent when
    // the start fails.
    EXPECT_EQ(programs.calls, (std::vector<std::string>{"find ", "start /opt/saknas/morlit2"}));
    EXPECT_TRUE(ownCalls.empty());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text,
              RWCString("Det gick inte att starta programmet /opt/saknas/morlit2."));
    EXPECT_EQ(recorder.messages[0].caption, "Dizoro");
}

// An empty program name sends the target to the desktop. Files are judged by content as well as by
// name, so the test writes both harmless texts and disguised programs. The named pipe has no
// writer, and a plain blocking open for reading would hang on it.
TEST_F(SiblingProgramsTest, TheDesktopOpensDocumentsAndAddressesButNoPrograms) {
    const fs::path f = files_.path();
    writeFile(f / "rapport.pdf", "%PDF-1.4\n");
    // Begins with the letters MZ as a Windows program does, but is an ordinary text and must open.
    writeFile(f / "MZ Bygg.txt", "MZ Bygg AB, offert\n");
    // The literal is split because a hex escape takes in as many hex digits as follow: "\x7FELF"
    // would read the E as part of the number.
    writeFile(f / "program", "\x7F"
                             "ELF\x02\x01\x01");
    writeFile(f / "skript.pdf", "#!/bin/sh\nrm -rf ~\n");
    writeFile(f / "start.desktop", "[Desktop Entry]\nExec=true\n");
    // The group header comes after a comment and an empty line and is indented, so a look at the
    // first bytes alone would miss it.
    writeFile(f / "post.txt", "# en kommentar\n\n  [Desktop Entry]\nExec=true\n");
    // The smallest shape of a Windows program: MZ at the start, at 0x3C the offset of the next
    // header, here 0x40, and there the signature PE with two zero bytes. The length 4 is given
    // because a plain C string would end at the first zero.
    std::string windows(0x80, '\0');
    windows.replace(0, 2, "MZ");
    windows[0x3C] = 0x40;
    windows.replace(0x40, 4, std::string("PE\0\0", 4));
    writeFile(f / "brev.doc", windows);
    // The content has no mark of a program, so this one is refused for its ending, written in
    // capitals.
    writeFile(f / "verktyg.SH", "echo hej\n");
    ::mkfifo((f / "ror").c_str(), 0600);
    fs::create_directory(f / "Kunder");
    const auto path = [&](const char* name) { return (f / name).string(); };

    const struct {
        std::string target;
        std::string opened; // empty: refused
        const char* message;
    } cases[] = {
        {"https://www.kelmo.se/hjalp", "https://www.kelmo.se/hjalp", nullptr},
        {"HTTP://kelmo.se", "HTTP://kelmo.se", nullptr},
        {"mailto:support@kelmo.se", "mailto:support@kelmo.se", nullptr},
        {"www.kelmo.se", "http://www.kelmo.se", nullptr},
        {path("rapport.pdf"), path("rapport.pdf"), nullptr},
        {path("MZ Bygg.txt"), path("MZ Bygg.txt"), nullptr},
        {path("Kunder"), path("Kunder"), nullptr},
        {"file:///etc/passwd", "", "öppnas inte. Bara webbadresser"},
        {"javascript:alert(1)", "", "öppnas inte. Bara webbadresser"},
        {path("program"), "", "är ett program och öppnas inte."},
        {path("skript.pdf"), "", "är ett program"},
        {path("start.desktop"), "", "är ett program"},
        {path("post.txt"), "", "är ett program"},
        {path("brev.doc"), "", "är ett program"},
        {path("verktyg.SH"), "", "är ett program"},
        {path("ror"), "", "kan inte läsas."},
        {path("saknas.pdf"), "", "finns inte."},
    };
    CSiblingPrograms handOver = makeHandOver();
    for (const auto& c : cases) {
        // The recorder collects over calls, so what the case before left must go before the counts
        // are checked.
        recorder.clear();
        handOver.startOrActivateProgram("", RWCString(c.target));
        if (c.message) {
            EXPECT_TRUE(recorder.openedDocuments.empty()) << c.target;
            ASSERT_EQ(recorder.messages.size(), 1u) << c.target;
            // The expected fragment is UTF-8 in the source while messages are cp1252, so it is
            // converted before the search.
            EXPECT_TRUE(recorder.messages[0].text.contains(utf8ToCp1252(c.message)))
                << recorder.messages[0].text;
            EXPECT_TRUE(recorder.messages[0].text.contains(RWCString(c.target))) << "names what was refused";
            EXPECT_EQ(recorder.messages[0].caption, "Dizoro");
            EXPECT_EQ(recorder.messages[0].style, MB_ICONWARNING);
        } else {
            EXPECT_TRUE(recorder.messages.empty()) << c.target;
            EXPECT_EQ(recorder.openedDocuments, std::vector<RWCString>{RWCString(c.opened)}) << c.target;
        }
    }
    recorder.clear();
    // With neither program nor target nothing happens at all, not even a message.
    handOver.startOrActivateProgram("", "");
    EXPECT_TRUE(recorder.openedDocuments.empty() && recorder.messages.empty());
    EXPECT_TRUE(programs.calls.empty());

    // A desktop that cannot open what it may open (no browser, no program for the file) is said.
    for (const std::string& target : {std::string("https://www.kelmo.se/hjalp"), path("rapport.pdf")}) {
        recorder.clear();
        recorder.openAnswer = false;
        handOver.startOrActivateProgram("", RWCString(target));
        // The desktop is asked once and not again after it fails; then the message follows.
        EXPECT_EQ(recorder.openedDocuments.size(), 1u) << target;
        ASSERT_EQ(recorder.messages.size(), 1u) << target;
        EXPECT_EQ(recorder.messages[0].text, "Det gick inte att öppna "_cp + RWCString(target) +
                                                 ".\nDet finns inget program på datorn som kan visa den."_cp);
        EXPECT_EQ(recorder.messages[0].caption, "Dizoro");
    }
}

// The title is put in lower case and its space becomes an underscore before the year is added:
// "Kelmo Skatt" and "2013" give "kelmo_skatt2013". A title with a slash and dots must still give a
// valid class name.
TEST_F(SiblingProgramsTest, TheClassNameOfAProgramIsItsTitleAndYear) {
    EXPECT_EQ(programClassName("rovantak", "2013"), "rovantak2013");
    EXPECT_EQ(programClassName("Kelmo Skatt", "2013"), "kelmo_skatt2013");
    EXPECT_TRUE(zIsValidClassName(programClassName("år/.."_cp, "2013")));
}
