/*
 * Lists the tables and columns of an open database, adds and drops columns and creates new file
 * databases. A catalog hands its connection to a Tables list, which hands it on to each table and
 * from there to the column list, and every query goes through engineOf, which insists on an open
 * connection. The lists are snapshots filled by Refresh; a column list reloads itself after its
 * own changes but does not notice those made elsewhere. The end of the code holds Engine members
 * that build on execute.
 */
#include "platform/ado/Catalog.h"
#include "platform/ado/AdoEngine.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/SqlText.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <string_view>

namespace ADOX {

namespace {

const char* const catalogSource = "ADOX.Catalog";

bool iequals(std::string_view a, std::string_view b) {
    return comProgIdEquals(a, b);
}

// Only integer variants count as positions; the text "3" is looked up as a name.
bool isPositional(const _variant_t& v) {
    return v.vt() == VT_I2 || v.vt() == VT_I4 || v.vt() == VT_I8;
}

// Returns a pointer into the vector, valid only until the list changes, or nullptr when nothing
// matches. With two items, positions 0 and 1 are found, while -1 and 2 give nullptr.
template <class Ptr> const Ptr* find(const std::vector<Ptr>& items, const _variant_t& index) {
    if (isPositional(index)) {
        long long i = static_cast<long long>(index);
        if (i >= 0 && i < static_cast<long long>(items.size())) {
            return &items[static_cast<std::size_t>(i)];
        }
        return nullptr;
    }
    if (index.vt() != VT_BSTR) {
        return nullptr;
    }
    _bstr_t name = static_cast<_bstr_t>(index);
    // The exact pass has to finish before letter case is ignored. With tables "kund" and "Kund" in
    // that order, a single loose pass would return "kund" for "Kund".
    for (const Ptr& p : items) {
        if (p->GetName() == name) {
            return &p;
        }
    }
    for (const Ptr& p : items) {
        if (iequals(p->GetName().view(), name.view())) {
            return &p;
        }
    }
    return nullptr;
}

// Position 7 in a column list gives "Kolumnen '7' finns inte."
[[noreturn]] void notFound(const _variant_t& index, const char* what) {
    RWCString name = isPositional(index) ? RWCString(std::to_string(static_cast<long long>(index)))
                                         : RWCString(static_cast<_bstr_t>(index));
    adoRaise(adErrItemNotFound, RWCString(what) + " '" + name + "' finns inte.", catalogSource);
}

// Tests for a null pointer as well as a closed connection, so callers need no check of their own.
ado::Engine& engineOf(const _ConnectionPtr& connection) {
    if (!connection || connection->GetState() != adStateOpen) {
        adoRaise(adErrInvalidConnection, "Katalogen har ingen öppen anslutning."_cp, catalogSource);
    }
    return connection->engine();
}

} // namespace

Columns::Columns(_ConnectionPtr connection, _bstr_t table)
    : connection_(std::move(connection)), table_(std::move(table)) {
    Refresh();
}

// The list is emptied before the engine is asked, so it stays empty if the connection has been
// closed and engineOf raises.
HRESULT Columns::Refresh() {
    items_.clear();
    for (const ado::CatalogColumn& c : engineOf(connection_).columnsOf(table_)) {
        items_.push_back(_ColumnPtr(std::make_shared<_Column>(c.name, c.type, c.definedSize, c.nullable)));
    }
    return S_OK;
}

_ColumnPtr Columns::GetItem(const _variant_t& index) const {
    if (const _ColumnPtr* c = find(items_, index)) {
        return *c;
    }
    notFound(index, "Kolumnen");
}

HRESULT Columns::Append(const _variant_t& item, DataTypeEnum type, long definedSize) {
    ado::Engine& engine = engineOf(connection_);
    RWCString name = static_cast<_bstr_t>(item);
    // The name goes into the statement unquoted, so it must pass this test before the text is
    // built.
    if (!ado::isPlainIdentifier(name.view())) {
        adoRaise(adErrInvalidArgument, "Kolumnnamnet '" + name + "' är ogiltigt."_cp, catalogSource);
    }
    // columnTypeName turns any type it does not know into VARCHAR. Without this list adEmpty, for
    // example, would quietly create a text column.
    switch (type) {
    case adChar:
    case adVarChar:
    case adVarWChar:
    case adLongVarChar:
    case adLongVarWChar:
    case adDouble:
    case adNumeric:
    case adInteger:
    case adSmallInt:
    case adBigInt:
    case adBoolean:
        break;
    default:
        adoRaise(adErrInvalidArgument,
                 "Kolumntypen " + RWCString(std::to_string(type)) + " finns inte i databasen.",
                 catalogSource);
    }
    // The table name is the stored one; the new name stays unquoted, as in the other statements
    // of the system, so that both engines store it by their own rule.
    engine.execute("ALTER TABLE " + ado::quoteIdentifier(table_.view()) + " ADD COLUMN " + name + " " +
                       engine.columnTypeName(type, definedSize),
                   {}, false);
    // Reading back from the engine gives the new column the name and type under which it was
    // really stored.
    return Refresh();
}

HRESULT Columns::Delete(const _variant_t& item) {
    // Looking the column up first lets a position or another letter case work, and raises for an
    // unknown column before any SQL runs. The quoted name below is then the stored one, as quoting
    // makes letter case count.
    _ColumnPtr column = GetItem(item);
    engineOf(connection_)
        .execute("ALTER TABLE " + ado::quoteIdentifier(table_.view()) + " DROP COLUMN " +
                     ado::quoteIdentifier(column->GetName().view()),
                 {}, false);
    return Refresh();
}

// The list is read on first use and then kept, so later calls on this table object share it and
// see columns added through it. A table fetched anew reads its own.
ColumnsPtr _Table::GetColumns() {
    if (!columns_) {
        columns_ = ColumnsPtr(std::make_shared<Columns>(connection_, name_));
    }
    return columns_;
}

std::vector<_bstr_t> _Table::GetPrimaryKey() const {
    std::vector<_bstr_t> names;
    for (const RWCString& name : engineOf(connection_).primaryKeyOf(name_)) {
        names.emplace_back(name);
    }
    return names;
}

Tables::Tables(_ConnectionPtr connection) : connection_(std::move(connection)) {
    Refresh();
}

// Only the names are read here; the columns of a table wait until GetColumns.
HRESULT Tables::Refresh() {
    items_.clear();
    for (const RWCString& name : engineOf(connection_).tableNames()) {
        items_.push_back(_TablePtr(std::make_shared<_Table>(connection_, name)));
    }
    return S_OK;
}

_TablePtr Tables::GetItem(const _variant_t& index) const {
    if (const _TablePtr* t = find(items_, index)) {
        return *t;
    }
    notFound(index, "Tabellen");
}

void _Catalog::PutActiveConnection(const _ConnectionPtr& connection) {
    // Called only for its check. If it raises, the catalog keeps the connection it had.
    engineOf(connection);
    connection_ = connection;
}

void _Catalog::PutActiveConnection(const _bstr_t& connectionString) {
    _ConnectionPtr c(_Connection::createObject());
    c->Open(connectionString);
    // Assigned only after Open has succeeded, so a failed open leaves the earlier connection in
    // place.
    connection_ = c;
}

TablesPtr _Catalog::GetTables() {
    return TablesPtr(std::make_shared<Tables>(connection_));
}

// The kind is tested before anything is created, and the connection is opened last, on the file
// just made.
HRESULT _Catalog::Create(const _bstr_t& connectionString) {
    ado::ConnectionTarget target = ado::parseConnectionString(connectionString);
    if (target.kind != ado::EngineKind::sqlite) {
        adoRaise(adErrFeatureNotAvailable, "Bara en databasfil kan skapas här."_cp, catalogSource);
    }
    ado::createSqliteDatabase(target.dataSource);
    PutActiveConnection(connectionString);
    return S_OK;
}

} // namespace ADOX

