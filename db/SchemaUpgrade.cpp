#include "db/SchemaUpgrade.h"

#include "db/ColumnNames.h"
#include "db/Schema.h"
#include "db/TableOps.h"
#include "db/VariantValues.h"
#include "platform/ado/Catalog.h"

#include <map>
#include <optional>
#include <span>
#include <vector>

namespace schemaupgrade {

namespace {

[[noreturn]] void unknown(const RWCString& what) {
    throw _com_error(E_INVALIDARG, _bstr_t(what + " finns inte i databasens schema."), _bstr_t("rovantak"));
}

const TableDef& schemaTable(std::string_view name) {
    const TableDef* table = findTable(name);
    if (!table) {
        unknown(RWCString("Tabellen ") + RWCString(name));
    }
    return *table;
}

SqlDialect dialectOf(const _ConnectionPtr& connection) {
    return connection->isFileDatabase() ? SqlDialect::SQLite : SqlDialect::PostgreSQL;
}

// The column's name as the schema spells it, which must have it.
std::string_view schemaColumn(const TableDef& table, std::string_view column) {
    for (std::string_view name : table.columnNames()) {
        if (sameNameIgnoringCase(name, column)) {
            return name;
        }
    }
    unknown(RWCString("Kolumnen ") + table.name + "." + RWCString(column));
}

ADOX::TablesPtr storedTables(const _ConnectionPtr& connection) {
    ADOX::_CatalogPtr catalog;
    catalog.CreateInstance("ADOX.Catalog");
    catalog->PutActiveConnection(connection);
    return catalog->GetTables();
}

// The stored table of the schema's name among `tables`, found without regard to letter case.
ADOX::_TablePtr findStored(const ADOX::TablesPtr& tables, const TableDef& table) {
    for (long i = 0; i < tables->GetCount(); ++i) {
        ADOX::_TablePtr t = tables->GetItem(i);
        if (sameNameIgnoringCase(t->GetName().view(), table.name)) {
            return t;
        }
    }
    return {};
}

ADOX::_TablePtr storedTable(const _ConnectionPtr& connection, const TableDef& table) {
    return findStored(storedTables(connection), table);
}

struct StoredColumn {
    std::string name;
    DataTypeEnum type;
    long size;
};

std::vector<StoredColumn> columnsOf(const ADOX::_TablePtr& table) {
    std::vector<StoredColumn> out;
    const ADOX::ColumnsPtr columns = table->GetColumns();
    for (long i = 0; i < columns->GetCount(); ++i) {
        const ADOX::_ColumnPtr c = columns->GetItem(i);
        out.push_back({std::string(c->GetName().view()), c->GetType(), c->GetDefinedSize()});
    }
    return out;
}

std::optional<std::vector<StoredColumn>> storedColumns(const _ConnectionPtr& connection,
                                                       const TableDef& table) {
    const ADOX::_TablePtr t = storedTable(connection, table);
    if (!t) {
        return std::nullopt;
    }
    return columnsOf(t);
}

// What the schema declares for one column: its kind and, for text, its width.
struct Declared {
    DataTypeEnum type;
    long size;
};

std::optional<Declared> declared(const TableDef& table, std::string_view column) {
    const std::size_t i = table.bound.find(column);
    if (i != kNoAlias) {
        const ColumnDef& c = table.bound.columns[i];
        switch (c.kind) {
        case ColumnKind::Text:
            return Declared{adVarWChar, static_cast<long>(c.declaredWidth())};
        case ColumnKind::Number:
            return Declared{adDouble, 0};
        case ColumnKind::Integer:
            return Declared{adInteger, 0};
        }
    }
    for (const TrailingColumn& c : table.trailing) {
        if (sameNameIgnoringCase(c.name, column)) {
            return Declared{adVarWChar, static_cast<long>(c.width)};
        }
    }
    return std::nullopt;
}

bool matches(const StoredColumn& stored, const Declared& wanted) {
    if (stored.type != wanted.type) {
        return false;
    }
    return wanted.type != adVarWChar || stored.size == wanted.size;
}

bool primaryKeyAsInSchema(const ADOX::_TablePtr& stored, const TableDef& table) {
    std::vector<std::string_view> wanted;
    for (const KeyDef& k : table.keys) {
        if (k.kind == KeyDef::Primary) {
            for (const char* c : k.columns) {
                if (c) {
                    wanted.push_back(c);
                }
            }
        }
    }
    const std::vector<_bstr_t> key = stored->GetPrimaryKey();
    if (key.size() != wanted.size()) {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (!sameNameIgnoringCase(key[i].view(), wanted[i])) {
            return false;
        }
    }
    return true;
}

bool asInSchema(const ADOX::_TablePtr& stored, const TableDef& table) {
    if (!stored) {
        return false;
    }
    const std::vector<std::string_view> names = table.columnNames();
    const std::vector<StoredColumn> columns = columnsOf(stored);
    if (columns.size() != names.size()) {
        return false;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!sameNameIgnoringCase(columns[i].name, names[i]) ||
            !matches(columns[i], *declared(table, names[i]))) {
            return false;
        }
    }
    return primaryKeyAsInSchema(stored, table);
}

// The text this version creates each table of clientTables() with on the file database, in that
// order: made once, by the first thread that asks.
const std::vector<RWCString>& fileCreationTexts() {
    static const std::vector<RWCString> texts = [] {
        std::vector<RWCString> made;
        for (const TableDef& t : clientTables()) {
            made.push_back(createTableStatements(t, SqlDialect::SQLite).front());
        }
        return made;
    }();
    return texts;
}

} // namespace

