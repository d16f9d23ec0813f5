/*
 * Defines the client database's tables once and makes from that definition the SQL that creates,
 * indexes and rebuilds them on SQLite and PostgreSQL. Each entry of kTables joins a column table,
 * the trailing columns that follow it and the keys; lookups go through findTable, which ignores
 * case and gives a pointer into that array. Small append functions write the parts of a column
 * into one string, createTableText joins them, and the functions that return statements add the
 * indexes after the table. createSchema runs it all in one transaction and gathers statistics
 * afterwards. The analyze functions swallow their failures, since statistics only help the engine
 * plan.
 */
#include "db/Schema.h"

#include "db/CAnstandRec.h"
#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/CByraRec.h"
#include "db/CContactRec.h"
#include "db/CFaabRec.h"
#include "db/CFlikInstRec.h"
#include "db/CHandlaggareRec.h"
#include "db/CMall.h"
#include "db/CRekoChecklistaantagandeRec.h"
#include "db/CRekoChecklistabetaluppdragRec.h"
#include "db/CRekoDokumentRec.h"
#include "db/CRekoMallRec.h"
#include "db/CRekoMateriallistaRec.h"
#include "db/CRekoRec.h"
#include "db/CSkatteDekRec.h"
#include "db/CStatusRec.h"
#include "db/CStatusRecKund.h"
#include "db/ColumnNames.h"
#include "db/TableOps.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/Transaction.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

using K = KeyDef;

constexpr KeyDef kBasinfoKeys[] = {{K::Primary, {"PersonalNo"}}};
// The Primary key goes into CREATE TABLE; the other kinds become indexes numbered in the order
// they stand here. The index on ProgramName is thus IX_APPDATA_1, as the primary key takes no
// number, and a key put in before another index renames the later ones.
constexpr KeyDef kAppdataKeys[] = {{K::Primary, {"PersonalNo", "ProgramName"}}, {K::Index, {"ProgramName"}}};
constexpr KeyDef kHandlaggareKeys[] = {{K::Primary, {"Handlaggare"}}};
constexpr KeyDef kByraKeys[] = {{K::Primary, {"Byrauppgift"}}};
constexpr KeyDef kFlikinstKeys[] = {{K::Primary, {"tabName", "createdBy"}}};
constexpr KeyDef kFaabKeys[] = {{K::Primary, {"PersonalNo", "PersonalNoFtg"}}};
constexpr KeyDef kAnstandKeys[] = {{K::Primary, {"PersonalNo"}}};
// A note is changed, read and deleted by its Timestamp: no two notes may share one.
constexpr KeyDef kHistorikKeys[] = {{K::Index, {"PersonalNo"}}, {K::UniqueFilled, {"Timestamp"}}};
constexpr KeyDef kStatusKeys[] = {{K::Primary, {"Rad"}}};
// Not unique: the year carry-over of reminder statuses may repeat rows.
constexpr KeyDef kPaminnelseKeys[] = {{K::Index, {"PersonalNo", "Paminnelse1", "Intervall1", "Paminnelse2"}}};
constexpr KeyDef kSkattedekKeys[] = {{K::Primary, {"PersonalNo", "Month", "Year"}}};
constexpr KeyDef kRedovisningKeys[] = {{K::Primary, {"PersonalNo", "Period"}}};
constexpr KeyDef kFoljebrevKeys[] = {{K::Primary, {"Name"}}};
constexpr KeyDef kRekoKeys[] = {{K::Primary, {"PersonalNo"}}};
constexpr KeyDef kMallarKeys[] = {{K::Primary, {"MallNamn", "Malltyp"}}};
constexpr KeyDef kClientKeys[] = {{K::Index, {"PersonalNo"}}};
constexpr KeyDef kChecklistKeys[] = {{K::Index, {"PersonalNo", "Name"}}};
// No key: a notification is the set of rows that share a name.
constexpr KeyDef kUppdragsanmalanKeys[] = {{K::Index, {"NameBrev"}}, {K::Index, {"PersonalNo"}}};

// Rad is the primary key of STATUS though it is a trailing column, so createTableText has to look
// for key columns among the trailing ones too.
constexpr TrailingColumn kStatusTrailing[] = {{"Rad", 10}};
// Shared by the six checklist tables, so a change of the width here changes them all.
constexpr TrailingColumn kChecklistTrailing[] = {{"ExtraText", 50}};

