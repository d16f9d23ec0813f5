// The program statistics counted on a fixture whose counts are known, on both engines.

#include "StaffTestSupport.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

using Statistics = DbTest;

namespace {

// A pointer to member lets one loop check a counter on whichever database object the test made;
// the name only labels a failure.
struct Expected {
    const char* name;
    double CMyADODataBase::*field;
    double count;
};

// The fixture below: clients 1-8 and 11 have a tax-return row, 1-7 a closing-of-accounts row.
constexpr Expected kExpected[] = {
    {"fjalorCount", &CMyADODataBase::fjalorCount, 9},
    {"fjalorStatus32Count", &CMyADODataBase::fjalorStatus32Count, 1},
    {"fjalorStatus0Count", &CMyADODataBase::fjalorStatus0Count, 1},
    {"fjalorStatus1Count", &CMyADODataBase::fjalorStatus1Count, 2},
    {"fjalorStatus2Count", &CMyADODataBase::fjalorStatus2Count, 1},
    {"fjalorStatus4Count", &CMyADODataBase::fjalorStatus4Count, 1},
    {"fjalorStatus8Count", &CMyADODataBase::fjalorStatus8Count, 1},
    {"sendkCount", &CMyADODataBase::sendkCount, 7},
    {"sendkStatus32Count", &CMyADODataBase::sendkStatus32Count, 1},
    {"sendkStatus0Count", &CMyADODataBase::sendkStatus0Count, 1},
    {"sendkStatus1Count", &CMyADODataBase::sendkStatus1Count, 1},
    {"sendkStatus64Count", &CMyADODataBase::sendkStatus64Count, 1},
    {"sendkStatus2Count", &CMyADODataBase::sendkStatus2Count, 1},
};

// The last 0 follows the 100 and sets the progress back. The same steps are expected with a full
// fixture, with no rows and without record sets, so the progress does not depend on what is
// counted.
const std::vector<std::string> kProgress = {"0", "10", "20", "30", "35", "40", "50", "60", "70", "100", "0"};

// Gives each counter a known answer. Status 1 of "fjalor" is held by clients 3 and 11, hence 2.
// Its status counters add up to 7 while the total is 9: clients 7 and 8 have 64 and 16, which none
// of the expected status fields covers. In the same way "sendk" has 7 rows, and those with 4 and 8
// show only in the total.
void fillFixture(const Environment& env) {
    const struct {
        const char* key;
        double fjalor, sendk; // -1: no row of that program
    } clients[] = {{"1", 32, 32}, {"2", 0, 0},  {"3", 1, 1},   {"4", 2, 64},  {"5", 4, 2},
                   {"6", 8, 4},   {"7", 64, 8}, {"8", 16, -1}, {"11", 1, -1}, {"12", -1, -1}};
    for (const auto& c : clients) {
        addClientRow(env, c.key);
        // Status 0 is a real row, so the test is for a negative number and not for zero. Client 12
        // gets neither program and must leave both totals alone.
        if (c.fjalor >= 0) {
            addProgramRow(env, c.key, "fjalor", c.fjalor);
        }
        if (c.sendk >= 0) {
            addProgramRow(env, c.key, "sendk", c.sendk);
        }
        addProgramRow(env, c.key, "tavk", 1); // other programs count nowhere
    }
    // Archived clients, one of them with no archive flag at all, and rows of no client.
    addClientRow(env, "9", 1);
    // The flag is written as an explicit null, since a column left out would take its default
    // instead.
    insertRow(env, "BASINFO", {{"PersonalNo", _variant_t("10")}, {"Arkiverad", _variant_t::null()}});
    // All three keys get status 1 in both programs: if one of them were counted, the totals and
    // the status 1 counters would both be too high.
    for (const char* key : {"9", "10", "saknas"}) {
        addProgramRow(env, key, "fjalor", 1);
        addProgramRow(env, key, "sendk", 1);
    }
}

} // namespace

TEST_P(Statistics, CountsTheClientsThatAreNotArchivedByProgramAndStatus) {
    fillFixture(env());
    CDataBase db("2013");
    CProgressLog log(db);
    db.setProgramInformation();
    for (const Expected& e : kExpected) {
        EXPECT_EQ(db.*e.field, e.count) << e.name;
    }
    EXPECT_EQ(log.progressOnly(), kProgress);
    // The text stands while the first count runs and is emptied at the end.
    EXPECT_EQ(log.events[2], "text:Hämtar programinformation..."_cp);
    EXPECT_EQ(log.events[3], "text:");
    EXPECT_EQ(log.events[4], "progress:10");
    EXPECT_EQ(log.events[log.events.size() - 3], "text:");
    EXPECT_TRUE(boxes.messages.empty());

    // Every call counts anew.
    env().run({"DELETE FROM APPDATA WHERE ProgramName = 'sendk'"});
    // The fields still hold the first results here. The "sendk" counters must fall from 7 and 1 to
    // 0, while "fjalor" stays at 9 and is not doubled to 18.
    db.setProgramInformation();
    EXPECT_EQ(db.fjalorCount, 9);
    EXPECT_EQ(db.sendkCount, 0);
    EXPECT_EQ(db.sendkStatus64Count, 0);
}

TEST_P(Statistics, AnEmptyDatabaseGivesZerosAndTheWholeProgress) {
    CDataBase db("2013");
    // A value set beforehand shows that the call itself writes the zero, rather than leaving what
    // the constructor set.
    db.fjalorCount = 5;
    CProgressLog log(db);
    db.setProgramInformation();
    for (const Expected& e : kExpected) {
        EXPECT_EQ(db.*e.field, 0) << e.name;
    }
    EXPECT_EQ(log.progressOnly(), kProgress);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Statistics, CountsThatCannotBeMadeStayZero) {
    fillFixture(env());
    CDataBase db("2013");
    {
        // Without record sets every count is skipped, without a box.
        CComCreateFailureScope missing("ADODB.Recordset");
        CProgressLog log(db);
        db.setProgramInformation();
        EXPECT_EQ(log.progressOnly(), kProgress);
    }
    for (const Expected& e : kExpected) {
        EXPECT_EQ(db.*e.field, 0) << e.name;
    }
    EXPECT_TRUE(boxes.messages.empty());

    env().run({"DROP TABLE APPDATA"});
    // The first log ended with its block, so a new one is registered before the database object
    // reports again.
    CProgressLog log(db);
    db.setProgramInformation();
    // One box for the whole call, not one for each count that the dropped table makes impossible.
    EXPECT_EQ(boxNames(boxes), std::vector<std::string>{"setProgramInformation"});
    for (const Expected& e : kExpected) {
        EXPECT_EQ(db.*e.field, 0) << e.name;
    }
    // Only the end of the progress is fixed here: after an error, too, the value goes back to 0
    // and the text is emptied.
    EXPECT_EQ(log.progressOnly().back(), "0");
    EXPECT_EQ(log.events.back(), "progress:0");
    EXPECT_EQ(log.events[log.events.size() - 3], "text:");
}

KELMO_ON_BOTH_ENGINES(Statistics);
