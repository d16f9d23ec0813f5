// The new year of the client database on both engines: the municipal taxes refreshed and the
// tax-return rows reset from the program folder's tables (nothing changed when a table is
// unusable), and the server database rolled over once per year by a user the server lets.

#include "yearwork/NewYear.h"

#include "platform/ado/AdoEngine.h"
#include "yearwork/tests/OtherWorkstation.h"
#include "yearwork/tests/StubProgressRunner.h"

#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"
#include "yearwork/DatabaseImportRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace dbtest;

namespace {

// Runs the change of year against a few seeded rows and reads them back as text. SetUp stores the
// rows; a test then calls the newyear functions on its own connection, or runServerRollOver on a
// CDataBase, and checks single columns through of(). The expected row counts and progress steps
// rest on that seed, so a row added there changes them. Tests of simultaneous work start a second
// connection from inside the progress callback. The roll-over tests skip themselves on engines
// other than PostgreSQL, and the two plain tests at the end need no database.
class NewYear : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it uses env().
        if (IsSkipped()) {
            return;
        }
        env().addClient("19121212-1212", "Kund Ett");
        env().addClient("556677-8899", "Bolaget AB");
        // The counts in the tests come from these rows: the tax refresh counts the two 'fjalor'
        // rows that have a client (2), the roll-over takes the 'sendk' row as well (3), and the
        // row without a client is in neither. The statements run in order, so the one that sets
        // Kommun and Forsamling to NULL has to follow the inserts of the 'fjalor' rows.
        env().run(
            {"UPDATE BASINFO SET Civilstand = 1",
             // By code; one with its own municipal tax; one with names the table lacks.
             "INSERT INTO APPDATA (PersonalNo, ProgramName, LfkKod, MedlemISvenskaKyrkan, Status, "
             "Rakenskapsar, DatumFardig, SruLamnad, Anstand) VALUES ('19121212-1212', 'fjalor', '188002', 1, "
             "16, '20120229', '2013-04-01', 1, 1)",
             "INSERT INTO APPDATA (PersonalNo, ProgramName, LfkKod, EgenKommunalSkatt, KommunSkatt, Status, "
             "Rakenskapsar, Anstand) VALUES ('556677-8899', 'fjalor', '188002', 1, 30, 16, '130101', 1)",
             "INSERT INTO APPDATA (PersonalNo, ProgramName, Kommun, Forsamling, KommunSkatt, Rakenskapsar, "
             "Status) VALUES ('19121212-1212', 'sendk', '\xA8Ingen\xA8stans\xA8', 'Saknas', 31, '2013', 8)",
             // A row without its client is never touched; NULLs stop nothing.
             "INSERT INTO APPDATA (PersonalNo, ProgramName, Status) VALUES ('1111111116', 'fjalor', 16)",
             "UPDATE APPDATA SET Kommun = NULL, Forsamling = NULL WHERE ProgramName = 'fjalor'",
             "INSERT INTO ANSTAND (PersonalNo, Name) VALUES ('19121212-1212', 'Kund Ett')"});
    }
    void TearDown() override {
        // Comes before the base class takes its part down, because the other connection works on
        // the same database. It also covers a test that an ASSERT ended before its own finish();
        // after the other tests it is simply a second call.
        workstation.finish();
        DbTest::TearDown();
    }
    COtherWorkstation workstation;

    // Reads APPDATA without joining BASINFO, so the row without a client can be checked too. The
    // arguments go into the SQL as they are and must not hold quotes. The value comes back as
    // text, which is why a rate of 32.60 is compared with "32.6".
    RWCString of(const char* column, const char* key, const char* program) {
        return env().value(RWCString("SELECT ") + column + " FROM APPDATA WHERE PersonalNo = '" + key +
                           "' AND ProgramName = '" + program + "'");
    }
};

