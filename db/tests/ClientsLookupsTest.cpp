// The existence tests, the program values over the member connection, the company list, the three
// client lists and the generic change, on both engines.

#include "ClientsTestSupport.h"

#include "core/CTextList.h"
#include "db/TableOps.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;
using namespace clientstest;

using ClientsLookups = DbTest;

namespace {

// Client rows with key, name, customer number, archive flag and list mark.
void addClients(Environment& env,
                std::initializer_list<std::tuple<RWCString, RWCString, RWCString, int, int>> rows) {
    // The name "NULL" is written as an SQL NULL and not as text, which lets a test make a client
    // without a name. The other texts go through sqlTextLiteral, so an apostrophe in a key such as
    // O'Neil does not end the literal.
    for (const auto& [key, name, customNo, archived, marked] : rows) {
        env.run({"INSERT INTO BASINFO (PersonalNo, Name, CustomNo, Arkiverad, ExtraNum2) VALUES (" +
                 sqlTextLiteral(key) + ", " + (name == "NULL" ? RWCString("NULL") : sqlTextLiteral(name)) +
                 ", " + sqlTextLiteral(customNo) + ", " + std::to_string(archived) + ", " +
                 std::to_string(marked) + ")"});
    }
}

using Strings = std::vector<RWCString>;

} // namespace

TEST_P(ClientsLookups, ExistenceTests) {
    CDataBase db("2013");
    // The client is archived, and personNoExist still finds it.
    addClients(env(), {{"O'Neil", "Olle", "1", 1, 0}});
    // This key gets a row in SKATTEDEK and none in APPDATA, and that is enough for getAppDataExist
    // to find it further down.
    env().run({"INSERT INTO SKATTEDEK (PersonalNo, Month, Year) VALUES ('s', 'Jan', '2013')"});
    EXPECT_TRUE(db.personNoExist("O'Neil"));
    // Keys are compared with case on both engines.
    EXPECT_FALSE(db.personNoExist("o'neil"));
    EXPECT_FALSE(db.personNoExist(""));

    // A row in BASINFO alone does not count as program data.
    EXPECT_FALSE(db.getAppDataExist("O'Neil"));
    EXPECT_TRUE(db.getAppDataExist("s"));
    // Takes no client key. It turns true once a 'morlit' row is in APPDATA.
    EXPECT_FALSE(db.getMorlitExist());
    env().run({"INSERT INTO APPDATA (PersonalNo, ProgramName) VALUES ('O''Neil', 'morlit')"});
    EXPECT_TRUE(db.getAppDataExist("O'Neil"));
    EXPECT_TRUE(db.getMorlitExist());
    EXPECT_TRUE(boxes.messages.empty());

    {
        // While the scope lives no recordset can be created, so the lookup fails although the
        // client is there. It then gives false, as for a missing client, and only the box tells
        // the two apart.
        CComCreateFailureScope noRecordsets("ADODB.Recordset");
        EXPECT_FALSE(db.personNoExist("O'Neil"));
    }
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.contains("funktionen 'personNoExist'"));
    EXPECT_FALSE(boxes.messages[0].text.contains("Beskrivning"));
}

