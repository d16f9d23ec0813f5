// The default staff member, the client's staff for bookkeeping and payroll and the staff summary
// of the tax returns, on both engines.

#include "StaffTestSupport.h"

#include "db/CHandlaggareList.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

using StaffOperations = DbTest;

// Runs the staff queries of CDataBase against rows written directly through the test environment,
// then compares the results and the message boxes. Queries that find nothing give empty results
// without a box, while queries that cannot run show one box named after the method. The summary is
// built by setHandlaggareList and read through getHandlaggareList, which gives null until the
// first build. Initials such as O'B carry a quote, so text pasted unescaped into a statement would
// break it, and they match only in their exact case.
TEST_P(StaffOperations, DefaultStaffMemberAndExistenceTest) {
    CDataBase db("2013");
    EXPECT_EQ(db.getDefaultHandlaggare(), "");
    addStaff(env(), "AB");
    addStaff(env(), "O'B", "", 1);
    EXPECT_EQ(db.getDefaultHandlaggare(), "O'B");
    EXPECT_TRUE(db.checkHandlaggareExist("O'B"));
    EXPECT_TRUE(db.checkHandlaggareExist("AB"));
    EXPECT_FALSE(db.checkHandlaggareExist("ab"));
    EXPECT_FALSE(db.checkHandlaggareExist(""));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(StaffOperations, BookkeepingAndPayrollStaffAreStoredAndReadOnTheMemberConnection) {
    env().addClient("O'Brien");
    CDataBase db("2013");
    // getHandBokLon reads on the connection that this call opens, so it has to come first.
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    RWCString bok = "gammal", lon = "gammal";
    // An unknown client empties both texts, so "gammal" does not survive. A read that fails leaves
    // them untouched, as the next test shows.
    db.getHandBokLon("saknas", bok, lon);
    EXPECT_EQ(bok, "");
    EXPECT_EQ(lon, "");
    EXPECT_TRUE(db.updateHandlaggareBokLon("O'Brien", "K'L", "MN"));
    db.getHandBokLon("O'Brien", bok, lon);
    EXPECT_EQ(bok, "K'L");
    EXPECT_EQ(lon, "MN");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(StaffOperations, FailuresShowTheBoxAndLeaveTheCallersTexts) {
    env().run({"DROP TABLE HANDLAGGARE", "DROP TABLE BASINFO"});
    CDataBase db("2013");
    EXPECT_EQ(db.getDefaultHandlaggare(), "");
    EXPECT_FALSE(db.checkHandlaggareExist("AB"));
    EXPECT_FALSE(db.updateHandlaggareBokLon("1", "AB", "CD"));
    // Without the member connection the reader cannot run either.
    RWCString bok = "b", lon = "l";
    db.getHandBokLon("1", bok, lon);
    EXPECT_EQ(bok, "b");
    EXPECT_EQ(lon, "l");
    // One box for each failing call, in the order of the calls.
    EXPECT_EQ(boxNames(boxes), (std::vector<std::string>{"getDefaultHandlaggare", "checkHandlaggareExist",
                                                         "updateHandlaggareBokLon", "getHandBokLon"}));
}

TEST_P(StaffOperations, SummaryCountsTheTaxReturnsOfClientsThatAreNotArchived) {
    const struct {
        const char* key;
        double archived;
        const char* program;
        double status;
        const char* staff;
        double sru;
    } rows[] = {
        {"1", 0, "fjalor", 32, "AB", 0}, {"2", 0, "fjalor", 1, "ab", 1},   {"3", 0, "fjalor", 8, "AB", 1},
        {"4", 0, "fjalor", 16, "CD", 1}, {"5", 0, "fjalor", 256, "EF", 0}, {"6", 1, "fjalor", 1, "AB", 1},
        {"7", 0, "sendk", 1, "AB", 1},   {"8", 0, "fjalor", 0, "", 0},     {"9", 0, "fjalor", 4, "CD", 0},
    };
    // Seven of these rows are read: client 6 is archived and client 7 has another program. Clients
    // 5 and 9 are read, but their statuses 256 and 4 count for nobody, so EF gets no entry and
    // CD's total is 1 rather than 2.
    for (const auto& r : rows) {
        addClientRow(env(), r.key, r.archived);
        addProgramRow(env(), r.key, r.program, r.status, r.staff, r.sru);
    }
    // A program row whose client is missing counts for nobody.
    addProgramRow(env(), "saknas", "fjalor", 1, "AB");
    CDataBase db("2013");
    // The log has to be attached before the build to catch its status texts and progress steps.
    CProgressLog log(db);
    EXPECT_EQ(db.getHandlaggareList(), nullptr);
    db.setHandlaggareList();
    const CHandlaggareList* list = db.getHandlaggareList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->entries(), 3);
    // Positions run from 1 to entries(). Client 8 has no staff, so its return is gathered under an
    // empty name, which sorts first.
    const CHandlaggareListItem* none = list->itemAt(1);
    EXPECT_EQ(none->name, "");
    EXPECT_EQ(none->started, 1);
    EXPECT_EQ(none->total, 1);
    const CHandlaggareListItem* ab = list->itemAt(2);
    // "AB" and "ab" are merged into one entry, and either spelling may stand as its name. Clients
    // 1, 2 and 3 give the total of 3; clients 2 and 3 give sruFiled 2.
    EXPECT_EQ(ab->name.compareTo("ab", RWCString::ignoreCase), 0);
    EXPECT_EQ(ab->notStarted, 1);
    EXPECT_EQ(ab->ready, 1);
    EXPECT_EQ(ab->filed, 1);
    EXPECT_EQ(ab->sruFiled, 2);
    EXPECT_EQ(ab->total, 3);
    const CHandlaggareListItem* cd = list->itemAt(3);
    EXPECT_EQ(cd->name, "CD");
    EXPECT_EQ(cd->signed_, 1);
    EXPECT_EQ(cd->sruFiled, 1);
    EXPECT_EQ(cd->total, 1);
    // One progress step per row read, then back to 0 with an empty status text.
    EXPECT_EQ(log.progressOnly().size(), 8u);
    EXPECT_EQ(log.progressOnly().back(), "0");
    EXPECT_EQ(log.events.front(), "text:Skapar handläggarlista..."_cp);
    EXPECT_EQ(log.events.back(), "text:");
    EXPECT_TRUE(boxes.messages.empty());

    // Each build replaces the summary.
    env().run({"DELETE FROM APPDATA"});
    db.setHandlaggareList();
    EXPECT_EQ(db.getHandlaggareList()->entries(), 0);
}

TEST_P(StaffOperations, SummaryThatCannotBeReadIsEmptyAfterTheBox) {
    env().run({"DROP TABLE APPDATA"});
    CDataBase db("2013");
    CProgressLog log(db);
    db.setHandlaggareList();
    // After a failed build the list exists but has no entries, unlike the null before any build.
    // The status text is cleared on this path too.
    ASSERT_NE(db.getHandlaggareList(), nullptr);
    EXPECT_EQ(db.getHandlaggareList()->entries(), 0);
    EXPECT_EQ(boxNames(boxes), std::vector<std::string>{"setHandlaggareList"});
    EXPECT_EQ(log.events.back(), "text:");
}

KELMO_ON_BOTH_ENGINES(StaffOperations);
