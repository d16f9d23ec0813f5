// The schema's shape: keys over existing columns, identifiers both engines accept, column types
// and defaults taken from the record classes.

#include "db/Schema.h"

#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Checks the table definitions themselves and the SQL text made from them, without opening a
// database. The first tests walk clientTables() and hold names, keys and findTable against each
// other; the later ones compare generated statements and column types with exact text for SQLite
// and PostgreSQL. Names are folded to lower case before they are compared, so two names that
// differ only in case count as duplicates. The folding covers A to Z and leaves other bytes as
// they are.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

TEST(Schema, EveryTableHasDistinctColumnsAndKeysOverThem) {
    std::set<std::string> tables;
    for (const TableDef& t : clientTables()) {
        SCOPED_TRACE(t.name);
        EXPECT_TRUE(tables.insert(lower(t.name)).second);
        // The look-up has to accept another case and return the address of the very entry in
        // clientTables(), not an equal copy.
        EXPECT_EQ(findTable(lower(t.name)), &t);
        std::set<std::string> names;
        for (std::string_view n : t.columnNames()) {
            EXPECT_TRUE(names.insert(lower(n)).second) << n;
        }
        EXPECT_FALSE(t.keys.empty());
        for (const KeyDef& k : t.keys) {
            for (const char* c : k.columns) {
                // A key has a fixed number of column slots, and the unused ones are null. They
                // have to be skipped before lower() builds a string from them.
                if (c != nullptr) {
                    EXPECT_TRUE(names.count(lower(c))) << c;
                }
            }
        }
    }
    EXPECT_EQ(tables.size(), 25u);
    EXPECT_EQ(findTable("NOSUCHTABLE"), nullptr);
}

TEST(Schema, ClientTablesAreKeyedOnTheClient) {
    // Every table that carries a client key has an index that starts with it.
    for (const TableDef& t : clientTables()) {
        // kNoAlias means the table has no PersonalNo column, so there is nothing to key.
        // BYRAUPPGIFTER is exempt from the rule by name.
        if (t.bound.find("PersonalNo") == kNoAlias || std::string_view(t.name) == "BYRAUPPGIFTER") {
            continue;
        }
        SCOPED_TRACE(t.name);
        bool keyed = false;
        for (const KeyDef& k : t.keys) {
            // One key that starts with PersonalNo is enough. A string_view cannot be made from
            // null, so this relies on the first slot of each key being filled.
            keyed = keyed || std::string_view(k.columns[0]) == "PersonalNo";
        }
        EXPECT_TRUE(keyed);
    }
    const TableDef* appdata = findTable("APPDATA");
    ASSERT_NE(appdata, nullptr);
    EXPECT_EQ(appdata->keys[0].kind, KeyDef::Primary);
    EXPECT_STREQ(appdata->keys[0].columns[0], "PersonalNo");
    EXPECT_STREQ(appdata->keys[0].columns[1], "ProgramName");
}

TEST(Schema, StatementsQuoteOnlyWhatIsNoIdentifier) {
    EXPECT_EQ(sqlIdentifier("PersonalNo"), RWCString("PersonalNo"));
    // A name that begins with a digit is no plain identifier in either engine, so 48 has to come
    // out as "48" in double quotes.
    EXPECT_EQ(sqlIdentifier("48"), RWCString("\"48\""));
    const auto statements = createTableStatements(*findTable("MALLAR"), SqlDialect::PostgreSQL);
    // MALLAR's only key is written inside CREATE TABLE, so no index statement follows. The
    // assertion also guards the access to element 0 below.
    ASSERT_EQ(statements.size(), 1u);
    const RWCString& create = statements[0];
    EXPECT_TRUE(
        create.startsWith("CREATE TABLE MALLAR (MallNamn VARCHAR(254) DEFAULT '' NOT NULL, Fritext1 "));
    EXPECT_TRUE(create.contains(", \"1\" VARCHAR(11) DEFAULT '', "));
    EXPECT_TRUE(create.contains(", \"13\" DOUBLE PRECISION DEFAULT 0, "));
    EXPECT_TRUE(create.contains(", Foraavrakning VARCHAR(9) DEFAULT '', PRIMARY KEY (MallNamn, Malltyp))"));
    // A secondary index is a statement of its own after CREATE TABLE. The name ends in the key's
    // position: ProgramName's key gives IX_APPDATA_1, while the primary key stands at position 0.
    EXPECT_EQ(createTableStatements(*findTable("APPDATA"), SqlDialect::SQLite).at(1),
              RWCString("CREATE INDEX IX_APPDATA_1 ON APPDATA (ProgramName)"));
}

TEST(Schema, ColumnTypesFollowTheRecords) {
    const ColumnTableView appdata = CAppDataRec::columns();
    const ColumnTableView basinfo = CBasinfoRec::columns();
    struct Case {
        const ColumnDef& column;
        SqlDialect dialect;
        const char* type;
    };
    // SQLite does not enforce the length in VARCHAR(n), so its text columns carry a CHECK, as in
    // length(Name) <= 60. PostgreSQL enforces the length itself and gets the bare type. The
    // default values come from the record classes.
    const Case cases[] = {
        {appdata.columns[CAppDataRec::Status.index], SqlDialect::SQLite, "REAL DEFAULT 32"},
        {appdata.columns[CAppDataRec::Status.index], SqlDialect::PostgreSQL, "DOUBLE PRECISION DEFAULT 32"},
        {appdata.columns[CAppDataRec::AvsnittIndelningFile.index], SqlDialect::SQLite,
         "VARCHAR(249) DEFAULT 'BAS2000' CHECK (length(AvsnittIndelningFile) <= 249)"},
        {appdata.columns[CAppDataRec::AvsnittIndelningFile.index], SqlDialect::PostgreSQL,
         "VARCHAR(249) DEFAULT 'BAS2000'"},
        {basinfo.columns[CBasinfoRec::Locked.index], SqlDialect::PostgreSQL, "INTEGER DEFAULT 0"},
        {basinfo.columns[CBasinfoRec::Comments.index], SqlDialect::PostgreSQL, "VARCHAR(253) DEFAULT ''"},
        {basinfo.columns[CBasinfoRec::Name.index], SqlDialect::SQLite,
         "VARCHAR(60) DEFAULT '' CHECK (length(Name) <= 60)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sqlColumnType(c.column, c.dialect), RWCString(c.type)) << c.column.name;
    }
    const auto status = createTableStatements(*findTable("STATUS"), SqlDialect::SQLite);
    // Only Rad, the key column, is NOT NULL, and that clause comes after the CHECK. The comparison
    // covers the whole statement, so a change in column order or spacing fails here too.
    EXPECT_EQ(
        status[0],
        RWCString("CREATE TABLE STATUS (Paminnelse VARCHAR(49) DEFAULT '' CHECK (length(Paminnelse) <= "
                  "49), Intervall VARCHAR(49) DEFAULT '' CHECK (length(Intervall) <= 49), Rad VARCHAR(10) "
                  "DEFAULT '' CHECK (length(Rad) <= 10) NOT NULL, PRIMARY KEY (Rad))"));
}

} // namespace
