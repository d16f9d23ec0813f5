#pragma once
// Inside the data-access layer: what one database engine offers to the connection, record set,
// catalog and compaction objects. Texts crossing this interface are CP1252; each engine converts
// at its own boundary.

#include "platform/ado/AdoEnums.h"
#include "platform/com/ComVariant.h"
#include "platform/rw/RWCString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace ado {

enum class EngineKind { sqlite, postgresql };

// One result column as the engine describes it.
struct Column {
    RWCString name;
    RWCString table;             // the base table when the engine knows it
    RWCString baseName;          // the column of that table (an alias has another name)
    DataTypeEnum type = adEmpty; // adEmpty: untyped (an expression on SQLite)
    long definedSize = 0;        // characters of a text column, else the value's bytes
};

enum class CellKind : std::uint8_t { null, integer, real, text, boolean };

struct Cell {
    CellKind kind = CellKind::null;
    // text: read from UTF-8 with a character CP1252 lacks, or a malformed piece, each read as '?'
    bool lossy = false;
    std::uint16_t block = 0;  // text: the block of the row set's store that holds it
    std::uint32_t length = 0; // text bytes
    union {
        long long i;
        double d;
        const char* text; // followed by a NUL in its block
    };
    Cell() : i(0) {}
};

// The rows of a result, fetched completely: cells row by row in one array, texts (CP1252, each
// followed by a NUL) in counted blocks that the values read from the rows share rather than copy.
class RowSet {
public:
    std::vector<Column> columns;

    RowSet() = default;
    RowSet(RowSet&& o) noexcept;
    RowSet& operator=(RowSet&& o) noexcept;
    RowSet(const RowSet&) = delete;
    RowSet& operator=(const RowSet&) = delete;
    ~RowSet();

    std::size_t columnCount() const { return columns.size(); }
    std::size_t rowCount() const { return rows_; }
    const Cell& cell(std::size_t row, std::size_t col) const { return cells_[row * columns.size() + col]; }
    std::string_view text(const Cell& c) const { return std::string_view(c.text, c.length); }

    // Appends a row of NULL cells and gives its number.
    std::size_t addRow();
    // Appends a row whose cells the caller sets, every one of them, before anything reads it.
    Cell* appendRow();
    void setNull(std::size_t row, std::size_t col) { at(row, col) = Cell(); }
    void setInteger(std::size_t row, std::size_t col, long long v);
    void setReal(std::size_t row, std::size_t col, double v);
    void setBoolean(std::size_t row, std::size_t col, bool v);
    void setText(std::size_t row, std::size_t col, std::string_view cp1252);
    void setTextFromUtf8(std::size_t row, std::size_t col, std::string_view utf8);
    // The same on a cell of a row being appended.
    void putText(Cell& c, std::string_view cp1252);
    void putTextFromUtf8(Cell& c, std::string_view utf8);
    // Stores a value converted for a column (as the engine would hand it back).
    void setValue(std::size_t row, std::size_t col, const _variant_t& v);
    void eraseRow(std::size_t row);
    void reserveRows(std::size_t n);

    _variant_t value(std::size_t row, std::size_t col) const {
        const Cell& c = cell(row, col);
        switch (c.kind) {
        case CellKind::null:
            break;
        case CellKind::integer:
            if (columns[col].type == adDouble) {
                return _variant_t(static_cast<double>(c.i));
            }
            return _variant_t(static_cast<long>(c.i));
        case CellKind::real:
            return _variant_t(c.d);
        case CellKind::boolean:
            return _variant_t(c.i != 0);
        case CellKind::text: {
            if (c.length == 0) {
                return _variant_t(_bstr_t());
            }
            Block& b = blocks_[c.block];
            if (b.spare == 0) {
                b.text->addRefs(spareRefs);
                b.spare = spareRefs;
            }
            --b.spare;
            return _variant_t(_bstr_t(*b.text, c.text, c.length, _bstr_t::Adopt{}));
        }
        }
        return _variant_t::null();
    }

private:
    Cell& at(std::size_t row, std::size_t col) { return cells_[row * columns.size() + col]; }
    void growCells(std::size_t cells);
    // Room for n bytes and a NUL in the last block; commitText(c, used) ends the text there.
    char* textRoom(std::size_t n);
    void commitText(Cell& c, char* start, std::size_t used);

    Cell* cells_ = nullptr; // rows_ * columns.size() in use, capacity_ allocated
    std::size_t capacity_ = 0;
    std::size_t rows_ = 0;
    // A block of texts, held once and for the values read from it by `spare` references more:
    // taking one for a value costs no atomic operation. (A row set is read on one thread.)
    struct Block {
        ComTextBlock* text;
        long spare;
    };
    static constexpr long spareRefs = 1L << 20;
    mutable std::vector<Block> blocks_;
    char* free_ = nullptr; // the unused end of the last block
    char* end_ = nullptr;
};