template <class Rec> constexpr ColumnTableView bound() {
    return Rec::columns();
}

// The order here is the order in which the tables are created. Tables may share a record's
// columns, as REKO1 and REKO2 do. The analyze functions recognise a table they already have by its
// address in this array, so a table must have one entry only.
const TableDef kTables[] = {
    {"BASINFO", bound<CBasinfoRec>(), {}, kBasinfoKeys},
    {"APPDATA", bound<CAppDataRec>(), {}, kAppdataKeys},
    {"HANDLAGGARE", bound<CHandlaggareRec>(), {}, kHandlaggareKeys},
    {"BYRAUPPGIFTER", bound<CByraRec>(), {}, kByraKeys},
    {"FLIKINST", bound<CFlikInstRec>(), {}, kFlikinstKeys},
    {"FAAB", bound<CFaabRec>(), {}, kFaabKeys},
    {"ANSTAND", bound<CAnstandRec>(), {}, kAnstandKeys},
    {"HISTORIK", bound<CContactRec>(), {}, kHistorikKeys},
    {"STATUS", bound<CStatusRec>(), kStatusTrailing, kStatusKeys},
    {"PAMINNELSESTATUS", bound<CStatusRecKund>(), {}, kPaminnelseKeys},
    {"SKATTEDEK", bound<CSkatteDekRec>(), {}, kSkattedekKeys},
    {"REDOVISNINGSKATTEDEKL", columns_redovisningskattedekl::table.view(), {}, kRedovisningKeys},
    {"FOLJEBREV", bound<CMall>(), {}, kFoljebrevKeys},
    {"REKO1", bound<CRekoRec>(), {}, kRekoKeys},
    {"REKO2", bound<CRekoRec>(), {}, kRekoKeys},
    {"MALLAR", bound<CRekoMallRec>(), {}, kMallarKeys},
    {"DOKUMENT", bound<CRekoDokumentRec>(), {}, kClientKeys},
    {"MATERIALLISTA", bound<CRekoMateriallistaRec>(), {}, kClientKeys},
    {"CHECKLISTAANTAGANDE", bound<CRekoChecklistaantagandeRec>(), kChecklistTrailing, kChecklistKeys},
    {"CHECKLISTABOKSLUTSMOTE", bound<CRekoChecklistaantagandeRec>(), kChecklistTrailing, kChecklistKeys},
    {"CHECKLISTASTRUKTUR", bound<CRekoChecklistaantagandeRec>(), kChecklistTrailing, kChecklistKeys},
    {"CHECKRAPPKUND", bound<CRekoChecklistaantagandeRec>(), kChecklistTrailing, kChecklistKeys},
    {"CHECKUTVARDUPPDRAG", bound<CRekoChecklistaantagandeRec>(), kChecklistTrailing, kChecklistKeys},
    {"CHECKLISTABETALUPPDRAG", bound<CRekoChecklistabetaluppdragRec>(), kChecklistTrailing, kChecklistKeys},
    {"UPPDRAGSANMALAN", columns_uppdragsanmalan::table.view(), {}, kUppdragsanmalanKeys},
};

