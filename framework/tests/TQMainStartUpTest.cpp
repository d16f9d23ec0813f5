// The frame's start-up and shutdown: what they store and restore, the command line, the crash
// marker and the backup of a run, and the status greeting's timer entry.

#include "core/FilesAndPaths.h"
#include "data/ui/CommandIds.h"
#include "framework/main/core/FrameCommandLine.h"
#include "framework/main/core/FrameRecoveryKeys.h"
#include "framework/tests/FrameTestSupport.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zTimer.h"
#include "platform/win/Registry.h"
#include "platform/win/WinShell.h"

#include <QTest>

#include <filesystem>
#include <fstream>

using namespace frametest;

namespace {

// Starts and ends whole frames in a temporary home and checks what passes from one run to the next
// through the settings: placement, margins, defaults, version and the two recovery keys. A frame's
// destructor is the normal end of a run, so the tests read stored settings after its block has
// closed. The recovery keys name the open document and the backup file; a normal end empties them,
// and a key still filled at the next start is the sign of a crash, unless another instance is
// running. The timer tests pass the time in themselves and do not wait.
class FrameStartUp : public FrameFixture {
protected:
    // A file of the test's home with some bytes.
    RWCString makeFile(const std::string& name) {
        const std::string path = home.root + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << "dokument";
        return RWCString(path);
    }
    // Must agree with the folder the frame chooses for itself, because a backup named outside it
    // is left alone.
    RWCString backupFolder() const { return RWCString(home.state + "/kelmo/framework_tests-backup"); }
};

} // namespace

TEST_F(FrameStartUp, QuittingAndStartingAgainRestoresThePlacement) {
    {
        auto frame = startFrame();
        // Nothing stored yet: the window opens maximised.
        EXPECT_TRUE(frame->isMaximized());
        // Back to normal size first, so that the geometry set next is the one the frame has when
        // it ends.
        frame->showNormal();
        frame->setGeometry(100, 120, 640, 480);
        frame->setMargins({5, 10, 15, 20, 25, 30});
    }
    EXPECT_EQ(setting(keys::kHuvudFonsterVisaSom), 1);
    EXPECT_EQ(setting(keys::kHuvudFonsterAlternativ), 0);
    EXPECT_EQ(setting(keys::kHuvudFonsterMaximerad), 0);
    EXPECT_EQ(setting(keys::kHuvudFonsterX1), 100);
    // The edges are stored, not the size: Y2 is 120 + 480 = 600, one more than QRect::bottom()
    // would give.
    EXPECT_EQ(setting(keys::kHuvudFonsterY2), 600);
    {
        auto frame = startFrame();
        EXPECT_FALSE(frame->isMaximized());
        EXPECT_EQ(frame->geometry(), QRect(100, 120, 640, 480));
        EXPECT_EQ(frame->margins(), (std::array<std::int32_t, 6>{5, 10, 15, 20, 25, 30}));
        frame->showMaximized();
    }
    EXPECT_EQ(setting(keys::kHuvudFonsterVisaSom), 3);
    EXPECT_EQ(setting(keys::kHuvudFonsterAlternativ), 2);
    EXPECT_EQ(setting(keys::kHuvudFonsterMaximerad), 1);
    EXPECT_EQ(setting(keys::kHuvudFonsterMinimerad), 0);
    {
        // Maximised over the normal rectangle it returns to.
        auto frame = startFrame();
        EXPECT_TRUE(frame->isMaximized());
        // Leaving the maximised state must bring back the rectangle of the first run, so the
        // maximised run may not store the size of the screen over it.
        frame->showNormal();
        EXPECT_EQ(frame->geometry(), QRect(100, 120, 640, 480));
    }
}