TEST_P(NewYear, TheTaxReturnRowsGetTheirRatesAndTheResetKeepsTheFiscalYear) {
    // The refresh and the reset run one after the other on the same connection, and the checks
    // between them show which of the two changed what.
    _ConnectionPtr c = env().open();
    newyear::CRunResult refreshed = newyear::updateKommunalskatter(c);
    ASSERT_EQ(refreshed.outcome, newyear::CRunResult::Done) << refreshed.message;
    EXPECT_EQ(refreshed.rows, 2);
    // The rates changed: the program rows' statistics are gathered anew.
    EXPECT_EQ(env().statisticsRows("APPDATA"), env().count("SELECT * FROM APPDATA"));
    EXPECT_EQ(of("KommunSkatt", "19121212-1212", "fjalor"), "32.6");
    EXPECT_EQ(of("ForsamlSkatt", "19121212-1212", "fjalor"), "1.15");
    // This row has the same code, 188002, as the other client's, but EgenKommunalSkatt is 1, so
    // its own rate of 30 is kept instead of 32.6.
    EXPECT_EQ(of("KommunSkatt", "556677-8899", "fjalor"), "30");
    // The refresh writes rates only: Status is still the seeded 16 and becomes 32 first by the
    // reset below.
    EXPECT_EQ(of("Status", "19121212-1212", "fjalor"), "16");
    EXPECT_EQ(of("Status", "1111111116", "fjalor"), "16");

    ASSERT_EQ(newyear::resetTaxProgramDataForNewYear(c).outcome, newyear::CRunResult::Done);
    c->Close();
    EXPECT_EQ(of("Status", "19121212-1212", "fjalor"), "32");
    EXPECT_EQ(of("DatumFardig", "19121212-1212", "fjalor"), "");
    EXPECT_EQ(of("SruLamnad", "19121212-1212", "fjalor"), "0");
    EXPECT_EQ(of("Rakenskapsar", "19121212-1212", "fjalor"), "20120229");
    // The reset takes the 'fjalor' rows only, so the 'sendk' row keeps 8; the server's roll-over
    // sets that row to 32 too.
    EXPECT_EQ(of("Status", "19121212-1212", "sendk"), "8");
    EXPECT_EQ(of("Status", "1111111116", "fjalor"), "16");
}

TEST_P(NewYear, TheRefreshsProgressMovesAndAvbrytKeepsTheRates) {
    CStubProgressRunner stub;
    stub.stopAt = 2;
    _ConnectionPtr c = env().open();
    // False means that the work was stopped. rowsProgress turns the refresh's count of rows into
    // the progress that the stub follows, and the stop reaches the refresh through it.
    EXPECT_FALSE(runStoppableWork(stub.runner(), "Uppdaterar", [&](const CWorkProgress& progress) {
        newyear::updateKommunalskatter(c, rowsProgress("Uppdaterar", progress));
    }));
    c->Close();
    EXPECT_TRUE(stub.onlyForward());
    EXPECT_EQ(stub.percents.size(), 2u);
    // One row's rates were written before Avbryt, and are rolled back with it.
    EXPECT_EQ(of("KommunSkatt", "19121212-1212", "fjalor"), "0");
    EXPECT_EQ(of("ForsamlSkatt", "19121212-1212", "fjalor"), "0");
    EXPECT_EQ(of("KommunSkatt", "556677-8899", "fjalor"), "30");
}

TEST_P(NewYear, TheRatesOfAnOlderVersionBecomeThoseOfTheShippedTable) {
    // A Stockholm client with the rates an older version stored, found by its code or its names.
    env().addClient("19450101-1236", "Kund i Stockholm");
    env().addClient("19450202-1234", "Kund i Stockholm");
    // One row has only a code and the other only names, so each way of looking up is tried by
    // itself. Both start from 30.12, 1.5 and 0.2, and both must end with the same three rates from
    // the table.
    env().run({"UPDATE BASINFO SET Civilstand = 1",
               "INSERT INTO APPDATA (PersonalNo, ProgramName, LfkKod, MedlemISvenskaKyrkan, KommunSkatt, "
               "ForsamlSkatt, BegravSkatt) VALUES ('19450101-1236', 'fjalor', '018001', 1, 30.12, 1.5, 0.2)",
               "INSERT INTO APPDATA (PersonalNo, ProgramName, Kommun, Forsamling, MedlemISvenskaKyrkan, "
               "KommunSkatt, ForsamlSkatt, BegravSkatt) VALUES ('19450202-1234', 'fjalor', 'Stockholm', "
               "'Adolf Fredrik', 1, 30.12, 1.5, 0.2)"});
    _ConnectionPtr c = env().open();
    ASSERT_EQ(newyear::updateKommunalskatter(c).outcome, newyear::CRunResult::Done);
    c->Close();
    for (const char* key : {"19450101-1236", "19450202-1234"}) {
        EXPECT_EQ(of("KommunSkatt", key, "fjalor"), "29.98") << key;
        EXPECT_EQ(of("ForsamlSkatt", key, "fjalor"), "0.75") << key;
        EXPECT_EQ(of("BegravSkatt", key, "fjalor"), "0.075") << key;
    }
}

