// The main window's start-up on each kind of database: a fresh installation, a database of an
// earlier version, a locked database, a server that does not answer and a server database. Each
// start arrives at the main window with the start page, or ends with the message the start-up
// gives; what the start found on disk or on the server is left consistent.

#include "WMainTestSupport.h"

#include "app/DServerSetup.h"
#include "app/startup/CServerSetup.h"
#include "app/startup/DataFolder.h"
#include "app/startup/SchemaUpgrades.h"
#include "clients/DMenyHandlaggare.h"
#include "core/FilesAndPaths.h"
#include "core/ProgramYear.h"
#include "db/CDataBase.h"
#include "forms/model/CTqForm.h"
#include "forms/view/CFormExterior.h"
#include "forms/view/CFormInterior.h"
#include "framework/main/CFrameFormWindow.h"
#include "framework/siblings/CSiblingPrograms.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zCopyDataListener.h"
#include "platform/kit/qt/zLocalInterProcess.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/Registry.h"
#include "platform/win/WinFiles.h"
#include "platform/win/tests/TestHome.h"

#include <QScreen>
#include <QTest>

#include <optional>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace startuptest;
using namespace wmaintest;

namespace {

const char* const kStartPageQuestion = "Om du vill visa sidan för byrårutiner";
const char* const kPreviousYearQuestion = "Vill du importera föregående års databas?";
const char* const kStaffMissing = "Förvald handläggare saknas på denna dator";
const char* const kExitMessage = "Programmet kommer nu att avslutas.";
const char* const kUnreachable = "Kelmo Dizoro får inte kontakt med databasen.";
const std::vector<RWCString> kChoice = {"Försök igen"_cp, "Ändra inställningar"_cp, "Avsluta"};

// A port on this computer where nothing listens.
int freePort() {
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

// The staff dialog as a new user fills it in: a staff member registered as this computer's
// default, and the dialog closed.
void registerStaffMember(QWidget* modal) {
    auto* dialog = qobject_cast<DMenyHandlaggare*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->setField(DMenyHandlaggare::kNewInitials, "AB");
    dialog->setField(DMenyHandlaggare::kNewName, "Anna Berg");
    dialog->setCField(DMenyHandlaggare::kNewDefault, 1);
    dialog->onAddStaff();
    dialog->press(DMenyHandlaggare::kClose);
}

std::vector<int> questionsAsked(const CRecordingServices& boxes) {
    std::vector<int> questions;
    for (const auto& m : boxes.messages) {
        if ((m.style & 0xF) == MB_YESNO) {
            questions.push_back(static_cast<int>(&m - boxes.messages.data()));
        }
    }
    return questions;
}

} // namespace

using WMainStartup = WMainTest;

// A user who starts the program for the first time is asked only the start page and last year's
// database, registers the default staff member, and arrives at the main window with the start
// page on a database made from the schema: a new database file, or the empty server database that
// the firm made for the program and named in the settings.
TEST_P(WMainStartup, AFreshInstallationArrivesAtTheStartPage) {
    if (env().kind() == 2) {
        env().settings().setSettingDatabasTyp(2);
        env().pointAtServer(testServer());
    }
    boxes.answerNext(IDOK); // the framework's greeting of the new version
    boxes.answerNext(IDNO); // the ordinary start page
    boxes.answerNext(IDNO); // no import of last year's database
    onNextModal(registerStaffMember);
    std::unique_ptr<WMain> w = startWindow();

    EXPECT_FALSE(w->startupEndedProgram());
    EXPECT_FALSE(app.quitRequested());
    const RWCString folder = defaultDataFolder();
    EXPECT_EQ(std::filesystem::exists(std::string(winSystemPath(folder)) + "/db2013.sqlite"),
              env().kind() == 1);
    EXPECT_EQ(env().settings().getSettingMapparData(), folder);
    EXPECT_EQ(env().settings().getSettingDatabasTyp(), env().kind());
    EXPECT_TRUE(w->forms().findForm(998, 1));
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Kelmo Dizoro - zere 2013 - [")));
    const std::vector<int> questions = questionsAsked(boxes);
    ASSERT_EQ(questions.size(), 2u) << boxTexts().size();
    EXPECT_TRUE(boxes.messages[questions[0]].text.startsWith(cp(kStartPageQuestion)));
    EXPECT_TRUE(boxes.messages[questions[1]].text.startsWith(cp(kPreviousYearQuestion)));
    EXPECT_TRUE(boxShown(kStaffMissing));
    EXPECT_FALSE(boxShown(kExitMessage));
    EXPECT_FALSE(boxShown("Det har gått fel")) << "no step failed on a table not made yet";
    EXPECT_TRUE(env().settings().getSettingBasuppgifterDefaulthandlaggare() == "AB");
    // The start page, shown again by the start-up's questions, still answers its links.
    auto* page = dynamic_cast<CFormExterior*>(w->activeChild());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->pane(), nullptr);
    EXPECT_NE(page->pane()->sinkObject(), nullptr);
}

// A window shown maximized at start gets that size from the window system only in the event loop,
// after its start page was made; the page, fitted to the width or whole, is first painted fitted to
// the window as it is then: at the zoom it gets when it is laid out anew at that size, the zoom a
// start whose questions let the maximize arrive first gives it.
TEST_P(WMainStartup, TheStartPageOfAMaximizedWindowIsFirstPaintedFittedToIt) {
    struct Fit {
        const char* name;
        int zoomX, zoomY; // the stored zoom pair, in percent
    };
    install();
    for (const Fit fit : {Fit{"Bredd", 0, 100}, Fit{"Sida", 0, 0}}) {
        SCOPED_TRACE(fit.name);
        env().settings().writeSettingInt(keys::kZoomSkalFaktorX, fit.zoomX);
        env().settings().writeSettingInt(keys::kZoomSkalFaktorY, fit.zoomY);
        std::unique_ptr<WMain> w = startWindow();
        ASSERT_FALSE(w->startupEndedProgram());
        EXPECT_TRUE(w->isMaximized());
        auto* page = dynamic_cast<CFormExterior*>(w->activeChild());
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->zoomX(), 0.0f);
        ASSERT_EQ(page->zoomY(), fit.zoomY / 100.0f);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->pane() && page->pane()->paintedSinceSetUp(); }));
        const QSize area = w->screen()->availableGeometry().size();
        EXPECT_GT(w->width(), area.width() * 9 / 10) << "the window reached its maximized width";
        const QSize paneSize = page->pane()->size();
        const float shown = page->pane()->zoomX;
        EXPECT_GT(shown, 0.0f);

        page->rebuild();
        EXPECT_EQ(page->pane()->size(), paneSize);
        EXPECT_EQ(page->pane()->zoomX, shown);
        EXPECT_EQ(page->pane()->zoomY, shown);
    }
}