TEST_F(FrameStartUp, WritesItsDefaultsAndTheProgramsInformation) {
    auto frame = startFrame();
    EXPECT_EQ(text(keys::kProgramInformationVersionsId), RWCString("2013.12.102"));
    EXPECT_EQ(text(keys::kProgramInformationProgramNamn), RWCString("Dizoro"));
    EXPECT_FALSE(text(keys::kProgramInformationKlassNamn).isNull());
    EXPECT_EQ(setting(keys::kVersionshanteringNummer), 18);
    EXPECT_EQ(text(keys::kTypsnittFontGrundfontBlanketter), RWCString("Arial"));
    EXPECT_EQ(setting(keys::kTypsnittStorlekGrundfontBlanketter), 80);
    EXPECT_EQ(setting(keys::kTypsnittStorlekGrundfontBlanketterBildskarm), 90);
    EXPECT_EQ(setting(keys::kTypsnittWeightGrundfontBlanketterBildskarm), 400);
    EXPECT_EQ(setting(keys::kHuvudFonsterNavigeringsTrad), 1);
    EXPECT_EQ(setting(keys::kHuvudFonsterVerktygslada), 1);
    EXPECT_EQ(setting(keys::kHuvudFonsterFullSkarmslage), 1);
    EXPECT_EQ(setting(keys::kUtskriftA4Orientering), 1);
    EXPECT_EQ(setting(keys::kUtskriftA3Orientering), 2);
    EXPECT_EQ(setting(keys::kUtskriftAnvandSkrivarInstallningar), 1);
    EXPECT_EQ(setting(keys::kUtskriftAccessMetod), 2);
    CProgramSettings s = settings();
    EXPECT_EQ(framesettings::readSharedText(s, keys::kSkrivbordMappNamn), RWCString("Kelmo"));
    EXPECT_TRUE(framesettings::readSharedText(s, keys::kInternetSupportEmail).contains("@"));

    // The engine, the header, the drop, the timers and the menu handlers.
    ASSERT_TRUE(frame->engine);
    EXPECT_TRUE(frame->engine->called("updateRecentFiles 1"));
    EXPECT_EQ(frame->header().programName, getModuleFileTitle());
    // The parts 2013, 12 and 102 of the version text, written together as one number.
    EXPECT_EQ(frame->header().version, 201312102);
    EXPECT_EQ(frame->header().conversionVersion, 18);
    EXPECT_TRUE(frame->acceptDrops());
    ASSERT_TRUE(frame->statusTimerEntry());
    EXPECT_EQ(frame->statusTimerEntry()->interval(), 5);
    ASSERT_TRUE(frame->backupTimerEntry());
    EXPECT_EQ(frame->backupTimerEntry()->interval(), 300000);
    EXPECT_TRUE(frame->menu()->handlers().isBound(cmd::kSenasteDokument));
    EXPECT_TRUE(frame->menu()->handlers().isBound(cmd::kZoomgradSista));
    // The pictures of the other programs stand before the forms manager's item, in its menu.
    QAction* manager = frame->menu()->item(cmd::kBlanketthanteraren);
    ASSERT_TRUE(manager);
    const QList<QAction*> tools =
        manager->associatedObjects().isEmpty()
            ? QList<QAction*>()
            : qobject_cast<QWidget*>(manager->associatedObjects().constFirst())->actions();
    const qsizetype at = tools.indexOf(manager);
    // Needed before the loop: with fewer than eight entries ahead, or -1 for an item not found, at
    // - 8 would be a negative index.
    ASSERT_GE(at, 8);
    std::vector<int> before;
    for (qsizetype i = at - 8; i < at; ++i) {
        // A separator is noted as 0, so the list reads as four command ids with a separator after
        // each.
        before.push_back(tools[i]->isSeparator() ? 0 : tools[i]->data().toInt());
    }
    EXPECT_EQ(before, (std::vector<int>{444, 0, 446, 0, 441, 0, 462, 0}));
    // Bars as the settings say: toolbar and status line shown.
    EXPECT_TRUE(frame->toolbarShown());
    EXPECT_TRUE(frame->statusLineShown());
    EXPECT_TRUE(frame->menu()->isItemChecked(cmd::kVisaVerktygsrad));
}

TEST_F(FrameStartUp, GreetsANewVersionOnceAndForcesOldDefaults) {
    // A user who never ran the program is welcomed; there is no earlier version to name.
    startFrame();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, RWCString("Välkommen till Kelmo Dizoro zere 2013.12.102!"_cp));
    EXPECT_EQ(services.messages[0].caption, RWCString("Dizoro"));
    services.clear();
    startFrame();
    EXPECT_TRUE(services.messages.empty());

    // Defaults of an older version are forced once; a filled key stays otherwise.
    CProgramSettings s = settings();
    framesettings::writeSharedText(s, keys::kInternetSkatteverketAdress, "https://egen.example");
    startFrame();
    EXPECT_EQ(framesettings::readSharedText(s, keys::kInternetSkatteverketAdress),
              RWCString("https://egen.example"));
    // Lowering the stored number to 17 makes the defaults older than 18, and the start then writes
    // over the user's address. It stores 18 again, so the next start leaves filled keys alone.
    setSetting(keys::kVersionshanteringNummer, 17);
    // Built by hand because the version text must be changed before the start-up reads it.
    auto frame = std::make_unique<TestFrame>(resources);
    frame->versionText = "2013.12.103";
    frame->startUp();
    EXPECT_NE(framesettings::readSharedText(s, keys::kInternetSkatteverketAdress),
              RWCString("https://egen.example"));
    EXPECT_EQ(setting(keys::kVersionshanteringNummer), 18);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(
        services.messages[0].text,
        RWCString(
            "En ny version har upptäckts. Kelmo Dizoro 2013.12.102 uppdateras nu till version 2013.12.103"_cp));
}