TEST_P(ClientsLookups, ProgramTextAndPathOverTheMemberConnection) {
    CDataBase db("2013");
    env().run(
        {"INSERT INTO APPDATA (PersonalNo, ProgramName, ProgramText, ProgramPath) VALUES ('k', 'pravik', "
         "'Bokföring', '/usr/bin/bok')"_cp,
         "INSERT INTO APPDATA (PersonalNo, ProgramName, ProgramText, ProgramPath) VALUES ('k', 'tumlar', '', "
         "'')"});
    // The database has not been opened with openDatabase yet. Both lookups then fail with a box of
    // their own and give false and an empty text.
    EXPECT_FALSE(db.getProgInUse("k", "pravik"));
    EXPECT_EQ(db.getPathToDefaultProgram("k", "pravik"), "");
    const Strings shown = boxTexts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].contains("funktionen 'getProgInUse'"));
    EXPECT_TRUE(shown[1].contains("funktionen 'getPathToDefaultProgram'"));
    // Cleared so that the check at the end covers only the calls made on the open connection.
    boxes.messages.clear();

    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    EXPECT_TRUE(db.getProgInUse("k", "pravik"));
    // A row whose program text and path are empty counts as not in use, just like the program
    // without a row below. Neither shows a box.
    EXPECT_FALSE(db.getProgInUse("k", "tumlar"));
    EXPECT_FALSE(db.getProgInUse("k", "fjalor"));
    EXPECT_EQ(db.getPathToDefaultProgram("k", "pravik"), "/usr/bin/bok");
    EXPECT_EQ(db.getPathToDefaultProgram("k", "fjalor"), "");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientsLookups, TheCompanyListIsBuiltOnlyWhileTheDatabaseIsAvailable) {
    CDataBase db("2013");
    // Client p gets its companies out of order and one of them empty. The list comes back sorted,
    // 5560 before 5569, and without the empty one.
    env().run({"INSERT INTO FAAB (PersonalNo, PersonalNoFtg) VALUES ('p', '5569')",
               "INSERT INTO FAAB (PersonalNo, PersonalNoFtg) VALUES ('p', '')",
               "INSERT INTO FAAB (PersonalNo, PersonalNoFtg) VALUES ('p', '5560')",
               "INSERT INTO FAAB (PersonalNo, PersonalNoFtg) VALUES ('q', '5561')"});
    EXPECT_EQ(db.getFaabList("p"), nullptr);
    db.setDatabaseAvailable(1);
    CTextList* first = db.getFaabList("p");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(texts(*first), (Strings{"5560", "5569"}));
    CTextList* second = db.getFaabList("q");
    EXPECT_EQ(texts(*second), Strings{"5561"});
    db.setDatabaseAvailable(0);
    // Once the database is unavailable no list is built, and the call hands out the latest one
    // whatever the key: p is asked for, and the answer is the list of q.
    EXPECT_EQ(db.getFaabList("p"), second);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientsLookups, TheThreeClientListsPlainMarkedAndWithArchivedClients) {
    CDataBase db("2013");
    // The rows are chosen to separate the rules. Client 5 is both archived and marked, so it shows
    // which of the two decides. Clients 3 and 7 share a name, and client 2 has no customer number.
    addClients(env(), {{"3", "Åsa"_cp, "10", 0, 1},
                       {"1", "bo", "2", 0, 0},
                       {"2", "Bo", "", 0, 1},
                       {"5", "Ärlig"_cp, "A7", 1, 1},
                       {"4", "", "b", 0, 0},
                       {"6", "Zorn", "007", 0, 1},
                       {"7", "Åsa"_cp, "x", 0, 1}});
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    const struct {
        // A pointer to member lets the three list functions, which have the same signature, share
        // one loop.
        bool (CMyADODataBase::*list)(CTextList*&, int, int);
        // 0 lists every client, 1 only the marked ones.
        int variant;
        // 1 adds archived clients, but only to the plain lists. With variant 1 client 5 stays out
        // of the names and the customer numbers all the same.
        int archived;
        // Customer numbers sort by value but keep their text: "007" counts as 7, so it stands
        // between "2" and "10" with its zeros. Names repeat in the plain list, where clients 3 and
        // 7 both appear, and not in the marked one.
        Strings expected;
    } cases[] = {
        // Swedish order with case aside (bo and Bo in their stored order), empty names kept.
        {&CMyADODataBase::getNameList, 0, 0, {"", "Bo", "bo", "Zorn", "Åsa"_cp, "Åsa"_cp}},
        {&CMyADODataBase::getNameList, 0, 1, {"", "Bo", "bo", "Zorn", "Åsa"_cp, "Åsa"_cp, "Ärlig"_cp}},
        // The marked ones, each name once, never archived ones.
        {&CMyADODataBase::getNameList, 1, 1, {"Bo", "Zorn", "Åsa"_cp}},
        {&CMyADODataBase::getOrgList, 0, 0, {"1", "2", "3", "4", "6", "7"}},
        {&CMyADODataBase::getOrgList, 1, 0, {"2", "3", "6", "7"}},
        {&CMyADODataBase::getOrgList, 0, 1, {"1", "2", "3", "4", "5", "6", "7"}},
        // Whole numbers first in numeric order, then the rest; no empty ones.
        {&CMyADODataBase::getCustomNoList, 0, 0, {"2", "007", "10", "b", "x"}},
        {&CMyADODataBase::getCustomNoList, 0, 1, {"2", "007", "10", "A7", "b", "x"}},
        {&CMyADODataBase::getCustomNoList, 1, 1, {"007", "10", "x"}},
    };
    for (const auto& c : cases) {
        CTextList list;
        // The list functions take a reference to a pointer, so the address needs a variable of its
        // own. The list itself is the test's and is filled in place.
        CTextList* p = &list;
        EXPECT_TRUE((db.*c.list)(p, c.variant, c.archived));
        EXPECT_EQ(texts(list), c.expected) << c.variant << c.archived;
    }

    // The lists only add: called twice, every entry is there twice.
    CTextList twice;
    CTextList* p = &twice;
    db.getOrgList(p, 1, 0);
    db.getOrgList(p, 1, 0);
    EXPECT_EQ(texts(twice), (Strings{"2", "2", "3", "3", "6", "6", "7", "7"}));
    EXPECT_TRUE(boxes.messages.empty());

    env().run({"DELETE FROM BASINFO"});
    CTextList empty;
    empty.append("kvar");
    p = &empty;
    // False here means that no client was found, and no failure is needed for it. What the list
    // already held is left in it.
    EXPECT_FALSE(db.getNameList(p, 0, 0));
    EXPECT_EQ(texts(empty), Strings{"kvar"});
}

