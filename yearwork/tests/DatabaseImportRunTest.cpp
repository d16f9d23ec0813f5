// The database import commands without their dialog, on both engines: the previous year's file of
// a folder imported and its tax-return rows made ready for the new year, the messages for a folder
// or file that is not there and for the program's own database, one bar over the whole import that
// only goes forward, and Cancel changing nothing. A Jet file (read by stand-ins for the mdbtools
// programs) is named by its own name in every message, the values its copy changed are named in
// the summary, and Cancel while it is read changes nothing.

#include "yearwork/DatabaseImportRun.h"
#include "yearwork/tests/StubProgressRunner.h"

#include "db/Schema.h"
#include "db/tests/DbTestSupport.h"
#include "db/tests/JetStandIns.h"
#include "platform/ado/Catalog.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

using namespace dbtest;

namespace {

class DatabaseImportRun : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        database = std::make_unique<CDataBase>("2013");
        folder = std::make_unique<CTempFolder>("kelmo-forra-");
        const std::string file = "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " +
                                 (folder->path() / "db2012.sqlite").string();
        ADOX::_CatalogPtr catalog;
        catalog.CreateInstance("ADOX.Catalog");
        catalog->Create(file.c_str());
        _ConnectionPtr c;
        c.CreateInstance("ADODB.Connection");
        c->Open(file.c_str());
        createSchema(c);
        for (const char* s :
             {"INSERT INTO BASINFO (PersonalNo, Name, Civilstand) VALUES ('121212-1212', 'Kund', 1)",
              "INSERT INTO APPDATA (PersonalNo, ProgramName, Status, LfkKod, MedlemISvenskaKyrkan, "
              "DatumFardig) VALUES ('121212-1212', 'fjalor', 16, '188002', 1, '2013-03-01')"}) {
            c->Execute(s, nullptr, adExecuteNoRecords);
        }
        c->Close();
        _Connection::ClosePooledSessions(file.c_str());
    }
    CDatabaseImportChoice choice(bool ask = false) {
        CDatabaseImportChoice c;
        c.previousYear = true;
        c.folder = folder->path().string();
        c.staff = "Alla handläggare"_cp;
        c.ask = ask;
        return c;
    }
    bool boxSays(const char* text) {
        for (const RWCString& t : boxTexts()) {
            if (t.index(RWCString(text)) != RW_NPOS) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CTempFolder> folder;
};

TEST_P(DatabaseImportRun, ThePreviousYearIsImportedAndItsTaxReturnRowsStartTheNewYear) {
    ASSERT_TRUE(runDatabaseImport(*database, choice()));
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO"), "Kund");
    EXPECT_EQ(env().value("SELECT Status FROM APPDATA"), "32");
    EXPECT_EQ(env().value("SELECT DatumFardig FROM APPDATA"), "");
    // The new year starts without last year's municipality, so without its rates.
    EXPECT_EQ(env().value("SELECT KommunSkatt FROM APPDATA"), "0");
}

TEST_P(DatabaseImportRun, TheCopysProgressMovesAndAvbrytChangesNothing) {
    env().addClient("121212-1212", "Min kund");
    CStubProgressRunner stub;
    // Avbryt at the fourth step reported, while the tables are copied.
    stub.stopAt = 4;
    EXPECT_FALSE(runDatabaseImport(*database, choice(), {}, stub.runner()));
    EXPECT_TRUE(stub.moved());
    ASSERT_EQ(stub.titles.size(), 1u);
    EXPECT_EQ(stub.titles[0], "Importerar databasen "_cp + (folder->path() / "db2012.sqlite").string());
    EXPECT_TRUE(boxSays("Importen avbröts. Ingenting har ändrats i databasen."_cp));
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO"), "Min kund");
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), 0);
}

TEST_P(DatabaseImportRun, TheNewYearsResetFollowsTheCopyUnderItsProgressAndAvbrytThereChangesNothing) {
    env().addClient("121212-1212", "Min kund");
    CStubProgressRunner stub;
    stub.stopAtStep = "Uppdaterar kommunalskatter";
    EXPECT_FALSE(runDatabaseImport(*database, choice(), {}, stub.runner()));
    EXPECT_TRUE(stub.moved());
    EXPECT_EQ(stub.titles.size(), 1u);
    EXPECT_TRUE(boxSays("Importen avbröts. Ingenting har ändrats i databasen."_cp));
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO"), "Min kund");
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), 0);

    // Run to its end, the reset's step follows the copy's under the same dialog, and the
    // statistics after the commit end it.
    boxes.messages.clear();
    CStubProgressRunner whole;
    EXPECT_TRUE(runDatabaseImport(*database, choice(), {}, whole.runner()));
    EXPECT_EQ(whole.titles.size(), 1u);
    ASSERT_FALSE(whole.steps.empty());
    const auto reset =
        std::find(whole.steps.begin(), whole.steps.end(), RWCString("Uppdaterar kommunalskatter"));
    ASSERT_NE(reset, whole.steps.end());
    EXPECT_TRUE(std::all_of(reset, whole.steps.end(), [](const RWCString& step) {
        return step == "Uppdaterar kommunalskatter" || step == "Uppdaterar databasens statistik"_cp;
    }));
    EXPECT_EQ(whole.steps.back(), "Uppdaterar databasens statistik"_cp);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(env().value("SELECT Status FROM APPDATA"), "32");
    EXPECT_EQ(env().value("SELECT DatumFardig FROM APPDATA"), "");
}

