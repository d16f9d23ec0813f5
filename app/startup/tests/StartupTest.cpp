// The start-up from the main window's point of view: what a start on each kind of database asks,
// what it leaves in the settings and the database, and where it ends.

#include "StartupTestSupport.h"

#include "app/startup/DataFolder.h"
#include "app/startup/SchemaUpgrades.h"
#include "core/ProgramYear.h"
#include "db/CMall.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/WinFiles.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

using namespace startuptest;

namespace {

// The openings of the boxes' texts, in UTF-8. The boxes hold CP1252, so these are compared through
// startsWith below, which converts them first.
const char* const kStartPageQuestion = "Om du vill visa sidan för byrårutiner";
const char* const kPreviousYearQuestion = "Vill du importera föregående års databas?";
const char* const kStaffMissing = "Förvald handläggare saknas på denna dator";
const char* const kUnreachable = "Kelmo Dizoro får inte kontakt med databasen.\r\n\r\n";
// The buttons in the order the box shows them; tests answer by position, 0 to try again, 1 to
// change the settings and 2 to quit.
const std::vector<RWCString> kChoice = {"Försök igen"_cp, "Ändra inställningar"_cp, "Avsluta"};

// The staff dialog as a user fills it in: a staff member registered and chosen as this
// computer's default.
std::function<bool(CDataBase&)> registerStaffMember(const char* initials) {
    // Captures the pointer and not the text, so the initials must outlive the queued answer;
    // string literals do. Both the row in the register and the setting are needed: the start asks
    // again while the register lacks the default staff member.
    return [initials](CDataBase& db) {
        db.addNewHandlaggare(initials, "Anna Berg", "", "", "", "", 1, 0, 0);
        db.makeSettings().setSettingBasuppgifterDefaulthandlaggare(initials);
        return true;
    };
}

// The boxes' texts one a line, for a failure's message.
std::string joined(const std::vector<RWCString>& texts) {
    std::string all;
    for (const RWCString& t : texts) {
        all += cp1252ToUtf8(t) + "\n";
    }
    return all;
}

bool startsWith(const RWCString& text, const char* utf8) {
    return text.startsWith(utf8ToCp1252(utf8));
}

// A port on this computer where nothing listens.
int freePort() {
    // Binds to port 0, which lets the system pick a free port, and reads the number back with
    // getsockname. The socket is closed without listening, so a connection to that port is refused
    // at once instead of waiting.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}

// A port where connections are taken in but never answered, as a server that hangs.
class CSilentListener {
public:
    // Listens but does not call accept. The system itself completes the connection of a client in
    // the queue, here of length 8, so connecting succeeds and the client then waits for a reply
    // that does not come. That tests the time-out, where a port from freePort tests a refusal.
    CSilentListener() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(socket_, 8);
        socklen_t n = sizeof a;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
    }
    ~CSilentListener() { ::close(socket_); }
    // A copy would close the same socket a second time.
    CSilentListener(const CSilentListener&) = delete;
    CSilentListener& operator=(const CSilentListener&) = delete;
    int port() const { return port_; }

private:
    int socket_;
    int port_ = 0;
};

} // namespace

using Startup = StartupTest;

// The baseline for the other tests: the right schema, a known staff member and no first-start
// work. The only call on the window is "framework", so nothing was imported or refreshed, and the
// start page 998 is opened exactly once.
TEST_P(Startup, AnInstalledDatabaseStartsWithoutAQuestion) {
    env().configureInstalled();
    env().createDatabase();
    env().addDefaultStaffMember();
    CProgramSettings s = env().settings();
    s.setSettingString(keys::kProgramInformationForstaGangen20051, "1");
    s.setSettingString(keys::kHuvudFonsterMaximerad, "0");
    {
        // The block ends the check's own database object before the start opens the database.
        CDataBase db(kProgramYear);
        EXPECT_FALSE(databaseNeedsRebuild(db));
    }

    const StartResult r = start();
    EXPECT_EQ(r.outcome, StartupOutcome::Ready);
    EXPECT_TRUE(r.databaseOpened);
    EXPECT_EQ(r.startPage, 998);
    EXPECT_EQ(window.openedForms, std::vector<int>{998});
    EXPECT_TRUE(boxes.messages.empty()) << boxTexts().front();
    EXPECT_EQ(window.calls, std::vector<std::string>{"framework"});
    EXPECT_EQ(window.placement, 9);
    EXPECT_FALSE(window.compactEnabled);
    EXPECT_EQ(s.getSettingDatabasOktocompact(), "0");
    // Asks whether the key exists, since reading it could not tell a removed setting from an empty
    // one.
    EXPECT_FALSE(s.hasSetting(keys::kProgramInformationForstaGangen20051));
    EXPECT_EQ(s.getSettingProgramInformationVersionsNummer(), kProgramVersion);
    EXPECT_EQ(boxes.statusTexts.back(), "Välkommen till Kelmo Dizoro zere 2013!"_cp);
}

