/*
 * Exercises the ADOX catalog on a small database: finding tables and columns, adding and dropping
 * columns, reading a primary key and creating a database file. The fixture creates two tables,
 * opens one connection and gives it to the catalog, so plain queries on that connection can
 * confirm what the catalog changed. Refused calls are checked by their HRESULT, in places together
 * with a count that shows nothing was altered.
 */
#include "AdoTestSupport.h"

#include "platform/ado/Catalog.h"

#include <gtest/gtest.h>

namespace {

using namespace adotest;

class Catalog : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        db().run({"CREATE TABLE BASINFO (PersonalNo VARCHAR(20), Name VARCHAR(60), Belopp DOUBLE PRECISION)",
                  "CREATE TABLE APPDATA (PersonalNo VARCHAR(20))",
                  "INSERT INTO BASINFO VALUES ('1', 'A', 1)"});
        c = db().open();
        cat.CreateInstance("ADOX.Catalog");
        cat->PutActiveConnection(c);
    }
    // PostgreSQL folds unquoted names to lower case, storing BASINFO as basinfo, so names go
    // through this comparison and not an exact one.
    static bool sameName(const _bstr_t& a, const char* b) { return comProgIdEquals(a.view(), b); }
    ADOX::_TablePtr table(const char* name) { return cat->GetTables()->GetItem(name); }

    _ConnectionPtr c;
    ADOX::_CatalogPtr cat;
};

TEST_P(Catalog, WalksTablesAndColumnsByPositionAndFindsThemByName) {
    ADOX::TablesPtr tables = cat->GetTables();
    ASSERT_EQ(tables->GetCount(), 2);
    bool basinfo = false;
    // The order of the tables is left open; BASINFO may stand at either position.
    for (long i = 0; i < tables->GetCount(); ++i) {
        basinfo = basinfo || sameName(tables->GetItem(i)->GetName(), "BASINFO");
    }
    EXPECT_TRUE(basinfo);
    EXPECT_EQ(errorOf([&] { tables->GetItem("SAKNAS"); }), adoHresult(adErrItemNotFound));

    ADOX::ColumnsPtr columns = table("BASINFO")->GetColumns();
    ASSERT_EQ(columns->GetCount(), 3);
    EXPECT_TRUE(sameName(columns->GetItem(0L)->GetName(), "PersonalNo"));
    EXPECT_EQ(columns->GetItem("Name")->GetType(), adVarWChar);
    EXPECT_EQ(columns->GetItem("Name")->GetDefinedSize(), 60);
    // Positions count from 0, so 2 is the third column, Belopp.
    EXPECT_EQ(columns->GetItem(2L)->GetType(), adDouble);
    EXPECT_EQ(errorOf([&] { columns->GetItem("Saknas"); }), adoHresult(adErrItemNotFound));
}

