// The start-up's rebuild of an older layout carries every table of the schema: each of the 25
// tables, made without its last column and holding a row, is built anew with its row, and a
// database without any table gets all 25.

#include "DbTestSupport.h"

#include "db/Schema.h"
#include "db/SchemaUpgrade.h"
#include "db/TableOps.h"
#include "platform/ado/Transaction.h"

using namespace dbtest;
using namespace schemaupgrade;

namespace {

// Makes each schema table without its last column and with one row, or leaves the database with no
// table, and runs the rebuild over whatever the whole-schema check reports. Both tests take the
// same path: tablesNotAsInSchema names the tables, rebuildTable handles each inside one
// transaction, and a second check must come back empty. The fixture starts with an empty database
// because the tests need full control over which tables exist.
class SchemaRebuildTables : public EngineTest {
protected:
    bool emptyDatabase() const override { return true; }
};

TEST_P(SchemaRebuildTables, EveryTableOfAnOlderLayoutIsBuiltAnewWithItsRows) {
    _ConnectionPtr c = db().open();
    const SqlDialect dialect = GetParam() == Engine::SQLite ? SqlDialect::SQLite : SqlDialect::PostgreSQL;
    ASSERT_EQ(clientTables().size(), 25u);
    for (const TableDef& t : clientTables()) {
        const std::vector<std::string_view> columns = t.columnNames();
        RWCString create = RWCString("CREATE TABLE ") + t.name + " (";
        // The bound i + 1 < size stops one short, so a table with columns A, B and C is made with
        // A and B. No key is declared either.
        for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
            create += (i ? ", " : "") + sqlColumnDeclaration(t, columns[i], dialect);
        }
        executeBound(c, create + ")", {});
        // DEFAULT VALUES gives a row without naming a column, so one statement fits all 25
        // layouts.
        executeBound(c, RWCString("INSERT INTO ") + t.name + " DEFAULT VALUES", {});
    }
    const std::vector<const char*> old = tablesNotAsInSchema(c);
    EXPECT_EQ(old.size(), 25u);
    {
        CAdoTransaction transaction(c);
        for (const char* table : old) {
            rebuildTable(c, table);
        }
        transaction.commit();
    }
    EXPECT_TRUE(tablesNotAsInSchema(c).empty());
    for (const TableDef& t : clientTables()) {
        _RecordsetPtr rs = c->Execute(RWCString("SELECT COUNT(*) FROM ") + t.name);
        // A rebuild that made the table but lost its row would pass the schema check above; only
        // this count shows it.
        EXPECT_EQ(static_cast<long>(rs->GetFields()->GetItem(_variant_t(0L))->GetValue()), 1) << t.name;
        rs->Close();
    }
    c->Close();
}

TEST_P(SchemaRebuildTables, ADatabaseWithoutTablesGetsAllOfThem) {
    _ConnectionPtr c = db().open();
    const std::vector<const char*> missing = tablesNotAsInSchema(c);
    EXPECT_EQ(missing.size(), 25u);
    {
        CAdoTransaction transaction(c);
        for (const char* table : missing) {
            rebuildTable(c, table);
        }
        transaction.commit();
    }
    EXPECT_TRUE(tablesNotAsInSchema(c).empty());
    c->Close();
}

} // namespace

INSTANTIATE_TEST_SUITE_P(BothEngines, SchemaRebuildTables, testing::ValuesIn(kBothEngines), engineName);
