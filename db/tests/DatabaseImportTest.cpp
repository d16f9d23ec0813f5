// The whole-database import into either engine from an earlier year's file: every table carried by
// column name, an older layout bringing what it has, the source never changed, a declined client
// leaving no row, and a failure or Cancel leaving the target as it was.

#include "DbTestSupport.h"

#include "db/DatabaseImport.h"
#include "db/Schema.h"
#include "platform/ado/AdoEngine.h"
#include "platform/ado/Catalog.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <iterator>
#include <map>
#include <tuple>

using namespace dbtest;
using dbimport::Answer;
using dbimport::CImportRequest;
using dbimport::CImportResult;

namespace {

// A client of the previous year with a row in every table (two VAT months of 2012, one tax-return
// row of a file from before the year was kept), and a second client without rows of its own.
const char* const kPreviousYear[] = {
    "INSERT INTO BASINFO (PersonalNo, Name, Civilstand, ExtraText11, ExtraText9) VALUES "
    "('121212-1212', 'Kund Ett', 2, 'ab', '2013-05-02')",
    "INSERT INTO BASINFO (PersonalNo, Name) VALUES ('556677-8899', 'Bolaget AB')",
    "INSERT INTO APPDATA (PersonalNo, ProgramName, Status, Rakenskapsar, Handlaggare, DatumFardig) VALUES "
    "('121212-1212', 'fjalor', 16, '20120101-20121231', 'AB', '2013-04-01')",
    "INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('AB', 'Anna Berg')",
    "INSERT INTO BYRAUPPGIFTER (Byrauppgift, Name) VALUES ('byrauppgift', 'Byrån')",
    "INSERT INTO FLIKINST (tabName, createdBy) VALUES ('Mina', 'AB')",
    "INSERT INTO FAAB (PersonalNo, PersonalNoFtg, FtgNamn) VALUES ('121212-1212', '556677-8899', 'Bolaget')",
    "INSERT INTO ANSTAND (PersonalNo, Name) VALUES ('121212-1212', 'Kund Ett')",
    "INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Handlaggare, Timestamp) VALUES "
    "('121212-1212', '2013-01-02', 'Ringde', 'AB', '')",
    "INSERT INTO STATUS (Paminnelse, Intervall, Rad) VALUES ('Andra', 'Vecka', '2')",
    "INSERT INTO STATUS (Paminnelse, Intervall, Rad) VALUES ('Första', 'Dag', '1')",
    "INSERT INTO PAMINNELSESTATUS (PersonalNo, Paminnelse1, Intervall1, Paminnelse2, Status1) VALUES "
    "('121212-1212', 'P', 'I', 'Q', 1)",
    "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth, DatumKund) VALUES "
    "('121212-1212', 'Dec', '2012', 2, '2013-01-10')",
    "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) VALUES ('121212-1212', 'Nov', '', 2)",
    "INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period) VALUES ('121212-1212', '201201')",
    "INSERT INTO FOLJEBREV (Name, Fritext1) VALUES ('Brev', 'Hej')",
    "INSERT INTO REKO1 (PersonalNo, Loneadmin) VALUES ('556677-8899', 'X')",
    "INSERT INTO REKO2 (PersonalNo) VALUES ('121212-1212')",
    "INSERT INTO MALLAR (MallNamn, Malltyp) VALUES ('Mall', '1')",
    "INSERT INTO DOKUMENT (PersonalNo, Sokvag) VALUES ('121212-1212', '/dok/a.pdf')",
    "INSERT INTO MATERIALLISTA (PersonalNo, datum) VALUES ('121212-1212', '2013-02-01')",
    "INSERT INTO CHECKLISTAANTAGANDE (PersonalNo, Name, NamePDF) VALUES ('121212-1212', '', '/pdf/a.pdf')",
    "INSERT INTO CHECKLISTABETALUPPDRAG (PersonalNo, Name) VALUES ('121212-1212', 'B')",
    "INSERT INTO CHECKLISTABOKSLUTSMOTE (PersonalNo, Name) VALUES ('121212-1212', 'C')",
    "INSERT INTO CHECKLISTASTRUKTUR (PersonalNo, Name) VALUES ('121212-1212', 'D')",
    "INSERT INTO CHECKRAPPKUND (PersonalNo, Name) VALUES ('121212-1212', 'E')",
    "INSERT INTO CHECKUTVARDUPPDRAG (PersonalNo, Name) VALUES ('121212-1212', 'F')",
    "INSERT INTO UPPDRAGSANMALAN (NameBrev, PersonalNo) VALUES ('Anmälan', '121212-1212')",
};

// The rows a previous-year import brings, per table: last year's deferrals, notifications and
// periods stay behind, the periods are rebuilt (12 of 2012 and 36 of 2013-2015 for the VAT client,
// 48 for the payroll client).
const std::pair<const char*, long> kPreviousYearCounts[] = {
    {"BASINFO", 2},
    {"APPDATA", 1},
    {"HANDLAGGARE", 1},
    {"BYRAUPPGIFTER", 1},
    {"FLIKINST", 1},
    {"FAAB", 1},
    {"ANSTAND", 0},
    {"HISTORIK", 1},
    {"STATUS", 2},
    {"PAMINNELSESTATUS", 1},
    {"SKATTEDEK", 2},
    {"REDOVISNINGSKATTEDEKL", 96},
    {"FOLJEBREV", 1},
    {"REKO1", 1},
    {"REKO2", 1},
    {"MALLAR", 1},
    {"DOKUMENT", 1},
    {"MATERIALLISTA", 1},
    {"CHECKLISTAANTAGANDE", 1},
    {"CHECKLISTABETALUPPDRAG", 1},
    {"CHECKLISTABOKSLUTSMOTE", 1},
    {"CHECKLISTASTRUKTUR", 1},
    {"CHECKRAPPKUND", 1},
    {"CHECKUTVARDUPPDRAG", 1},
    {"UPPDRAGSANMALAN", 0},
};

class DatabaseImport : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        folder = std::make_unique<CTempFolder>("kelmo-import-");
        source = (folder->path() / "rv2013.sqlite").string();
    }

    // A source file of this version's schema with the statements' rows, or with the tables the
    // statements make themselves when `schema` is false.
    void makeSource(std::initializer_list<const char*> statements, bool schema = true) const {
        ADOX::_CatalogPtr catalog;
        catalog.CreateInstance("ADOX.Catalog");
        catalog->Create(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
        _ConnectionPtr c;
        c.CreateInstance("ADODB.Connection");
        c->Open(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
        if (schema) {
            createSchema(c);
        }
        for (const char* s : statements) {
            c->Execute(utf8ToCp1252(s), nullptr, adExecuteNoRecords);
        }
        c->Close();
        _Connection::ClosePooledSessions(
            ("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
    }
    // Runs the statements on the source made before.
    void changeSource(std::initializer_list<const char*> statements) const {
        changeSource<std::initializer_list<const char*>>(statements);
    }
    template <class Statements> void changeSource(const Statements& statements) const {
        _ConnectionPtr c;
        c.CreateInstance("ADODB.Connection");
        c->Open(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
        for (const char* s : statements) {
            c->Execute(utf8ToCp1252(s), nullptr, adExecuteNoRecords);
        }
        c->Close();
        _Connection::ClosePooledSessions(
            ("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
    }
    void makePreviousYear() const {
        makeSource({});
        changeSource(kPreviousYear);
    }

    CImportRequest request(bool previousYear = true) {
        CImportRequest r;
        r.sourceFile = source;
        r.ownDatabaseFile = env().engine() == Engine::SQLite ? env().databaseFile() : std::string();
        r.previousYear = previousYear;
        r.staff = dbimport::allStaff();
        r.editionKey = "tax2013";
        return r;
    }
    CImportResult run(const CImportRequest& r) {
        _ConnectionPtr c = env().open();
        CImportResult result = dbimport::importDatabase(c, r);
        c->Close();
        return result;
    }
    // Every table's row count, to show that nothing changed.
    std::vector<long> counts() {
        std::vector<long> n;
        for (const TableDef& t : clientTables()) {
            n.push_back(env().count(RWCString("SELECT * FROM ") + t.name));
        }
        return n;
    }

    std::unique_ptr<CTempFolder> folder;
    std::string source;
};

TEST_P(DatabaseImport, ThePreviousYearIsCarriedIntoEveryTableAndTheSourceIsNotTouched) {
    makePreviousYear();
    env().run({"INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('Ab', 'Anna')"});
    const std::string before = readFile(source);
    const CImportResult result = run(request());
    ASSERT_EQ(result.outcome, CImportResult::Copied) << result.message;
    EXPECT_EQ(readFile(source), before);

    for (const auto& [table, rows] : kPreviousYearCounts) {
        EXPECT_EQ(env().count(RWCString("SELECT * FROM ") + table), rows) << table;
    }
    // The year moves on; the civil status and the staff as this database writes them stay.
    EXPECT_EQ(env().value("SELECT Status FROM APPDATA"), "32");
    EXPECT_EQ(env().value("SELECT Rakenskapsar FROM APPDATA"), "20130101-20131231");
    EXPECT_EQ(env().value("SELECT DatumFardig FROM APPDATA"), "");
    EXPECT_EQ(env().value("SELECT Civilstand FROM BASINFO WHERE PersonalNo = '121212-1212'"), "2");
    EXPECT_EQ(env().value("SELECT ExtraText11 FROM BASINFO WHERE PersonalNo = '121212-1212'"), "Ab");
    EXPECT_EQ(env().value("SELECT ExtraText9 FROM BASINFO WHERE PersonalNo = '121212-1212'"), "");
    // The steps in the order of their numbers; the return without a year is of the year before.
    EXPECT_EQ(env().value("SELECT Paminnelse FROM STATUS WHERE Rad = '1'"), "Första"_cp);
    EXPECT_EQ(env().count("SELECT * FROM SKATTEDEK WHERE Month = 'Nov' AND Year = '2012'"), 1);
    EXPECT_EQ(env().value("SELECT UnderlagBok FROM REDOVISNINGSKATTEDEKL WHERE Period = '201212'"),
              "2013-01-10");
    EXPECT_EQ(env().count("SELECT * FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = '121212-1212' AND "
                          "Period >= '201201' AND Period <= '201212' AND Momstyp = 'Kv'"),
              12);
    // A note gets a key of its own; an unnamed checklist the edition's name and keeps its PDF.
    EXPECT_NE(env().value("SELECT Timestamp FROM HISTORIK"), "");
    EXPECT_EQ(env().value("SELECT Name FROM CHECKLISTAANTAGANDE"), "tax2013");
    EXPECT_EQ(env().value("SELECT NamePDF FROM CHECKLISTAANTAGANDE"), "/pdf/a.pdf");

    // A second import adds no row and keeps the periods the first one made.
    env().run({"UPDATE REDOVISNINGSKATTEDEKL SET LamnadBok = '2013-02-12' WHERE Period = '201301'"});
    ASSERT_EQ(run(request()).outcome, CImportResult::Copied);
    for (const auto& [table, rows] : kPreviousYearCounts) {
        EXPECT_EQ(env().count(RWCString("SELECT * FROM ") + table), rows) << table;
    }
    EXPECT_EQ(env().value("SELECT LamnadBok FROM REDOVISNINGSKATTEDEKL WHERE Period = '201301' AND "
                          "PersonalNo = '121212-1212'"),
              "2013-02-12");
}

// Another installation's database of this year keeps its fiscal years and statuses, and brings its
// deferrals, reporting periods and notifications: the periods and notifications the target has
// stay as they are.
TEST_P(DatabaseImport, ThisYearsDatabaseKeepsItsYearAndBringsDeferralsPeriodsAndNotifications) {
    makePreviousYear();
    env().run({"INSERT INTO ANSTAND (PersonalNo, Name) VALUES ('121212-1212', 'Tidigare')",
               "INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, LamnadBok) VALUES ('121212-1212', "
               "'201201', '2013-02-12')",
               utf8ToCp1252("INSERT INTO UPPDRAGSANMALAN (NameBrev, PersonalNo) VALUES ('Anmälan', "
                            "'000000-0000')")});
    const CImportResult result = run(request(false));
    ASSERT_EQ(result.outcome, CImportResult::Copied) << result.message;
    EXPECT_EQ(env().value("SELECT Rakenskapsar FROM APPDATA"), "20120101-20121231");
    EXPECT_EQ(env().value("SELECT Status FROM APPDATA"), "16");
    EXPECT_EQ(env().value("SELECT Name FROM ANSTAND WHERE PersonalNo = '121212-1212'"), "Kund Ett");
    EXPECT_EQ(env().count("SELECT * FROM REDOVISNINGSKATTEDEKL"), 1);
    EXPECT_EQ(env().value("SELECT LamnadBok FROM REDOVISNINGSKATTEDEKL"), "2013-02-12");
    EXPECT_EQ(env().value("SELECT PersonalNo FROM UPPDRAGSANMALAN"), "000000-0000");
    EXPECT_EQ(env().count("SELECT * FROM UPPDRAGSANMALAN"), 1);
    env().run({"DELETE FROM REDOVISNINGSKATTEDEKL", "DELETE FROM UPPDRAGSANMALAN"});
    ASSERT_EQ(run(request(false)).outcome, CImportResult::Copied);
    EXPECT_EQ(env().count("SELECT * FROM REDOVISNINGSKATTEDEKL WHERE Period = '201201'"), 1);
    EXPECT_EQ(env().value("SELECT PersonalNo FROM UPPDRAGSANMALAN"), "121212-1212");
}

TEST_P(DatabaseImport, TheCopiedTablesAreAnalysed) {
    makePreviousYear();
    ASSERT_EQ(run(request()).outcome, CImportResult::Copied);
    // (SQLite keeps no statistics of an empty table.)
    for (const auto& [table, rows] : kPreviousYearCounts) {
        if (rows > 0) {
            EXPECT_EQ(env().statisticsRows(table), rows) << table;
        }
    }
}

// The statistics after the commit report a table each; Avbryt chosen there comes after the commit
// and is not taken: the import is kept and every table it wrote analysed.
TEST_P(DatabaseImport, TheStatisticsReportATableEachAndAvbrytThereKeepsTheImport) {
    makePreviousYear();
    struct Avbryt {};
    long reports = 0;
    CImportRequest r = request();
    r.progress = [&](const RWCString& text, float) {
        if (text == "Uppdaterar databasens statistik"_cp) {
            ++reports;
            throw Avbryt();
        }
    };
    ASSERT_EQ(run(r).outcome, CImportResult::Copied);
    long tables = 0;
    for (const auto& [table, rows] : kPreviousYearCounts) {
        if (rows > 0) {
            ++tables;
            EXPECT_EQ(env().statisticsRows(table), rows) << table;
        }
    }
    EXPECT_GE(reports, tables);
}

// Only the tables the import wrote are analysed: a table it brought nothing to keeps the statistics
// it had (here none), whatever rows it holds.
TEST_P(DatabaseImport, OnlyTheTablesWrittenAreAnalysed) {
    makeSource({"INSERT INTO BASINFO (PersonalNo, Name) VALUES ('121212-1212', 'Kund Ett')",
                "INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Handlaggare, Timestamp) VALUES "
                "('121212-1212', '2013-01-02', 'Ringde', 'AB', 'T1')"});
    env().run({"INSERT INTO FOLJEBREV (Name, Fritext1) VALUES ('Eget', 'Hej')",
               "INSERT INTO MALLAR (MallNamn, Malltyp) VALUES ('Egen', '1')"});
    const long lettersBefore = env().statisticsRows("FOLJEBREV"),
               templatesBefore = env().statisticsRows("MALLAR");
    for (const bool previousYear : {false, true}) {
        SCOPED_TRACE(previousYear ? "previous year" : "this year");
        ASSERT_EQ(run(request(previousYear)).outcome, CImportResult::Copied);
        EXPECT_EQ(env().statisticsRows("BASINFO"), 1);
        EXPECT_EQ(env().statisticsRows("HISTORIK"), 1);
        EXPECT_EQ(env().statisticsRows("FOLJEBREV"), lettersBefore);
        EXPECT_EQ(env().statisticsRows("MALLAR"), templatesBefore);
    }
}

TEST_P(DatabaseImport, AnOlderLayoutBringsTheColumnsItHas) {
    // No civil status, no note keys, no year on the returns, no engagement-letter tables.
    makeSource({"CREATE TABLE BASINFO (PersonalNo VARCHAR(20), Name VARCHAR(60))",
                "CREATE TABLE APPDATA (PersonalNo VARCHAR(20), ProgramName VARCHAR(20), Status REAL)",
                "CREATE TABLE HISTORIK (PersonalNo VARCHAR(20), Datum VARCHAR(50), Kommentar VARCHAR(400))",
                "CREATE TABLE SKATTEDEK (PersonalNo VARCHAR(20), Month VARCHAR(50), MomsMonth REAL)",
                "CREATE TABLE DOKUMENT (Sokvag VARCHAR(255))",
                "INSERT INTO BASINFO VALUES ('121212-1212', 'Kund Ett')",
                "INSERT INTO APPDATA VALUES ('121212-1212', 'fjalor', 16)",
                "INSERT INTO HISTORIK VALUES ('121212-1212', '2012-01-02', 'Ringde')",
                "INSERT INTO HISTORIK VALUES ('121212-1212', '2012-01-03', 'Ringde igen')",
                "INSERT INTO SKATTEDEK VALUES ('121212-1212', 'Jan', 1)",
                "INSERT INTO DOKUMENT VALUES ('/dok/a.pdf')"},
               false);
    const CImportResult result = run(request());
    ASSERT_EQ(result.outcome, CImportResult::Copied) << result.message;
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO"), "Kund Ett");
    EXPECT_EQ(env().value("SELECT Civilstand FROM BASINFO"), "0");
    EXPECT_EQ(env().value("SELECT Status FROM APPDATA"), "32");
    EXPECT_EQ(env().count("SELECT DISTINCT Timestamp FROM HISTORIK"), 2);
    EXPECT_EQ(env().count("SELECT * FROM SKATTEDEK WHERE Year = '2012'"), 1);
    EXPECT_EQ(env().count("SELECT * FROM REDOVISNINGSKATTEDEKL"), 48);
    EXPECT_EQ(env().count("SELECT * FROM DOKUMENT"), 0);
}

// A template the target has is asked about, by its name and kind; one the user keeps stays as the
// target has it, and one of another kind is no question.
TEST_P(DatabaseImport, ATemplateTheUserKeepsStaysAsTheTargetHasIt) {
    makePreviousYear();
    env().run({"INSERT INTO MALLAR (MallNamn, Malltyp, Fritext1) VALUES ('Mall', '1', 'egen')",
               "INSERT INTO MALLAR (MallNamn, Malltyp, Fritext1) VALUES ('Mall', '2', 'annan')"});
    CImportRequest r = request();
    r.ask = true;
    std::vector<RWCString> asked;
    r.overwriteTemplate = [&](const RWCString& name, const RWCString& kind) {
        asked.push_back(name + " " + kind);
        return false;
    };
    ASSERT_EQ(run(r).outcome, CImportResult::Copied);
    EXPECT_EQ(asked, std::vector<RWCString>{"Mall 1"});
    EXPECT_EQ(env().value("SELECT Fritext1 FROM MALLAR WHERE MallNamn = 'Mall' AND Malltyp = '1'"), "egen");
    EXPECT_EQ(env().value("SELECT Fritext1 FROM MALLAR WHERE MallNamn = 'Mall' AND Malltyp = '2'"), "annan");
}

// Each reminder row of the source replaces the target's rows of that reminder, and is written when it
// is active: of the source's rows of one reminder the last one stands, and the target's other
// reminders stay.
TEST_P(DatabaseImport, OfASourcesRowsOfAReminderTheLastStands) {
    makeSource(
        {"INSERT INTO BASINFO (PersonalNo, Name) VALUES ('121212-1212', 'Kund Ett')",
         "INSERT INTO STATUS (Paminnelse, Intervall, Rad) VALUES ('Ring', 'Vecka', '1')",
         "INSERT INTO PAMINNELSESTATUS (PersonalNo, Paminnelse1, Intervall1, Paminnelse2, Status1, Datum1) "
         "VALUES ('121212-1212', 'A', 'I', '2013', 1, 'a först')",
         "INSERT INTO PAMINNELSESTATUS (PersonalNo, Paminnelse1, Intervall1, Paminnelse2, Status1, Datum1) "
         "VALUES ('121212-1212', 'B', 'I', '2013', 0, 'b först')",
         "INSERT INTO PAMINNELSESTATUS (PersonalNo, Paminnelse1, Intervall1, Paminnelse2, Status1, Datum1) "
         "VALUES ('121212-1212', 'A', 'I', '2013', 0, 'a sist')",
         "INSERT INTO PAMINNELSESTATUS (PersonalNo, Paminnelse1, Intervall1, Paminnelse2, Status1, Datum1) "
         "VALUES ('121212-1212', 'B', 'I', '2013', 1, 'b sist')",
         "INSERT INTO PAMINNELSESTATUS (PersonalNo, Paminnelse1, Intervall1, Paminnelse2, Status1, Datum1) "
         "VALUES ('121212-1212', 'C', 'I', '2013', 0, 'c')"});
    env().run(
        {"INSERT INTO PAMINNELSESTATUS (PersonalNo, Paminnelse1, Intervall1, Paminnelse2, Status1, Datum1) "
         "VALUES ('121212-1212', 'C', 'I', '2013', 1, 'egen c')",
         "INSERT INTO PAMINNELSESTATUS (PersonalNo, Paminnelse1, Intervall1, Paminnelse2, Status1, Datum1) "
         "VALUES ('121212-1212', 'D', 'I', '2013', 1, 'egen d')"});
    const CImportResult result = run(request(false));
    ASSERT_EQ(result.outcome, CImportResult::Copied) << result.message;
    EXPECT_EQ(env().count("SELECT * FROM PAMINNELSESTATUS"), 2);
    EXPECT_EQ(env().value("SELECT Datum1 FROM PAMINNELSESTATUS WHERE Paminnelse1 = 'B'"), "b sist");
    EXPECT_EQ(env().value("SELECT Datum1 FROM PAMINNELSESTATUS WHERE Paminnelse1 = 'D'"), "egen d");
}

TEST_P(DatabaseImport, ADeclinedClientLeavesNoRowAndCancelChangesNothing) {
    makePreviousYear();
    env().run({"INSERT INTO BASINFO (PersonalNo, Name) VALUES ('121212-1212', 'Kvar')"});
    CImportRequest r = request();
    r.ask = true;
    std::vector<RWCString> asked;
    r.overwriteClient = [&](const RWCString& name, const RWCString& key) {
        asked.push_back(name + " " + key);
        return Answer::No;
    };
    ASSERT_EQ(run(r).outcome, CImportResult::Copied);
    EXPECT_EQ(asked, std::vector<RWCString>{"Kund Ett 121212-1212"});
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO WHERE PersonalNo = '121212-1212'"), "Kvar");
    for (const TableDef& t : clientTables()) {
        if (std::string_view(t.name) != "BASINFO" && !t.bound.columns.empty() &&
            t.bound.find("PersonalNo") != kNoAlias) {
            EXPECT_EQ(env().count(RWCString("SELECT * FROM ") + t.name + " WHERE PersonalNo = '121212-1212'"),
                      0)
                << t.name;
        }
    }
    EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE PersonalNo = '556677-8899'"), 1);

    env().run({"DELETE FROM BASINFO WHERE PersonalNo = '556677-8899'", "DELETE FROM REKO1",
               "DELETE FROM REDOVISNINGSKATTEDEKL"});
    const std::vector<long> before = counts();
    r.overwriteClient = [](const RWCString&, const RWCString&) { return Answer::Cancel; };
    EXPECT_EQ(run(r).outcome, CImportResult::Cancelled);
    EXPECT_EQ(counts(), before);
}

TEST_P(DatabaseImport, AFailureHalfWayLeavesTheTargetAsItWas) {
    makePreviousYear();
    // Another note of the target has the key the source's note arrives with.
    changeSource({"UPDATE HISTORIK SET Timestamp = 'T1'"});
    env().run({"INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Handlaggare, Timestamp) VALUES "
               "('1', 'd', 'k', 'h', 'T1')"});
    const std::vector<long> before = counts();
    const CImportResult result = run(request());
    EXPECT_EQ(result.outcome, CImportResult::Failed);
    EXPECT_NE(result.message.index("ingenting har ändrats"_cp), RW_NPOS) << result.message;
    EXPECT_EQ(counts(), before);
}

// Two imports into one database at once: the one started first runs to its end. On the server the
// second is refused while the first runs, with a reason that names it; a file database lets the
// second wait for the first. Either way, the second run after the first finds the first one's
// clients, and the target holds what two imports one after the other leave.
TEST_P(DatabaseImport, ASecondImportAtOnceIsRefusedOrWaitsAndTheFirstRuns) {
    makePreviousYear();
    const bool server = env().engine() != Engine::SQLite;
    const auto clear = [&] {
        for (const TableDef& t : clientTables()) {
            env().run({RWCString("DELETE FROM ") + t.name});
        }
    };
    const auto contents = [&] {
        return std::make_tuple(counts(), env().pairs("SELECT PersonalNo, Name FROM BASINFO"),
                               env().pairs("SELECT PersonalNo, Handlaggare FROM APPDATA"));
    };
    for (const bool previousYear : {true, false}) {
        SCOPED_TRACE(previousYear ? "previous year" : "this year");
        clear();
        ASSERT_EQ(run(request(previousYear)).outcome, CImportResult::Copied);
        ASSERT_EQ(run(request(previousYear)).outcome, CImportResult::Copied);
        const auto twice = contents();

        clear();
        std::future<CImportResult> second;
        CImportRequest first = request(previousYear);
        first.beforeCommit = [&](const _ConnectionPtr&) {
            // Every row of the first is written and not yet committed.
            second = std::async(std::launch::async, [&] {
                CoInitialize(nullptr);
                CImportResult r = run(request(previousYear));
                CoUninitialize();
                return r;
            });
            if (server) {
                EXPECT_EQ(second.wait_for(std::chrono::seconds(20)), std::future_status::ready)
                    << "the second import waits on the first one's rows";
            }
        };
        const CImportResult result = run(first);
        ASSERT_TRUE(second.valid());
        const CImportResult other = second.get();
        EXPECT_EQ(result.outcome, CImportResult::Copied) << result.message;
        if (server) {
            EXPECT_EQ(other.outcome, CImportResult::Refused) << other.message;
            EXPECT_NE(other.message.index("En annan import av databas"_cp), RW_NPOS) << other.message;
            EXPECT_EQ(run(request(previousYear)).outcome, CImportResult::Copied);
        } else {
            EXPECT_EQ(other.outcome, CImportResult::Copied) << other.message;
        }
        EXPECT_EQ(contents(), twice);
    }
}

TEST_P(DatabaseImport, ANoteMetTwiceIsWrittenOnceAsItsLastRowAndAReturnWithoutYearIsOfThisYear) {
    // (A file target copies these tables through the engine, a server row by row: the same rows.)
    makeSource(
        {"INSERT INTO BASINFO (PersonalNo, Name) VALUES ('121212-1212', 'Kund')",
         "INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Handlaggare, DatumKlar, Timestamp) VALUES "
         "('121212-1212', '2013-01-02', 'Ringde', 'AB', 'första', '')",
         "INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Handlaggare, DatumKlar, Timestamp) VALUES "
         "('121212-1212', '2013-01-02', 'Ringde', 'AB', 'andra', '')",
         "INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Timestamp) VALUES ('', 'd', 'Byrån', 'T9')",
         "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth, ReservNum) VALUES "
         "('121212-1212', 'Jan', '', 2, 7)",
         "INSERT INTO SKATTEDEK (PersonalNo, Month, Year) VALUES ('', 'Feb', '2013')"});
    ASSERT_EQ(run(request(false)).outcome, CImportResult::Copied);
    EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), 2);
    EXPECT_EQ(env().value("SELECT DatumKlar FROM HISTORIK WHERE Kommentar = 'Ringde'"), "andra");
    EXPECT_NE(env().value("SELECT Timestamp FROM HISTORIK WHERE Kommentar = 'Ringde'"), "");
    EXPECT_EQ(env().value("SELECT Timestamp FROM HISTORIK WHERE PersonalNo = ''"), "T9");
    EXPECT_EQ(env().count("SELECT * FROM SKATTEDEK"), 1);
    EXPECT_EQ(env().value("SELECT Year FROM SKATTEDEK"), "2013");
    EXPECT_EQ(env().value("SELECT MomsMonth FROM SKATTEDEK"), "2");
    EXPECT_EQ(env().value("SELECT ReservNum FROM SKATTEDEK"), "7");
}

// A file target copies the notes and tax returns of a source laid out as itself as they are
// stored when every row already is what the copy writes; a row that is not gets the copy's values,
// as on a server, row by row.
TEST_P(DatabaseImport, ANoteOrReturnStoredOtherwiseThanTheCopyWritesGetsTheCopysValues) {
    struct Case {
        const char* stored; // what the source holds instead of the plain row, if anything
        const char* query;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "SELECT Kommentar || '/' || Timestamp || '/' || Year FROM HISTORIK, SKATTEDEK",
         "Ringde/T1/2012"},
        {"UPDATE HISTORIK SET Kommentar = NULL", "SELECT count(*) FROM HISTORIK WHERE Kommentar = ''", "1"},
        {"UPDATE HISTORIK SET Kommentar = printf('%.450c', 'x')", "SELECT length(Kommentar) FROM HISTORIK",
         "400"},
        {"UPDATE HISTORIK SET ExtraNum1 = 'tre'", "SELECT count(*) FROM HISTORIK WHERE ExtraNum1 = 0", "1"},
        {"UPDATE HISTORIK SET ExtraNum2 = NULL", "SELECT count(*) FROM HISTORIK WHERE ExtraNum2 = 0", "1"},
        // A note met again with a key of its own: the later row stands, once.
        {"INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Handlaggare, DatumKlar, Timestamp) VALUES "
         "('121212-1212', '2013-01-02', 'Ringde', 'AB', 'andra', 'T2')",
         "SELECT count(*) || '/' || max(Timestamp) || '/' || max(DatumKlar) FROM HISTORIK", "1/T2/andra"},
        {"UPDATE HISTORIK SET Timestamp = ''",
         "SELECT count(*) FROM HISTORIK WHERE Timestamp LIKE '%: Nummer :1'", "1"},
        {"UPDATE SKATTEDEK SET Year = ''", "SELECT Year FROM SKATTEDEK", "2013"},
        {"UPDATE SKATTEDEK SET ExtraText1 = NULL", "SELECT count(*) FROM SKATTEDEK WHERE ExtraText1 = ''",
         "1"},
        {"UPDATE SKATTEDEK SET MomsMonth = 'två'", "SELECT MomsMonth FROM SKATTEDEK", "0"},
        {"UPDATE SKATTEDEK SET PersonalNo = ''", "SELECT count(*) FROM SKATTEDEK", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "as the copy writes it");
        std::filesystem::remove(source);
        // (The file's own width rules kept aside, as a program that ignores them may store.)
        makeSource(
            {"PRAGMA ignore_check_constraints = ON",
             "INSERT INTO BASINFO (PersonalNo, Name) VALUES ('121212-1212', 'Kund')",
             "INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Handlaggare, Timestamp) VALUES "
             "('121212-1212', '2013-01-02', 'Ringde', 'AB', 'T1')",
             "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) VALUES ('121212-1212', 'Jan', "
             "'2012', 2)",
             c.stored ? c.stored : "SELECT 1"});
        for (const char* table : {"HISTORIK", "SKATTEDEK", "BASINFO"}) {
            env().run({RWCString("DELETE FROM ") + table});
        }
        // The connection's own settings are as the import found them.
        _ConnectionPtr connection = env().open();
        const auto cache = [&] {
            if (GetParam() != Engine::SQLite) {
                return RWCString();
            }
            _RecordsetPtr rs = connection->Execute("PRAGMA cache_size");
            return RWCString(static_cast<_bstr_t>(rs->GetFields()->GetItem(0L)->GetValue()));
        };
        const RWCString before = cache();
        const CImportResult result = dbimport::importDatabase(connection, request(false));
        EXPECT_EQ(cache(), before);
        connection->Close();
        ASSERT_EQ(result.outcome, CImportResult::Copied);
        EXPECT_EQ(env().value(c.query), c.expected);
    }
}

// A file target copies clients and program rows of a source laid out as itself through the
// engine when it holds none; a target that holds one row of each copies them row by row. Both give
// the same rows, in a new year and in the same year.
TEST_P(DatabaseImport, ClientsAndProgramRowsAreTheSameCopiedByTheEngineOrRowByRow) {
    // Every row's columns, each marked by its kind, of every key but the one row kept.
    const auto rows = [&](const char* table, const char* order) {
        _ConnectionPtr c = env().open();
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        rs->Open(_variant_t(RWCString("SELECT * FROM ") + table +
                            " WHERE PersonalNo <> '000000-0000' ORDER BY " + order),
                 c, adOpenStatic, adLockReadOnly, adCmdText);
        std::vector<std::string> out;
        for (; !rs->GetEOF(); rs->MoveNext()) {
            std::string row;
            for (std::size_t i = 0; i < rs->columnCount(); ++i) {
                const _variant_t v = rs->value(i);
                row += RWCString(rs->columnName(i)).std() + "=" +
                       (v.isNull()          ? std::string("NULL")
                        : v.vt() == VT_BSTR ? "'" + RWCString(static_cast<_bstr_t>(v)).std() + "'"
                                            : std::to_string(static_cast<double>(v))) +
                       " ";
            }
            out.push_back(row);
        }
        rs->Close();
        c->Close();
        return out;
    };
    const auto import = [&](bool previousYear, bool keptRows) {
        env().run({"DELETE FROM BASINFO", "DELETE FROM APPDATA", "DELETE FROM FAAB",
                   "DELETE FROM HANDLAGGARE", "INSERT INTO HANDLAGGARE (Handlaggare) VALUES ('Ab')",
                   utf8ToCp1252("INSERT INTO HANDLAGGARE (Handlaggare) VALUES ('åÄ')")});
        if (keptRows) {
            env().run({"INSERT INTO BASINFO (PersonalNo) VALUES ('000000-0000')",
                       "INSERT INTO APPDATA (PersonalNo, ProgramName) VALUES ('000000-0000', 'fjalor')"});
        }
        const CImportResult result = run(request(previousYear));
        EXPECT_EQ(result.outcome, CImportResult::Copied) << result.message;
        return std::make_tuple(rows("BASINFO", "PersonalNo"), rows("APPDATA", "PersonalNo, ProgramName"),
                               rows("FAAB", "PersonalNo"));
    };
    // (The file's own width rules kept aside, as a program that ignores them may store.)
    makeSource({
        "PRAGMA ignore_check_constraints = ON",
        "INSERT INTO BASINFO (PersonalNo, Name, City, Comments, Civilstand, ReservNum, ExtraText9, "
        "ExtraText11, "
        "ExtraNum1, Locked, ExtraText14) VALUES ('121212-1212', 'Åsa Öberg', NULL, printf('%.300c', 'é'), 2, "
        "5, "
        "'2013-05-02', 'ab', 'tre', NULL, '€')",
        "INSERT INTO BASINFO (PersonalNo, Name, ExtraText11, ExtraNum2, Locked) VALUES ('556677-8899', "
        "'Bolaget "
        "AB', 'ÅÄ', '12abc', 2.5)",
        "INSERT INTO BASINFO (PersonalNo, ExtraText11) VALUES ('802000-1239', 'XY')",
        "INSERT INTO BASINFO (PersonalNo, Name) VALUES ('', 'Utan nummer')",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Status, Anstand, Rakenskapsar, "
        "ForegaendeRakenskapsar, "
        "ExtraText1, ExtraNum1, ReservNum, ProgramText, FilNamn, DatumFardig, Kommun, MainForm, Comments) "
        "VALUES "
        "('121212-1212', 'fjalor', 16, 1, ' 2012 0101-20121231', '20110101-20111231', 'x', 3, 4, 'P', "
        "'f.sru', "
        "'2013-04-01', 'Lund', 'INK9', NULL)",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand, Rakenskapsar) VALUES ('121212-1212', "
        "'sendk', 1, "
        "'2012 01 01')",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand, OrgNo, ForetagsNamn, DatumEjPaborjad) VALUES "
        "('121212-1212', 'morlit', 1, '556036-0793', 'Bolaget', '2013-01-01')",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand, Status) VALUES ('556677-8899', 'fjalor', 1, "
        "'hög')",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('916600-1234', 'bokslut', 2)",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('802000-1234', 'bokslut', 1)",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('212000-1234', 'bokslut', 1)",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('121272-1234', 'bokslut', 1)",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('162021-0000', 'bokslut', 1)",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('302000-0000', 'bokslut', 1)",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('252003-1234', 'bokslut', 1)",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('7320', 'bokslut', 1)",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('12', 'bokslut', 1)",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('1ö3000-0000', 'bokslut', 1)",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('Öst', 'bokslut', 1)",
        "INSERT INTO APPDATA (PersonalNo, ProgramName) VALUES ('', 'bokslut')",
    });
    const auto compare = [&](std::size_t clients, std::size_t programRows) {
        for (bool previousYear : {true, false}) {
            SCOPED_TRACE(previousYear ? "a new year" : "the same year");
            const auto byEngine = import(previousYear, false);
            const auto byRow = import(previousYear, true);
            EXPECT_EQ(std::get<0>(byEngine), std::get<0>(byRow));
            EXPECT_EQ(std::get<1>(byEngine), std::get<1>(byRow));
            EXPECT_EQ(std::get<2>(byEngine), std::get<2>(byRow));
            EXPECT_EQ(std::get<0>(byEngine).size(), clients);
            EXPECT_EQ(std::get<1>(byEngine).size(), programRows);
        }
    };
    compare(3, 15);
    // Clients stored as the copy writes them (but for the deferral date in a new year), and
    // program rows stored so but for the columns that the copy works out or, in a new year, clears.
    std::filesystem::remove(source);
    makeSource(
        {"INSERT INTO BASINFO (PersonalNo, Name, ExtraText11, ExtraText9, Civilstand) VALUES "
         "('121212-1212', 'Åsa Öberg', 'Ab', '2013-05-02', 2)",
         "INSERT INTO BASINFO (PersonalNo, Name, ExtraNum3) VALUES ('556677-8899', 'Bolaget AB', 1.5)",
         "INSERT INTO APPDATA (PersonalNo, ProgramName, Status, Anstand, Rakenskapsar, "
         "ForegaendeRakenskapsar, "
         "ProgramText, ProgramPath, MainForm, DatumFardig, Kommun, ExtraNum1) VALUES ('121212-1212', "
         "'bokslut', "
         "16, 1, ' 2012 0101-20121231', '2011 0101-2011 1231', 'P', '/p', 'INK9', '2013-04-01', 'Lund', 2.5)",
         "INSERT INTO APPDATA (PersonalNo, ProgramName, Status, Anstand) VALUES ('556677-8899', 'bokslut', "
         "16, 1)",
         "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand, MainForm) VALUES ('916600-1234', 'arsred', "
         "2, "
         "'INK4')",
         "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('802000-1234', 'bokslut', 1)",
         "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('302000-0000', 'bokslut', 1)",
         "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('7320', 'bokslut', 1)"});
    compare(2, 6);
    // Program rows that the rules let through, but with a text stored otherwise than the copy
    // writes it.
    std::filesystem::remove(source);
    makeSource({"PRAGMA ignore_check_constraints = ON",
                "INSERT INTO APPDATA (PersonalNo, ProgramName, Comments, Anstand) VALUES ('121212-1212', "
                "'bokslut', NULL, 1)",
                "INSERT INTO APPDATA (PersonalNo, ProgramName, Kommun) VALUES ('556677-8899', 'bokslut', "
                "printf('%.300c', 'x'))"});
    compare(0, 2);
}

// A source table without row numbers, or with a column that takes their name, is read row by row,
// in its own order: the notes and this year's tax returns arrive as from any other source.
TEST_P(DatabaseImport, ATableWithoutRowNumbersIsCopiedAsAnyOther) {
    struct Case {
        const char* notesEnd;   // after the notes' columns
        const char* returnsEnd; // after the tax returns' columns
        const char* extra;      // a further column of the notes, given 9 and then 1
        bool previousYear;
    };
    const Case cases[] = {
        {", PRIMARY KEY (DatumKlar)) WITHOUT ROWID", ", PRIMARY KEY (Month)) WITHOUT ROWID", nullptr, true},
        {", PRIMARY KEY (DatumKlar)) WITHOUT ROWID", ", PRIMARY KEY (Month)) WITHOUT ROWID", nullptr, false},
        {", rowid INTEGER)", ", rowid INTEGER)", "rowid", false},
        {", _rowid_ INTEGER)", ")", "_rowid_", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.notesEnd) + (c.previousYear ? ", previous year" : ", same year"));
        std::filesystem::remove(source);
        const std::string notes = std::string("CREATE TABLE HISTORIK (PersonalNo VARCHAR(20), Datum "
                                              "VARCHAR(50), Kommentar VARCHAR(400), Handlaggare "
                                              "VARCHAR(50), DatumKlar VARCHAR(50), Timestamp VARCHAR(50)") +
                                  c.notesEnd;
        const std::string returns =
            std::string("CREATE TABLE SKATTEDEK (PersonalNo VARCHAR(20), Month VARCHAR(50), Year "
                        "VARCHAR(50), MomsMonth REAL") +
            c.returnsEnd;
        const auto note = [&](const char* done, int number) {
            return std::string("INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Handlaggare, DatumKlar") +
                   (c.extra ? std::string(", ") + c.extra : "") +
                   ") VALUES ('121212-1212', '2013-01-02', 'Ringde', 'AB', '" + done + "'" +
                   (c.extra ? ", " + std::to_string(number) : "") + ")";
        };
        // (A table without row numbers is in the order of its key.)
        const std::string first = note("ett", 9), second = note("två", 1);
        makeSource({"CREATE TABLE BASINFO (PersonalNo VARCHAR(20), Name VARCHAR(60))",
                    "INSERT INTO BASINFO VALUES ('121212-1212', 'Kund')", notes.c_str(), returns.c_str(),
                    first.c_str(), second.c_str(),
                    "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) VALUES ('121212-1212', "
                    "'Jan', '2013', 2)"},
                   false);
        for (const char* table : {"HISTORIK", "SKATTEDEK", "BASINFO", "REDOVISNINGSKATTEDEKL", "APPDATA"}) {
            env().run({RWCString("DELETE FROM ") + table});
        }
        const CImportResult result = run(request(c.previousYear));
        ASSERT_EQ(result.outcome, CImportResult::Copied) << result.message;
        // Of the note met twice the later row stands.
        EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), 1);
        EXPECT_EQ(env().value("SELECT DatumKlar FROM HISTORIK"), "två"_cp);
        EXPECT_EQ(env().count("SELECT * FROM SKATTEDEK WHERE Year = '2013' AND MomsMonth = 2"), 1);
    }
}

