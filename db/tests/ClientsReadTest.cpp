// Reading the client register: whole rows and the lookups by client key, customer number and
// name, on both engines.

#include "ClientsTestSupport.h"

#include "db/CBasinfoRec.h"
#include "db/TableOps.h"

#include <filesystem>

using namespace dbtest;
using namespace clientstest;

using ClientsRead = DbTest;

namespace {

// A client row with the columns the lookups use; Arkiverad "NULL" stands for no value.
void addClient(Environment& env, const RWCString& key, const RWCString& name, const RWCString& customNo,
               const RWCString& archived = "0", const RWCString& comments = "kommentar") {
    // The archive flag goes into the statement without quotes, so "NULL" becomes a real NULL and
    // "1" a number. ExtraText14 gets the key with "tl-" before it, a value of its own for each
    // row, which shows which row a lookup has read.
    env.run({"INSERT INTO BASINFO (PersonalNo, Name, CustomNo, Comments, Arkiverad, ExtraText14) VALUES (" +
             sqlTextLiteral(key) + ", " + sqlTextLiteral(name) + ", " + sqlTextLiteral(customNo) + ", " +
             sqlTextLiteral(comments) + ", " + archived + ", " + sqlTextLiteral("tl-" + key) + ")"});
}

} // namespace

TEST(ClientSearchStatement, SelectsByTheColumnOfTheKindWithTheKeyBound) {
    // The kind picks the column: 0 the name, 1 the client key, 2 the customer number. An empty key
    // drops the condition, so the statement selects the whole register. Only text and values are
    // built here, so the test needs no database and runs once.
    const struct {
        const char* key;
        int kind;
        const char* text;
    } cases[] = {
        {"O'Neil", 0, "SELECT * FROM BASINFO WHERE Name = ?"},
        {"5501", 1, "SELECT * FROM BASINFO WHERE PersonalNo = ?"},
        {"17", 2, "SELECT * FROM BASINFO WHERE CustomNo = ?"},
        {"", 2, "SELECT * FROM BASINFO"},
    };
    for (const auto& c : cases) {
        const CMyADODataBase::SearchStatement s = CMyADODataBase::getBasInfoSearchString(c.key, c.kind);
        EXPECT_EQ(s.text, c.text) << c.key;
        // As many values as there are question marks in the text: one with a key, none without.
        ASSERT_EQ(s.values.size(), *c.key ? 1u : 0u) << c.key;
        if (*c.key) {
            // The value is bound and not written into the text, so the apostrophe in O'Neil is
            // passed on single, as it is.
            EXPECT_EQ(RWCString(static_cast<_bstr_t>(s.values[0])), c.key);
        }
    }
}