TEST_P(NewYear, AnUnusableTableChangesNothing) {
    CTempFolder folder("kelmo-komm-");
    // Read before the environment variable is changed, since getProgramFolder() is to follow that
    // variable; the value is needed afterwards to put the folder back.
    const std::string own = getProgramFolder().std();
    // Both tables are copied so that the damaged one is the only thing wrong with the folder.
    for (const char* name : {"KOMM1301.ARR", "KOMM1302.ARR"}) {
        std::filesystem::copy_file(own + "/" + name, folder.path() / name);
    }
    // A table cut off in the middle of a record.
    std::filesystem::resize_file(folder.path() / "KOMM1302.ARR", 71 * 3 + 10);
    ::setenv("KELMO_PROGRAM_FOLDER", folder.path().c_str(), 1);
    // The table now has 71 * 3 + 10 = 223 bytes: three whole records and ten bytes of a fourth.
    _ConnectionPtr c = env().open();
    const newyear::CRunResult result = newyear::resetTaxProgramDataForNewYear(c);
    c->Close();
    ::setenv("KELMO_PROGRAM_FOLDER", own.c_str(), 1);
    // The real program folder is set again before the first check, so a failure here does not
    // leave the damaged table to later tests.
    EXPECT_EQ(result.outcome, newyear::CRunResult::TablesUnusable);
    EXPECT_NE(result.message.index("KOMM1302.ARR"), RW_NPOS) << result.message;
    // Status shows that no row was reset and the rate below that none was refreshed: the bad table
    // stops the run before anything is kept.
    EXPECT_EQ(of("Status", "19121212-1212", "fjalor"), "16");
    EXPECT_EQ(of("KommunSkatt", "19121212-1212", "fjalor"), "0");
}

TEST_P(NewYear, TheServerRollsOverOnceAYearForAUserItLets) {
    if (GetParam() != Engine::PostgreSQL) {
        GTEST_SKIP() << "the roll-over is the server database's";
    }
    _ConnectionPtr c = env().open();
    const newyear::CRunResult rolled = newyear::rollServerToNewYear(c, "2014");
    ASSERT_EQ(rolled.outcome, newyear::CRunResult::Done) << rolled.message;
    EXPECT_EQ(rolled.rows, 3);
    // 29 February 2012 has no counterpart in 2013, so the date becomes the last of February.
    EXPECT_EQ(of("Rakenskapsar", "19121212-1212", "fjalor"), "20130228");
    // The date moves one year on from what the row holds, here 130101 in its short form; it is not
    // set from the year passed in, and it comes back with eight digits.
    EXPECT_EQ(of("Rakenskapsar", "556677-8899", "fjalor"), "20140101");
    // A bare year is not one of the date forms that are moved and stays as it is, while the rest
    // of the row is still rolled over, as its Status shows.
    EXPECT_EQ(of("Rakenskapsar", "19121212-1212", "sendk"), "2013");
    // The seeded name has a stray diaeresis before, inside and after it. The tables lack the
    // municipality, so the cleaned name is what remains.
    EXPECT_EQ(of("Kommun", "19121212-1212", "sendk"), "Ingenstans");
    EXPECT_EQ(of("Status", "19121212-1212", "sendk"), "32");
    // Both rows start with Anstand 1 and end differently, so the roll-over does not write one
    // value to all rows. The ANSTAND table, which had a row for 19121212-1212 only, is emptied.
    EXPECT_EQ(of("Anstand", "556677-8899", "fjalor"), "0");
    EXPECT_EQ(of("Anstand", "19121212-1212", "fjalor"), "1");
    EXPECT_EQ(env().count("SELECT * FROM ANSTAND"), 0);

    // A second run for the year is refused and moves nothing on.
    const newyear::CRunResult again = newyear::rollServerToNewYear(c, "2014");
    EXPECT_EQ(again.outcome, newyear::CRunResult::AlreadyRolled);
    EXPECT_EQ(of("Rakenskapsar", "19121212-1212", "fjalor"), "20130228");
    // The new user needs a connection string of its own, and the name of the test's database is
    // asked from the server for it.
    const RWCString database = env().value("SELECT current_database()");
    c->Close();

    // A user without the server's right is refused; granted the role, the same user is let.
    runOnServer("DROP ROLE IF EXISTS kelmo_vanlig");
    // Roles in PostgreSQL belong to the whole server and outlive the test's database. That is why
    // a leftover login is dropped first and both roles are dropped at the end.
    runOnServer("CREATE ROLE kelmo_vanlig LOGIN PASSWORD 'vanlig'");
    runOnServer(std::string("CREATE ROLE ") + newyear::kRollOverRole);
    _ConnectionPtr user;
    user.CreateInstance("ADODB.Connection");
    user->Open(serverConnectionString(database.std()).c_str(), "kelmo_vanlig", "vanlig");
    // Asks for 2015 because 2014 is already done: a refusal can then only be about the right, not
    // about the year.
    const newyear::CRunResult refused = newyear::rollServerToNewYear(user, "2015");
    EXPECT_EQ(refused.outcome, newyear::CRunResult::NoRight);
    EXPECT_EQ(refused.message, "Du har inte rättigheter att utföra denna funktionen!"_cp);
    runOnServer(std::string("GRANT ") + newyear::kRollOverRole + " TO kelmo_vanlig");
    // The same open session is asked again; a granted membership counts at once, without a new
    // login.
    EXPECT_TRUE(newyear::serverGrantsRollOver(user));
    user->Close();
    // A closed connection may leave its session in the pool, so the pooled ones are ended before
    // their role is dropped.
    _Connection::ClosePooledSessions(serverConnectionString(database.std()).c_str());
    runOnServer("DROP ROLE kelmo_vanlig");
    runOnServer(std::string("DROP ROLE ") + newyear::kRollOverRole);
    EXPECT_EQ(of("Rakenskapsar", "19121212-1212", "fjalor"), "20130228");
}

