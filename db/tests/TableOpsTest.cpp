// The table operation pattern and executeQuestion, on both engines.

#include "DbTestSupport.h"

#include "db/TableOps.h"
#include "platform/ado/JetEngine.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

using TableOps = DbTest;

// Success means that the statement ran, not that it changed a row.
TEST_P(TableOps, StatementThatMatchesNoRowSucceedsWithoutABox) {
    CDataBase db("2013");
    EXPECT_TRUE(db.executeQuestion("DELETE FROM BASINFO WHERE PersonalNo = 'ingen'", ""));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(TableOps, RefusedStatementShowsItsBoxAndChangesNothing) {
    env().addClient("191212121212");
    CDataBase db("2013");
    // Four ways to be refused: a column that is not there, a table that is not there, a column
    // added under a name the table already has, and text that is no SQL.
    for (const char* statement : {"UPDATE BASINFO SET Saknas = 1", "DELETE FROM SAKNAS",
                                  "ALTER TABLE BASINFO ADD COLUMN Name VARCHAR(10)", "SELEKT *"}) {
        // Emptied in each round, so that the count of 1 below belongs to this statement alone.
        boxes.clear();
        EXPECT_FALSE(db.executeQuestion(statement, "")) << statement;
        ASSERT_EQ(boxes.messages.size(), 1u) << statement;
        EXPECT_TRUE(
            boxes.messages[0].text.startsWith("Det har gått fel i funktionen 'executeQuestion'\r\n"_cp));
    }
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 1);
}

TEST_P(TableOps, ConnectionThatCannotBeMadeIsTheInvalidPointerError) {
    CDataBase db("2013");
    {
        // Creating the connection fails only inside this block. The call must return false and
        // show its box, not let the error out.
        CComCreateFailureScope missing("ADODB.Connection");
        EXPECT_FALSE(db.executeQuestion("DELETE FROM BASINFO", ""));
    }
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.contains(" Felmeddelande: Ogiltig pekare.\r\n"));
}

TEST_P(TableOps, TextLiteralWithApostrophesIsStoredAndFoundUnchanged) {
    CDataBase db("2013");
    // Either apostrophe would end the literal early if it were not doubled, and the rest would be
    // read as SQL. Doubled, "O'Hara" becomes 'O''Hara' and reads back with single apostrophes.
    const RWCString name = "O'Hara's \"båt\"; DROP TABLE BASINFO; --"_cp;
    ASSERT_TRUE(db.executeQuestion(
        "INSERT INTO BASINFO (PersonalNo, Name) VALUES ('1', " + sqlTextLiteral(name) + ")", ""));
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO WHERE Name = " + sqlTextLiteral(name)), name);
    EXPECT_EQ(sqlTextLiteral("O'Hara"), "'O''Hara'");
    EXPECT_EQ(sqlTextLiteral(""), "''");
}

TEST_P(TableOps, OwnConnectionClosesWhatItOpenedAlsoAfterAnError) {
    env().addClient("1");
    CDataBase db("2013");
    // A weak pointer sees whether the record set still lives without keeping it alive itself.
    std::weak_ptr<_Recordset> left;
    try {
        COwnConnection c(db);
        _RecordsetPtr rs = c.query("SELECT Name FROM BASINFO WHERE PersonalNo = ?", {_variant_t("1")});
        left = rs.sharedPtr();
        EXPECT_EQ(RWCString(static_cast<_bstr_t>(rs->GetFields()->GetItem("name")->GetValue())), "Kund");
        // The unknown column raises the error while the first record set is still open. Leaving
        // the block destroys rs and then c, the reverse of their declaration, and after that
        // nothing may hold the record set.
        c.query("SELECT Saknas FROM BASINFO");
        FAIL() << "no error";
    } catch (const _com_error&) {
    }
    EXPECT_TRUE(left.expired());
    if (GetParam() == Engine::SQLite) {
        // Nothing holds the file: the engine can have it to itself.
        JRO::IJetEnginePtr engine;
        engine.CreateInstance("JRO.JetEngine");
        EXPECT_EQ(
            engine->CompactDatabase(_bstr_t(RWCString("Provider='Microsoft.JET.OLEDB.4.0'; Data source = ") +
                                            env().databaseFile())),
            S_OK);
    }
}

TEST_P(TableOps, BoundValuesCountTheRowsTheyChange) {
    env().addClient("1");
    env().addClient("2");
    CDataBase db("2013");
    COwnConnection c(db);
    // Clients 1 and 2 both differ from "9", so the count of changed rows is 2.
    EXPECT_EQ(
        c.execute("UPDATE BASINFO SET Name = ? WHERE PersonalNo <> ?", {_variant_t("Ny"), _variant_t("9")}),
        2);
    // A bound value is compared as one whole text and equals no key, hence 0. Pasted between
    // apostrophes, the same text would make the condition true for every row; the count below
    // shows that both are still there.
    EXPECT_EQ(c.execute("DELETE FROM BASINFO WHERE PersonalNo = ?", {_variant_t("x' OR '1' = '1")}), 0);
    EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE Name = 'Ny'"), 2);
}

KELMO_ON_BOTH_ENGINES(TableOps);