// True for a name that SQL can take without quotes: ASCII letters, digits and underscores, not
// starting with a digit. "MallNamn" passes; "2a", "a b" and the empty name do not.
bool isPlainIdentifier(std::string_view name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) {
        return false;
    }
    for (char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

// to_chars writes a decimal point whatever the locale, where a decimal comma would break the
// DEFAULT clause: 1.5 gives "1.5" and 0 gives "0".
std::string numberText(double v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Looks at the primary key alone: the columns of the other indexes may hold NULL.
bool isKeyColumn(const TableDef& table, std::string_view column) {
    for (const KeyDef& k : table.keys) {
        if (k.kind == KeyDef::Primary) {
            for (const char* c : k.columns) {
                if (c != nullptr && sameNameIgnoringCase(c, column)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Stops at the first empty place, so a key's names must fill its places from the front. The key of
// SKATTEDEK gives "PersonalNo, Month, Year".
std::string columnList(const KeyDef& key) {
    std::string out;
    for (const char* c : key.columns) {
        if (c == nullptr) {
            break;
        }
        if (!out.empty()) {
            out += ", ";
        }
        out += sqlIdentifier(c).std();
    }
    return out;
}

} // namespace

// Bound columns first, then the trailing ones: the order in which createTableText writes them.
std::vector<std::string_view> TableDef::columnNames() const {
    std::vector<std::string_view> names;
    for (const ColumnDef& c : bound.columns) {
        names.emplace_back(c.name);
    }
    for (const TrailingColumn& c : trailing) {
        names.emplace_back(c.name);
    }
    return names;
}

std::span<const TableDef> clientTables() {
    return kTables;
}

// Gives nullptr for a name that is no client table, which callers must test for. Ignoring case
// matters on PostgreSQL, whose catalog holds unquoted names in lower case.
const TableDef* findTable(std::string_view name) {
    for (const TableDef& t : kTables) {
        if (sameNameIgnoringCase(t.name, name)) {
            return &t;
        }
    }
    return nullptr;
}

// No value means either that the column is unknown or that it is not text; the caller cannot tell
// which. For STATUS, "Rad" is not among the bound columns and gets its 10 from the trailing ones.
std::optional<std::uint32_t> textColumnWidth(const TableDef& table, std::string_view column) {
    const std::size_t i = table.bound.find(column);
    if (i != kNoAlias) {
        return table.bound.columns[i].kind == ColumnKind::Text
                   ? std::optional(table.bound.columns[i].declaredWidth())
                   : std::nullopt;
    }
    for (const TrailingColumn& c : table.trailing) {
        if (sameNameIgnoringCase(c.name, column)) {
            return c.width;
        }
    }
    return std::nullopt;
}

// PostgreSQL folds an unquoted name to lower case and keeps a quoted one exactly. Quoting only
// where needed lets a hand-written statement with plain names, such as those on PAMINNELSESTATUS,
// meet the same columns.
RWCString sqlIdentifier(std::string_view name) {
    if (isPlainIdentifier(name)) {
        return RWCString(name);
    }
    return RWCString("\"" + std::string(name) + "\"");
}

namespace {

// The table texts are made at every start (to compare with the stored ones): each part is
// appended to the one text.
void appendIdentifier(std::string& out, std::string_view name) {
    // Must follow the same rule as sqlIdentifier: CREATE TABLE takes its names from here, the
    // indexes and copies from there, and on PostgreSQL a name quoted in one and not in the other
    // could mean two different columns.
    if (isPlainIdentifier(name)) {
        out += name;
    } else {
        out += '"';
        out += name;
        out += '"';
    }
}

void appendNumber(std::string& out, std::uint64_t n) {
    // The largest 64-bit number has 20 digits, so the buffer is always long enough and the error
    // code needs no test.
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, end);
}

void appendVarchar(std::string& out, std::uint32_t width) {
    out += "VARCHAR(";
    appendNumber(out, width);
    out += ')';
}

// SQLite takes a text of any length into a VARCHAR column; the check refuses what PostgreSQL
// refuses, so that no text longer than its column is stored on either engine. Its length counts
// characters, one for each byte of the code page.
void appendWidthCheck(std::string& out, std::string_view column, std::uint32_t width, SqlDialect dialect) {
    if (dialect != SqlDialect::SQLite) {
        return;
    }
    // For Rad this gives " CHECK (length(Rad) <= 10)". A NULL passes, as a check refuses a row
    // only when its condition is false.
    out += " CHECK (length(";
    appendIdentifier(out, column);
    out += ") <= ";
    appendNumber(out, width);
    out += ')';
}

// A trailing column's name, type and default, the same on both engines.
void appendTrailingColumn(std::string& out, const TrailingColumn& column) {
    appendIdentifier(out, column.name);
    out += ' ';
    appendVarchar(out, column.width);
    out += " DEFAULT ''";
}

// Writes type and default, and for text on SQLite the width check; the name before it and NOT NULL
// after it are the caller's.
void appendColumnType(std::string& out, const ColumnDef& column, SqlDialect dialect) {
    switch (column.kind) {
    case ColumnKind::Text:
        appendVarchar(out, column.declaredWidth());
        out += " DEFAULT '";
        // A quote inside the default is doubled, or it would end the literal early: d'Or becomes
        // 'd''Or'.
        for (const char c : std::string_view(column.value.text)) {
            out += c;
            if (c == '\'') {
                out += '\'';
            }
        }
        out += '\'';
        appendWidthCheck(out, column.name, column.declaredWidth(), dialect);
        return;
    case ColumnKind::Number:
        // Both types hold eight bytes. PostgreSQL's own REAL has only four and would round the
        // stored numbers.
        out += dialect == SqlDialect::SQLite ? "REAL DEFAULT " : "DOUBLE PRECISION DEFAULT ";
        out += numberText(column.value.number);
        return;
    case ColumnKind::Integer:
        break;
    }
    // An integer's default is kept in the same number field as a Number's; a 1 there gives
    // "INTEGER DEFAULT 1".
    out += "INTEGER DEFAULT ";
    out += numberText(column.value.number);
}

} // namespace

RWCString sqlColumnType(const ColumnDef& column, SqlDialect dialect) {
    std::string type;
    appendColumnType(type, column, dialect);
    return RWCString(type);
}

namespace {

// CREATE TABLE of the table's definition under `name`, its primary key inline.
std::string createTableText(const TableDef& table, std::string_view name, SqlDialect dialect) {
    std::string create = "CREATE TABLE ";
    // A rough 64 characters for each column and one share for the rest. It only spares
    // reallocations; a longer text still fits.
    create.reserve(64 * (table.bound.columns.size() + table.trailing.size() + 1));
    appendIdentifier(create, name);
    create += " (";
    bool first = true;
    // Called before each column and before the primary key, it puts the comma between two parts
    // and none before the first, whichever loop that comes from.
    const auto next = [&] {
        if (!first) {
            create += ", ";
        }
        first = false;
    };
    // A key column is never NULL, on SQLite either, whose primary keys would let NULL in.
    const auto notNull = [&](std::string_view column) {
        // Column constraints may stand in any order, so this can follow the DEFAULT and CHECK
        // already written.
        if (isKeyColumn(table, column)) {
            create += " NOT NULL";
        }
    };
    for (const ColumnDef& c : table.bound.columns) {
        next();
        appendIdentifier(create, c.name);
        create += ' ';
        appendColumnType(create, c, dialect);
        notNull(c.name);
    }
    for (const TrailingColumn& c : table.trailing) {
        next();
        appendTrailingColumn(create, c);
        // appendTrailingColumn writes no check, so it is added here; for the bound text columns
        // appendColumnType has already done it.
        appendWidthCheck(create, c.name, c.width, dialect);
        notNull(c.name);
    }
    for (const KeyDef& k : table.keys) {
        // The key follows all the columns, as SQLite accepts table constraints only after them.
        // SQL allows one primary key in a table, so a definition may hold at most one.
        if (k.kind == KeyDef::Primary) {
            next();
            create += "PRIMARY KEY (" + columnList(k) + ")";
        }
    }
    return create + ")";
}

// CREATE INDEX of each key of the table that is not its primary key.
std::vector<RWCString> createIndexStatements(const TableDef& table) {
    std::vector<RWCString> statements;
    int n = 0;
    for (const KeyDef& k : table.keys) {
        if (k.kind == KeyDef::Primary) {
            continue;
        }
        // The name is made from the table's final name, also during a rebuild, so a rebuilt table
        // gets the same index names as a new one. HISTORIK has IX_HISTORIK_1 on PersonalNo and
        // IX_HISTORIK_2 on Timestamp.
        const std::string name = "IX_" + std::string(table.name) + "_" + std::to_string(++n);
        std::string index =
            std::string(k.kind == KeyDef::UniqueFilled ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + name +
            " ON " + sqlIdentifier(table.name).std() + " (" + columnList(k) + ")";
        if (k.kind == KeyDef::UniqueFilled) {
            // A partial index: rows with an empty value stay outside it and may repeat, while
            // filled values must differ. The condition tests the key's first column only, which
            // suffices for a key of one column such as Timestamp.
            index += " WHERE " + sqlIdentifier(k.columns[0]).std() + " <> ''";
        }
        statements.push_back(RWCString(index));
    }
    return statements;
}

} // namespace

std::vector<RWCString> createTableStatements(const TableDef& table, SqlDialect dialect) {
    // The table's own statement has to come first, since the indexes refer to it.
    std::vector<RWCString> statements{RWCString(createTableText(table, table.name, dialect))};
    for (RWCString& s : createIndexStatements(table)) {
        statements.push_back(std::move(s));
    }
    return statements;
}

// Gives the declaration with the name as the definition spells it, such as "Rad VARCHAR(10)
// DEFAULT ''", and an empty text for an unknown column. NOT NULL is not part of it, not even for a
// key column.
RWCString sqlColumnDeclaration(const TableDef& table, std::string_view column, SqlDialect dialect) {
    const std::size_t i = table.bound.find(column);
    if (i != kNoAlias) {
        return sqlIdentifier(table.bound.columns[i].name) + " " +
               sqlColumnType(table.bound.columns[i], dialect);
    }
    for (const TrailingColumn& c : table.trailing) {
        if (sameNameIgnoringCase(c.name, column)) {
            std::string declaration;
            appendTrailingColumn(declaration, c);
            return RWCString(declaration);
        }
    }
    return RWCString();
}

// Makes a new table beside the old one, copies the rows, drops the old table and gives the new one
// its name. The statements are only returned: they must run in this order and in one transaction,
// since a stop after the DROP would leave the rows under the working name, STATUS_NY for STATUS.
std::vector<RWCString> rebuildTableStatements(const TableDef& table, SqlDialect dialect,
                                              const std::vector<std::string_view>& keptColumns) {
    const std::string work = std::string(table.name) + "_NY";
    std::vector<RWCString> statements{RWCString(createTableText(table, work, dialect))};
    // The same list names the target and the source, so each kept column must exist in both the
    // old table and the definition. Columns not listed get their defaults; with an empty list
    // nothing is copied and the old rows go with the old table.
    if (!keptColumns.empty()) {
        std::string list;
        for (std::string_view c : keptColumns) {
            list += (list.empty() ? "" : ", ") + sqlIdentifier(c).std();
        }
        statements.push_back(RWCString("INSERT INTO " + sqlIdentifier(work).std() + " (" + list +
                                       ") SELECT " + list + " FROM " + sqlIdentifier(table.name).std()));
    }
    statements.push_back(RWCString("DROP TABLE " + sqlIdentifier(table.name).std()));
    statements.push_back(RWCString("ALTER TABLE " + sqlIdentifier(work).std() + " RENAME TO " +
                                   sqlIdentifier(table.name).std()));
    // The indexes come last because their names are free only once the old table, and its indexes
    // with it, has been dropped.
    for (RWCString& s : createIndexStatements(table)) {
        statements.push_back(std::move(s));
    }
    return statements;
}

void createSchema(const _ConnectionPtr& connection) {
    const SqlDialect dialect = connection->isFileDatabase() ? SqlDialect::SQLite : SqlDialect::PostgreSQL;
    // All or nothing: a database is never left with part of its tables.
    CAdoTransaction transaction(connection);
    // The statements have no IF NOT EXISTS, so this is for a database without these tables: one
    // that is already there makes the engine refuse its CREATE TABLE.
    for (const RWCString& statement : schemaStatements(dialect)) {
        connection->Execute(statement.data(), nullptr, adCmdText | adExecuteNoRecords);
    }
    transaction.commit();
    // Runs after the commit, so whatever happens to the statistics, the tables stay.
    analyzeAllTables(connection);
}

std::vector<RWCString> schemaStatements(SqlDialect dialect) {
    std::vector<RWCString> all;
    for (const TableDef& t : kTables) {
        // Each table is followed at once by its own indexes, then comes the next table.
        for (RWCString& s : createTableStatements(t, dialect)) {
            all.push_back(std::move(s));
        }
    }
    return all;
}

namespace {

void analyze(const _ConnectionPtr& connection, const std::vector<const TableDef*>& tables) noexcept {
    // An ANALYZE without a name would take in the whole database, so an empty list must end here.
    if (tables.empty()) {
        return;
    }
    try {
        // A savepoint when the caller's transaction is open: a failure here undoes nothing of it.
        CAdoTransaction transaction(connection);
        // SQLite's ANALYZE takes one name at a time, PostgreSQL's a list.
        if (connection->isFileDatabase()) {
            for (const TableDef* t : tables) {
                connection->Execute(("ANALYZE " + sqlIdentifier(t->name)).data(), nullptr,
                                    adCmdText | adExecuteNoRecords);
            }
        } else {
            // One statement for all of them: one round trip to the server.
            RWCString statement = "ANALYZE ";
            for (const TableDef* t : tables) {
                // The first table is known by its address, so the list must hold no table twice:
                // A, B, A would give "ANALYZE A, BA". The callers drop repeats while they collect.
                statement += (t == tables.front() ? "" : ", ") + sqlIdentifier(t->name);
            }
            connection->Execute(statement.data(), nullptr, adCmdText | adExecuteNoRecords);
        }
        transaction.commit();
    } catch (...) {
        // Without statistics the engine plans as before; the rows written stay.
    }
}

} // namespace

void analyzeTables(const _ConnectionPtr& connection, const std::vector<std::string_view>& tables) noexcept {
    std::vector<const TableDef*> found;
    for (std::string_view name : tables) {
        const TableDef* t = findTable(name);
        // Names that are no client table are passed over and repeats dropped, so a caller may hand
        // in the names of whatever it wrote to.
        if (t && std::find(found.begin(), found.end(), t) == found.end()) {
            found.push_back(t);
        }
    }
    analyze(connection, found);
}

void analyzeNeverAnalysedTables(const _ConnectionPtr& connection) noexcept {
    // The question below reads PostgreSQL's statistics views, which SQLite does not have.
    if (connection->isFileDatabase()) {
        return;
    }
    try {
        // Runs a query whose first column holds table names and returns the client tables among
        // them, each once. It serves both steps below; other tables of the schema fall away
        // because findTable does not know them.
        const auto names = [&](const RWCString& statement) {
            std::vector<const TableDef*> found;
            _RecordsetPtr rs;
            rs.CreateInstance("ADODB.Recordset");
            rs->Open(_variant_t(statement), connection, adOpenStatic, adLockReadOnly, adCmdText);
            for (; !rs->GetEOF(); rs->MoveNext()) {
                // The name read is a temporary, which is enough: findTable returns a pointer into
                // kTables, not into the name.
                const TableDef* t = findTable(RWCString(static_cast<_bstr_t>(rs->value(0))).view());
                if (t && std::find(found.begin(), found.end(), t) == found.end()) {
                    found.push_back(t);
                }
            }
            rs->Close();
            return found;
        };
        // Tables without statistics of any column: never analysed (neither by an ANALYZE nor by the
        // server's own round), or analysed only while they were empty. (A table analysed with rows
        // has them, also after the server's counters were reset.)
        const std::vector<const TableDef*> never =
            names("SELECT s.relname FROM pg_stat_user_tables s WHERE s.schemaname = current_schema() AND NOT "
                  "EXISTS "
                  "(SELECT 1 FROM pg_stats p WHERE p.schemaname = s.schemaname AND p.tablename = s.relname)");
        // Without this the loop below would add nothing and an empty statement would go to the
        // server.
        if (never.empty()) {
            return;
        }
        // Of those, the ones that hold a row: their count of rows is not known before an analysis.
        RWCString holding;
        for (const TableDef* t : never) {
            // One query asks about all the tables, as in "SELECT 'BASINFO' WHERE EXISTS (SELECT 1
            // FROM BASINFO) UNION ALL SELECT ...", and returns the names of those with a row.
            // EXISTS stops at the first row, so a large table costs no full count.
            holding += (holding.isNull() ? "" : " UNION ALL ") + RWCString("SELECT ") +
                       sqlTextLiteral(t->name) + " WHERE EXISTS (SELECT 1 FROM " + sqlIdentifier(t->name) +
                       ")";
        }
        // Tables that are still empty are left out and come up again at the next call. If none
        // holds a row, analyze gets an empty list and does nothing.
        analyze(connection, names(holding));
    } catch (...) {
        // Without statistics the server plans as before.
    }
}

// Goes by the tables the database really has rather than by kTables: on PostgreSQL all names share
// one statement, and a single missing table would make it fail for the rest.
void analyzeAllTables(const _ConnectionPtr& connection) noexcept {
    std::vector<const TableDef*> found;
    try {
        ADOX::_CatalogPtr catalog;
        catalog.CreateInstance("ADOX.Catalog");
        catalog->PutActiveConnection(connection);
        const ADOX::TablesPtr stored = catalog->GetTables();
        for (long i = 0; i < stored->GetCount(); ++i) {
            const TableDef* t = findTable(ADOX::_TablePtr(stored->GetItem(i))->GetName().view());
            if (t && std::find(found.begin(), found.end(), t) == found.end()) {
                found.push_back(t);
            }
        }
    } catch (...) {
        // When the catalog cannot be read to its end nothing is analysed, not even the tables
        // found so far.
        return;
    }
    analyze(connection, found);
}