// On the server the rates' refresh and the roll-over send as many statements for a hundred more
// rows: the rows' new values go by one load.
TEST_P(NewYear, TheServersStatementsDoNotGrowWithTheRows) {
    if (GetParam() != Engine::PostgreSQL) {
        GTEST_SKIP() << "the rows go by a load on the server database";
    }
    // Entry 0 is measured with the seeded rows, entry 1 with a hundred more.
    std::vector<std::size_t> refreshed, rolled;
    const auto measure = [&](const char* year) {
        _ConnectionPtr c = env().open();
        // statementsSent() is a running count, so the cost of a call is the difference between the
        // readings before and after it.
        std::size_t before = ado::statementsSent();
        ASSERT_EQ(newyear::updateKommunalskatter(c).outcome, newyear::CRunResult::Done);
        refreshed.push_back(ado::statementsSent() - before);
        before = ado::statementsSent();
        ASSERT_EQ(newyear::rollServerToNewYear(c, year).outcome, newyear::CRunResult::Done);
        rolled.push_back(ado::statementsSent() - before);
        c->Close();
    };
    measure("2014");
    // Makes the clients K1 to K100, each with one 'fjalor' row and a code that the table has.
    env().run(
        {"INSERT INTO BASINFO (PersonalNo, Name) SELECT 'K' || g, 'Kund' FROM generate_series(1, 100) g",
         "INSERT INTO APPDATA (PersonalNo, ProgramName, LfkKod, Rakenskapsar) SELECT 'K' || g, 'fjalor', "
         "'188002', '20130101-20131231' FROM generate_series(1, 100) g"});
    // The year has to be a new one: a second run for 2014 would end with AlreadyRolled.
    measure("2015");
    EXPECT_EQ(refreshed[0], refreshed[1]);
    EXPECT_EQ(rolled[0], rolled[1]);
    EXPECT_EQ(of("KommunSkatt", "K7", "fjalor"), "32.6");
    // K7 came after the run for 2014 and has been rolled once, so its year moves from 2013 to 2014
    // although the run was for 2015.
    EXPECT_EQ(of("Rakenskapsar", "K7", "fjalor"), "20140101-20141231");
    EXPECT_EQ(of("Status", "K7", "fjalor"), "32");
}