TEST_F(FrameStartUp, AMissingDocumentOnTheCommandLineIsToldAndTheFrameStillComesUp) {
    startFrame(); // the version greeting is over
    services.clear();
    // The blank in the name checks the quoting too: the message must name the whole path.
    const RWCString missing = RWCString(home.root) + "/Saknas AB.mdb";
    auto frame = startFrame(commandLineText({missing}));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Filen " + missing + " finns inte.");
    // The mask picks the icon out of the message box style; buttons and default button lie in
    // other bits.
    EXPECT_EQ(services.messages[0].style & 0xF0u, static_cast<unsigned>(MB_ICONWARNING));
    EXPECT_TRUE(frame->engine->opened.empty());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->quits, 0);
    EXPECT_EQ(frame->modifiedFlag(), 0);
}

TEST_F(FrameStartUp, OpensTheDocumentsTheCommandLineNames) {
    const RWCString document = makeFile("Kund AB.mdb");
    const RWCString second = makeFile("andra.mdb");
    {
        auto frame = startFrame(commandLineText({document}));
        ASSERT_EQ(frame->engine->opened.size(), 1u);
        EXPECT_EQ(frame->engine->opened[0].path, document);
        EXPECT_EQ(frame->engine->opened[0].asBackup, 0);
        // Opening from the command line marks the document modified; an opening that fails leaves
        // the flag at 0, as the test with the refusing engine shows.
        EXPECT_EQ(frame->modifiedFlag(), 1);
        EXPECT_TRUE(frame->isVisible());
    }
    {
        auto frame = startFrame(commandLineText({"/p", document}));
        ASSERT_EQ(frame->engine->opened.size(), 1u);
        EXPECT_EQ(frame->quits, 1);
        // Printing from the command line shows no window.
        EXPECT_FALSE(frame->isVisible());
    }
    {
        // With /s the first document goes to the start-up hook and the second is opened if it
        // exists. Here the second is missing, so the hook runs and nothing is opened.
        auto frame = startFrame(commandLineText({"/s", document, RWCString(home.root) + "/saknas.mdb"}));
        EXPECT_TRUE(frame->engine->opened.empty());
        EXPECT_TRUE(frame->engine->called("startupOpenHook " + document));
        EXPECT_EQ(frame->modifiedFlag(), 1);
    }
    {
        auto frame = startFrame(commandLineText({"/s", document, second}));
        ASSERT_EQ(frame->engine->opened.size(), 1u);
        EXPECT_EQ(frame->engine->opened[0].path, second);
    }
    {
        auto frame = startFrame(commandLineText({"/t", document}));
        EXPECT_TRUE(frame->engine->called("openWithDialog"));
        EXPECT_TRUE(frame->engine->called("startupOpenHook " + document));
    }
}

TEST_F(FrameStartUp, ADocumentTheEngineCannotReadLeavesTheDocumentUnchanged) {
    const RWCString document = makeFile("trasig.mdb");
    // The engine is made during the start-up; its answer is given when it opens.
    struct Refusing : TestFrame {
        using TestFrame::TestFrame;
        std::unique_ptr<CFrameDocumentEngine> createSaveRetrieveEngine() override {
            // The base makes the engine and sets the engine pointer used on the next line, so it
            // has to run first. The pointer does not own the object; the returned one does.
            auto made = TestFrame::createSaveRetrieveEngine();
            engine->openAnswer = 0;
            return made;
        }
    };
    Refusing refusing(resources);
    refusing.setCommandLineText(commandLineText({document}));
    refusing.startUp();
    ASSERT_EQ(refusing.engine->opened.size(), 1u);
    EXPECT_EQ(refusing.modifiedFlag(), 0);
    EXPECT_TRUE(refusing.isVisible());
}