// A stored 0 makes this the first start of the year. Answering yes calls for the import, stores 2
// and writes the year's defaults; with the 2 in place the second start neither asks nor writes
// them again.
TEST_P(Startup, TheFirstStartOfTheYearOffersLastYearsDatabaseAndSetsTheYearsDefaults) {
    env().configureInstalled();
    env().createDatabase();
    env().addDefaultStaffMember();
    CProgramSettings s = env().settings();
    s.setSettingProgramInformationForstaGangen201310(0);
    boxes.answerNext(IDYES);

    ASSERT_EQ(start().outcome, StartupOutcome::Ready);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(startsWith(boxes.messages[0].text, kPreviousYearQuestion));
    EXPECT_EQ(window.calls.back(), "import previous year");
    EXPECT_EQ(s.getSettingProgramInformationForstaGangen201310(), 2);
    std::vector<RWCString> limits;
    // Collects the eight limits in the order of the keys, so that one comparison covers them and a
    // failure prints them together: 35, 60, 4 and 1 for the kStatusAnstandBlankett keys, 0, 60, 20
    // and 20 for the kStatusAnstandADB keys.
    for (const SettingKey& key :
         {keys::kStatusAnstandBlankett1, keys::kStatusAnstandBlankett2, keys::kStatusAnstandBlankett3,
          keys::kStatusAnstandBlankett4, keys::kStatusAnstandADB1, keys::kStatusAnstandADB2,
          keys::kStatusAnstandADB3, keys::kStatusAnstandADB4}) {
        limits.push_back(s.getSettingString(key));
    }
    EXPECT_EQ(limits, (std::vector<RWCString>{"35", "60", "4", "1", "0", "60", "20", "20"}));
    EXPECT_EQ(s.getSettingString(keys::kBasuppgifterSRUBibliotekEtjanst), env().dataFolder() + "/etjänst"_cp);
    EXPECT_EQ(env().value("SELECT Fritext14 FROM FOLJEBREV WHERE Name = '(Default)'"),
              "- 2012 års deklaration med bilagor"_cp);

    // The user's own text stays at the next start of the year.
    env().run({"UPDATE FOLJEBREV SET Fritext14 = 'Egen rad' WHERE Name = '(Default)'"});
    // Clears the first start's question, so that an empty list afterwards means that the second
    // start asked nothing.
    boxes.clear();
    ASSERT_EQ(start().outcome, StartupOutcome::Ready);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(env().value("SELECT Fritext14 FROM FOLJEBREV WHERE Name = '(Default)'"), "Egen rad");
}

