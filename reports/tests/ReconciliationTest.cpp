/*
 * Drives the reconciliation list as a user would: choose a period, type a date into a cell, and
 * look in PAMINNELSESTATUS for where it was stored. SetUp seeds clients, the task list and the
 * task rows, opens the database and builds the report on a document whose host knows that
 * database. Each entry goes through setField followed by fieldChanged, and the second call does
 * the writing. The last case checks the mapping from period name to month without a database.
 */
#include "ReportTestSupport.h"

#include "reports/status/CAVSTAMNING_1.h"

#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

// Full field number on form 814. Cells are 10 * row + 5 + task, so row 2, task 2 is 27; task
// headings are 605 + task, and the client keys of rows 1 to 3 are in 402, 412 and 422.
constexpr std::int32_t id(std::int32_t field) {
    return 814000000 + field;
}

// The reconciliation list over two clients of one name with monthly tasks of 2013.
class Reconciliation : public dbtest::DbTest {
protected:
    // The rows are inserted before the report is built, and form 814 is added to the document
    // before the report that works on it.
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be tested here
        // before the database is touched.
        if (IsSkipped()) {
            return;
        }
        // Both clients get the same name, so only the key can tell their rows apart.
        for (const char* key : {"551212-1234", "660101-5678"}) {
            CBasinfoRec client;
            client.setText(CBasinfoRec::PersonalNo, key);
            client.setText(CBasinfoRec::Name, "Berg AB");
            dbtest::insertRecord(env(), "BASINFO", client);
        }
        env().run(
            {"INSERT INTO STATUS (Rad, Paminnelse, Intervall) VALUES (1, 'Skattekonto', 'Månadsvis')"_cp,
             "INSERT INTO STATUS (Rad, Paminnelse, Intervall) VALUES (2, 'Moms', 'Månadsvis')"_cp,
             "INSERT INTO STATUS (Rad, Paminnelse, Intervall) VALUES (3, 'Bokslut', 'Årsvis')"_cp});
        // February is filled for one task only; the empty dates are the cells that the tests write
        // to.
        addTask("551212-1234", "Skattekonto", "2013-02-10");
        addTask("551212-1234", "Moms", "");
        addTask("660101-5678", "Moms", "");
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        document->host.setDatabase(database.get());
        document->add(814);
        report = std::make_unique<CAVSTAMNING_1>(document->collection, 814000, 1);
        env().setSetting(keys::kBasuppgifterAvtamninghandlaggare, std::string("Alla handläggare"_cp));
    }
    // Taken down in reverse order of use: the report works on the document's collection, and the
    // document's host holds a plain pointer to the database. After a skipped SetUp the pointers
    // are null and the resets do nothing.
    void TearDown() override {
        report.reset();
        document.reset();
        database.reset();
        DbTest::TearDown();
    }
    // Adds one monthly task row for 2013. The year is stored as text in Paminnelse2, and month n
    // has its date in column Datum n, so February is Datum2.
    void addTask(const char* key, const char* task, const char* february) {
        env().run({RWCString("INSERT INTO PAMINNELSESTATUS (PersonalNo, Paminnelse1, Intervall1, Status1, "
                             "Paminnelse2, Datum2) VALUES ('") +
                   key + "', '" + task + "', '" + "Månadsvis"_cp + "', 1, '2013', '" + february + "')"});
    }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
    std::unique_ptr<CAVSTAMNING_1> report;
};