// A text that cannot arrive as the source holds it is counted and named, on every path a table
// takes; a plain Swedish text is not.
TEST_P(DatabaseImport, TextsThatArriveChangedAreCountedAndNamed) {
    using Name = dbimport::CNamedValues::CName;
    struct Case {
        const char* stored;
        bool previousYear;
        Name name;
        const char* query;
        const char* arrives;
    };
    const Case cases[] = {
        {"INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Timestamp) VALUES ('121212-1212', 'd', 'Ny' || "
         "char(0) || 'Namn', 'T1')",
         false, Name{"HISTORIK", "Kommentar", "121212-1212"},
         "SELECT Kommentar FROM HISTORIK WHERE Timestamp = 'T1'", "Ny"},
        {"UPDATE BASINFO SET Name = char(28450, 23383)", true, Name{"BASINFO", "Name", "121212-1212"},
         "SELECT Name FROM BASINFO", "??"},
        {"INSERT INTO SKATTEDEK (PersonalNo, Month, Year, ExtraText1) VALUES ('121212-1212', 'Jan', '2013', "
         "char(8364, 1044))",
         false, Name{"SKATTEDEK", "ExtraText1", "121212-1212"}, "SELECT ExtraText1 FROM SKATTEDEK", "\x80?"},
        {"INSERT INTO UPPDRAGSANMALAN (NameBrev, PersonalNo) VALUES (char(945), '121212-1212')", false,
         Name{"UPPDRAGSANMALAN", "NameBrev", "121212-1212"}, "SELECT NameBrev FROM UPPDRAGSANMALAN", "?"},
        {"INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('AB', 'Zoë ' || char(1488))", true,
         Name{"HANDLAGGARE", "Namn", "AB"}, "SELECT Namn FROM HANDLAGGARE", "Zo\xEB ?"},
        // The five letters that the code page's undefined bytes stand for, which the server
        // cannot hold, arrive as "?" on both engines.
        {"UPDATE BASINFO SET Name = 'Åsa ' || char(129)", true, Name{"BASINFO", "Name", "121212-1212"},
         "SELECT Name FROM BASINFO", "\xC5sa ?"},
        {"UPDATE BASINFO SET Name = char(141) || 'Åsa'", false, Name{"BASINFO", "Name", "121212-1212"},
         "SELECT Name FROM BASINFO", "?\xC5sa"},
        {"INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Timestamp) VALUES ('121212-1212', 'd', 'Ny' || "
         "char(143), 'T1')",
         true, Name{"HISTORIK", "Kommentar", "121212-1212"},
         "SELECT Kommentar FROM HISTORIK WHERE Timestamp = 'T1'", "Ny?"},
        {"INSERT INTO SKATTEDEK (PersonalNo, Month, Year, ExtraText1) VALUES ('121212-1212', 'Jan', '2013', "
         "char(8364, 144))",
         false, Name{"SKATTEDEK", "ExtraText1", "121212-1212"}, "SELECT ExtraText1 FROM SKATTEDEK", "\x80?"},
        {"INSERT INTO UPPDRAGSANMALAN (NameBrev, PersonalNo) VALUES (char(157), '121212-1212')", false,
         Name{"UPPDRAGSANMALAN", "NameBrev", "121212-1212"}, "SELECT NameBrev FROM UPPDRAGSANMALAN", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::filesystem::remove(source);
        makeSource(
            {"INSERT INTO BASINFO (PersonalNo, Name, StreetAddress) VALUES ('121212-1212', 'Åsa', 'Östra "
             "gatan €')",
             "INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Timestamp) VALUES ('121212-1212', "
             "'d', 'Överenskommet', 'T0')",
             c.stored});
        for (const TableDef& t : clientTables()) {
            env().run({RWCString("DELETE FROM ") + t.name});
        }
        const CImportResult result = run(request(c.previousYear));
        ASSERT_EQ(result.outcome, CImportResult::Copied) << result.message;
        EXPECT_EQ(result.changedTexts.count, 1);
        EXPECT_EQ(result.changedTexts.first, std::vector<Name>{c.name});
        EXPECT_EQ(env().value(c.query), RWCString(c.arrives));
        EXPECT_EQ(env().value("SELECT StreetAddress FROM BASINFO"), "Östra gatan €"_cp);
        EXPECT_NE(dbimport::changesText(result).index(RWCString(c.name.table) + "." + c.name.column + " " +
                                                      c.name.key),
                  RW_NPOS)
            << dbimport::changesText(result);
    }
    // Past the first few, the rest are counted.
    std::filesystem::remove(source);
    makeSource({"INSERT INTO BASINFO (PersonalNo, Name, StreetAddress, City, Comments, Country, Sate) VALUES "
                "('121212-1212', char(1488), char(1488), char(1488), char(1488), char(1488), char(1488))"});
    env().run({"DELETE FROM BASINFO"});
    const CImportResult many = run(request());
    EXPECT_EQ(many.changedTexts.count, 6);
    EXPECT_EQ(many.changedTexts.first.size(), dbimport::CNamedValues::kNamed);
    EXPECT_NE(dbimport::changesText(many).index("har ändrats på vägen"_cp), RW_NPOS);
    EXPECT_NE(dbimport::changesText(many).index(": 6 (BASINFO."), RW_NPOS) << dbimport::changesText(many);
    EXPECT_NE(dbimport::changesText(many).index(", ...)"), RW_NPOS) << dbimport::changesText(many);
}

// A text longer than its column is counted among the texts changed on the way and named, on every
// path a table takes (the engine's copies on a file target, row by row on the server), in the
// previous year's import and in this year's; the other texts of the row arrive whole.
TEST_P(DatabaseImport, ATextLongerThanItsColumnIsCountedAndNamed) {
    using Name = dbimport::CNamedValues::CName;
    // The source's own checks of its widths are set aside, as a file of another tool has none.
    const auto x = [](int n) { return "replace(hex(zeroblob(" + std::to_string(n) + ")), '0', 'x')"; };
    struct Case {
        std::string stored;
        bool previousYear;
        Name name;
        const char* query;
        std::size_t arrives;
    };
    const Case cases[] = {
        {"UPDATE BASINFO SET Name = " + x(45), true, Name{"BASINFO", "Name", "121212-1212"},
         "SELECT Name FROM BASINFO", 60},
        {"UPDATE BASINFO SET Name = " + x(45), false, Name{"BASINFO", "Name", "121212-1212"},
         "SELECT Name FROM BASINFO", 60},
        {"INSERT INTO APPDATA (PersonalNo, ProgramName, Comments) VALUES ('121212-1212', 'fjalor', " +
             x(150) + ")",
         true, Name{"APPDATA", "Comments", "121212-1212"}, "SELECT Comments FROM APPDATA", 254},
        {"INSERT INTO APPDATA (PersonalNo, ProgramName, Comments) VALUES ('121212-1212', 'sendk', " + x(150) +
             ")",
         false, Name{"APPDATA", "Comments", "121212-1212"}, "SELECT Comments FROM APPDATA", 254},
        {"UPDATE HISTORIK SET Kommentar = " + x(250), false, Name{"HISTORIK", "Kommentar", "121212-1212"},
         "SELECT Kommentar FROM HISTORIK", 400},
        {"UPDATE HISTORIK SET Kommentar = " + x(250), true, Name{"HISTORIK", "Kommentar", "121212-1212"},
         "SELECT Kommentar FROM HISTORIK", 400},
        {"INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('AB', " + x(30) + ")", true,
         Name{"HANDLAGGARE", "Namn", "AB"}, "SELECT Namn FROM HANDLAGGARE", 49},
        {"INSERT INTO SKATTEDEK (PersonalNo, Month, Year, ExtraText1) VALUES ('121212-1212', 'Jan', "
         "'2013', " +
             x(30) + ")",
         false, Name{"SKATTEDEK", "ExtraText1", "121212-1212"}, "SELECT ExtraText1 FROM SKATTEDEK", 49},
        {"INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, Kommentar) VALUES ('121212-1212', "
         "'201301', " +
             x(150) + ")",
         false, Name{"REDOVISNINGSKATTEDEKL", "Kommentar", "121212-1212"},
         "SELECT Kommentar FROM REDOVISNINGSKATTEDEKL", 255},
        {"INSERT INTO UPPDRAGSANMALAN (NameBrev, PersonalNo, ExtraText1) VALUES ('Anmälan', '121212-1212', " +
             x(150) + ")",
         false, Name{"UPPDRAGSANMALAN", "ExtraText1", "121212-1212"},
         "SELECT ExtraText1 FROM UPPDRAGSANMALAN", 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::filesystem::remove(source);
        makeSource(
            {"INSERT INTO BASINFO (PersonalNo, Name, StreetAddress) VALUES ('121212-1212', 'Åsa', 'Östra "
             "gatan €')",
             "INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Timestamp) VALUES ('121212-1212', "
             "'d', 'Överenskommet', 'T0')",
             "PRAGMA ignore_check_constraints = 1", c.stored.c_str()});
        for (const TableDef& t : clientTables()) {
            env().run({RWCString("DELETE FROM ") + t.name});
        }
        const CImportResult result = run(request(c.previousYear));
        ASSERT_EQ(result.outcome, CImportResult::Copied) << result.message;
        EXPECT_EQ(result.changedTexts.count, 1);
        EXPECT_EQ(result.changedTexts.first, std::vector<Name>{c.name});
        EXPECT_EQ(env().value(c.query).length(), c.arrives);
        EXPECT_EQ(env().value("SELECT StreetAddress FROM BASINFO"), "Östra gatan €"_cp);
        EXPECT_NE(dbimport::changesText(result).index(RWCString(c.name.table) + "." + c.name.column + " " +
                                                      c.name.key),
                  RW_NPOS)
            << dbimport::changesText(result);
        EXPECT_NE(dbimport::changesText(result).index("en text som är längre än sin kolumn har kortats"_cp),
                  RW_NPOS);
    }
}

// A new client whose number has a wrong check digit is not written, nor are its rows of any other
// table; a stored client with such a number is. Tax returns of the years before the first one kept
// are not written either, and a previous year's still rebuilds its client's periods.
TEST_P(DatabaseImport, ClientsWithAWrongCheckDigitAndOldTaxReturnsAreRefusedAndCounted) {
    makeSource(
        {"INSERT INTO BASINFO (PersonalNo, Name) VALUES ('121212-1212', 'Rätt')",
         "INSERT INTO BASINFO (PersonalNo, Name) VALUES ('121212-1213', 'Fel')",
         "INSERT INTO BASINFO (PersonalNo, Name) VALUES ('556677-8890', 'Lagrad')",
         "INSERT INTO APPDATA (PersonalNo, ProgramName) VALUES ('121212-1213', 'fjalor')",
         "INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Timestamp) VALUES ('121212-1213', 'd', "
         "'k', 'T1')",
         "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) VALUES ('121212-1213', 'Jan', '2013', "
         "1)",
         "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) VALUES ('121212-1212', 'Jan', '2011', "
         "1)",
         "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) VALUES ('121212-1212', 'Feb', 'två', "
         "1)",
         "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) VALUES ('121212-1212', 'Mar', '2012', "
         "1)",
         "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) VALUES ('121212-1212', 'Apr', '', 1)"});
    for (bool previousYear : {true, false}) {
        SCOPED_TRACE(previousYear ? "a new year" : "the same year");
        for (const TableDef& t : clientTables()) {
            env().run({RWCString("DELETE FROM ") + t.name});
        }
        env().run({"INSERT INTO BASINFO (PersonalNo, Name) VALUES ('556677-8890', 'Förr')"});
        const CImportResult result = run(request(previousYear));
        ASSERT_EQ(result.outcome, CImportResult::Copied) << result.message;
        EXPECT_EQ(env().value("SELECT Name FROM BASINFO WHERE PersonalNo = '556677-8890'"), "Lagrad");
        EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 2);
        EXPECT_EQ(result.refusedClients.count, 1);
        const std::vector<dbimport::CNamedValues::CName> refused{{"BASINFO", "", "121212-1213"}};
        EXPECT_EQ(result.refusedClients.first, refused);
        for (const char* table : {"APPDATA", "HISTORIK", "SKATTEDEK", "REDOVISNINGSKATTEDEKL"}) {
            EXPECT_EQ(env().count(RWCString("SELECT * FROM ") + table + " WHERE PersonalNo = '121212-1213'"),
                      0)
                << table;
        }
        // The return of 2011 and the one whose year is no number stay behind.
        EXPECT_EQ(env().count("SELECT * FROM SKATTEDEK"), 2);
        EXPECT_EQ(env().count("SELECT * FROM SKATTEDEK WHERE Month IN ('Jan', 'Feb')"), 0);
        EXPECT_EQ(result.refusedReturns.count, 2);
        EXPECT_EQ(env().count("SELECT * FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = '121212-1212'"),
                  previousYear ? 48 : 0);
        const RWCString said = dbimport::changesText(result);
        EXPECT_NE(said.index("kontrollsiffran i numret är fel: 1 (121212-1213)"_cp), RW_NPOS) << said;
        EXPECT_NE(said.index("inte har importerats: 2 (121212-1212, 121212-1212)"), RW_NPOS) << said;
    }
}

// Another installation's database is not taken from a folder of backups; the previous year's is,
// and so is one whose folder names backups in capitals.
TEST_P(DatabaseImport, ThisYearsDatabaseIsNotTakenFromAFolderOfBackups) {
    makeSource({"INSERT INTO BASINFO (PersonalNo, Name) VALUES ('121212-1212', 'Kund')"});
    struct Case {
        const char* folder;
        bool previousYear;
        bool refused;
    };
    const Case cases[] = {
        {"backup 2013-05-14 db0.bak", false, true},
        {"kopia.bakom", false, true},
        {"backup 2013-05-14 db0.bak", true, false},
        {"BACKUP.BAK", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        env().run({"DELETE FROM BASINFO"});
        const std::filesystem::path folderPath = folder->path() / c.folder;
        std::filesystem::create_directories(folderPath);
        std::filesystem::copy_file(source, folderPath / "db2013.sqlite",
                                   std::filesystem::copy_options::overwrite_existing);
        CImportRequest r = request(c.previousYear);
        r.sourceFile = (folderPath / "db2013.sqlite").string();
        const CImportResult result = run(r);
        if (c.refused) {
            EXPECT_EQ(result.outcome, CImportResult::Refused);
            EXPECT_EQ(
                result.message,
                "Du försöker göra en import av databas från en säkerhetskopia. Detta är inte tillåtet."_cp);
            EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 0);
        } else {
            EXPECT_EQ(result.outcome, CImportResult::Copied) << result.message;
            EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 1);
        }
    }
    // The folder chosen counts, also when the file read is a copy made elsewhere.
    CImportRequest r = request(false);
    r.sourceFolder = (folder->path() / "backup 2013-05-14 db0.bak").string();
    EXPECT_EQ(run(r).outcome, CImportResult::Refused);
}