TEST_P(ClientsRead, GetRecordReadsTheWholeRowOfTheKeyAndNothingForAnEmptyKey) {
    CDataBase db("2013");
    ASSERT_TRUE(db.addNewBasInfoToDbSQLServer(client(validKey(1), 'a', true)));
    addClient(env(), "O'Neil", "Olle", "1", "1");
    // A row with an empty key really exists, so the cleared record for the empty key below shows
    // that the row is refused and not merely absent.
    addClient(env(), "", "Ingen", "2");

    const CBasinfoRec read = db.getRecord(validKey(1));
    // Compared column by column, so that a failure names the column that was lost or changed on
    // its way through the database.
    for (std::size_t i = 0; i < CBasinfoRec::columnCount(); ++i) {
        EXPECT_TRUE(sameValue(read, client(validKey(1), 'a', true), i))
            << CBasinfoRec::columns().columns[i].name;
    }
    // An archived client is read like any other, an apostrophe in the key is no matter.
    EXPECT_EQ(db.getRecord("O'Neil").text(CBasinfoRec::Name), "Olle");
    // Neither the empty key nor a missing one reads anybody's row.
    EXPECT_EQ(db.getRecord(""), CBasinfoRec());
    EXPECT_EQ(db.getRecord("saknas"), CBasinfoRec());
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientsRead, GetBasRecordHandsOutRowsThatLaterMovesLeaveAlone) {
    CDataBase db("2013");
    addClient(env(), validKey(1), "Anna", "1");
    addClient(env(), validKey(2), "Bo", "2");

    // Never opened: the box, and a cleared record.
    EXPECT_EQ(db.getBasRecord(), CBasinfoRec());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.contains("funktionen 'getBasRecord'"));
    boxes.messages.clear();

    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    int found = 0;
    // Opens the recordset for one key and gives the number of rows in found. getBasRecord then
    // reads the row that the recordset stands on.
    ASSERT_TRUE(db.openRecordSet(_bstr_t(validKey(2)), found, 1, 1));
    ASSERT_EQ(found, 1);
    EXPECT_EQ(db.getBasRecord().text(CBasinfoRec::Name), "Bo");
    db.closeRecordSet();

    ASSERT_TRUE(db.openRecordSet(0));
    std::vector<CBasinfoRec> all;
    // The loop moves the recordset itself, and getBasRecord follows it, as both work on the same
    // current row.
    for (_RecordsetPtr rs = db.getRecordSet(); !rs->GetEOF(); rs->MoveNext()) {
        all.push_back(db.getBasRecord());
    }
    db.closeRecordSet();
    ASSERT_EQ(all.size(), 2u);
    // If the records shared their data with the recordset, both would show the row read last, and
    // the names would be equal.
    EXPECT_NE(all[0].text(CBasinfoRec::Name), all[1].text(CBasinfoRec::Name));
    EXPECT_TRUE(boxes.messages.empty());

    // An empty register gives the cleared record without a box.
    env().run({"DELETE FROM BASINFO"});
    // Opening succeeds on an empty register. There is just no current row, which getBasRecord
    // treats as nothing to read and not as a failure.
    ASSERT_TRUE(db.openRecordSet(1));
    EXPECT_EQ(db.getBasRecord(), CBasinfoRec());
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientsRead, LookupsByClientKeyCustomerNumberAndName) {
    CDataBase db("2013");
    // One row for each state of the archive flag: 0, 1 for validKey(3) and NULL for validKey(4).
    // Customer numbers are given only for clients whose flag is 0, so the last two get an empty
    // text, while their names are still found.
    addClient(env(), validKey(1), "Anna", "10");
    addClient(env(), "O'Neil", "O'Neil & Co", "O'1");
    addClient(env(), validKey(3), "Arkiv", "30", "1");
    addClient(env(), validKey(4), "Utan", "40", "NULL");
    addClient(env(), validKey(5), "", "", "0", "");

    const RWCString none = "(inget)";
    const struct {
        const char* lookup;
        // Lambdas that capture nothing convert to plain function pointers, so lookups with
        // different parameters fit one table.
        RWCString (*run)(CMyADODataBase&, const RWCString&);
        // Customer number "1" finds nobody although "O'1" exists, because the whole value has to
        // match.
        RWCString argument;
        RWCString expected;
    } cases[] = {
        {"name", [](CMyADODataBase& d, const RWCString& a) { return d.getNameFromPersonalNo(a); },
         validKey(1), "Anna"},
        {"name", [](CMyADODataBase& d, const RWCString& a) { return d.getNameFromPersonalNo(a); }, "O'Neil",
         "O'Neil & Co"},
        // The name is found for an archived client too, and for one without an archive flag.
        {"name", [](CMyADODataBase& d, const RWCString& a) { return d.getNameFromPersonalNo(a); },
         validKey(3), "Arkiv"},
        {"name", [](CMyADODataBase& d, const RWCString& a) { return d.getNameFromPersonalNo(a); },
         validKey(4), "Utan"},
        {"name", [](CMyADODataBase& d, const RWCString& a) { return d.getNameFromPersonalNo(a); }, "saknas",
         ""},
        {"customer number",
         [](CMyADODataBase& d, const RWCString& a) { return d.getCustomNoFromPersonalNo(a); }, validKey(1),
         "10"},
        {"customer number",
         [](CMyADODataBase& d, const RWCString& a) { return d.getCustomNoFromPersonalNo(a); }, validKey(3),
         ""},
        {"customer number",
         [](CMyADODataBase& d, const RWCString& a) { return d.getCustomNoFromPersonalNo(a); }, validKey(4),
         ""},
        {"comments", [](CMyADODataBase& d, const RWCString& a) { return d.getCommentsFromPersonalNo(a); },
         validKey(1), "kommentar"},
        {"comments", [](CMyADODataBase& d, const RWCString& a) { return d.getCommentsFromPersonalNo(a); },
         validKey(5), ""},
        {"key by customer number",
         [](CMyADODataBase& d, const RWCString& a) { return d.getPersonalNoFromCustomNo(a); }, "O'1",
         "O'Neil"},
        {"key by customer number",
         [](CMyADODataBase& d, const RWCString& a) { return d.getPersonalNoFromCustomNo(a); }, "30", ""},
        {"key by customer number",
         [](CMyADODataBase& d, const RWCString& a) { return d.getPersonalNoFromCustomNo(a); }, "1", ""},
        {"key by name", [](CMyADODataBase& d, const RWCString& a) { return d.getPersonalNoFromName(a); },
         "Anna", validKey(1)},
        // Exact: no case folding, no trimming, no pattern.
        {"key by name", [](CMyADODataBase& d, const RWCString& a) { return d.getPersonalNoFromName(a); },
         "anna", ""},
        {"key by name", [](CMyADODataBase& d, const RWCString& a) { return d.getPersonalNoFromName(a); },
         "Ann%", ""},
        {"key by name", [](CMyADODataBase& d, const RWCString& a) { return d.getPersonalNoFromName(a); },
         "Arkiv", ""},
        {"one column",
         [](CMyADODataBase& d, const RWCString& a) {
             // The column to search, the value, then the column to read. This lookup does not look
             // at the archive flag, so archived validKey(3) is found, and in the next case
             // "customno" shows that case does not matter in a column name.
             return d.getBasInfoString("PersonalNo", a, "ExtraText14");
         },
         validKey(3), "tl-" + validKey(3)},
        {"one column",
         [](CMyADODataBase& d, const RWCString& a) { return d.getBasInfoString("customno", a, "Name"); },
         "O'1", "O'Neil & Co"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.run(db, c.argument), c.expected) << c.lookup << " of " << c.argument;
    }

    // Starting texts that no client has, to show whether the call wrote to them.
    RWCString key = none, name = none;
    // The number belongs to an archived client, so the result is 0 and both texts stay as they
    // were.
    EXPECT_EQ(db.getPersonalNoAndNameFromCustomNo("30", key, name), 0);
    EXPECT_EQ(key, none);
    EXPECT_EQ(name, none);
    EXPECT_EQ(db.getPersonalNoAndNameFromCustomNo("10", key, name), 1);
    EXPECT_EQ(key, validKey(1));
    EXPECT_EQ(name, "Anna");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientsRead, TwoClientsWithOneNameGiveOneOfThem) {
    CDataBase db("2013");
    addClient(env(), validKey(1), "Lika", "5");
    addClient(env(), validKey(2), "Lika", "5");
    const RWCString byName = db.getPersonalNoFromName("Lika");
    // Nothing settles which of two equal clients comes first, so either key is right. Code that
    // calls these lookups must not count on getting a particular one.
    EXPECT_TRUE(byName == validKey(1) || byName == validKey(2)) << byName;
    const RWCString byNumber = db.getPersonalNoFromCustomNo("5");
    EXPECT_TRUE(byNumber == validKey(1) || byNumber == validKey(2)) << byNumber;
}