// One bar over the whole import, of the previous year and of this one: each table's copy, the
// new year's reset and the statistics take their part of it in turn, so that it never goes back
// (and the time left is the whole import's), and it ends full; each step keeps its own text.
TEST_P(DatabaseImportRun, TheBarGoesOnlyForwardOverTheWholeImportAndEndsFull) {
    for (const bool previousYear : {true, false}) {
        SCOPED_TRACE(previousYear);
        boxes.messages.clear();
        CStubProgressRunner stub;
        CDatabaseImportChoice c = choice();
        c.previousYear = previousYear;
        c.file = (folder->path() / "db2012.sqlite").string();
        ASSERT_TRUE(runDatabaseImport(*database, c, {}, stub.runner()));
        for (std::size_t i = 0; i < stub.steps.size(); ++i)
            EXPECT_TRUE(stub.onlyForward());
        ASSERT_FALSE(stub.percents.empty());
        EXPECT_GE(stub.percents.front(), 0.0F);
        EXPECT_NEAR(stub.percents.back(), 100.0F, 0.01F);
        EXPECT_EQ(stub.steps.front(), "Importerar basinformation för klienter. Var god dröj..."_cp);
        EXPECT_EQ(stub.steps.back(), "Uppdaterar databasens statistik"_cp);
    }
}

TEST_P(DatabaseImportRun, AMissingFolderOrFileOrTheOwnDatabaseIsToldAndNothingIsImported) {
    // This year's work, which the new year's reset may clear only after an import.
    env().addClient("460315-1236", "Anna");
    env().run({"INSERT INTO APPDATA (PersonalNo, ProgramName, Status) VALUES ('460315-1236', 'fjalor', 16)"});
    CDatabaseImportChoice missing = choice();
    missing.folder = folder->path().string() + "/saknas";
    EXPECT_FALSE(runDatabaseImport(*database, missing));
    EXPECT_TRUE(boxSays("som du har angett för din databas finns inte."_cp));
    std::filesystem::remove(folder->path() / "db2012.sqlite");
    EXPECT_FALSE(runDatabaseImport(*database, choice()));
    EXPECT_TRUE(boxSays("Databasfil under angiven sökväg kan inte hittas!"_cp));
    if (GetParam() == Engine::SQLite) {
        CDatabaseImportChoice own = choice();
        own.previousYear = false;
        own.folder = env().dataFolder();
        EXPECT_FALSE(runDatabaseImport(*database, own));
        EXPECT_TRUE(boxSays("egen databas"));
    }
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 1);
    EXPECT_EQ(env().value("SELECT Status FROM APPDATA"), "16");
}

// The previous year's Jet file of the stand-ins, with the stand-ins first on the PATH.
class DatabaseImportRunJet : public DatabaseImportRun {
protected:
    CDatabaseImportChoice jetChoice() {
        CDatabaseImportChoice c = choice();
        c.folder = tools.folder();
        return c;
    }
    void clients(const std::string& csv) {
        tools.tables("BASINFO");
        tools.tool("mdb-schema", "printf 'CREATE TABLE `BASINFO`\\n (\\n\\t`PersonalNo`\\t\\tText,\\n"
                                 "\\t`Name`\\t\\tText\\n);\\n'");
        tools.tool("mdb-export", "printf 'PersonalNo,Name\\n" + csv + "'");
    }

    CJetStandIns tools;
    CEnvScope path{"PATH", tools.folder() + ":" + std::getenv("PATH")};
};

TEST_P(DatabaseImportRunJet, AJetFileThatIsNoClientDatabaseIsNamedByItsOwnName) {
    EXPECT_FALSE(runDatabaseImport(*database, jetChoice()));
    EXPECT_TRUE(boxSays(utf8ToCp1252("Filen " + tools.jet() + " är ingen klientdatabas.").data()))
        << (boxTexts().empty() ? RWCString() : boxTexts().back());
    EXPECT_FALSE(boxSays("kopia.sqlite"));
}