TEST_P(NewYear, AChangeStoredWhileTheServerRollsOverWaitsForItAndIsKept) {
    if (GetParam() != Engine::PostgreSQL) {
        GTEST_SKIP() << "the roll-over is the server database's";
    }
    _ConnectionPtr c = env().open();
    // Another workstation changes a client's municipality, fiscal year and deferral kind after the
    // roll-over has begun and before it writes that client's row.
    const newyear::CRunResult rolled = newyear::rollServerToNewYear(c, "2014", [&](long done, long) {
        // A done of 0 is reported when the roll-over has begun but has written no row. Starting
        // the other connection there makes the two overlap in every run, without relying on
        // timing.
        if (done == 0) {
            workstation.start(env(), [](const _ConnectionPtr& other) {
                executeBound(other,
                             "UPDATE APPDATA SET Kommun = 'Kiruna', Rakenskapsar = '20140501-20150430', "
                             "Anstand = 2 WHERE PersonalNo = '19121212-1212' AND ProgramName = 'fjalor'",
                             {});
            });
        }
    });
    c->Close();
    // The other connection's update can go through only when the roll-over is over, so its error
    // and the rows are read after this call.
    workstation.finish();
    ASSERT_EQ(rolled.outcome, newyear::CRunResult::Done) << rolled.message;
    EXPECT_TRUE(workstation.error.isNull()) << workstation.error;
    EXPECT_EQ(of("Kommun", "19121212-1212", "fjalor"), "Kiruna");
    // The value tells the order. Had the roll-over come after the change, it would read
    // 20150501-20160430; had the change been lost, 20130228.
    EXPECT_EQ(of("Rakenskapsar", "19121212-1212", "fjalor"), "20140501-20150430");
    EXPECT_EQ(of("Anstand", "19121212-1212", "fjalor"), "2");
    // The rest of the row was rolled over.
    EXPECT_EQ(of("Status", "19121212-1212", "fjalor"), "32");
}

TEST_P(NewYear, OfTwoRollOversAtOnceTheSecondIsToldTheDatabaseIsDone) {
    if (GetParam() != Engine::PostgreSQL) {
        GTEST_SKIP() << "the roll-over is the server database's";
    }
    _ConnectionPtr c = env().open();
    newyear::CRunResult second;
    const newyear::CRunResult first = newyear::rollServerToNewYear(c, "2014", [&](long done, long) {
        if (done == 0) {
            workstation.start(env(), [&](const _ConnectionPtr& other) {
                // Written by the other connection's work through a reference, so it may be read
                // only after workstation.finish(), and it is declared outside the callback to live
                // that long.
                second = newyear::rollServerToNewYear(other, "2014");
            });
        }
    });
    c->Close();
    workstation.finish();
    ASSERT_EQ(first.outcome, newyear::CRunResult::Done) << first.message;
    EXPECT_EQ(second.outcome, newyear::CRunResult::AlreadyRolled) << second.message;
    EXPECT_EQ(second.message, "Databasen är redan uppdaterad till år 2014."_cp);
    // Moved once, from 20120229; a second roll-over would have made it 20140228.
    EXPECT_EQ(of("Rakenskapsar", "19121212-1212", "fjalor"), "20130228");
}

TEST_P(NewYear, TheServerCommandSaysWhatItDidAndCarriesTheVatKinds) {
    if (GetParam() != Engine::PostgreSQL) {
        GTEST_SKIP() << "the roll-over is the server database's";
    }
    // A VAT kind stored for March 2012, which the command is to carry to December of the new year,
    // 2013.
    env().run({"INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) VALUES ('556677-8899', 'Mar', "
               "'2012', 2)"});
    CDataBase database("2013");
    // The command asks before it starts, so the answer must be waiting. The question is the first
    // of the two boxes and the report the second.
    boxes.answerNext(IDYES);
    ASSERT_TRUE(runServerRollOver(database));
    ASSERT_EQ(boxTexts().size(), 2U);
    for (const char* table : {"APPDATA", "SKATTEDEK"}) {
        EXPECT_EQ(env().statisticsRows(table), env().count(RWCString("SELECT * FROM ") + table)) << table;
    }
    EXPECT_EQ(boxTexts()[1],
              "Databasen är uppdaterad till år 2013.\r\nProgramrader som har förts över till det nya "
              "året: 3\r\nAnstånd som har tagits bort: 1\r\nKlienter vars momsperiod har "
              "förts över till december 2013: 1"_cp);
    EXPECT_EQ(
        env().value("SELECT MomsMonth FROM SKATTEDEK WHERE PersonalNo = '556677-8899' AND Month = 'Dec' "
                    "AND Year = '2013'"),
        "2");
    // The command rolls to 2013, the year of the CDataBase, yet 130101 becomes 2014: here too the
    // step is counted from the stored date.
    EXPECT_EQ(of("Rakenskapsar", "556677-8899", "fjalor"), "20140101");

    // Once done, the command says so before it asks anything.
    boxes.clear();
    // No answer is queued this time, and the single box is the message, not a question.
    EXPECT_FALSE(runServerRollOver(database));
    ASSERT_EQ(boxTexts().size(), 1U);
    EXPECT_EQ(boxTexts()[0], "Databasen är redan uppdaterad till år 2013."_cp);
    EXPECT_EQ(of("Rakenskapsar", "556677-8899", "fjalor"), "20140101");
}