// A new user who answers Yes to the firm-routines page arrives at it, computed, at the first start
// and at every later one.
TEST_P(WMainStartup, AFreshInstallationThatChoosesTheFirmRoutinesArrivesThereAtEveryStart) {
    if (GetParam() == Engine::PostgreSQL) {
        GTEST_SKIP() << "a new installation uses the file database";
    }
    boxes.answerNext(IDOK);  // the framework's greeting of the new version
    boxes.answerNext(IDYES); // the firm-routines page
    boxes.answerNext(IDNO);  // no import of last year's database
    onNextModal(registerStaffMember);
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        std::unique_ptr<WMain> w = startWindow();
        QCoreApplication::processEvents();
        EXPECT_FALSE(w->startupEndedProgram());
        EXPECT_TRUE(w->forms().findForm(701, 1));
        EXPECT_FALSE(boxShown("finns inte i denna version")) << boxTexts().back();
        EXPECT_FALSE(boxShown("icke existerande")) << "no form class reads a form that is not there";
        const CFrameFormWindow* shownWindow = w->getActiveFormWindow();
        ASSERT_NE(shownWindow, nullptr);
        EXPECT_EQ(shownWindow->pageKey(), 701000);
        // The page is computed: the staff member of the first start and today's date.
        const CTqForm page(w->forms(), 701000, 1);
        EXPECT_EQ(page.getXField(701000035, 1), "AB");
        EXPECT_EQ(page.getXField(701000020, 1), cp("Välj klient"));
        EXPECT_EQ(env().settings().getSettingProgramInformationStartsida(), 2);
        boxes.clear();
    }
}