// Another installation's deferral kind stays with a client whose deferral comes along, whatever its
// number; without one, a company's is cleared as before.
TEST_P(DatabaseImport, ADeferralThatComesAlongKeepsItsKind) {
    makeSource({"INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('556677-8899', 'fjalor', 2)",
                "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('556036-0793', 'fjalor', 2)",
                "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand) VALUES ('121212-1212', 'fjalor', 1)",
                "INSERT INTO ANSTAND (PersonalNo, Name) VALUES ('556677-8899', 'Bolaget AB')"});
    const auto deferral = [&](const char* key) {
        return env().value(RWCString("SELECT Anstand FROM APPDATA WHERE PersonalNo = '") + key + "'");
    };
    // (A file target copies the program rows by the engine into an empty table, else row by row.)
    for (bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "row by row" : "by the engine");
        env().run({"DELETE FROM APPDATA", "DELETE FROM ANSTAND"});
        if (kept) {
            env().run({"INSERT INTO APPDATA (PersonalNo, ProgramName) VALUES ('000000-0000', 'fjalor')"});
        }
        ASSERT_EQ(run(request(false)).outcome, CImportResult::Copied);
        EXPECT_EQ(deferral("556677-8899"), "2");
        EXPECT_EQ(deferral("556036-0793"), "0");
        EXPECT_EQ(deferral("121212-1212"), "1");
    }
}