// A stored 0 means not yet asked. Yes stores 2 and opens 701 alone; no stores 1 and opens 998,
// which is expected twice in the list, so the number of openings is tested as well as the form.
// Each row sets the 0 again, because the row before it stored an answer.
TEST_P(Startup, TheStartPageIsAskedForOnceAndOpened) {
    const struct {
        int answer;
        std::vector<int> opened;
        int stored;
        int startPage;
    } cases[] = {{IDYES, {701}, 2, 701}, {IDNO, {998, 998}, 1, 998}};
    env().configureInstalled();
    env().createDatabase();
    env().addDefaultStaffMember();
    CProgramSettings s = env().settings();
    for (const auto& c : cases) {
        s.setSettingProgramInformationStartsida(0);
        window.openedForms.clear();
        window.calls.clear();
        boxes.clear();
        boxes.answerNext(c.answer);
        const StartResult r = start();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_TRUE(startsWith(boxes.messages[0].text, kStartPageQuestion));
        EXPECT_EQ(boxes.messages[0].caption, "Kelmo Dizoro");
        EXPECT_EQ(window.openedForms, c.opened);
        EXPECT_EQ(r.startPage, c.startPage);
        EXPECT_EQ(s.getSettingProgramInformationStartsida(), c.stored);
        // Compares two truth values: "prepare 701" must be the last call after yes and must not be
        // the last after no.
        EXPECT_EQ(window.calls.back() == "prepare 701", c.startPage == 701);
    }
}

// The setting names "AB" in each row, but nobody registers AB, so the question comes up. In the
// second row the first dialog closes without a staff member and a second one follows, giving 2
// dialogs and "EF". In the third nothing is queued: one dialog, "AB" stays in the setting and the
// program starts all the same.
TEST_P(Startup, TheDefaultStaffMemberIsAskedForUntilTheRegisterHasIt) {
    const struct {
        const char* name;
        std::vector<std::function<bool(CDataBase&)>> answers;
        int dialogs;
        RWCString stored;
    } cases[] = {
        {"registered at once", {registerStaffMember("CD")}, 1, "CD"},
        {"closed once without one", {[](CDataBase&) { return true; }, registerStaffMember("EF")}, 2, "EF"},
        {"the window gives up", {}, 1, "AB"},
    };
    env().configureInstalled();
    env().createDatabase();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one database, so by the third row the register holds CD and EF. It is the
        // missing AB that brings the question, not an empty register; a row that registered AB
        // would silence the rows after it.
        env().settings().setSettingBasuppgifterDefaulthandlaggare("AB");
        window.staffAnswers.assign(c.answers.begin(), c.answers.end());
        window.staffDialogRuns = 0;
        boxes.clear();
        EXPECT_EQ(start().outcome, StartupOutcome::Ready);
        EXPECT_EQ(window.staffDialogRuns, c.dialogs);
        // One box goes before each dialog, so the two counts must agree.
        EXPECT_EQ(boxes.messages.size(), static_cast<std::size_t>(c.dialogs));
        for (const auto& m : boxes.messages) {
            EXPECT_TRUE(startsWith(m.text, kStaffMissing)) << m.text;
        }
        EXPECT_EQ(env().settings().getSettingBasuppgifterDefaulthandlaggare(), c.stored);
    }
}

TEST_P(Startup, ALockedDatabaseEndsTheProgramAndIsLeftAsItWas) {
    env().configureInstalled();
    env().createDatabase();
    env().addDefaultStaffMember();
    _ConnectionPtr look = env().open();
    const std::vector<std::string> before = databaseSnapshot(look);
    look->Close();
    // Counted while no connection is open. A file left in the data folder by the failed start
    // would not show in the snapshot of the tables, but it changes this number.
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(env().dataFolder()), {});

    // Declared outside the branch so that the exclusive connection stays open while the start
    // runs; inside, it would be released before the start.
    _ConnectionPtr holder;
    if (GetParam() == Engine::SQLite) {
        holder.CreateInstance("ADODB.Connection");
        // The mode applies to the connection when it is opened, so it has to be set before Open.
        holder->PutMode(adModeShareExclusive);
        holder->Open(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + env().databaseFile()).c_str());
    } else {
        // Turning connections off stops new ones only and leaves open sessions alone, so those are
        // ended next. In the other order a client could connect again between the two statements.
        runOnServer("ALTER DATABASE " + env().serverDatabase() + " ALLOW_CONNECTIONS false");
        runOnServer("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
                    env().serverDatabase() + "'");
    }
    const StartResult r = start();
    // The lock must be lifted before the snapshot below, which needs a connection of its own.
    if (GetParam() == Engine::SQLite) {
        holder->Close();
    } else {
        runOnServer("ALTER DATABASE " + env().serverDatabase() + " ALLOW_CONNECTIONS true");
    }

    // The user is told why and chooses; without an answer the box's last button, "Avsluta".
    EXPECT_EQ(r.outcome, StartupOutcome::Quit);
    EXPECT_EQ(window.serverSetupRuns, 0);
    ASSERT_EQ(boxes.messages.size(), 1u) << "one box says it all";
    EXPECT_EQ(boxes.messages.back().buttons, kChoice);
    EXPECT_TRUE(startsWith(boxes.messages.back().text, kUnreachable));
    // The opening alone would satisfy the check above; more than 90 characters beyond it show that
    // a reason follows.
    EXPECT_GT(boxes.messages.back().text.length(), RWCString(kUnreachable).length() + 90) << "and why";
    EXPECT_TRUE(window.openedForms.empty());
    look = env().open();
    EXPECT_EQ(databaseSnapshot(look), before);
    look->Close();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(env().dataFolder()), {}), filesBefore);
}