TEST(FrameRecoveryKeys, BothKeysChangeInOneWrite) {
    testhome::TempHome home;
    CProgramSettings settings("2013");
    CRecoveryKeys keys(settings);
    const CRecoveryState before{"/data/kund.mdb", "/state/fjA"};
    const CRecoveryState after{"", "/state/fjB"};
    ASSERT_TRUE(keys.write(before));
    EXPECT_EQ(keys.read(), before);

    // A crash after the first key was set and before the second: the store holds the old state.
    const bool childEnded = testhome::finishesWithin(10, [&] {
        CProgramSettings own("2013");
        CRecoveryKeys crashing(own);
        crashing.betweenKeys = [] { _exit(0); };
        crashing.write(after);
        return false;
    });
    EXPECT_TRUE(childEnded);
    EXPECT_EQ(keys.read(), before);
    // A write that fails between the keys changes nothing either.
    keys.betweenKeys = [] { throw std::runtime_error("skrivfel"); };
    EXPECT_THROW(keys.write(after), std::runtime_error);
    EXPECT_EQ(keys.read(), before);
    keys.betweenKeys = nullptr;
    ASSERT_TRUE(keys.write(after));
    EXPECT_EQ(keys.read(), after);
}

// During the start-up's batch of settings both keys are gathered with the others and reach the
// store in the batch's one write.
TEST(FrameRecoveryKeys, InABatchBothKeysReachTheStoreWithItsOneWrite) {
    testhome::TempHome home;
    CProgramSettings settings("2013");
    CRecoveryKeys keys(settings);
    ASSERT_TRUE(keys.write({"/data/kund.mdb", "/state/fjA"}));
    const std::string store = home.kelmo() + "/user.reg";
    const std::string before = testhome::readFile(store);
    const CRecoveryState after{"", "/state/fjB"};
    {
        // Writes are gathered until the batch is destroyed at the end of the block. Reading
        // through the keys already gives the new values, while the store's file is still unchanged
        // byte for byte.
        const win::RegWriteBatch batch;
        ASSERT_TRUE(keys.write(after));
        EXPECT_EQ(keys.read(), after);
        EXPECT_EQ(testhome::readFile(store), before);
    }
    const std::string written = testhome::readFile(store);
    EXPECT_NE(written.find("/state/fjB"), std::string::npos);
    EXPECT_EQ(written.find("/data/kund.mdb"), std::string::npos);
}

TEST_F(FrameStartUp, ARunRecordsItsBackupAndANormalEndEmptiesTheCrashMarker) {
    const RWCString document = makeFile("Kund.mdb");
    setWritable(document);
    setReadOnly(document);
    // Set up as an interrupted run leaves it: its document read-only and still named in the
    // settings.
    setText(keys::kSakerhetsSystemAktuellFil, document);
    RWCString backup;
    {
        auto frame = startFrame();
        // The interrupted run's document is writable again and no longer named.
        EXPECT_EQ(isNotReadWritable(document), 0);
        EXPECT_EQ(text(keys::kSakerhetsSystemAktuellFil), RWCString());
        backup = text(keys::kSakerhetsSystemBackupFil);
        EXPECT_EQ(frame->backupFile(), backup);
        EXPECT_EQ(folderOfPath(backup), backupFolder());
        EXPECT_TRUE(fileTitleOfPath(backup).startsWith("fj"));
        // The engine writes the backup while the run lasts.
        std::ofstream(backup.data()) << "kopia";
    }
    EXPECT_EQ(text(keys::kSakerhetsSystemBackupFil), RWCString());
    EXPECT_EQ(text(keys::kSakerhetsSystemAktuellFil), RWCString());
    // The file was written inside the run, so its absence shows that the end deleted it and not
    // that it never existed.
    EXPECT_FALSE(fileExists(backup));
}