TEST_P(ClientsLookups, AListLeavesOutANullRowSaysSoAndReadsTheRest) {
    CDataBase db("2013");
    // Two of the four clients have NULL for a name. They are counted and reported together in one
    // box, and the call still gives true because the other rows were read.
    addClients(env(), {{"1", "Anna", "1", 0, 0},
                       {"2", "NULL", "2", 0, 0},
                       {"3", "Cecilia", "3", 0, 0},
                       {"4", "NULL", "4", 0, 0}});
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    CTextList list;
    CTextList* p = &list;
    EXPECT_TRUE(db.getNameList(p, 0, 0));
    EXPECT_EQ(texts(list), (Strings{"Anna", "Cecilia"}));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.contains("funktionen 'getNameList'"));
    EXPECT_TRUE(boxes.messages[0].text.contains("2 rader saknar värde (NULL) i kolumnen Name"_cp));
}

TEST_P(ClientsLookups, ListsNeedTheMemberConnection) {
    CDataBase db("2013");
    // There is a client to list, so the empty result below comes from the connection that was
    // never opened and not from an empty register.
    addClients(env(), {{"1", "Anna", "1", 0, 0}});
    CTextList list;
    CTextList* p = &list;
    EXPECT_FALSE(db.getCustomNoList(p, 0, 0));
    EXPECT_TRUE(texts(list).empty());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.contains("funktionen 'getCustomNoList'"));
}

TEST_P(ClientsLookups, ReplaceChangesTheMatchingRowsOfOneColumn) {
    CDataBase db("2013");
    // Only client 1 has status 4, program fjalor and staff AB together. Client 2 differs in staff,
    // client 3 in program, client 4 in program and status, so a condition left out would change
    // one row too many.
    env().run(
        {"INSERT INTO APPDATA (PersonalNo, ProgramName, Status, Handlaggare, LamnasViaSRU) VALUES ('1', "
         "'fjalor', 4, 'AB', 0)",
         "INSERT INTO APPDATA (PersonalNo, ProgramName, Status, Handlaggare, LamnasViaSRU) VALUES ('2', "
         "'fjalor', 4, 'CD', 0)",
         "INSERT INTO APPDATA (PersonalNo, ProgramName, Status, Handlaggare, LamnasViaSRU) VALUES ('3', "
         "'sendk', 4, 'AB', 1)",
         "INSERT INTO APPDATA (PersonalNo, ProgramName, Status, Handlaggare, LamnasViaSRU) VALUES ('4', "
         "'sendk', 8, 'AB', 0)"});
    // Reads the column for clients 1 to 4 in that order, so the first text in an expected list
    // belongs to client 1.
    auto column = [&](const char* name) {
        Strings out;
        for (int k = 1; k <= 4; ++k) {
            out.push_back(env().value(RWCString("SELECT ") + name + " FROM APPDATA WHERE PersonalNo = '" +
                                      std::to_string(k) + "'"));
        }
        return out;
    };
    // One program and one staff member.
    EXPECT_TRUE(db.replace("APPDATA", "Status", "", "", 4, 16, "ProgramName", "fjalor", "Handlaggare", "AB"));
    // The arguments after table and column are old and new text, old and new number, then two
    // pairs of further column and value. With both texts empty the numbers are used, here 4 to 16.
    EXPECT_EQ(column("Status"), (Strings{"16", "4", "4", "8"}));
    // An empty further column drops its condition whatever its value.
    EXPECT_TRUE(db.replace("APPDATA", "Status", "", "", 4, 2, "", "sendk", "Handlaggare", "AB"));
    // Without a program condition, status 4 and staff AB decide. Client 1 has had 16 since the
    // first call and client 2 has staff CD, so only client 3 goes to 2.
    EXPECT_EQ(column("Status"), (Strings{"16", "4", "2", "8"}));
    // Zero is a number like any other.
    EXPECT_TRUE(db.replace("APPDATA", "LamnasViaSRU", "", "", 1, 0, "", "", "", ""));
    EXPECT_EQ(column("LamnasViaSRU"), (Strings{"0", "0", "0", "0"}));
    // A text value, with an apostrophe.
    EXPECT_TRUE(db.replace("APPDATA", "Handlaggare", "AB", "O'B", 0, 0, "", "", "", ""));
    // With texts given, the two zeros are not used as values. The three rows with AB change, and
    // client 2 keeps CD.
    EXPECT_EQ(column("Handlaggare"), (Strings{"O'B", "CD", "O'B", "O'B"}));
    EXPECT_TRUE(boxes.messages.empty());

    // Names that are not the schema's go into no statement.
    EXPECT_FALSE(db.replace("APPDATA; DELETE FROM APPDATA", "Status", "", "", 4, 1, "", "", "", ""));
    EXPECT_FALSE(db.replace("APPDATA", "Status = 1 --", "", "", 4, 1, "", "", "", ""));
    EXPECT_FALSE(db.replace("APPDATA", "Status", "", "", 4, 1, "1 = 1 OR ProgramName", "x", "", ""));
    // The same values as before the three refused calls, and all four rows are still there.
    EXPECT_EQ(column("Status"), (Strings{"16", "4", "2", "8"}));
    const Strings shown = boxTexts();
    // Each refusal gives false and a box, so a caller's mistake in a name does not pass for a
    // change that matched no rows.
    ASSERT_EQ(shown.size(), 3u);
    for (const RWCString& t : shown) {
        EXPECT_TRUE(t.contains("funktionen 'replace'"));
    }
}

KELMO_ON_BOTH_ENGINES(ClientsLookups);
