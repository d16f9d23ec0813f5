#pragma once
// The client database schema: every table whose rows the record classes bind, with its columns in
// binding order, the unbound columns after them, its key and indexes, and the statements that
// create it on SQLite (database kind 1) and on PostgreSQL (kind 2).

#include "db/RecordLayout.h"
#include "platform/ado/Ado.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

enum class SqlDialect { SQLite, PostgreSQL };

// A column after the bound ones; the records never read it and rows added through the binding
// leave it at its default.
struct TrailingColumn {
    const char* name;
    std::uint32_t width; // characters
};

// The primary key (one row per key: a row changed through a record set is found again by it), an
// index for the readers, or a unique index over the rows whose (one) column is not empty.
struct KeyDef {
    enum Kind { Primary, Index, UniqueFilled };
    Kind kind;
    std::array<const char*, 4> columns; // unused places are nullptr
};

struct TableDef {
    const char* name;
    ColumnTableView bound;
    std::span<const TrailingColumn> trailing;
    std::span<const KeyDef> keys;

    // Every column of the table in its order: the bound ones, then the trailing ones.
    std::vector<std::string_view> columnNames() const;
};

// Every table of the schema, in the order they are created.
std::span<const TableDef> clientTables();
// The table of that name (matched without regard to ASCII case), or nullptr.
const TableDef* findTable(std::string_view name);

// A column or table name as the statements write it: as it is, or in double quotes when it is not
// a plain identifier (the template columns named 1 ... 48). Unquoted names match without regard
// to case on both engines.
RWCString sqlIdentifier(std::string_view name);
// The width in characters of the table's text column of that name (matched without regard to
// ASCII case), bound or trailing; std::nullopt for a column that is no text or not there.
std::optional<std::uint32_t> textColumnWidth(const TableDef& table, std::string_view column);
// The column's type and default in the dialect, for CREATE TABLE and ADD COLUMN.
RWCString sqlColumnType(const ColumnDef& column, SqlDialect dialect);

// CREATE TABLE followed by the CREATE INDEX statements of one table.
std::vector<RWCString> createTableStatements(const TableDef& table, SqlDialect dialect);
// The column's name and declaration ("Name VARCHAR(60) DEFAULT ''") as CREATE TABLE and ADD COLUMN
// write it; the empty text when the table has no column of that name.
RWCString sqlColumnDeclaration(const TableDef& table, std::string_view column, SqlDialect dialect);
// The statements that put a new table of the definition in place of the table of that name: made
// under a work name, filled with the values of `keptColumns` (columns of both), the old table
// dropped, the new one renamed and its indexes made. Run in one transaction, they change nothing
// when one of them fails.
std::vector<RWCString> rebuildTableStatements(const TableDef& table, SqlDialect dialect,
                                              const std::vector<std::string_view>& keptColumns);
// The statements that create the whole schema in an empty database.
std::vector<RWCString> schemaStatements(SqlDialect dialect);
// Creates the whole schema on the open connection of an empty database of either kind, in one
// transaction; raises the COM error of the first statement that fails, and nothing is created.
void createSchema(const _ConnectionPtr& connection);

// Has the engine gather the statistics of the tables (named as the schema names them; a name it
// does not have is passed over) after a bulk write changed them, so that the statements that
// follow are planned for the rows there are rather than for tables of a row or two: ANALYZE on
// both engines. Meant for after the write's commit; inside a transaction it works in a savepoint
// of its own. Raises nothing: statistics that cannot be gathered leave every row as it was.
void analyzeTables(const _ConnectionPtr& connection, const std::vector<std::string_view>& tables) noexcept;
// The same for every table of the schema that the database holds.
void analyzeAllTables(const _ConnectionPtr& connection) noexcept;
// On the server, the same for the schema's tables that hold rows and have no statistics of them:
// never analysed, or only while empty (a database restored from a dump or filled by another tool
// has none until the server's own round comes, if it ever does); on a file database nothing.
void analyzeNeverAnalysedTables(const _ConnectionPtr& connection) noexcept;
