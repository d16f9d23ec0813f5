// Deleting a client: every row of the client goes, all at once or not at all, on both engines.

#include "StaffTestSupport.h"

#include "db/Schema.h"
#include "db/TableOps.h"

using namespace dbtest;

using ClientDeletion = DbTest;

namespace {

// Every table of the schema with rows of clients: those with a PersonalNo, but for the firm's own
// number in BYRAUPPGIFTER and the saved engagement notifications, which keep the clients they named.
std::vector<const char*> clientTableNames() {
    std::vector<const char*> names;
    for (const TableDef& t : clientTables()) {
        if (t.bound.find("PersonalNo") != kNoAlias && std::string_view(t.name) != "BYRAUPPGIFTER" &&
            std::string_view(t.name) != "UPPDRAGSANMALAN") {
            names.push_back(t.name);
        }
    }
    return names;
}

void addRowsInEveryTable(const Environment& env, const RWCString& key) {
    for (const char* table : clientTableNames()) {
        insertRow(env, table, {{"PersonalNo", _variant_t(key)}});
    }
}

long rowsOf(const Environment& env, const char* table, const RWCString& key) {
    return env.count(RWCString("SELECT * FROM ") + table + " WHERE PersonalNo = " + sqlTextLiteral(key));
}

} // namespace

TEST_P(ClientDeletion, TheClientsRowsGoFromEveryClientTableAndNoOtherRow) {
    EXPECT_EQ(clientTableNames().size(), 18u);
    addRowsInEveryTable(env(), "O'Brien");
    addRowsInEveryTable(env(), "O'Brien2");
    insertRow(env(), "BYRAUPPGIFTER",
              {{"PersonalNo", _variant_t("O'Brien")}, {"Byrauppgift", _variant_t("byrauppgift")}});
    addStaff(env(), "O'Brien");
    CDataBase db("2013");
    EXPECT_EQ(db.deleteClient("O'Brien"), 1);
    for (const char* table : clientTableNames()) {
        EXPECT_EQ(rowsOf(env(), table, "O'Brien"), 0) << table;
        EXPECT_EQ(rowsOf(env(), table, "O'Brien2"), 1) << table;
    }
    EXPECT_EQ(env().count("SELECT * FROM BYRAUPPGIFTER"), 1);
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE"), 1);

    // A client with rows in some tables only, and one without any.
    EXPECT_EQ(db.deleteClient("O'Brien2"), 1);
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 0);
    EXPECT_EQ(db.deleteClient("saknas"), 1);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientDeletion, AnEmptyKeyDeletesNothing) {
    addRowsInEveryTable(env(), "");
    CDataBase db("2013");
    EXPECT_EQ(db.deleteClient(""), 0);
    for (const char* table : clientTableNames()) {
        EXPECT_EQ(rowsOf(env(), table, ""), 1) << table;
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientDeletion, ADeletionThatFailsHalfwayLeavesEveryRowInPlace) {
    addRowsInEveryTable(env(), "8112189876");
    // The documents cannot be deleted: the deletions before them are undone, the later ones never run.
    env().run({"ALTER TABLE DOKUMENT RENAME TO DOKUMENT_UNDAN"});
    CDataBase db("2013");
    EXPECT_EQ(db.deleteClient("8112189876"), 0);
    EXPECT_EQ(boxNames(boxes), std::vector<std::string>{"deleteClient"});
    env().run({"ALTER TABLE DOKUMENT_UNDAN RENAME TO DOKUMENT"});
    for (const char* table : clientTableNames()) {
        EXPECT_EQ(rowsOf(env(), table, "8112189876"), 1) << table;
    }
}

KELMO_ON_BOTH_ENGINES(ClientDeletion);