// Without the file database in the data folder, only a user with the right may choose another
// folder; the server database has no file to look for.
TEST_P(Startup, AMissingDatabaseFileLetsOnlyTheAdministratorChooseAFolder) {
    // The right decides both the text of the box and whether OK leads to the folder dialog.
    // Without the right OK ends the program, and an administrator who cancels ends it too. The row
    // that chooses a folder must stay last: it leaves a database in that folder, and the rows
    // before it expect none there.
    const struct {
        const char* name;
        const char* right;
        int answer;
        bool chooseFolder;
        StartupOutcome outcome;
    } cases[] = {
        {"user, OK", "0", IDOK, false, StartupOutcome::Quit},
        {"administrator, cancel", "1", IDCANCEL, false, StartupOutcome::Quit},
        {"administrator, folder", "1", IDOK, true, StartupOutcome::Ready},
    };
    env().configureInstalled();
    // With the server database the folder has no file in it either, and the start must go through
    // without a box.
    if (GetParam() == Engine::PostgreSQL) {
        env().createDatabase();
        env().addDefaultStaffMember();
        EXPECT_EQ(start().outcome, StartupOutcome::Ready);
        EXPECT_TRUE(boxes.messages.empty());
        return;
    }
    const std::string chosen = env().root() + "/vald";
    std::filesystem::create_directories(chosen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CProgramSettings s = env().settings();
        s.setSettingMapparData(env().dataFolder().c_str());
        s.setSettingZada2013IsAdminEnableChangeDB_RV(c.right);
        boxes.clear();
        boxes.answerNext(c.answer);
        if (c.chooseFolder) {
            window.dataFolderAnswers.push_back([&] {
                env().settings().setSettingMapparData(chosen.c_str());
                return true;
            });
            // The chosen folder is empty, so the start makes a new database there. Its register
            // lacks the default staff member, and the start asks for one.
            window.staffAnswers.push_back(registerStaffMember("AB"));
        }
        EXPECT_EQ(start().outcome, c.outcome);
        ASSERT_FALSE(boxes.messages.empty());
        EXPECT_TRUE(startsWith(boxes.messages[0].text, c.right[0] == '1' ? "Kelmo Dizoro får inte kontakt"
                                                                         : "Dizoro får inte kontakt"));
        // A row that ends in Quit must not have made a database in the chosen folder, and no row
        // may make one in the folder that lacked it.
        EXPECT_EQ(std::filesystem::exists(chosen + "/db2013.sqlite"), c.chooseFolder);
        EXPECT_FALSE(std::filesystem::exists(env().databaseFile()));
    }
}

KELMO_ON_BOTH_ENGINES(Startup);

// A user who starts the program for the first time gets a data folder and the database's tables
// made from the schema (in a new database file, or in the empty server database that the firm
// made and set up), and is asked only what a first start asks, with no failure shown before.
using FreshInstall = StartupTest;