// One staff member stays the default: the target's, or else the first the source marks.
TEST_P(DatabaseImport, OneStaffMemberStaysTheDefault) {
    makeSource({"INSERT INTO HANDLAGGARE (Handlaggare, ExtraNum1) VALUES ('ab', 0)",
                "INSERT INTO HANDLAGGARE (Handlaggare, ExtraNum1) VALUES ('CD', 1)",
                "INSERT INTO HANDLAGGARE (Handlaggare, ExtraNum1) VALUES ('EF', 1)"});
    struct Case {
        const char* own; // the target's staff member, marked as the default
        const char* standard;
    };
    const Case cases[] = {{"AB", "AB"}, {"GH", "GH"}, {nullptr, "CD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own ? c.own : "no default");
        env().run({"DELETE FROM HANDLAGGARE"});
        if (c.own) {
            env().run(
                {RWCString("INSERT INTO HANDLAGGARE (Handlaggare, ExtraNum1) VALUES ('") + c.own + "', 1)"});
        }
        for (bool previousYear : {true, false}) {
            ASSERT_EQ(run(request(previousYear)).outcome, CImportResult::Copied);
            EXPECT_EQ(env().value("SELECT Handlaggare FROM HANDLAGGARE WHERE ExtraNum1 = 1"), c.standard);
            EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE WHERE ExtraNum1 = 1"), 1);
        }
    }
}

// The previous year's active reminders go on into the two years after the program's, once.
TEST_P(DatabaseImport, ThePreviousYearsActiveRemindersAreCarriedIntoTheNextTwoYears) {
    makeSource(
        {"INSERT INTO STATUS (Paminnelse, Intervall, Rad) VALUES ('Moms', 'Månad', '1')",
         "INSERT INTO PAMINNELSESTATUS (PersonalNo, Paminnelse1, Intervall1, Paminnelse2, Status1, "
         "Datum1) VALUES ('121212-1212', 'Moms', 'Månad', '2013', 1, '2013-03-01')",
         "INSERT INTO PAMINNELSESTATUS (PersonalNo, Paminnelse1, Intervall1, Paminnelse2, Status1) VALUES "
         "('556677-8899', 'Moms', 'Månad', '', 1)"});
    const auto years = [&](const char* key) {
        _ConnectionPtr c = env().open();
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        rs->Open(_variant_t(RWCString("SELECT Paminnelse2, Status1, Datum1 FROM PAMINNELSESTATUS WHERE "
                                      "PersonalNo = '") +
                            key + "' ORDER BY Paminnelse2"),
                 c, adOpenStatic, adLockReadOnly, adCmdText);
        std::vector<std::string> out;
        for (; !rs->GetEOF(); rs->MoveNext()) {
            out.push_back(RWCString(static_cast<_bstr_t>(rs->value(0))).std() + "/" +
                          std::to_string(static_cast<int>(static_cast<double>(rs->value(1)))) + "/" +
                          RWCString(static_cast<_bstr_t>(rs->value(2))).std());
        }
        rs->Close();
        c->Close();
        return out;
    };
    ASSERT_EQ(run(request()).outcome, CImportResult::Copied);
    EXPECT_EQ(years("121212-1212"), (std::vector<std::string>{"2013/1/2013-03-01", "2014/1/", "2015/1/"}));
    // A reminder without a year is of the year being started.
    EXPECT_EQ(years("556677-8899"), (std::vector<std::string>{"2014/1/", "2015/1/"}));
    ASSERT_EQ(run(request()).outcome, CImportResult::Copied);
    EXPECT_EQ(years("121212-1212"), (std::vector<std::string>{"2013/1/2013-03-01", "2014/1/", "2015/1/"}));
    // Another installation's of this year stay as they are.
    env().run({"DELETE FROM PAMINNELSESTATUS"});
    ASSERT_EQ(run(request(false)).outcome, CImportResult::Copied);
    EXPECT_EQ(years("121212-1212"), (std::vector<std::string>{"2013/1/2013-03-01"}));
}

TEST_P(DatabaseImport, TheOwnDatabaseAndAMissingFileAreRefused) {
    CImportRequest r = request();
    r.sourceFile = source + ".saknas";
    EXPECT_EQ(run(r).outcome, CImportResult::Refused);
    if (GetParam() == Engine::SQLite) {
        r.sourceFile = env().databaseFile();
        const CImportResult own = run(r);
        EXPECT_EQ(own.outcome, CImportResult::Refused);
        EXPECT_NE(own.message.index("egen databas"), RW_NPOS) << own.message;
    }
}

// A valid personal number for n (its check digit right).
RWCString validKey(int n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%09d", 700101000 + n);
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        const int p = (digits[i] - '0') * (i % 2 == 0 ? 2 : 1);
        sum += p / 10 + p % 10;
    }
    return RWCString(std::string(digits, 6) + "-" + std::string(digits + 6, 3) +
                     static_cast<char>('0' + (10 - sum % 10) % 10));
}