namespace ado {

RWCString Engine::columnTypeName(DataTypeEnum type, long size) const {
    switch (type) {
    case adDouble:
    case adNumeric:
        return "DOUBLE PRECISION";
    case adInteger:
    case adSmallInt:
        return "INTEGER";
    case adBigInt:
        return "BIGINT";
    case adBoolean:
        return "BOOLEAN";
    case adLongVarChar:
    case adLongVarWChar:
        return "TEXT";
    default:
        // A size of 40 gives VARCHAR(40); zero or a negative size gives VARCHAR(255).
        return RWCString("VARCHAR(") + std::to_string(size > 0 ? size : 255) + ")";
    }
}

std::vector<RWCString> Engine::firstColumnTexts(const RWCString& sql, const std::vector<Param>& params) {
    const Result r = execute(sql, params, true);
    std::vector<RWCString> texts;
    for (std::size_t i = 0; i < r.rows.rowCount(); ++i) {
        texts.push_back(r.rows.text(r.rows.cell(i, 0)));
    }
    return texts;
}

// The values lie row after row in one flat list. With 3 columns and 6 values, rows start at 0 and
// 3 and the result is 2; a tail shorter than a row is not inserted. Table and column names enter
// the statement as given, the values only as parameters.
long Engine::insertRows(const RWCString& table, const std::vector<RWCString>& columns,
                        const std::vector<Param>& values) {
    // Also keeps the loop below from running forever, since it advances by the number of columns.
    if (columns.empty()) {
        return 0;
    }
    RWCString names, marks;
    for (const RWCString& c : columns) {
        names += (names.isNull() ? "" : ", ") + c;
        marks += marks.isNull() ? "?" : ", ?";
    }
    const RWCString sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
    std::vector<Param> row(columns.size());
    long added = 0;
    for (std::size_t at = 0; at + columns.size() <= values.size(); at += columns.size()) {
        std::copy(values.begin() + static_cast<std::ptrdiff_t>(at),
                  values.begin() + static_cast<std::ptrdiff_t>(at + columns.size()), row.begin());
        // Each row is a statement of its own and no transaction is begun here, so rows before a
        // failing one are undone only if the caller has a transaction to roll back.
        execute(sql, row, false);
        ++added;
    }
    return added;
}

} // namespace ado