TEST_P(Reconciliation, ATypedDateIsStoredForTheRowsClientTaskAndMonth) {
    report->recalculate();
    report->setField(id(610), "Februari", 1);
    report->fieldChanged(id(610));
    // One row a client, the clients of one name apart; tasks in the list's order.
    EXPECT_EQ(report->getXField(id(606), 1), "Skattekonto");
    EXPECT_EQ(report->getXField(id(607), 1), "Moms");
    EXPECT_EQ(report->getXField(id(402), 1), "551212-1234");
    EXPECT_EQ(report->getXField(id(412), 1), "660101-5678");
    EXPECT_EQ(report->getXField(id(422), 1), "");
    EXPECT_EQ(report->getXField(id(16), 1), "2013-02-10");
    // Dashes mark a task the client does not have: the second client has no Skattekonto row. An
    // existing task without a date is a different case.
    EXPECT_EQ(report->getXField(id(26), 1), "- - - - - -");
    EXPECT_EQ(report->getXField(id(18), 1), "- - - - - -");

    // The second client's Moms in February.
    report->setField(id(27), "2013-03-12", 1);
    report->fieldChanged(id(27));
    EXPECT_EQ(env().value("SELECT Datum2 FROM PAMINNELSESTATUS WHERE PersonalNo = '660101-5678' AND "
                          "Paminnelse1 = 'Moms'"),
              "2013-03-12");
    // Storing the date leaves the status of the row as it was.
    EXPECT_EQ(env().value("SELECT Status1 FROM PAMINNELSESTATUS WHERE PersonalNo = '660101-5678'"), "1");
    // The other client of the same name keeps its empty date, so the row is found by key and not
    // by name.
    EXPECT_EQ(env().value("SELECT Datum2 FROM PAMINNELSESTATUS WHERE PersonalNo = '551212-1234' AND "
                          "Paminnelse1 = 'Moms'"),
              "");
    // A quarter's entry goes into its last month.
    report->setField(id(610), "Kvartal 3", 1);
    // The period was changed without a fieldChanged of its own, so the month is taken from field
    // 610 when the date is stored. Quarter 3 ends in month 3 * 3 = 9, hence Datum9.
    report->setField(id(27), "2013-10-01", 1);
    report->fieldChanged(id(27));
    EXPECT_EQ(env().value("SELECT Datum9 FROM PAMINNELSESTATUS WHERE PersonalNo = '660101-5678'"),
              "2013-10-01");
}

// The last eleven characters of this key are the key of another client that also has a Moms row.
// If the key were shortened on the way, the date would land on that client.
TEST_P(Reconciliation, AnEntryKeepsAKeyOfThirteenCharacters) {
    CBasinfoRec client;
    client.setText(CBasinfoRec::PersonalNo, "19551212-1234");
    client.setText(CBasinfoRec::Name, "Anna Berg");
    dbtest::insertRecord(env(), "BASINFO", client);
    addTask("19551212-1234", "Moms", "");
    report->recalculate();
    report->setField(id(610), "Februari", 1);
    report->fieldChanged(id(610));
    // "Anna Berg" sorts before "Berg AB" and takes row 1. The entry below relies on that, so the
    // test stops here if it is not so.
    ASSERT_EQ(report->getXField(id(402), 1), "19551212-1234");
    report->setField(id(17), "2013-03-01", 1);
    report->fieldChanged(id(17));
    EXPECT_EQ(env().value("SELECT Datum2 FROM PAMINNELSESTATUS WHERE PersonalNo = '19551212-1234'"),
              "2013-03-01");
    // The entry updates the existing task row and does not add a second one.
    EXPECT_EQ(env().count("SELECT * FROM PAMINNELSESTATUS WHERE PersonalNo = '19551212-1234'"), 1);
}

TEST(ReconciliationPeriods, EachPeriodNamesItsMonthColumn) {
    // Quarter n gives month 3 * n and a year gives 12. A name that is no period, or an empty one,
    // gives 0, which is no month column.
    const std::pair<const char*, int> cases[] = {
        {"Januari", 1},    {"November", 11}, {"December", 12}, {"Kvartal 1", 3},
        {"Kvartal 4", 12}, {"2015", 12},     {"Vår", 0},       {"", 0}};
    for (const auto& [period, month] : cases) {
        // The table is UTF-8 while periodMonth is given code page 1252 text, so each name is
        // converted first.
        EXPECT_EQ(CAVSTAMNING_1::periodMonth(utf8ToCp1252(period)), month) << period;
    }
}

// Runs the TEST_P cases of the fixture on each engine; the plain TEST above is not affected.
KELMO_ON_BOTH_ENGINES(Reconciliation);

} // namespace