// The test sets something beforehand for the server only, its kind and address; for the file
// database the start must find the folder, make the file and store the kind itself. The start-page
// question gets no answer here, and the start arrives at 998, as after a no.
TEST_P(FreshInstall, MakesTheDatabaseAndArrivesAtTheStartPage) {
    if (env().kind() == 2) {
        env().settings().setSettingDatabasTyp(2);
        env().pointAtServer(testServer());
    }
    window.staffAnswers.push_back(registerStaffMember("AB"));
    const StartResult r = start();
    ASSERT_EQ(r.outcome, StartupOutcome::Ready);
    EXPECT_EQ(r.startPage, 998);
    const RWCString folder = defaultDataFolder();
    // The file must exist for the file database and must be absent for the server, so the two
    // sides are compared as truth values.
    EXPECT_EQ(std::filesystem::exists(std::string(winSystemPath(folder)) + "/db2013.sqlite"),
              env().kind() == 1);
    CProgramSettings s = env().settings();
    EXPECT_EQ(s.getSettingMapparData(), folder);
    EXPECT_EQ(s.getSettingDatabasTyp(), env().kind());
    EXPECT_EQ(s.getSettingProgramInformationImportExportReg(), 1);
    EXPECT_EQ(s.getSettingProgramInformationVersionsNummer(), kProgramVersion);
    EXPECT_TRUE(window.importCommandsEnabled);
    const std::vector<RWCString> texts = boxTexts();
    // Stops the test on any other number of boxes, since the three texts are then read by
    // position. The order is part of what is tested: start page, previous year, staff member.
    ASSERT_EQ(texts.size(), 3u) << joined(texts);
    EXPECT_TRUE(startsWith(texts[0], kStartPageQuestion));
    EXPECT_TRUE(startsWith(texts[1], kPreviousYearQuestion));
    EXPECT_TRUE(startsWith(texts[2], kStaffMissing));
    {
        CDataBase db(kProgramYear);
        EXPECT_FALSE(databaseNeedsRebuild(db));
    }

    // The second start shows that the answers and the new database were kept: no box, and 998
    // opened once.
    boxes.clear();
    window.openedForms.clear();
    EXPECT_EQ(start().outcome, StartupOutcome::Ready);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(window.openedForms, std::vector<int>{998});
}

KELMO_ON_BOTH_ENGINES(FreshInstall);

// A server that does not answer is named with the engine's reason, and the user chooses to try
// again, to change the settings or to quit, until the server answers or the user quits; no attempt
// waits longer than the connection time-out, and nothing speaks of components of other systems.
using UnreachableServer = StartupTest;

// Each choice answers one box, so the number of boxes with buttons must equal the number of
// choices. "tries again, then quits" gives two boxes and no dialog; "changes nothing, then quits"
// gives two boxes and one dialog, since a dialog that leaves the server wrong leads back to the
// box.
TEST_P(UnreachableServer, TellsWhyAndOffersToTryAgainChangeTheSettingsOrQuit) {
    CSilentListener silent;
    // The values are the positions in kChoice, so the two must keep the same order.
    enum Choice { TryAgain, ChangeSettings, Quit };
    const struct {
        const char* name;
        int port;
        std::vector<int> choices;
        bool corrects; // the set-up dialog corrects the server
        StartupOutcome outcome;
        int dialogs;
    } cases[] = {
        {"quits", freePort(), {Quit}, false, StartupOutcome::Quit, 0},
        {"corrects the server", freePort(), {ChangeSettings}, true, StartupOutcome::Ready, 1},
        {"tries again, then quits", freePort(), {TryAgain, Quit}, false, StartupOutcome::Quit, 0},
        {"changes nothing, then quits", freePort(), {ChangeSettings, Quit}, false, StartupOutcome::Quit, 1},
        {"a server that never answers", silent.port(), {Quit}, false, StartupOutcome::Quit, 0},
    };
    env().configureInstalled();
    env().createDatabase();
    env().addDefaultStaffMember();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again in each row, because the row that corrects the server leaves the settings
        // pointing at the real one.
        env().pointAtServer("127.0.0.1," + std::to_string(c.port));
        boxes.clear();
        window.serverSetupRuns = 0;
        for (const int choice : c.choices) {
            boxes.answerChoice(choice);
        }
        window.serverSetupAnswers.push_back([&] {
            if (c.corrects) {
                env().pointAtServer(testServer());
            }
            return true;
        });
        const StartResult r = start();
        // Drops an answer the row did not use. The one from "quits", which corrects nothing, would
        // otherwise still be queued when "corrects the server" opens its dialog.
        window.serverSetupAnswers.clear();
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(window.serverSetupRuns, c.dialogs);
        EXPECT_EQ(r.databaseOpened, c.outcome == StartupOutcome::Ready);
        std::vector<RWCString> choices;
        for (const auto& m : boxes.messages) {
            EXPECT_EQ(m.text.index("Win9"), RW_NPOS) << m.text.std();
            EXPECT_EQ(m.text.index("avslutas"), RW_NPOS) << m.text.std();
            // Only boxes with buttons of their own are counted and compared with the opening; the
            // two checks above hold for the other boxes too.
            if (m.buttons.empty()) {
                continue;
            }
            EXPECT_EQ(m.buttons, kChoice);
            EXPECT_TRUE(startsWith(m.text, kUnreachable)) << m.text.std();
            EXPECT_NE(m.text.index("127.0.0.1"), RW_NPOS) << "the engine's reason: " << m.text.std();
            choices.push_back(m.text);
        }
        EXPECT_EQ(choices.size(), c.choices.size());
    }
}

