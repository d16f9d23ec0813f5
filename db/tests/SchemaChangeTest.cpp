// Schema inspection and change through the catalog, and the two quiet statement runners.

#include "DbTestSupport.h"

#include "platform/ado/Catalog.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

using SchemaChange = DbTest;

namespace {

// Reads the column through ADOX itself, so addColumn is not checked by its own class. The
// connection must be open, and the caller closes it only after the last use of the column.
ADOX::_ColumnPtr columnOf(const _ConnectionPtr& c, const char* table, const char* column) {
    ADOX::_CatalogPtr catalog;
    catalog.CreateInstance("ADOX.Catalog");
    catalog->PutActiveConnection(c);
    return catalog->GetTables()->GetItem(_variant_t(table))->GetColumns()->GetItem(_variant_t(column));
}

} // namespace

TEST_P(SchemaChange, TablesAndColumnsAreFoundByTheirStoredNames) {
    CDataBase db("2013");
    // The file database keeps the letter case of its names; the server folds unquoted names.
    const bool keepsCase = GetParam() == Engine::SQLite;
    const char* table = keepsCase ? "BASINFO" : "basinfo";
    const char* column = keepsCase ? "PersonalNo" : "personalno";
    EXPECT_TRUE(db.tableExist(table, ""));
    // Found only by the engine that folds names. On SQLite another letter case is another name,
    // which is why callers there must use the stored spelling.
    EXPECT_EQ(db.tableExist("Basinfo", ""), !keepsCase);
    EXPECT_FALSE(db.tableExist("SAKNAS", ""));
    EXPECT_TRUE(db.columnExist(table, column, ""));
    EXPECT_EQ(db.columnExist(table, "personalNO", ""), !keepsCase);
    EXPECT_FALSE(db.columnExist(table, "Saknas", ""));
    // A missing table is a plain false for columnExist, with no box.
    EXPECT_FALSE(db.columnExist("SAKNAS", column, ""));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(SchemaChange, AddColumnMakesNullableTextOrNumberColumns) {
    // With a row in place before the columns are added, the test can see what existing rows get.
    env().addClient("1");
    CDataBase db("2013");
    // "CHAR" with 50 makes a text column of that width; an empty type with size 0 makes a number
    // column, read back as adDouble.
    EXPECT_TRUE(db.addColumn("BASINFO", "NyText", "", false, 50, "CHAR"));
    EXPECT_TRUE(db.addColumn("BASINFO", "NyttTal", "", false, 0, ""));
    EXPECT_TRUE(boxes.messages.empty());
    _ConnectionPtr c = env().open();
    const ADOX::_ColumnPtr text = columnOf(c, "BASINFO", "NyText");
    EXPECT_EQ(text->GetType(), adVarWChar);
    EXPECT_EQ(text->GetDefinedSize(), 50);
    EXPECT_EQ(text->GetAttributes() & ADOX::adColNullable, ADOX::adColNullable);
    EXPECT_EQ(columnOf(c, "BASINFO", "NyttTal")->GetType(), adDouble);
    c->Close();
    // The helper gives a null value as the text "NULL", so this tells it from an empty text.
    EXPECT_EQ(env().value("SELECT NyText FROM BASINFO"), "NULL");
    EXPECT_EQ(env().value("SELECT NyttTal FROM BASINFO"), "NULL");
}

TEST_P(SchemaChange, AddingAColumnThatExistsOrToAMissingTableShowsTheCatalogBox) {
    CDataBase db("2013");
    EXPECT_FALSE(db.addColumn("BASINFO", "Name", "", false, 50, "CHAR"));
    EXPECT_FALSE(db.addColumn("SAKNAS", "Ny", "", false, 50, "CHAR"));
    ASSERT_EQ(boxes.messages.size(), 2u);
    for (const auto& m : boxes.messages) {
        EXPECT_EQ(m.caption, "Dizoro");
        // These boxes carry the catalog's own message and not the usual sentence about a failed
        // function.
        EXPECT_FALSE(m.text.contains("Det har gått fel"_cp)) << m.text;
    }
    // The second box belongs to the missing table.
    EXPECT_TRUE(boxes.messages[1].text.startsWith("ADOX.Catalog")) << boxes.messages[1].text;
}

// True means that the column is not there afterwards, whether or not it had to be removed, so a
// change of the schema can be run again. A missing table counts the same way.
TEST_P(SchemaChange, DropColumnRemovesWhatIsThereAndIsTrueForWhatIsNot) {
    CDataBase db("2013");
    ASSERT_TRUE(db.addColumn("BASINFO", "Tillfallig", "", false, 50, "CHAR"));
    // The lookups compare with the stored name, which the server has folded to lower case.
    const char* table = GetParam() == Engine::SQLite ? "BASINFO" : "basinfo";
    const char* column = GetParam() == Engine::SQLite ? "Tillfallig" : "tillfallig";
    EXPECT_TRUE(db.dropColumn(table, column, ""));
    EXPECT_FALSE(db.columnExist(table, column, ""));
    EXPECT_TRUE(db.dropColumn(table, "Saknas", ""));
    EXPECT_TRUE(db.dropColumn("SAKNAS", column, ""));
    // The neighbouring column shows that only the named one went.
    EXPECT_TRUE(db.columnExist(table, GetParam() == Engine::SQLite ? "Name" : "name", ""));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(SchemaChange, QuietRunnersShowNothing) {
    CDataBase db("2013");
    // Both runners hide the error box but differ in their answer: executeQuestionQuiet returns
    // false for a failed statement, while executeQuestionIgnoreError below returns true although
    // its table does not exist.
    EXPECT_FALSE(db.executeQuestionQuiet("DROP INDEX PrimaryKey ON UPPDRAGSANMALAN", ""));
    // Matches no row and is still true: the answer tells that the statement ran, not that it
    // changed something.
    EXPECT_TRUE(db.executeQuestionQuiet("UPDATE BASINFO SET Name = '' WHERE 1 = 0", ""));
    EXPECT_TRUE(db.executeQuestionIgnoreError("ALTER TABLE SAKNAS ADD COLUMN X INTEGER"));
    EXPECT_TRUE(boxes.messages.empty());
}

// The last argument of the lookups is the path of a database file; left empty, as in the other
// tests, it means the database of CDataBase itself.
TEST_P(SchemaChange, CatalogWorksOnAnotherDatabaseFile) {
    if (GetParam() != Engine::SQLite) {
        GTEST_SKIP() << "the path names a file database";
    }
    const std::string other = env().root() + "/annan.sqlite";
    ADOX::_CatalogPtr catalog;
    catalog.CreateInstance("ADOX.Catalog");
    catalog->Create(_bstr_t(RWCString("Provider='Microsoft.JET.OLEDB.4.0'; Data source = ") + other.c_str()));
    catalog->GetActiveConnection()->Execute("CREATE TABLE GAMMAL (PersonalNo VARCHAR(20))", nullptr,
                                            adExecuteNoRecords);
    // The table is made over the catalog's own connection, which is closed before CDataBase opens
    // the same file.
    catalog->GetActiveConnection()->Close();
    CDataBase db("2013");
    EXPECT_TRUE(db.tableExist("GAMMAL", other.c_str()));
    // BASINFO is in the main database, so a true here would mean that the path was ignored.
    EXPECT_FALSE(db.tableExist("BASINFO", other.c_str()));
    EXPECT_TRUE(db.addColumn("GAMMAL", "Name", other.c_str(), false, 50, "CHAR"));
    EXPECT_TRUE(db.columnExist("GAMMAL", "Name", other.c_str()));
    EXPECT_FALSE(db.columnExist("BASINFO", "Name", other.c_str()));
}

KELMO_ON_BOTH_ENGINES(SchemaChange);