TEST_F(FrameStartUp, TheBackupOfACrashedRunIsOfferedAndThenRemoved) {
    const RWCString named = makeFile("Namngiven.mdb");
    for (const int answer : {IDYES, IDNO}) {
        startFrame(); // makes the backup folder and ends normally
        std::filesystem::create_directories(backupFolder().data());
        const RWCString oldBackup = backupFolder() + "/fjGAMMAL";
        std::ofstream(oldBackup.data()) << "kopia";
        // Stored after the first frame has ended, because a normal end empties the key.
        setText(keys::kSakerhetsSystemBackupFil, oldBackup);
        services.clear();
        // The question is put inside the start-up, so the answer must be waiting before the frame
        // starts.
        services.answerNext(answer);
        auto frame = startFrame(commandLineText({named}));
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_TRUE(services.messages[0].text.startsWith("Ditt arbete med ditt senaste dokument"));
        if (answer == IDYES) {
            ASSERT_EQ(frame->engine->opened.size(), 1u);
            EXPECT_EQ(frame->engine->opened[0].path, oldBackup);
            EXPECT_EQ(frame->engine->opened[0].asBackup, 1);
            EXPECT_EQ(frame->modifiedFlag(), 1);
        } else {
            // The document of the command line is not opened either: the backup was found.
            EXPECT_TRUE(frame->engine->opened.empty());
        }
        // The backup is gone after either answer, and the key names the new run's own, so the
        // question comes once.
        EXPECT_FALSE(fileExists(oldBackup));
        EXPECT_NE(text(keys::kSakerhetsSystemBackupFil), oldBackup);
    }
}

TEST_F(FrameStartUp, ABackupPathOutsideTheBackupFolderIsLeftAlone) {
    const RWCString other = makeFile("fjAnnan");
    setText(keys::kSakerhetsSystemBackupFil, other);
    startFrame();
    services.clear();
    // The first run emptied the key at its end, so the path is stored again. That run also used up
    // the version greeting, which the check for no messages needs.
    setText(keys::kSakerhetsSystemBackupFil, other);
    startFrame();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(fileExists(other));
}

TEST_F(FrameStartUp, ASecondRunLeavesTheFirstRunsCrashMarkerAlone) {
    const RWCString document = makeFile("Oppen.mdb");
    setReadOnly(document);
    setText(keys::kSakerhetsSystemAktuellFil, document);
    setText(keys::kSakerhetsSystemBackupFil, "/annan/fjFORSTA");
    // Holding the mutex of the program's name and year makes the test the first instance, so the
    // frame started next is the second.
    WinNamedMutex first(getModuleFileTitle() + "2013");
    ASSERT_TRUE(first.owned());
    {
        auto frame = startFrame();
        EXPECT_TRUE(frame->anotherInstanceRunning());
        // Still read-only: changing that would open the first run's document for writing while
        // that run has it open.
        EXPECT_NE(isNotReadWritable(document), 0);
    }
    // Read after the second run has ended, since the end of a run without another instance would
    // have emptied both keys.
    EXPECT_EQ(text(keys::kSakerhetsSystemAktuellFil), document);
    EXPECT_EQ(text(keys::kSakerhetsSystemBackupFil), RWCString("/annan/fjFORSTA"));
    setWritable(document);
}

TEST_F(FrameStartUp, TheGreetingRunsOnItsTimerEntryUntilItIsStopped) {
    auto frame = startFrame();
    zStatusLine* line = frame->statusLine();
    ASSERT_TRUE(line);
    const RWCString hint = frame->getText(4);
    frame->setStatusText(hint);
    zTimer& timer = frame->timer();
    std::int64_t now = timer.now();
    // The time is handed to the timer, so the greeting runs through without waiting; the first
    // step moves the hint one place to the right.
    timer.tick(now += 100);
    EXPECT_EQ(line->text(), " " + hint);
    // The greeting swings and then welcomes.
    for (int tick = 0; tick < 150; ++tick) {
        timer.tick(now += 100);
    }
    EXPECT_EQ(line->text(), RWCString("Välkommen till Kelmo Dizoro zere 2013!"_cp));
    // A menu selection stops it: the line is emptied once, the entry is gone.
    Q_EMIT frame->menu()->itemHighlighted(791);
    EXPECT_EQ(line->text(), RWCString());
    EXPECT_FALSE(frame->statusTimerEntry());
    frame->setStatusText("kvar");
    // Stopping without a running entry must leave the text alone; otherwise a further menu
    // selection would wipe the status line.
    frame->stopStatusTimer();
    EXPECT_EQ(line->text(), RWCString("kvar"));
}

TEST_F(FrameStartUp, TheBackupEntryAsksTheEngine) {
    auto frame = startFrame();
    zTimer& timer = frame->timer();
    const std::int64_t now = timer.now();
    // The entry's interval is 300000, so 100 is too early and 300100 is past it.
    timer.tick(now + 100);
    EXPECT_FALSE(frame->engine->called("onBackupTimer"));
    timer.tick(now + 300100);
    EXPECT_TRUE(frame->engine->called("onBackupTimer"));
}