TEST_P(Catalog, AddsTextAndNumberColumnsThatAllowNull) {
    ADOX::ColumnsPtr columns = table("BASINFO")->GetColumns();
    columns->Append("ExtraText20", adVarWChar, 50);
    columns->Append("ExtraNum20", adDouble, 0);
    ASSERT_EQ(columns->GetCount(), 5);
    // New columns go to the end: after the three existing ones, at 0 to 2, the text column takes
    // position 3 and the number column 4.
    ADOX::_ColumnPtr text = columns->GetItem(3L);
    EXPECT_TRUE(sameName(text->GetName(), "ExtraText20"));
    EXPECT_EQ(text->GetType(), adVarWChar);
    EXPECT_EQ(text->GetDefinedSize(), 50);
    // Masked, as other attribute bits may be set beside this one.
    EXPECT_EQ(text->GetAttributes() & ADOX::adColNullable, ADOX::adColNullable);
    EXPECT_EQ(columns->GetItem(4L)->GetType(), adDouble);

    _RecordsetPtr rs = c->Execute("SELECT * FROM BASINFO", nullptr, adCmdText);
    EXPECT_EQ(rs->GetFields()->GetCount(), 5);
    EXPECT_TRUE(rs->GetCollect("ExtraText20").isNull()); // existing rows hold NULL
    EXPECT_TRUE(rs->GetCollect("ExtraNum20").isNull());

    // A new catalog sees the change; a column of that name again is refused by the database.
    ADOX::_CatalogPtr again;
    again.CreateInstance("ADOX.Catalog");
    again->PutActiveConnection(_bstr_t(db().connectionString().c_str()));
    ADOX::ColumnsPtr seen = again->GetTables()->GetItem("BASINFO")->GetColumns();
    EXPECT_EQ(seen->GetCount(), 5);
    _com_error e = comErrorOf([&] { seen->Append("ExtraText20", adVarWChar, 50); });
    // This refusal comes from the database, so its code may differ between the engines; the test
    // asks only for an error that carries some text.
    EXPECT_NE(e.Error(), S_OK);
    EXPECT_GT(e.Source().length() + e.Description().length(), 0u);
    EXPECT_EQ(seen->GetCount(), 5);
    // A name that would end the statement and begin another is refused as an argument, with the
    // same code on both engines.
    EXPECT_EQ(errorOf([&] { seen->Append("x; DROP TABLE BASINFO", adVarWChar, 50); }),
              adoHresult(adErrInvalidArgument));
}

TEST_P(Catalog, DropsAColumnAndRefusesOneThatIsNotThere) {
    ADOX::ColumnsPtr columns = table("BASINFO")->GetColumns();
    columns->Delete("Belopp");
    EXPECT_EQ(columns->GetCount(), 2);
    // The collection follows the drop at once, so the second call no longer finds the name.
    EXPECT_EQ(errorOf([&] { columns->Delete("Belopp"); }), adoHresult(adErrItemNotFound));
    EXPECT_EQ(rowCount(c, "SELECT PersonalNo, Name FROM BASINFO"), 1);
    EXPECT_NE(errorOf([&] { rowCount(c, "SELECT Belopp FROM BASINFO"); }), S_OK);
}

TEST_P(Catalog, GivesThePrimaryKeyInKeyOrder) {
    // The key is declared as C, A against the column order A, B, C, so a result in column order
    // would fail the test.
    db().run({"CREATE TABLE NYCKEL (A VARCHAR(5), B VARCHAR(5), C VARCHAR(5), PRIMARY KEY (C, A))"});
    const std::vector<_bstr_t> key = table("NYCKEL")->GetPrimaryKey();
    ASSERT_EQ(key.size(), 2u);
    EXPECT_TRUE(sameName(key[0], "C"));
    EXPECT_TRUE(sameName(key[1], "A"));
    // A table without a primary key gives an empty list, not an error.
    EXPECT_TRUE(table("BASINFO")->GetPrimaryKey().empty());
}

TEST_P(Catalog, CreatesOnlyANewFileDatabase) {
    ADOX::_CatalogPtr fresh;
    fresh.CreateInstance("ADOX.Catalog");
    if (GetParam() == Kind::postgresql) {
        // The catalog creates file databases only; those on the server come from the CREATE
        // DATABASE that TestDatabase sends.
        EXPECT_EQ(errorOf([&] { fresh->Create(db().connectionString().c_str()); }),
                  adoHresult(adErrFeatureNotAvailable));
        return;
    }
    // The fixture's TestDatabase has already created this file, so creating it again must fail and
    // leave it alone.
    _com_error e = comErrorOf([&] { fresh->Create(db().connectionString().c_str()); });
    EXPECT_NE(RWCString(e.Description()).index("finns redan"), RW_NPOS);
    std::string other = "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + db().folder() + "/ny.sqlite";
    fresh->Create(other.c_str());
    // Create also connects the catalog to the new file: its tables can be read without a
    // PutActiveConnection, even though the same object was refused just before.
    EXPECT_EQ(fresh->GetTables()->GetCount(), 0);
    EXPECT_EQ(fresh->GetActiveConnection()->GetState(), adStateOpen);
}

KELMO_ON_BOTH_ENGINES(Catalog);

} // namespace