// A first start whose server does not answer, corrected in the set-up dialog to the empty database
// made for the program: the tables are made once the database opens, before the steps after it
// read them.
TEST_P(UnreachableServer, CorrectedToAnEmptyDatabaseAtTheFirstStartMakesItsTables) {
    // Sets only the kind and the address, without configureInstalled, so that the installation
    // tasks are still to be done when the server turns out to be unreachable.
    env().settings().setSettingDatabasTyp(2);
    env().pointAtServer("127.0.0.1," + std::to_string(freePort()));
    boxes.answerChoice(1); // Ändra inställningar
    window.serverSetupAnswers.push_back([&] {
        env().pointAtServer(testServer());
        return true;
    });
    window.staffAnswers.push_back(registerStaffMember("AB"));
    const StartResult r = start();
    ASSERT_EQ(r.outcome, StartupOutcome::Ready);
    EXPECT_EQ(window.serverSetupRuns, 1);
    for (const auto& m : boxes.messages) {
        // A step that read a table before it was made would show this text in a box.
        EXPECT_EQ(m.text.index("Tabellen finns inte"), RW_NPOS) << cp1252ToUtf8(m.text);
    }
    // The questions of a first start must still come after the correction; the server's box must
    // not take their place.
    EXPECT_TRUE(shown(kStartPageQuestion));
    EXPECT_TRUE(shown(kStaffMissing));
    CDataBase db(kProgramYear);
    EXPECT_FALSE(databaseNeedsRebuild(db));
}

// Instantiated for the server engine alone, since a file database has no server to be unreachable.
INSTANTIATE_TEST_SUITE_P(ServerDatabase, UnreachableServer, testing::Values(Engine::PostgreSQL), engineName);

// Both factors are stored as 0 and not removed, so a 0 counts as missing. Only the first row gets
// the default, X 0 and Y 1. In the second an X of 2 is enough to leave both as they are, and in
// the third the first start is already past, so Y stays 0.
TEST(ZoomDefault, IsSetOnlyOnAFirstStartWithNeitherFactor) {
    const struct {
        int firstStart, x, y;
        int wantX, wantY;
    } cases[] = {{0, 0, 0, 0, 1}, {0, 2, 0, 2, 0}, {1, 0, 0, 0, 0}};
    CTempFolder home("kelmo-zoom-");
    CEnvScope config("XDG_CONFIG_HOME", home.path().string());
    CProgramSettings s = CDataBase(kProgramYear).makeSettings();
    for (const auto& c : cases) {
        s.setSettingProgramInformationForstaGangen20131(c.firstStart);
        s.setSettingZoomSkalFaktorX(c.x);
        s.setSettingZoomSkalFaktorY(c.y);
        applyZoomDefault(s);
        EXPECT_EQ(s.getSettingZoomSkalFaktorX(), c.wantX);
        EXPECT_EQ(s.getSettingZoomSkalFaktorY(), c.wantY);
    }
}