TEST_P(DatabaseImportRunJet, TheValuesTheCopyChangedAreNamedInTheSummary) {
    clients("\"121212-1212\",\"Ny\\000Namn\"\\n\"460315-1236\",\"Anna\"\\n");
    ASSERT_TRUE(runDatabaseImport(*database, jetChoice()))
        << (boxTexts().empty() ? RWCString() : boxTexts().back());
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO WHERE PersonalNo = '121212-1212'"), "Ny");
    EXPECT_TRUE(
        boxSays(utf8ToCp1252("Vid läsningen av databasen " + tools.jet() +
                             " ändrades 1 värde:\n"
                             "tabellen BASINFO, kolumnen Name, rad 1: texten efter ett NUL-tecken togs bort.")
                    .data()))
        << (boxTexts().empty() ? RWCString() : boxTexts().back());
}

// A Jet file whose table mdb-export cannot have printed whole (cut inside a quoted field, a row of
// more fields than the table's columns) is refused as damaged, and the database keeps its clients.
TEST_P(DatabaseImportRunJet, ADamagedTableIsToldAndNothingIsImported) {
    const struct {
        const char* csv;
        const char* says;
    } cases[] = {
        {"\"460315-1236\",\"Anna\\n\"121212-1212\",\"Ny kund\"\\n",
         "filen är skadad (tabellen BASINFO slutar mitt i ett fält på rad 1)."},
        {"\"460315-1236\",\"Anna\"\\n\"121212-1212\",\"Ny kund\",\"Ny\"\\n",
         "filen är skadad (rad 2 i tabellen BASINFO har 3 fält, tabellen har 2 kolumner)."},
    };
    env().addClient("121212-1212", "Min kund");
    for (const auto& c : cases) {
        clients(c.csv);
        boxes.messages.clear();
        EXPECT_FALSE(runDatabaseImport(*database, jetChoice())) << c.says;
        EXPECT_TRUE(boxSays(utf8ToCp1252("Databasen " + tools.jet() + " kan inte läsas: " + c.says).data()))
            << (boxTexts().empty() ? RWCString() : boxTexts().back());
        EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 1) << c.says;
        EXPECT_EQ(env().value("SELECT Name FROM BASINFO"), "Min kund") << c.says;
    }
}

// A text of the Jet file longer than its column is named among the texts changed on the way.
TEST_P(DatabaseImportRunJet, ATextLongerThanItsColumnIsNamedInTheSummary) {
    clients("\"121212-1212\",\"" + std::string(90, 'x') + "\"\\n\"460315-1236\",\"Anna\"\\n");
    ASSERT_TRUE(runDatabaseImport(*database, jetChoice()))
        << (boxTexts().empty() ? RWCString() : boxTexts().back());
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO WHERE PersonalNo = '460315-1236'"), "Anna");
    EXPECT_TRUE(boxSays("en text som är längre än sin kolumn har kortats): 1 (BASINFO.Name 121212-1212)"_cp))
        << (boxTexts().empty() ? RWCString() : boxTexts().back());
}

TEST_P(DatabaseImportRunJet, CancelWhileTheJetFileIsReadChangesNothing) {
    env().addClient("121212-1212", "Min kund");
    clients("\"121212-1212\",\"Ny kund\"\\n");
    tools.tool("mdb-export", "echo PersonalNo,Name; exec sleep 1000");
    std::vector<RWCString> titles;
    // The progress dialog's part: the work on a thread of its own, Avbryt once it reads the table.
    const CLongWorkRunner runner = [&](const RWCString& title, const CLongWork& work) {
        titles.push_back(title);
        std::atomic<bool> cancel{false}, reading{false};
        std::thread worker([&] {
            work(cancel, [&](const RWCString& text, float) {
                if (text.index("BASINFO") != RW_NPOS) {
                    reading = true;
                }
            });
        });
        while (!reading && worker.joinable()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        cancel = true;
        worker.join();
    };
    EXPECT_FALSE(runDatabaseImport(*database, jetChoice(), runner));
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0], "Läser databasen "_cp + tools.jet());
    EXPECT_TRUE(boxSays("Importen avbröts. Ingenting har ändrats i databasen."_cp));
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO"), "Min kund");
}

TEST_P(DatabaseImportRun, CancelAtTheQuestionChangesNothing) {
    env().addClient("121212-1212", "Min kund");
    boxes.answerNext(IDCANCEL);
    EXPECT_FALSE(runDatabaseImport(*database, choice(true)));
    EXPECT_TRUE(boxSays("finns redan i databasen."));
    EXPECT_TRUE(boxSays("Ingenting har ändrats"_cp));
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO"), "Min kund");
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), 0);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(BothEngines, DatabaseImportRun, testing::ValuesIn(kBothEngines), engineName);
INSTANTIATE_TEST_SUITE_P(BothEngines, DatabaseImportRunJet, testing::ValuesIn(kBothEngines), engineName);