// An installed database of either kind starts without a question, and the window then listens for
// the other programs under the name it stored.
TEST_P(WMainStartup, AnInstalledDatabaseArrivesAtTheStartPageWithoutAQuestion) {
    install();
    std::unique_ptr<WMain> w = startWindow();
    EXPECT_FALSE(w->startupEndedProgram());
    EXPECT_TRUE(w->database()->getDatabaseAvailable());
    EXPECT_TRUE(w->forms().findForm(998, 1));
    EXPECT_TRUE(boxes.messages.empty()) << boxTexts().front();
    const RWCString name = env().settings().getSettingString(keys::kProgramInformationKlassNamn);
    EXPECT_EQ(name, "rovantak_tests2013");
    EXPECT_NE(zCopyDataListener::inThisProgram(name), nullptr);
}

// The other programs reach the window only once its start-up is done: while the start-up still asks
// its questions nothing listens under the program's name, so no client is handed over behind them.
// A name the window cannot listen under is said once, and the window still starts.
TEST_P(WMainStartup, TheOtherProgramsReachTheWindowOnlyAfterTheStartUp) {
    configure();
    env().createDatabase(); // without the default staff member, whom the start-up asks for
    const RWCString name = programClassName(getModuleFileTitle(), kProgramYear);
    std::optional<bool> reachedDuringQuestion;
    onNextModal([&](QWidget* modal) {
        reachedDuringQuestion = zLocalInterProcess().findProgram(name);
        registerStaffMember(modal);
    });
    std::unique_ptr<WMain> w = startWindow();
    ASSERT_FALSE(w->startupEndedProgram());
    ASSERT_TRUE(reachedDuringQuestion.has_value()) << "the staff dialog was not shown";
    EXPECT_FALSE(*reachedDuringQuestion);
    EXPECT_TRUE(zLocalInterProcess().findProgram(name));
    EXPECT_FALSE(boxShown("kan inte nå"));
    w.reset();

    zCopyDataListener other;
    ASSERT_TRUE(other.listen(name)) << other.errorText();
    boxes.clear();
    w = startWindow();
    EXPECT_FALSE(w->startupEndedProgram());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.startsWith(cp("De andra programmen kan inte nå Dizoro")))
        << boxes.messages[0].text;
    EXPECT_TRUE(boxes.messages[0].text.contains(cp("lyssnar redan"))) << boxes.messages[0].text;
}

// The start-up's settings reach the store in one write once the window has painted for the first
// time, or as the window goes when it goes before; until then this process reads them as set.
TEST_P(WMainStartup, TheStartUpsSettingsReachTheStoreOnceTheWindowHasPainted) {
    install();
    const std::string store = win::regStoreFile(HKEY_CURRENT_USER);
    const SettingKey& key = keys::kProgramInformationRevisionsId;
    for (const bool painted : {true, false}) {
        SCOPED_TRACE(painted ? "painted" : "closed before its first paint");
        // A value the framework's start-up sets anew at every start.
        env().settings().setSettingString(key, "beforeStart");
        const std::string before = testhome::readFile(store);
        ASSERT_NE(before.find("beforeStart"), std::string::npos);
        std::unique_ptr<WMain> w = startWindow();
        ASSERT_FALSE(w->startupEndedProgram());
        EXPECT_EQ(testhome::readFile(store), before);
        EXPECT_NE(env().settings().getSettingString(key), "beforeStart");
        const auto written = [&] {
            return testhome::readFile(store).find("beforeStart") == std::string::npos;
        };
        if (painted) {
            EXPECT_TRUE(QTest::qWaitFor(written));
        }
        w.reset();
        EXPECT_TRUE(written());
    }
}