void prepareTablesCheck() {
    fileCreationTexts();
}

bool tableExists(const _ConnectionPtr& connection, std::string_view table) {
    return static_cast<bool>(storedTable(connection, schemaTable(table)));
}

bool columnExists(const _ConnectionPtr& connection, std::string_view table, std::string_view column) {
    const TableDef& t = schemaTable(table);
    schemaColumn(t, column);
    if (const auto columns = storedColumns(connection, t)) {
        for (const StoredColumn& c : *columns) {
            if (sameNameIgnoringCase(c.name, column)) {
                return true;
            }
        }
    }
    return false;
}

bool columnAsInSchema(const _ConnectionPtr& connection, std::string_view table, std::string_view column) {
    const TableDef& t = schemaTable(table);
    schemaColumn(t, column);
    if (const auto columns = storedColumns(connection, t)) {
        for (const StoredColumn& c : *columns) {
            if (sameNameIgnoringCase(c.name, column)) {
                return matches(c, *declared(t, column));
            }
        }
    }
    return false;
}

bool hasPrimaryKey(const _ConnectionPtr& connection, std::string_view table) {
    const ADOX::_TablePtr stored = storedTable(connection, schemaTable(table));
    return stored && !stored->GetPrimaryKey().empty();
}

bool tableAsInSchema(const _ConnectionPtr& connection, std::string_view table) {
    return asInSchema(storedTable(connection, schemaTable(table)), schemaTable(table));
}

std::vector<const char*> tablesNotAsInSchema(const _ConnectionPtr& connection) {
    // The file database keeps the text of each table's creation. A table whose text is the very
    // one this version creates it with is as in the schema without asking the catalog, which
    // costs a question per table; any other text (an older version's, a table changed since) is
    // looked at column by column.
    std::map<RWCString, RWCString> created;
    if (connection->isFileDatabase()) {
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        openInForm(rs, connection, "SELECT name, sql FROM sqlite_master WHERE type = 'table'", {},
                   RecordsetForm::Client);
        for (; !rs->GetEOF(); rs->MoveNext()) {
            created.emplace(fieldText(rs, "name"), fieldText(rs, "sql"));
        }
        closeQuietly(rs);
    }
    ADOX::TablesPtr tables;
    std::vector<const char*> out;
    const std::span<const TableDef> all = clientTables();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const TableDef& t = all[i];
        const auto it = created.find(RWCString(t.name));
        if (it != created.end() && it->second == fileCreationTexts()[i]) {
            continue;
        }
        if (!tables) {
            tables = storedTables(connection);
        }
        if (!asInSchema(findStored(tables, t), t)) {
            out.push_back(t.name);
        }
    }
    return out;
}

void addColumn(const _ConnectionPtr& connection, std::string_view table, std::string_view column) {
    const TableDef& t = schemaTable(table);
    executeBound(connection,
                 "ALTER TABLE " + sqlIdentifier(t.name) + " ADD COLUMN " +
                     sqlColumnDeclaration(t, schemaColumn(t, column), dialectOf(connection)),
                 {});
}

void rebuildTable(const _ConnectionPtr& connection, std::string_view table) {
    const TableDef& t = schemaTable(table);
    const SqlDialect dialect = dialectOf(connection);
    const auto columns = storedColumns(connection, t);
    if (!columns) {
        for (const RWCString& statement : createTableStatements(t, dialect)) {
            executeBound(connection, statement, {});
        }
        return;
    }
    std::vector<std::string_view> kept;
    for (std::string_view name : t.columnNames()) {
        for (const StoredColumn& c : *columns) {
            if (sameNameIgnoringCase(c.name, name)) {
                kept.push_back(name);
            }
        }
    }
    for (const RWCString& statement : rebuildTableStatements(t, dialect, kept)) {
        executeBound(connection, statement, {});
    }
}

long fillNullColumn(const _ConnectionPtr& connection, std::string_view table, std::string_view column,
                    const _variant_t& value) {
    const TableDef& t = schemaTable(table);
    const RWCString name = sqlIdentifier(schemaColumn(t, column));
    return executeBound(
        connection, "UPDATE " + sqlIdentifier(t.name) + " SET " + name + " = ? WHERE " + name + " IS NULL",
        {value});
}

} // namespace schemaupgrade