TEST_P(NewYear, TheServerCommandsProgressMovesAndAvbrytKeepsNothing) {
    if (GetParam() != Engine::PostgreSQL) {
        GTEST_SKIP() << "the roll-over is the server database's";
    }
    CDataBase database("2013");
    boxes.answerNext(IDYES);
    // The start, then each of the three program rows: Avbryt at the second row.
    CStubProgressRunner stub;
    stub.stopAt = 3;
    EXPECT_FALSE(runServerRollOver(database, stub.runner()));
    EXPECT_TRUE(stub.onlyForward());
    EXPECT_EQ(stub.percents.size(), 3u);
    // The question comes first among the boxes, so the message about the stop is looked for at the
    // end.
    EXPECT_EQ(boxTexts().back(), "Årsskiftet avbröts. Ingenting har ändrats i databasen."_cp);
    EXPECT_EQ(of("Rakenskapsar", "556677-8899", "fjalor"), "130101");
    EXPECT_EQ(env().count("SELECT * FROM ANSTAND"), 1);
    _ConnectionPtr c = env().open();
    // The mark for the year is undone with the rows; if it stayed, the next attempt would be
    // refused as already done.
    EXPECT_FALSE(newyear::serverRolledOverTo(c, "2013"));
    c->Close();
}

TEST_P(NewYear, TheServerCommandKeepsNothingWhenTheVatKindsCannotBeCarried) {
    if (GetParam() != Engine::PostgreSQL) {
        GTEST_SKIP() << "the roll-over is the server database's";
    }
    env().run({"INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) VALUES ('556677-8899', 'Mar', "
               "'2012', 2)"});
    // Has to follow the insert above, which writes to the same table.
    refuseWrites(env(), "SKATTEDEK");
    CDataBase database("2013");
    boxes.answerNext(IDYES);
    EXPECT_FALSE(runServerRollOver(database));
    // By the seed, the date would be 20140101 and ANSTAND empty after a roll-over. Both are as
    // before, and the year is not marked: the VAT kinds, the program rows, the deferrals and the
    // mark are kept together or not at all.
    EXPECT_EQ(of("Rakenskapsar", "556677-8899", "fjalor"), "130101");
    EXPECT_EQ(env().count("SELECT * FROM ANSTAND"), 1);
    _ConnectionPtr c = env().open();
    EXPECT_FALSE(newyear::serverRolledOverTo(c, "2013"));
    c->Close();
}

TEST(NewYearMunicipality, EveryStrayDiaeresisGoes) {
    // \xA8 is the diaeresis in code page 1252. The literal is split before "avle" because a hex
    // escape takes every hex digit that follows, and the "a" would become part of it.
    const std::pair<const char*, const char*> cases[] = {{"Ume\xA8", "Ume"},
                                                         {"\xA8G\xA8\xA8"
                                                          "avle",
                                                          "Gavle"},
                                                         {"Kiruna", "Kiruna"},
                                                         {"", ""}};
    for (const auto& [stored, cleaned] : cases) {
        EXPECT_EQ(newyear::withoutDiaeresis(stored), cleaned) << stored;
    }
}

TEST(NewFiscalYear, MovesEveryDateFormOneYearOnAndKeepsOtherTexts) {
    // Both ends of a range move, also when it spans two calendar years. 20120229 falls back to 28
    // February, a six-digit date gains its century, and a bare year or an empty text is returned
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"20120229", "20130228"},
        {"20130101-20131231", "20140101-20141231"},
        {"20130501-20140430", "20140501-20150430"},
        {"130101", "20140101"},
        {"2013", "2013"},
        {"", ""},
    };
    for (const auto& [stored, moved] : cases) {
        EXPECT_EQ(newyear::nextFiscalYear(stored), moved) << stored;
    }
}

} // namespace

// Runs each TEST_P of the fixture once for each engine; without it they would be defined but not
// run. The tests written with TEST do not depend on it.
KELMO_ON_BOTH_ENGINES(NewYear);