// A database of an earlier version gets this version's schema at the first start after the
// installation, keeps its rows, and the window arrives at the start page.
TEST_P(WMainStartup, ADatabaseOfAnEarlierVersionIsUpgradedOnTheWayToTheStartPage) {
    configure();
    env().createEmptyDatabase();
    createEarlierTables(env());
    addEarlierRows(env());
    CProgramSettings s = env().settings();
    s.setSettingProgramInformationImportExportReg(2);
    s.setSettingProgramInformationVersionsNummer(20132104);
    {
        CDataBase db(kProgramYear);
        ASSERT_TRUE(databaseNeedsRebuild(db));
    }

    std::unique_ptr<WMain> w = startWindow();
    EXPECT_FALSE(w->startupEndedProgram());
    EXPECT_TRUE(w->forms().findForm(998, 1));
    {
        CDataBase db(kProgramYear);
        EXPECT_FALSE(databaseNeedsRebuild(db));
    }
    EXPECT_EQ(env().value("SELECT Comments FROM BASINFO"), "Anteckning");
    EXPECT_EQ(env().value("SELECT PersonalNo FROM UPPDRAGSANMALAN"), "19121212-1212");
    EXPECT_EQ(s.getSettingProgramInformationVersionsNummer(), kProgramVersion);
    EXPECT_FALSE(boxShown(kExitMessage));
}

// A database another program holds ends the start after the set-up dialog, and is left as it was.
TEST_P(WMainStartup, ALockedDatabaseEndsTheProgramWithItsMessage) {
    install();
    _ConnectionPtr look = env().open();
    const std::vector<std::string> before = databaseSnapshot(look);
    look->Close();
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(env().dataFolder()), {});
    _ConnectionPtr holder;
    if (GetParam() == Engine::SQLite) {
        holder.CreateInstance("ADODB.Connection");
        holder->PutMode(adModeShareExclusive);
        holder->Open(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + env().databaseFile()).c_str());
    } else {
        runOnServer("ALTER DATABASE " + env().serverDatabase() + " ALLOW_CONNECTIONS false");
        runOnServer("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
                    env().serverDatabase() + "'");
    }
    std::unique_ptr<WMain> w = startWindow();
    if (GetParam() == Engine::SQLite) {
        holder->Close();
    } else {
        runOnServer("ALTER DATABASE " + env().serverDatabase() + " ALLOW_CONNECTIONS true");
    }

    // The user is told and chooses; the recorded box answers its last button, "Avsluta".
    EXPECT_TRUE(boxShown(kUnreachable));
    ASSERT_FALSE(boxes.messages.empty());
    EXPECT_EQ(boxes.messages.back().buttons, kChoice);
    EXPECT_TRUE(w->startupEndedProgram());
    EXPECT_TRUE(app.quitRequested());
    w.reset();
    look = env().open();
    EXPECT_EQ(databaseSnapshot(look), before);
    look->Close();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(env().dataFolder()), {}), filesBefore);
}

KELMO_ON_BOTH_ENGINES(WMainStartup);

// A server that does not answer leads to the choice: the user changes the settings and corrects
// the server in the set-up dialog and arrives at the start page, or cancels it and then quits, and
// the program ends.
using WMainServerSetUp = WMainTest;

TEST_P(WMainServerSetUp, AServerThatDoesNotAnswerIsSetUpInTheDialogOrTheProgramEnds) {
    install();
    for (const bool corrects : {false, true}) {
        SCOPED_TRACE(corrects ? "corrects the server" : "gives up");
        forgetQuit();
        env().pointAtServer("127.0.0.1," + std::to_string(freePort()));
        boxes.clear();
        boxes.answerChoice(1);
        onNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<DServerSetup*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->state().kind(), CServerSetup::kSqlServer);
            if (!corrects) {
                dialog->press(IDCANCEL);
                return;
            }
            dialog->control(DServerSetup::kServer)->setText(RWCString(testServer().c_str()));
            dialog->press(IDOK);
        });
        std::unique_ptr<WMain> w = startWindow();
        EXPECT_EQ(w->startupEndedProgram(), !corrects);
        EXPECT_FALSE(boxShown(kExitMessage));
        EXPECT_TRUE(boxShown(kUnreachable));
        EXPECT_EQ(w->forms().findForm(998, 1) != nullptr, corrects);
        w.reset();
        CProgramSettings s = env().settings();
        EXPECT_EQ(s.getSettingDatabasTyp(), 2);
        EXPECT_EQ(s.getSettingString(keys::kDatabasServer) == RWCString(testServer().c_str()), corrects);
    }
}

INSTANTIATE_TEST_SUITE_P(ServerDatabase, WMainServerSetUp, testing::Values(Engine::PostgreSQL), engineName);