// Rows the engines have fetched on this thread so far (for tests of what a record set reads).
std::size_t rowsFetched();
void countFetchedRows(std::size_t n);
// Statements the engines have been given on this thread so far (each a round trip to a server):
// what an operation costs across a network, whatever the number of its rows.
std::size_t statementsSent();
void countStatementSent();

// A bound value. With a type other than adEmpty it is sent as that column type.
struct Param {
    _variant_t value;
    DataTypeEnum type = adEmpty;

    // The column type the value is sent as: its own type's, unless one was given.
    DataTypeEnum sentType() const;
};

struct Result {
    bool hasRows = false; // the statement produced a result (possibly without rows)
    RowSet rows;
    long affected = -1; // rows changed by INSERT, UPDATE or DELETE
};

struct CatalogColumn {
    RWCString name;
    DataTypeEnum type = adEmpty;
    long definedSize = 0;
    bool nullable = true;
};

struct EngineInfo {
    RWCString dbmsName, dbmsVersion, oleDbVersion, providerName;
};

class Engine {
public:
    virtual ~Engine() = default;

    virtual EngineKind kind() const = 0;
    // The source text of the errors this engine raises.
    virtual const char* source() const = 0;
    virtual EngineInfo info() = 0;

    // Runs one statement. With fetchRows the rows of a result are read completely.
    virtual Result execute(const RWCString& sql, const std::vector<Param>& params, bool fetchRows) = 0;
    virtual void setCommandTimeout(long seconds) = 0;

    // Adds rows to `table`: `values` holds the values of `columns` (named as a statement names
    // them) row after row, bound as execute() binds them, so that the same values are stored.
    // Gives the rows given. Here the prepared insert of one row, run for each; an engine that
    // loads rows in bulk may keep its load open for the next call's rows of the same table and
    // columns, and then a failure of a row raises at the latest from the next statement (the
    // commit among them), the call counting as one statement however many rows it brings.
    virtual long insertRows(const RWCString& table, const std::vector<RWCString>& columns,
                            const std::vector<Param>& values);
    // Whether insertRows loads the rows in bulk rather than a statement a row.
    virtual bool loadsInBulk() const { return false; }
    // Ends a load that insertRows kept open, raising what the server refused of its rows.
    virtual void endLoad() {}

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    virtual std::vector<RWCString> tableNames() = 0;
    virtual std::vector<CatalogColumn> columnsOf(const RWCString& table) = 0;
    virtual std::vector<RWCString> primaryKeyOf(const RWCString& table) = 0;
    // The column type of a new column; both engines take the same type names.
    RWCString columnTypeName(DataTypeEnum type, long size) const;

    // The hidden row identity and the NULL-safe equality of this engine's SQL.
    virtual const char* rowLocator() const = 0;
    virtual const char* nullSafeEquals() const = 0;

protected:
    // The texts of the first column of a statement's rows, in their order.
    std::vector<RWCString> firstColumnTexts(const RWCString& sql, const std::vector<Param>& params);
};

// Everything a connection string says, for either engine.
struct ConnectionTarget {
    EngineKind kind = EngineKind::sqlite;
    RWCString dataSource; // the database file
    RWCString driver, server, port, user, password, database;
};

struct OpenOptions {
    int mode = adModeUnknown; // ConnectModeEnum bits
    long connectionTimeout = 15;
    long commandTimeout = 30;
};

std::unique_ptr<Engine> openSqlite(const ConnectionTarget& target, const OpenOptions& options);
// sqlite3_open_v2 for every open of a database file of the program's (of the engine, the pool and
// the file tools alike), after the library's set-up for the process on the first.
int openSqliteFile(const std::string& path, sqlite3** db, int flags);
// Makes a new, empty database file; raises when the file exists.
void createSqliteDatabase(const RWCString& path);
std::unique_ptr<Engine> openLibpq(const ConnectionTarget& target, const OpenOptions& options);
std::unique_ptr<Engine> openOdbc(const ConnectionTarget& target, const OpenOptions& options);
// The server database through the route its connection string names (ConnectionString.h).
std::unique_ptr<Engine> openServer(const ConnectionTarget& target, const OpenOptions& options);
void closeLibpqSessions(const ConnectionTarget& target);
void closeOdbcSessions(const ConnectionTarget& target);
// Ends the sessions that closed connections left to the server database `target` names.
void closePooledSessions(const ConnectionTarget& target);
// Closes the connections that closed connection objects left open on the database file `target`
// names.
void closeKeptConnections(const ConnectionTarget& target);
// Opens up to `count` connections to the database file `target` names and keeps them as closed
// ones are kept, for the opens that follow; opens none when the file is missing, locked, read-only
// or no database.
void warmKeptConnections(const ConnectionTarget& target, int count);
// The connections kept open on the database file `target` names.
std::size_t keptConnectionCount(const ConnectionTarget& target);

} // namespace ado