TEST_P(ClientsRead, ANullOrAFailureShowsTheLookupsBoxAndGivesItsDefault) {
    CDataBase db("2013");
    env().run({RWCString("INSERT INTO BASINFO (PersonalNo, Name, CustomNo, Arkiverad) VALUES ('") +
               validKey(1) + "', NULL, '7', 0)"});
    // A NULL name gives the empty text and a box. A missing client gives the same text without
    // one, as the lookup table in the earlier test shows.
    EXPECT_EQ(db.getNameFromPersonalNo(validKey(1)), "");
    RWCString key = "k", name = "n";
    // The client key is there and only the name is NULL, yet neither text is set. The caller gets
    // both values or none.
    EXPECT_EQ(db.getPersonalNoAndNameFromCustomNo("7", key, name), 0);
    EXPECT_EQ(key, "k");
    EXPECT_EQ(name, "n");
    // Column names that are not BASINFO's go into no statement.
    EXPECT_EQ(db.getBasInfoString("PersonalNo", validKey(1), "Name FROM HANDLAGGARE --"), "");
    EXPECT_EQ(db.getBasInfoString("1 = 1 OR PersonalNo", validKey(1), "CustomNo"), "");
    const std::vector<RWCString> texts = boxTexts();
    // One box for each of the four calls above, in their order.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_TRUE(texts[0].contains("funktionen 'getNameFromPersonalNo'"));
    EXPECT_TRUE(texts[1].contains("funktionen 'getPersonalNoAndNameFromCustomNo'"));
    EXPECT_TRUE(texts[2].contains("funktionen 'getBasInfoString'"));
    EXPECT_TRUE(texts[3].contains("funktionen 'getBasInfoString'"));
    boxes.messages.clear();

    // The database gone: every reader shows its own box.
    if (GetParam() == Engine::SQLite) {
        // SQLite loses its database with the file. For the other engine the setting is pointed at
        // a database name that does not exist.
        std::filesystem::remove(env().databaseFile());
    } else {
        env().setSetting(keys::kDatabasNamn, "saknas_helt");
    }
    // The same db object has been in use all along, so these failures show that the lookups reach
    // for the database at each call and not only when the object is built.
    EXPECT_EQ(db.getRecord(validKey(1)), CBasinfoRec());
    EXPECT_EQ(db.getCustomNoFromPersonalNo(validKey(1)), "");
    const std::vector<RWCString> gone = boxTexts();
    ASSERT_EQ(gone.size(), 2u);
    EXPECT_TRUE(gone[0].contains("funktionen 'getRecord'"));
    EXPECT_TRUE(gone[1].contains("funktionen 'getCustomNoFromPersonalNo'"));
}

KELMO_ON_BOTH_ENGINES(ClientsRead);