// The periods a previous-year import builds for a client without periods of a year: the year's
// months, empty, that take the VAT kind of its December return on every month and the kind and
// dates of each return on its own month, in the order the returns come (the last of a month
// stands); a year the target has periods of keeps them as they are, and a payroll client without
// any gets the empty ones of every year.
TEST_P(DatabaseImport, ThePeriodsBuiltTakeTheReturnsKindsAndDatesInTheirOrder) {
    const RWCString a = validKey(1), b = validKey(2), payroll = validKey(3);
    const std::string rows[][10] = {
        // Month, Year, kind, DatumKund, ExtraText2, DatumFardig, DatumUnderskriven, DatumSkickad,
        // ExtraText1, client.
        {"Jan", "2012", "1", "a1", "k1", "f1", "u1", "s1", "l1", a.std()},
        {"Dec", "2012", "2", "a12", "k12", "f12", "u12", "s12", "l12", a.std()},
        {"Mar", "2013", "2", "c3", "kc3", "fc3", "uc3", "sc3", "lc3", a.std()},
        {"Feb", "2012", "3", "x", "x", "x", "x", "x", "x", a.std()},
        // A return without a year is of the year before the program's.
        {"Jan", "", "2", "a2", "k2", "f2", "u2", "s2", "l2", a.std()},
        {"Dec", "2013", "1", "c12", "kc12", "fc12", "uc12", "sc12", "lc12", a.std()},
        {"Dec", "2012", "1", "b12", "kb12", "fb12", "ub12", "sb12", "lb12", b.std()},
        {"Apr", "2013", "2", "b4", "kb4", "fb4", "ub4", "sb4", "lb4", b.std()},
    };
    makeSource({});
    {
        _ConnectionPtr c;
        c.CreateInstance("ADODB.Connection");
        c->Open(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
        for (const RWCString& key : {a, b, payroll}) {
            c->ExecuteWithValues("INSERT INTO BASINFO (PersonalNo, Name) VALUES (?, 'Kund')",
                                 {_variant_t(key)});
        }
        c->ExecuteWithValues("INSERT INTO REKO1 (PersonalNo, Loneadmin) VALUES (?, 'X')",
                             {_variant_t(payroll)});
        for (const auto& r : rows) {
            std::vector<_variant_t> values;
            for (const std::string& v : r) {
                values.push_back(_variant_t(RWCString(v)));
            }
            c->ExecuteWithValues("INSERT INTO SKATTEDEK (Month, Year, MomsMonth, DatumKund, ExtraText2, "
                                 "DatumFardig, DatumUnderskriven, DatumSkickad, ExtraText1, PersonalNo) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                 values);
        }
        c->Close();
        _Connection::ClosePooledSessions(
            ("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
    }
    env().run({"INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, LamnadBok) VALUES ('" + b +
               "', '201406', 'kvar')"});
    const CImportResult result = run(request());
    ASSERT_EQ(result.outcome, CImportResult::Copied) << result.message;
    EXPECT_EQ(result.rows.at("REDOVISNINGSKATTEDEKL"), 48 + 12 + 48);

    std::map<std::string, std::string> periods;
    {
        _ConnectionPtr c = env().open();
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        rs->Open(_variant_t(RWCString(
                     "SELECT PersonalNo, Period, Momstyp, Aktuellmoms, UnderlagBok, FardigBok, LamnadBok, "
                     "UnderlagLon, FardigLon, LamnadLon, Kommentar, PeriodFrom, PeriodTo, KommentarMoms, "
                     "UtbetaldLon, ExtraText3, CASE WHEN ExtraNum1 = 0 AND ExtraNum2 = 0 AND ExtraNum3 = 0 "
                     "THEN 'noll' ELSE 'annat' END FROM REDOVISNINGSKATTEDEKL")),
                 c, adOpenStatic, adLockReadOnly, adCmdText);
        for (; !rs->GetEOF(); rs->MoveNext()) {
            std::string row;
            for (std::size_t i = 2; i < rs->columnCount(); ++i) {
                const _variant_t v = rs->value(i);
                row += (i > 2 ? "|" : "") +
                       (v.isNull() ? std::string("NULL") : RWCString(static_cast<_bstr_t>(v)).std());
            }
            periods[RWCString(static_cast<_bstr_t>(rs->value(0))).std() + " " +
                    RWCString(static_cast<_bstr_t>(rs->value(1))).std()] = row;
        }
        rs->Close();
        c->Close();
    }
    // Momstyp, Aktuellmoms, UnderlagBok, FardigBok, LamnadBok, UnderlagLon, FardigLon, LamnadLon,
    // Kommentar, PeriodFrom, PeriodTo, KommentarMoms, UtbetaldLon, ExtraText3, the numbers.
    const std::pair<RWCString, RWCString> expected[] = {
        // The last return of January stands; December's kind is every month's.
        {a + " 201201", "Kv|2|a2|f2|u2|s2||l2|k2|201201|201212|k2|||noll"},
        {a + " 201202", "Kv|2||||||||201201|201212||||noll"},
        {a + " 201212", "Kv|2|a12|f12|u12|s12||l12|k12|201201|201212|k12|||noll"},
        // This year's December came after March: its kind is March's too, March's dates stay.
        {a + " 201303", "Mån|1|c3|fc3|uc3|sc3||lc3|kc3|201301|201512|kc3|||noll"_cp},
        {a + " 201512", "Mån|1||||||||201301|201512||||noll"_cp},
        {b + " 201212", "Mån|1|b12|fb12|ub12|sb12||lb12|kb12|201201|201212|kb12|||noll"_cp},
        {b + " 201406", "|3|||kvar||||||||||noll"},
        {payroll + " 201201", "|3|||||||||||||noll"},
        {payroll + " 201512", "|3|||||||||||||noll"},
    };
    for (const auto& [period, row] : expected) {
        ASSERT_TRUE(periods.count(period.std())) << period;
        EXPECT_EQ(periods.at(period.std()), row.std()) << period;
    }
    std::map<std::string, int> perClient;
    for (const auto& [period, row] : periods) {
        ++perClient[period.substr(0, period.find(' '))];
    }
    EXPECT_EQ(perClient, (std::map<std::string, int>{{a.std(), 48}, {b.std(), 13}, {payroll.std(), 48}}));
}

// Texts with the characters a bulk load writes otherwise than they read.
const RWCString kAwkwardTexts[] = {"tab\there", "back\\slash\\",        "new\nline",  "quote ' \" end", "\\N",
                                   "\\.",       "Åsa Öberg ÅÄÖåäöé"_cp, "cr\rret\r\n"};

class ManyClients : public DatabaseImport {
protected:
    // The source: `clients` clients, each with a note and a tax return, their names and notes
    // the awkward texts in turn; every other client's comment empty.
    void makeManySource(int clients) {
        makeSource({});
        _ConnectionPtr c;
        c.CreateInstance("ADODB.Connection");
        c->Open(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
        c->BeginTrans();
        for (int n = 0; n < clients; ++n) {
            const RWCString key = validKey(n), text = nameOf(n);
            c->ExecuteWithValues(
                "INSERT INTO BASINFO (PersonalNo, Name, Comments) VALUES (?, ?, ?)",
                {_variant_t(key), _variant_t(text), _variant_t(n % 2 ? RWCString("") : text)});
            c->ExecuteWithValues(
                "INSERT INTO APPDATA (PersonalNo, ProgramName, Handlaggare) VALUES (?, 'fjalor', 'AB')",
                {_variant_t(key)});
            c->ExecuteWithValues(
                "INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Handlaggare, Timestamp) VALUES "
                "(?, '2013-01-02', ?, 'AB', ?)",
                {_variant_t(key), _variant_t(text), _variant_t(RWCString("T" + std::to_string(n)))});
            c->ExecuteWithValues(
                "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth, ExtraText1) VALUES "
                "(?, 'Jan', '2013', 2, ?)",
                {_variant_t(key), _variant_t(text)});
        }
        c->CommitTrans();
        c->Close();
        _Connection::ClosePooledSessions(
            ("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
    }
    static RWCString nameOf(int n) {
        return kAwkwardTexts[static_cast<std::size_t>(n) % std::size(kAwkwardTexts)] + " " +
               RWCString(std::to_string(n));
    }
    std::map<RWCString, RWCString> pairs(const char* statement) { return env().pairs(statement); }
    void clearTarget() {
        env().run({"DELETE FROM BASINFO", "DELETE FROM APPDATA", "DELETE FROM HISTORIK",
                   "DELETE FROM SKATTEDEK", "DELETE FROM REDOVISNINGSKATTEDEKL", "DELETE FROM HANDLAGGARE",
                   "DELETE FROM UPPDRAGSANMALAN"});
    }
    static constexpr int kClients = 450; // more rows than one statement or load call takes
};

// The names, comments (an empty one empty), notes and returns' texts arrive as the source holds
// them, in either year's import.
TEST_P(ManyClients, EveryTextArrivesAsTheSourceHoldsIt) {
    makeManySource(kClients);
    for (const bool previousYear : {false, true}) {
        SCOPED_TRACE(previousYear ? "previous year" : "this year");
        clearTarget();
        const CImportResult result = run(request(previousYear));
        ASSERT_EQ(result.outcome, CImportResult::Copied) << result.message;
        const std::map<RWCString, RWCString> names = pairs("SELECT PersonalNo, Name FROM BASINFO"),
                                             comments = pairs("SELECT PersonalNo, Comments FROM BASINFO"),
                                             notes = pairs("SELECT PersonalNo, Kommentar FROM HISTORIK");
        ASSERT_EQ(names.size(), static_cast<std::size_t>(kClients));
        ASSERT_EQ(notes.size(), static_cast<std::size_t>(kClients));
        for (int n = 0; n < kClients; ++n) {
            const RWCString key = validKey(n);
            EXPECT_EQ(names.at(key), nameOf(n)) << key;
            EXPECT_EQ(comments.at(key), n % 2 ? RWCString("") : nameOf(n)) << key;
            EXPECT_EQ(notes.at(key), nameOf(n)) << key;
        }
        if (!previousYear) {
            const std::map<RWCString, RWCString> returns =
                pairs("SELECT PersonalNo, ExtraText1 FROM SKATTEDEK");
            ASSERT_EQ(returns.size(), static_cast<std::size_t>(kClients));
            EXPECT_EQ(returns.at(validKey(5)), nameOf(5));
        }
    }
}

// A tax return whose key comes again later in the source (a row without a year is of this year)
// arrives once, as its last row, among many rows that are loaded as they come.
TEST_P(ManyClients, AKeyMetAgainAmongManyRowsKeepsItsLastRow) {
    makeManySource(kClients);
    {
        _ConnectionPtr c;
        c.CreateInstance("ADODB.Connection");
        c->Open(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
        for (const int n : {100, 300}) {
            c->ExecuteWithValues(
                "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth, ExtraText1) VALUES "
                "(?, 'Jan', '', 3, ?)",
                {_variant_t(validKey(n)), _variant_t(RWCString("utan år"_cp))});
        }
        c->Close();
        _Connection::ClosePooledSessions(
            ("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
    }
    clearTarget();
    const CImportResult result = run(request(false));
    ASSERT_EQ(result.outcome, CImportResult::Copied) << result.message;
    EXPECT_EQ(env().count("SELECT * FROM SKATTEDEK"), kClients);
    const std::map<RWCString, RWCString> returns = pairs("SELECT PersonalNo, ExtraText1 FROM SKATTEDEK");
    EXPECT_EQ(returns.at(validKey(100)), RWCString("utan år"_cp));
    EXPECT_EQ(returns.at(validKey(300)), RWCString("utan år"_cp));
    EXPECT_EQ(returns.at(validKey(200)), nameOf(200));
    EXPECT_EQ(env().value("SELECT MomsMonth FROM SKATTEDEK WHERE PersonalNo = '" + validKey(300) + "'"), "3");
}

// A row the server refuses late in the import (a note whose key another note has), after the
// clients and program rows were written, leaves every table as it was.
TEST_P(ManyClients, ARowRefusedLateLeavesEveryTableAsItWas) {
    makeManySource(kClients);
    for (const bool previousYear : {false, true}) {
        SCOPED_TRACE(previousYear ? "previous year" : "this year");
        clearTarget();
        env().run({"INSERT INTO BASINFO (PersonalNo, Name) VALUES ('121212-1212', 'Kvar')",
                   "INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Handlaggare, Timestamp) VALUES "
                   "('1', 'd', 'k', 'h', 'T300')"});
        const std::vector<long> before = counts();
        const CImportResult result = run(request(previousYear));
        EXPECT_EQ(result.outcome, CImportResult::Failed);
        EXPECT_NE(result.message.index("ingenting har ändrats"_cp), RW_NPOS) << result.message;
        EXPECT_EQ(counts(), before);
        EXPECT_EQ(env().value("SELECT Name FROM BASINFO"), "Kvar");
    }
}

// The previous year's import reads the target's program rows once, not once a client whose
// periods of last year it builds: the rows it reads grow with the clients, not with their square.
TEST_P(ManyClients, ThePreviousYearsImportReadsRowsInProportionToTheClients) {
    std::vector<std::size_t> read;
    for (const int clients : {60, 240}) {
        makeManySource(clients);
        {
            _ConnectionPtr c;
            c.CreateInstance("ADODB.Connection");
            c->Open(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
            c->Execute("UPDATE SKATTEDEK SET Year = '2012'", nullptr, adExecuteNoRecords);
            c->Close();
            _Connection::ClosePooledSessions(
                ("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
        }
        clearTarget();
        const std::size_t before = ado::rowsFetched();
        const CImportResult result = run(request(true));
        read.push_back(ado::rowsFetched() - before);
        ASSERT_EQ(result.outcome, CImportResult::Copied) << result.message;
        EXPECT_EQ(env().count("SELECT * FROM REDOVISNINGSKATTEDEKL"), clients * 48L);
        std::filesystem::remove(source);
    }
    EXPECT_LE(read[1], 5 * read[0]) << read[0] << " " << read[1];
}

// A second import changes the stored notes it finds again, every one, and adds none.
TEST_P(ManyClients, ASecondImportChangesEveryNoteItFindsAgain) {
    makeManySource(kClients);
    clearTarget();
    ASSERT_EQ(run(request(false)).outcome, CImportResult::Copied);
    changeSource({"UPDATE HISTORIK SET DatumKlar = 'klar ' || Timestamp"});
    ASSERT_EQ(run(request(false)).outcome, CImportResult::Copied);
    EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), kClients);
    const std::map<RWCString, RWCString> done = pairs("SELECT PersonalNo, DatumKlar FROM HISTORIK");
    for (const int n : {0, 199, 200, 449}) {
        EXPECT_EQ(done.at(validKey(n)), RWCString("klar T" + std::to_string(n))) << n;
    }
}

// An import over stored clients writes them a part at a time between the reports of its step (on
// the server too, where their rows are loaded first and carried over): some report finds part of
// the clients changed and part not yet, as the import's own transaction sees them, and Avbryt
// chosen there leaves the target as it was.
TEST_P(ManyClients, StoredClientsAreWrittenAPartAtATimeAndAvbrytThereKeepsNothing) {
    constexpr int clients = 6000; // more rows than one carry-over takes
    makeManySource(clients);
    clearTarget();
    ASSERT_EQ(run(request(false)).outcome, CImportResult::Copied);
    changeSource({"UPDATE BASINFO SET Name = Name || ' ny'"});
    struct Avbryt {};
    for (const bool avbryt : {true, false}) {
        SCOPED_TRACE(avbryt ? "Avbryt" : "to the end");
        _ConnectionPtr c = env().open();
        long between = 0, reports = 0;
        CImportRequest r = request(false);
        r.progress = [&](const RWCString&, float) {
            // Every hundredth report looks: the step reports once a row.
            if (++reports % 100 != 0) {
                return;
            }
            _RecordsetPtr rs =
                c->Execute("SELECT COUNT(*) FROM BASINFO WHERE Name LIKE '% ny'", nullptr, adCmdText);
            const long n = static_cast<long>(rs->value(0));
            rs->Close();
            if (n > 0 && n < clients) {
                ++between;
                if (avbryt) {
                    throw Avbryt();
                }
            }
        };
        bool stopped = false;
        try {
            EXPECT_EQ(dbimport::importDatabase(c, r).outcome, CImportResult::Copied);
        } catch (const Avbryt&) {
            stopped = true;
        }
        c->Close();
        EXPECT_GE(between, 1) << "a report comes while the clients are written";
        EXPECT_EQ(stopped, avbryt);
        EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE Name LIKE '% ny'"), avbryt ? 0 : clients);
        EXPECT_EQ(env().count("SELECT * FROM BASINFO"), clients);
    }
}

// The statements an import of this year's database sends do not grow with its clients, into an
// empty target nor again into the target it filled: on the server the rows go by loads, a table's
// rows one load. The source's periods and notifications (a period each client, notifications of
// seven names) are added once: again, the target has them all.
TEST_P(ManyClients, TheStatementsDoNotGrowWithTheClients) {
    std::vector<std::size_t> fresh, again;
    for (const int clients : {60, 240}) {
        makeManySource(clients);
        {
            _ConnectionPtr c;
            c.CreateInstance("ADODB.Connection");
            c->Open(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
            for (const char* s : {"INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, Kommentar) "
                                  "SELECT PersonalNo, '201112', Name FROM BASINFO",
                                  "INSERT INTO UPPDRAGSANMALAN (NameBrev, PersonalNo) "
                                  "SELECT 'Brev ' || (rowid % 7), PersonalNo FROM BASINFO"}) {
                c->Execute(s, nullptr, adExecuteNoRecords);
            }
            c->Close();
            _Connection::ClosePooledSessions(
                ("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
        }
        clearTarget();
        for (std::vector<std::size_t>* sent : {&fresh, &again}) {
            _ConnectionPtr c = env().open();
            const std::size_t before = ado::statementsSent();
            const CImportResult result = dbimport::importDatabase(c, request(false));
            sent->push_back(ado::statementsSent() - before);
            c->Close();
            ASSERT_EQ(result.outcome, CImportResult::Copied) << result.message;
            EXPECT_EQ(result.rows.at("UPPDRAGSANMALAN"), sent == &fresh ? clients : 0);
            EXPECT_EQ(env().count("SELECT * FROM UPPDRAGSANMALAN WHERE NameBrev LIKE 'Brev %'"), clients);
            EXPECT_EQ(env().count("SELECT * FROM REDOVISNINGSKATTEDEKL WHERE Period = '201112'"), clients);
        }
        const std::map<RWCString, RWCString> comments =
            pairs("SELECT PersonalNo, Kommentar FROM REDOVISNINGSKATTEDEKL WHERE Period = '201112'");
        EXPECT_EQ(comments.at(validKey(clients - 1)), nameOf(clients - 1));
        std::filesystem::remove(source);
    }
    EXPECT_EQ(fresh[0], fresh[1]);
    if (GetParam() == Engine::PostgreSQL) {
        EXPECT_EQ(again[0], again[1]);
    }
}

// The statements a previous year's import sends do not grow with its clients, into an empty target
// nor again into the target it filled: the periods it builds (each client's VAT returns of last
// year, and a payroll client without returns) are found out by one statement and written in bulk.
// On the file database a statement takes many rows, and only a few more statements go at four times
// the clients; on the server the count is the same.
TEST_P(ManyClients, ThePreviousYearsStatementsDoNotGrowWithTheClients) {
    constexpr int kFew = 60, kMany = 240;
    std::vector<std::size_t> fresh, again;
    for (const int clients : {kFew, kMany}) {
        makeManySource(clients);
        {
            _ConnectionPtr c;
            c.CreateInstance("ADODB.Connection");
            c->Open(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
            for (const char* s :
                 {"UPDATE SKATTEDEK SET Year = '2012', Month = 'Dec'",
                  "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth, DatumKund) SELECT "
                  "PersonalNo, 'Mar', '2013', 1, 'kund' FROM SKATTEDEK",
                  "INSERT INTO REKO1 (PersonalNo, Loneadmin) SELECT PersonalNo, 'X' FROM BASINFO "
                  "WHERE rowid % 3 = 0",
                  "DELETE FROM SKATTEDEK WHERE PersonalNo IN (SELECT PersonalNo FROM REKO1)",
                  "INSERT INTO PAMINNELSESTATUS (PersonalNo, Paminnelse1, Intervall1, Paminnelse2, Status1) "
                  "SELECT PersonalNo, 'Ring', 'Vecka', '2013', 1 FROM BASINFO"}) {
                c->Execute(s, nullptr, adExecuteNoRecords);
            }
            c->Close();
            _Connection::ClosePooledSessions(
                ("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source).c_str());
        }
        clearTarget();
        env().run({"DELETE FROM REKO1", "DELETE FROM PAMINNELSESTATUS"});
        for (std::vector<std::size_t>* sent : {&fresh, &again}) {
            _ConnectionPtr c = env().open();
            const std::size_t before = ado::statementsSent();
            const CImportResult result = dbimport::importDatabase(c, request(true));
            sent->push_back(ado::statementsSent() - before);
            c->Close();
            ASSERT_EQ(result.outcome, CImportResult::Copied) << result.message;
            EXPECT_EQ(env().count("SELECT * FROM REDOVISNINGSKATTEDEKL"), clients * 48L);
            EXPECT_EQ(env().count("SELECT * FROM REDOVISNINGSKATTEDEKL WHERE Period = '201212' AND "
                                  "Momstyp = 'Kv' AND Aktuellmoms = '2'"),
                      clients - clients / 3);
            EXPECT_EQ(env().count("SELECT * FROM REDOVISNINGSKATTEDEKL WHERE Period = '201303' AND "
                                  "UnderlagBok = 'kund'"),
                      clients - clients / 3);
            // Each client's reminder of this year, and carried into the next two.
            EXPECT_EQ(env().count("SELECT * FROM PAMINNELSESTATUS"), clients * 3L);
        }
        std::filesystem::remove(source);
    }
    if (GetParam() == Engine::PostgreSQL) {
        EXPECT_EQ(fresh[0], fresh[1]);
        EXPECT_EQ(again[0], again[1]);
    } else {
        EXPECT_LT(fresh[1] - fresh[0], static_cast<std::size_t>(kMany - kFew) / 10)
            << fresh[0] << " " << fresh[1];
    }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(BothEngines, DatabaseImport, testing::ValuesIn(kBothEngines), engineName);
INSTANTIATE_TEST_SUITE_P(BothEngines, ManyClients, testing::ValuesIn(kBothEngines), engineName);
