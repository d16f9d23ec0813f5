// The schema work of the start-up's upgrades on one connection: a table measured against the
// schema, built anew in its order with its values, made when missing; NULLs filled; the old main
// form names replaced by their codes.

#include "DbTestSupport.h"

#include "db/Schema.h"
#include "db/SchemaUpgrade.h"
#include "db/TableOps.h"
#include "platform/ado/Catalog.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;
using namespace schemaupgrade;

class SchemaUpgradeOps : public DbTest {
protected:
    // Drops BASINFO's Comments through the catalog, which names it in the engine's case.
    void dropComments(const _ConnectionPtr& c) {
        ADOX::_CatalogPtr catalog;
        catalog.CreateInstance("ADOX.Catalog");
        catalog->PutActiveConnection(c);
        catalog->GetTables()
            ->GetItem(_variant_t(GetParam() == Engine::SQLite ? "BASINFO" : "basinfo"))
            ->GetColumns()
            ->Delete(_variant_t(GetParam() == Engine::SQLite ? "Comments" : "comments"));
    }
};

TEST_P(SchemaUpgradeOps, ATableIsBuiltAnewInTheSchemasOrderWithItsValues) {
    env().addClient("1912121212", "Kund Ett");
    env().run({"UPDATE BASINFO SET Comments = 'Anteckning', City = NULL"});
    _ConnectionPtr c = env().open();
    dropComments(c);
    EXPECT_FALSE(columnExists(c, "BASINFO", "Comments"));
    addColumn(c, "BASINFO", "Comments");
    EXPECT_TRUE(columnAsInSchema(c, "BASINFO", "Comments"));
    EXPECT_FALSE(tableAsInSchema(c, "BASINFO"));

    // Twice: the second rebuild meets the first one's key and index names.
    for (int i = 0; i < 2; ++i) {
        rebuildTable(c, "BASINFO");
        EXPECT_TRUE(tableAsInSchema(c, "BASINFO"));
        EXPECT_TRUE(hasPrimaryKey(c, "BASINFO"));
    }
    EXPECT_EQ(fillNullColumn(c, "BASINFO", "City", _variant_t(RWCString("-"))), 1);
    EXPECT_EQ(fillNullColumn(c, "basinfo", "city", _variant_t(RWCString("+"))), 0);
    c->Close();
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO WHERE PersonalNo = '1912121212'"), "Kund Ett");
    EXPECT_EQ(env().value("SELECT Comments FROM BASINFO"), "");
    EXPECT_EQ(env().value("SELECT City FROM BASINFO"), "-");
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 1);
}

TEST_P(SchemaUpgradeOps, AMissingTableIsMadeAndNamesOutsideTheSchemaAreRefused) {
    env().run({"DROP TABLE FAAB"});
    _ConnectionPtr c = env().open();
    EXPECT_FALSE(tableExists(c, "FAAB"));
    rebuildTable(c, "FAAB");
    EXPECT_TRUE(tableAsInSchema(c, "faab"));
    for (auto refused : std::initializer_list<std::function<void()>>{
             [&] { tableExists(c, "SAKNAS"); }, [&] { columnExists(c, "BASINFO", "Saknas"); },
             [&] { addColumn(c, "BASINFO", "Name; DROP TABLE BASINFO"); },
             [&] { fillNullColumn(c, "BASINFO", "Saknas", _variant_t(0)); }}) {
        EXPECT_THROW(refused(), _com_error);
    }
    EXPECT_TRUE(tableAsInSchema(c, "BASINFO"));
    c->Close();
}

TEST_P(SchemaUpgradeOps, TheMainFormNamesBecomeTheirCodes) {
    const struct {
        const char* stored;
        const char* code;
    } cases[] = {
        {"Allmän självdeklaration"_cp, "INK1"},     {"Bolagsdeklaration", "INK2"},
        {"Stiftelsedeklaration", "INK3"},           {"Handelsbolagsdeklaration", "INK4"},
        {"Annan deklaration", "Annan deklaration"}, {"INK2", "INK2"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const RWCString key = "19121212" + RWCString(std::to_string(10 + n++));
        env().run({"INSERT INTO APPDATA (ProgramName, PersonalNo, MainForm) VALUES ('fjalor', '" + key +
                   "', '" + c.stored + "')"});
    }
    CDataBase db("2013");
    for (int run = 0; run < 2; ++run) {
        db.updateMainFormCodes();
        n = 0;
        for (const auto& c : cases) {
            EXPECT_EQ(env().value("SELECT MainForm FROM APPDATA WHERE PersonalNo = '19121212" +
                                  RWCString(std::to_string(10 + n++)) + "'"),
                      c.code);
        }
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// The check of every table at once answers as the check of each table does: for a database just
// made, for a table built anew (whose stored creation text is no longer the one of a new table),
// for a table that lost a column and got it back at the end, and for a missing table.
TEST_P(SchemaUpgradeOps, TheWholeSchemaCheckAnswersAsEachTablesCheck) {
    _ConnectionPtr c = env().open();
    const auto expectAgreement = [&](std::vector<std::string> wanted) {
        std::vector<std::string> oneByOne;
        for (const TableDef& t : clientTables()) {
            if (!tableAsInSchema(c, t.name)) {
                oneByOne.emplace_back(t.name);
            }
        }
        std::vector<std::string> whole;
        for (const char* name : tablesNotAsInSchema(c)) {
            whole.emplace_back(name);
        }
        EXPECT_EQ(whole, oneByOne);
        EXPECT_EQ(whole, wanted);
    };
    expectAgreement({});
    rebuildTable(c, "HISTORIK");
    expectAgreement({});
    dropComments(c);
    addColumn(c, "BASINFO", "Comments");
    executeBound(c, "DROP TABLE FAAB", {});
    expectAgreement({"BASINFO", "FAAB"});
    c->Close();
}

KELMO_ON_BOTH_ENGINES(SchemaUpgradeOps);
