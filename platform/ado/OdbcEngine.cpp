// The server database: PostgreSQL through unixODBC and psqlODBC's ANSI driver. The session speaks
// WIN1252, so texts cross as the system's own CP1252 bytes; names and password of the log-in go
// as UTF-8. The collation SWEDISH is created in the database when it is missing.

#include "platform/ado/AdoEngine.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/IdlePool.h"
#include "platform/ado/ServerEngine.h"
#include "platform/ado/SqlText.h"
#include "platform/ado/SwedishText.h"
#include "platform/ado/TextCodec.h"
#include "platform/rw/cp1252Literal.h"

#include <dlfcn.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <new>
#include <string>
#include <vector>

namespace ado {

namespace {

// Goes with each error raised here as its source, and source() returns the same text.
const char* const odbcSource = "PostgreSQL (ODBC)";

// unixODBC is loaded when the first connection names an ODBC driver, not with the program: it and
// the library loader it brings along cost about a millisecond at every start, also of a program
// that only ever opens its file database or reaches its server through libpq.
#define KELMO_ODBC_FUNCTIONS(X)                                                                              \
    X(SQLAllocHandle)                                                                                        \
    X(SQLBindCol)                                                                                            \
    X(SQLBindParameter)                                                                                      \
    X(SQLColAttribute)                                                                                       \
    X(SQLDescribeCol)                                                                                        \
    X(SQLDisconnect)                                                                                         \
    X(SQLDriverConnect)                                                                                      \
    X(SQLEndTran)                                                                                            \
    X(SQLExecDirect)                                                                                         \
    X(SQLFetch)                                                                                              \
    X(SQLFreeHandle)                                                                                         \
    X(SQLGetConnectAttr)                                                                                     \
    X(SQLGetData)                                                                                            \
    X(SQLGetDiagRec)                                                                                         \
    X(SQLGetInfo)                                                                                            \
    X(SQLNumResultCols)                                                                                      \
    X(SQLRowCount)                                                                                           \
    X(SQLSetConnectAttr)                                                                                     \
    X(SQLSetEnvAttr)                                                                                         \
    X(SQLSetPos)                                                                                             \
    X(SQLSetStmtAttr)

// Holds one pointer for each name in KELMO_ODBC_FUNCTIONS, with the type the ODBC headers declare,
// so calls read odbc->SQLFetch(...) and keep their compile-time checks. The headers serve only for
// types here. A further ODBC function must be added to the list before it can be called, and
// loadOdbc then requires it too.
struct Odbc {
#define KELMO_ODBC_POINTER(f) decltype(&::f) f = nullptr;
    KELMO_ODBC_FUNCTIONS(KELMO_ODBC_POINTER)
#undef KELMO_ODBC_POINTER
};

// Set once unixODBC is loaded; everything below openOdbc runs only after that.
const Odbc* odbc = nullptr;

// Loads unixODBC and finds its functions; false when it is not installed.
bool loadOdbc() {
    // The static initializer runs once, also when several threads open their first connection
    // together, and its answer holds for the life of the process. A failure is therefore
    // remembered: installing unixODBC later takes effect only after a restart.
    static const bool loaded = [] {
        // RTLD_NOW resolves the library's own symbols here, so an incomplete installation fails at
        // this call and not in the middle of a statement. RTLD_LOCAL keeps its names out of the
        // lookup of libraries loaded later.
        void* lib = ::dlopen("libodbc.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            return false;
        }
        static Odbc api;
        bool all = true;
#define KELMO_ODBC_FIND(f)                                                                                   \
    api.f = reinterpret_cast<decltype(&::f)>(::dlsym(lib, #f));                                              \
    all = all && api.f;
        KELMO_ODBC_FUNCTIONS(KELMO_ODBC_FIND)
#undef KELMO_ODBC_FIND
        if (all) {
            // Set only when every function was found. A library lacking one of them counts as not
            // installed, and odbc stays null, which closeOdbcSessions relies on as its sign that
            // nothing was opened.
            odbc = &api;
        }
        return all;
    }();
    return loaded;
}

// One environment serves every connection and is created at the first log-in, so loadOdbc must
// have succeeded before. The ODBC version has to be set before a connection handle is allocated
// from it. Version 3 also decides how the driver answers: five-character SQLSTATE codes of that
// version, and SQL_NO_DATA for an update that touched no row.
SQLHENV environment() {
    static SQLHENV env = [] {
        SQLHENV e = SQL_NULL_HENV;
        odbc->SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &e);
        odbc->SQLSetEnvAttr(e, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return e;
    }();
    return env;
}

// SQL_NO_DATA is not counted as ok, so callers for whom it is a normal answer test for it
// themselves, as execute and fetch do. SQL_SUCCESS_WITH_INFO covers harmless notices and also
// values cut to fit a buffer.
bool ok(SQLRETURN rc) {
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

struct Diagnostic {
    std::string state;
    std::string message;
};

// Reads only the first record of the handle. When there is none, state and message stay empty, and
// callers must cope with that. A message longer than the buffer comes back cut, which ok accepts.
// It must run before the handle is freed, since the records go with it.
Diagnostic diagnostic(SQLSMALLINT type, SQLHANDLE handle) {
    SQLCHAR state[6] = {};
    SQLCHAR text[2048] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    Diagnostic d;
    if (ok(odbc->SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length))) {
        d.state = reinterpret_cast<const char*>(state);
        d.message = reinterpret_cast<const char*>(text);
    }
    // The driver's wording around the server's message adds nothing for the reader.
    std::string& m = d.message;
    // As an example, "ERROR: relation x does not exist;\nError while executing the query" is first
    // cut at the semicolon, then loses the 7 characters of "ERROR: ", and ends as "relation x does
    // not exist". The trailing loop takes what is left of line ends, blanks and semicolons,
    // because raiseStatement adds its own full stop.
    if (std::size_t p = m.find(";\nError while"); p != std::string::npos) {
        m.erase(p);
    }
    if (m.starts_with("ERROR: ")) {
        m.erase(0, 7);
    }
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ' || m.back() == ';')) {
        m.pop_back();
    }
    return d;
}

// The SQLSTATE chooses the error number and the leading words, and the server's message follows
// after a colon when there is one. The type must match the handle: a statement that could not be
// allocated has no handle of its own, so its error is read from the connection. The text is
// complete before the raise unwinds the StatementHandle in execute.
[[noreturn]] void raiseStatement(SQLSMALLINT type, SQLHANDLE handle) {
    Diagnostic d = diagnostic(type, handle);
    ServerErrorKind k = classifyServerState(d.state);
    RWCString text(k.lead);
    if (!d.message.empty()) {
        text += RWCString(": ") + RWCString(d.message);
    }
    adoRaise(k.hr, text + ".", odbcSource);
}

[[noreturn]] void raiseConnect(SQLHDBC dbc, const ConnectionTarget& target) {
    Diagnostic d = diagnostic(SQL_HANDLE_DBC, dbc);
    // A missing driver shows itself in two ways: IM002 when the driver manager knows no such name,
    // or "Can't open lib" when the name is known but its library cannot be loaded. Both become the
    // same error about the driver, and everything else is treated as a failed log-in.
    if (d.state == "IM002" || d.message.find("Can't open lib") != std::string::npos) {
        adoRaise(adErrProviderNotFound, "ODBC-drivrutinen '" + target.driver + "' finns inte.", odbcSource);
    }
    raiseServerLogin(d.state, d.message, target, odbcSource);
}

// The order matters: ODBC refuses to free a connection handle that is still connected.
void disconnect(SQLHDBC dbc) {
    odbc->SQLDisconnect(dbc);
    odbc->SQLFreeHandle(SQL_HANDLE_DBC, dbc);
}

// Sessions of closed connections kept for a while (session pooling): logging in to the server
// costs more than most statements, and the system opens a connection for nearly every
// operation. A session is taken again only by a connection of the same connection string, mode
// included, and only while the server still holds it. The pool serves every thread; the server
// is never asked anything while the pool is locked.
class SessionPool : public IdlePool<SQLHDBC, SessionPlace> {
public:
    SessionPool() : IdlePool(8, disconnect) {}

    // The caller owns the session it gets. A dead one is closed here and the answer is null,
    // whereupon openOdbc logs in anew; other idle sessions with the same key are not tried in the
    // same call.
    SQLHDBC take(const std::string& key) {
        SQLHDBC dbc = IdlePool::take(key);
        if (dbc != SQL_NULL_HDBC && !alive(dbc)) {
            disconnect(dbc);
            dbc = SQL_NULL_HDBC;
        }
        return dbc;
    }

private:
    // The driver does not notice a session the server ended (a restart, an administrator): one
    // short question does.
    static bool alive(SQLHDBC dbc) {
        SQLHSTMT st = SQL_NULL_HSTMT;
        if (!ok(odbc->SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st))) {
            return false;
        }
        bool answered =
            ok(odbc->SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT 1")), SQL_NTS));
        odbc->SQLFreeHandle(SQL_HANDLE_STMT, st);
        return answered;
    }
};

// Built at first use. Its sessions are tested and closed through odbc, so that must be set by
// then; closeOdbcSessions checks it before coming here. Callers also test SessionPool::ended
// first.
SessionPool& pool() {
    static SessionPool p;
    return p;
}

// Owns one statement for the length of an execute call. Freeing the handle also closes its cursor
// and drops its bindings, on the normal way out as well as when an error is raised. If the
// allocation fails the constructor raises, and there is nothing to free.
class StatementHandle {
public:
    explicit StatementHandle(SQLHDBC dbc) {
        if (!ok(odbc->SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h))) {
            raiseStatement(SQL_HANDLE_DBC, dbc);
        }
    }
    ~StatementHandle() { odbc->SQLFreeHandle(SQL_HANDLE_STMT, h); }
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;
    SQLHSTMT h = SQL_NULL_HSTMT;
};

// The type chosen here also decides how wide the fetch buffer is and how store reads the bytes.
// openOdbc's driver options matter to it: BoolsAsChar=0 makes booleans arrive as SQL_BIT, and
// TextAsLongVarchar=1 makes the text type arrive as SQL_LONGVARCHAR. Types without a case, such as
// dates, are carried as text.
void describe(SQLSMALLINT sqlType, SQLULEN size, Column& col) {
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        col.type = adVarWChar;
        col.definedSize = static_cast<long>(size);
        break;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        col.type = adLongVarWChar;
        col.definedSize = 1073741823;
        break;
    case SQL_DOUBLE:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        col.type = adDouble;
        col.definedSize = 8;
        break;
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
        col.type = adInteger;
        col.definedSize = 4;
        break;
    case SQL_BIGINT:
        col.type = adBigInt;
        col.definedSize = 8;
        break;
    case SQL_BIT:
        col.type = adBoolean;
        col.definedSize = 2;
        break;
    default:
        col.type = adVarWChar;
        col.definedSize = static_cast<long>(size);
    }
}

// Writes the fewest digits that read back as exactly the same double, always with a point whatever
// the locale: 0.1 gives "0.1". The longest such text is 24 characters, so the buffer is ample.
std::string shortest(double d) {
    char buf[40];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, ec == std::errc() ? end : buf);
}

// One open connection, owning its session from construction until the destructor pools or closes
// it. Each execute uses a statement of its own: bind hands over the parameters as text, describe
// settles the column types, and fetch fills the rows through store. The session's autocommit
// setting is the only record of an open transaction: begin turns it off and endTransaction turns
// it on.
class OdbcEngine : public ServerEngine {
public:
    OdbcEngine(SQLHDBC dbc, std::string poolKey, SessionPlace place)
        : dbc_(dbc), poolKey_(std::move(poolKey)), place_(std::move(place)) {}
    ~OdbcEngine() override {
        // A transaction left open is undone before the session can serve another connection.
        SQLUINTEGER autocommit = SQL_AUTOCOMMIT_ON;
        odbc->SQLGetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, &autocommit, 0, nullptr);
        if (autocommit == SQL_AUTOCOMMIT_OFF) {
            // The rollback must come first, because switching autocommit on commits whatever is
            // still open. If either step fails the session's state is unknown, so it is closed and
            // not passed on to another connection.
            bool undone = ok(odbc->SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK)) &&
                          ok(odbc->SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                                                     reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0));
            if (!undone) {
                disconnect(dbc_);
                return;
            }
        }
        // Once the pool has ended it may no longer be used, so an engine that outlives it closes
        // its session itself.
        if (SessionPool::ended) {
            disconnect(dbc_);
        } else {
            pool().give(std::move(poolKey_), std::move(place_), dbc_);
        }
    }
    OdbcEngine(const OdbcEngine&) = delete;
    OdbcEngine& operator=(const OdbcEngine&) = delete;

    const char* source() const override { return odbcSource; }

    EngineInfo info() override {
        return {infoText(SQL_DBMS_NAME), infoText(SQL_DBMS_VER), infoText(SQL_ODBC_VER),
                infoText(SQL_DRIVER_NAME)};
    }

    Result execute(const RWCString& sql, const std::vector<Param>& params, bool fetchRows) override {
        countStatementSent();
        // A mismatch is reported before a statement is allocated, so the caller gets both counts
        // and the server is not bothered.
        std::size_t expected = countPlaceholders(sql.view());
        if (expected != params.size()) {
            adoRaise(adErrInvalidArgument,
                     RWCString("SQL-satsen väntar "_cp) + std::to_string(expected) + " värden men fick "_cp +
                         std::to_string(params.size()) + ".",
                     odbcSource);
        }
        StatementHandle st(dbc_);
        // The limit belongs to the statement handle, which is new for each call, so it is set
        // every time. With 0 or less the attribute is left alone and the driver's default applies.
        if (commandTimeout_ > 0) {
            odbc->SQLSetStmtAttr(st.h, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(commandTimeout_),
                                 0);
        }
        // Sized once and not grown afterwards: the driver keeps the addresses of each Bound's data
        // and length and reads them only in SQLExecDirect. Moving an element would leave those
        // addresses stale, above all for short strings, which live inside the string object
        // itself.
        std::vector<Bound> bound(params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            bind(st.h, static_cast<SQLUSMALLINT>(i + 1), params[i], bound[i]);
        }
        // The server has no character for the five bytes the session's code page leaves undefined
        // and would refuse the statement: they go as "?", in the statement and in its values.
        std::string text(sql.view());
        replaceUndefinedCp1252(text);
        SQLRETURN rc = odbc->SQLExecDirect(st.h, reinterpret_cast<SQLCHAR*>(text.data()),
                                           static_cast<SQLINTEGER>(text.size()));
        Result result;
        // With ODBC 3 behaviour this is how an UPDATE or DELETE that matched no row answers. It is
        // a success with 0 affected, not an error.
        if (rc == SQL_NO_DATA) {
            result.affected = 0;
            return result;
        }
        if (!ok(rc)) {
            raiseStatement(SQL_HANDLE_STMT, st.h);
        }
        SQLSMALLINT cols = 0;
        odbc->SQLNumResultCols(st.h, &cols);
        // No columns means the statement gives no rows, so the count of changed rows is what
        // matters. It stays -1 when the driver cannot tell.
        if (cols == 0) {
            SQLLEN n = -1;
            odbc->SQLRowCount(st.h, &n);
            result.affected = static_cast<long>(n);
            return result;
        }
        result.hasRows = true;
        RowSet& rows = result.rows;
        // ODBC numbers columns from 1. All of them are described before any row is read, since
        // fetch lays out its buffers from these types and sizes.
        for (SQLUSMALLINT c = 1; c <= cols; ++c) {
            SQLCHAR name[256] = {};
            SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            odbc->SQLDescribeCol(st.h, c, name, sizeof name, &nameLength, &sqlType, &size, &digits,
                                 &nullable);
            Column col;
            col.name = reinterpret_cast<const char*>(name);
            SQLCHAR table[256] = {};
            SQLSMALLINT tableLength = 0;
            // The names of the underlying table and column may differ from the alias in name. They
            // stay empty when the driver does not know them, and that is not treated as an error.
            if (ok(odbc->SQLColAttribute(st.h, c, SQL_DESC_BASE_TABLE_NAME, table, sizeof table, &tableLength,
                                         nullptr))) {
                col.table = reinterpret_cast<const char*>(table);
            }
            SQLCHAR base[256] = {};
            if (ok(odbc->SQLColAttribute(st.h, c, SQL_DESC_BASE_COLUMN_NAME, base, sizeof base, &tableLength,
                                         nullptr))) {
                col.baseName = reinterpret_cast<const char*>(base);
            }
            describe(sqlType, size, col);
            rows.columns.push_back(std::move(col));
        }
        if (fetchRows) {
            fetch(st.h, rows);
        }
        countFetchedRows(rows.rowCount());
        return result;
    }

    void setCommandTimeout(long seconds) override { commandTimeout_ = seconds; }

    void begin() override {
        // No statement goes to the server here: with autocommit off, the transaction starts with
        // the next statement executed.
        check(odbc->SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF, 0));
    }
    void commit() override { endTransaction(SQL_COMMIT); }
    void rollback() override { endTransaction(SQL_ROLLBACK); }

private:
    // The memory behind one parameter. ODBC reads both fields when the statement runs, so they
    // must outlive that call.
    struct Bound {
        std::string data;
        SQLLEN length = 0;
    };

    // Every value is sent as characters, while sqlType tells the driver what they stand for. 2.5
    // in an adDouble goes as "2.5" marked SQL_DOUBLE, and true as "1" marked SQL_BIT. Null and
    // Empty both become a database null, marked SQL_VARCHAR whatever the parameter's type.
    void bind(SQLHSTMT st, SQLUSMALLINT n, const Param& p, Bound& b) {
        DataTypeEnum type = p.sentType();
        SQLSMALLINT sqlType = SQL_VARCHAR;
        if (p.value.isNull() || p.value.isEmpty()) {
            b.length = SQL_NULL_DATA;
        } else {
            switch (type) {
            case adDouble:
            case adNumeric:
                sqlType = SQL_DOUBLE;
                b.data = shortest(static_cast<double>(p.value));
                break;
            case adInteger:
            case adSmallInt:
                sqlType = SQL_INTEGER;
                b.data = std::to_string(static_cast<long long>(p.value));
                break;
            case adBigInt:
                sqlType = SQL_BIGINT;
                b.data = std::to_string(static_cast<long long>(p.value));
                break;
            case adBoolean:
                sqlType = SQL_BIT;
                b.data = static_cast<bool>(p.value) ? "1" : "0";
                break;
            default:
                // The text is copied within this one expression, because the view points into a
                // temporary that is gone at its end.
                b.data = std::string(static_cast<_bstr_t>(p.value).view());
                replaceUndefinedCp1252(b.data);
            }
            b.length = static_cast<SQLLEN>(b.data.size());
        }
        // A character parameter may not be declared with size 0, so null and empty text declare 1.
        // b.length still keeps them apart: SQL_NULL_DATA for null and 0 for the empty string.
        SQLULEN size = b.data.empty() ? 1 : b.data.size();
        SQLRETURN rc = odbc->SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_CHAR, sqlType, size, 0,
                                              b.data.data(), static_cast<SQLLEN>(b.data.size()), &b.length);
        if (!ok(rc)) {
            raiseStatement(SQL_HANDLE_STMT, st);
        }
    }

    // The bytes a column's values are fetched into. A value that does not fit (a long text, a
    // number of many digits) is read again whole; the common ones fit.
    static SQLLEN bufferWidth(const Column& c) {
        switch (c.type) {
        case adDouble:
        case adInteger:
        case adBigInt:
        case adBoolean:
            return 32;
        case adLongVarWChar:
            return 256;
        default:
            // One byte more than the defined size, for the terminating null the driver writes. A
            // size of 50 gives 51, size 0 gives 16, and 8000 is held to 4096, with longer values
            // going through readWhole.
            return std::clamp<SQLLEN>(c.definedSize + 1, 16, 4096);
        }
    }

    // Reads the rows a block at a time into bound buffers: the driver hands over a block of rows
    // per call instead of one value per call.
    void fetch(SQLHSTMT st, RowSet& rows) {
        const std::size_t cols = rows.columnCount();
        std::vector<SQLLEN> width(cols);
        std::vector<std::size_t> offset(cols);
        std::size_t rowBytes = 0;
        for (std::size_t c = 0; c < cols; ++c) {
            width[c] = bufferWidth(rows.columns[c]);
            rowBytes += static_cast<std::size_t>(width[c]) + sizeof(SQLLEN);
        }
        // A block aims at 512 KB, within 1 to 1000 rows. With 8-byte indicators, a single text
        // column of size 4000 takes 4001 + 8 = 4009 bytes a row, giving 524288 / 4009 = 130 rows.
        // A lone integer column takes 40 bytes and would allow 13107, so it is held to 1000.
        const std::size_t block = std::clamp<std::size_t>((std::size_t{512} << 10) / rowBytes, 1, 1000);
        std::size_t bytes = 0;
        for (std::size_t c = 0; c < cols; ++c) {
            // The buffer is laid out column by column: all the block's values of column 0, then
            // all of column 1. Value r of column c begins at offset[c] + r * width[c], and its
            // indicator is at c * block + r. The bindings and the reading loop below must keep to
            // the same arithmetic.
            offset[c] = bytes;
            bytes += block * static_cast<std::size_t>(width[c]);
        }
        std::vector<char> buffer(bytes);
        std::vector<SQLLEN> indicator(cols * block);
        std::vector<SQLUSMALLINT> status(block);
        SQLULEN fetched = 0;
        // The driver writes through these addresses at every SQLFetch, so fetched and status must
        // stay in place until the last one. The array size must be the same block the buffers were
        // sized for, or the driver would write past their end.
        if (!ok(odbc->SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(block), 0)) ||
            !ok(odbc->SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0)) ||
            !ok(odbc->SQLSetStmtAttr(st, SQL_ATTR_ROW_STATUS_PTR, status.data(), 0))) {
            raiseStatement(SQL_HANDLE_STMT, st);
        }
        for (std::size_t c = 0; c < cols; ++c) {
            if (!ok(odbc->SQLBindCol(st, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR,
                                     buffer.data() + offset[c], width[c], indicator.data() + c * block))) {
                raiseStatement(SQL_HANDLE_STMT, st);
            }
        }
        std::string whole;
        SQLRETURN rc;
        // Each call replaces the whole block, so its rows must be stored before the next. With
        // 2500 rows and a block of 1000, fetched is 1000, 1000 and 500, and then SQL_NO_DATA ends
        // the loop. A block with cut values answers SQL_SUCCESS_WITH_INFO and is read like the
        // others.
        while (ok(rc = odbc->SQLFetch(st))) {
            for (std::size_t r = 0; r < fetched; ++r) {
                if (status[r] == SQL_ROW_NOROW) {
                    continue;
                }
                if (status[r] == SQL_ROW_ERROR) {
                    raiseStatement(SQL_HANDLE_STMT, st);
                }
                Cell* row = rows.appendRow();
                for (std::size_t c = 0; c < cols; ++c) {
                    // The cell is constructed in the storage appendRow gives, before the test for
                    // null, so that a null leaves a default cell and not raw memory.
                    Cell& cell = *new (row + c) Cell();
                    const SQLLEN n = indicator[c * block + r];
                    if (n == SQL_NULL_DATA) {
                        continue;
                    }
                    // The indicator holds the full length, and the terminating null needs a byte
                    // too: in a width of 32, a value of 31 bytes fits while one of 32 has been
                    // cut. SQL_NO_TOTAL means the driver does not know the length, so that value
                    // is read again as well.
                    if (n == SQL_NO_TOTAL || n >= width[c]) {
                        readWhole(st, r, c, whole);
                        store(rows, cell, rows.columns[c].type, whole);
                    } else {
                        const char* v = buffer.data() + offset[c] + r * static_cast<std::size_t>(width[c]);
                        store(rows, cell, rows.columns[c].type,
                              std::string_view(v, static_cast<std::size_t>(n)));
                    }
                }
            }
        }
        // SQL_NO_DATA is the only normal end. Anything else, such as a time limit that ran out,
        // raises, so the caller does not take a partial result for a whole one.
        if (rc != SQL_NO_DATA) {
            raiseStatement(SQL_HANDLE_STMT, st);
        }
    }

    // A value longer than its buffer, read again from its row of the block.
    static void readWhole(SQLHSTMT st, std::size_t r, std::size_t c, std::string& value) {
        // SQLGetData reads from the current row, so the cursor is first placed on row r of the
        // block, counted from 1. This works only until the next SQLFetch replaces the block.
        if (!ok(odbc->SQLSetPos(st, static_cast<SQLSETPOSIROW>(r + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE))) {
            raiseStatement(SQL_HANDLE_STMT, st);
        }
        value.clear();
        char piece[4096];
        SQLLEN ind = 0;
        SQLRETURN rc;
        while ((rc = odbc->SQLGetData(st, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, piece, sizeof piece,
                                      &ind)) == SQL_SUCCESS_WITH_INFO) {
            // A full piece carries 4095 bytes and a terminating null, which is left out. A value
            // of 10000 bytes comes as 4095, 4095 and 1810; the last piece answers SQL_SUCCESS,
            // with its own length in ind.
            value.append(piece, sizeof piece - 1);
        }
        if (rc == SQL_SUCCESS && ind >= 0) {
            value.append(piece, static_cast<std::size_t>(ind));
        } else if (rc != SQL_SUCCESS && rc != SQL_NO_DATA) {
            raiseStatement(SQL_HANDLE_STMT, st);
        }
    }

    // Gives the cell the kind that suits the column's type. A number that cannot be read, for
    // instance one too large for its type, is not lost: it leaves the switch and is kept as text.
    static void store(RowSet& rows, Cell& cell, DataTypeEnum type, std::string_view v) {
        switch (type) {
        case adDouble: {
            // The driver writes a number's decimal point as the process's locale has it (Qt sets
            // the locale from the environment: "32,5" in a Swedish one); the value is the same.
            std::string_view text = v;
            std::string pointed;
            // std::from_chars knows only the point and stops without error at anything else, so
            // "32,5" would silently become 32. The copy is made only when the locale has another
            // sign and the value contains it.
            if (const char point = *std::localeconv()->decimal_point;
                point != '.' && point != 0 && v.find(point) != std::string_view::npos) {
                pointed.assign(v);
                std::replace(pointed.begin(), pointed.end(), point, '.');
                text = pointed;
            }
            double d = 0;
            if (auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
                ec == std::errc()) {
                cell.kind = CellKind::real;
                cell.d = d;
                return;
            }
            break;
        }
        case adInteger:
        case adBigInt: {
            long long i = 0;
            if (auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), i); ec == std::errc()) {
                cell.kind = CellKind::integer;
                cell.i = i;
                return;
            }
            break;
        }
        case adBoolean:
            cell.kind = CellKind::boolean;
            cell.i = v == "1" || v == "t" || v == "true" ? 1 : 0;
            return;
        default:
            break;
        }
        rows.putText(cell, v);
    }

    void check(SQLRETURN rc) {
        if (!ok(rc)) {
            raiseStatement(SQL_HANDLE_DBC, dbc_);
        }
    }

    void endTransaction(SQLSMALLINT how) {
        SQLRETURN rc = odbc->SQLEndTran(SQL_HANDLE_DBC, dbc_, how);
        odbc->SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                                0);
        check(rc);
    }

    // An answer the driver refuses becomes an empty text, so info() works even if one of its four
    // facts is missing.
    RWCString infoText(SQLUSMALLINT what) {
        SQLCHAR text[256] = {};
        SQLSMALLINT length = 0;
        if (!ok(odbc->SQLGetInfo(dbc_, what, text, sizeof text, &length))) {
            return RWCString();
        }
        return RWCString(reinterpret_cast<const char*>(text));
    }

    SQLHDBC dbc_;
    std::string poolKey_;
    SessionPlace place_;
    long commandTimeout_ = 30;
};

} // namespace

// Gets a session in one of two ways: an idle one from the pool with exactly the same key, or a new
// log-in. The connection string is built first in both cases, since it is also the key, so a
// connection with another password or user cannot pick up this one's session.
std::unique_ptr<Engine> openOdbc(const ConnectionTarget& target, const OpenOptions& options) {
    if (!loadOdbc()) {
        adoRaise(adErrProviderNotFound, "ODBC:s drivrutinshanterare unixODBC finns inte på datorn."_cp,
                 odbcSource);
    }
    // No value can add attributes: the password goes between braces, the other values may not hold
    // the characters that would end them. The driver's own logs stay off, since they would hold
    // the log-in.
    std::string text =
        odbcAttribute("DRIVER", toUtf8(target.driver.view())) +
        odbcPlainAttribute("SERVER", toUtf8(target.server.view()), "Servernamnet") +
        (target.port.isNull() ? std::string()
                              : odbcPlainAttribute("PORT", toUtf8(target.port.view()), "Porten")) +
        odbcPlainAttribute("DATABASE", toUtf8(target.database.view()), "Databasnamnet") +
        odbcPlainAttribute("UID", toUtf8(target.user.view()), "Användarnamnet"_cp) +
        odbcAttribute("PWD", toUtf8(target.password.view())) +
        odbcAttribute("ConnSettings",
                      "SET client_encoding TO 'WIN1252';SET standard_conforming_strings TO on") +
        "BoolsAsChar=0;LFConversion=0;CommLog=0;Debug=0;UseDeclareFetch=0;TextAsLongVarchar=1;";
    // The mask leaves only the read and write bits, so sharing flags in the mode do not matter.
    // Read alone makes the session read-only; read and write together, or no mode given, do not.
    bool readOnly = (options.mode & adModeReadWrite) == adModeRead;
    // The key of a pooled session stays in this process's memory only, like the string itself.
    std::string key = text + (readOnly ? "r" : "w");
    // A reused session keeps the attributes it logged in with, which is why the access mode is
    // part of the key. The command timeout belongs to the engine and not to the session, so it is
    // set on both ways.
    if (SQLHDBC reused = SessionPool::ended ? SQL_NULL_HDBC : pool().take(key)) {
        auto engine = std::make_unique<OdbcEngine>(reused, std::move(key), SessionPlace::of(target));
        engine->setCommandTimeout(options.commandTimeout);
        return engine;
    }

    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!ok(odbc->SQLAllocHandle(SQL_HANDLE_DBC, environment(), &dbc))) {
        adoRaise(E_OUTOFMEMORY, "ODBC-miljön kan inte skapas."_cp, odbcSource);
    }
    // These attributes are set between allocating the handle and connecting: the log-in timeout
    // has effect only if it is there before SQLDriverConnect.
    odbc->SQLSetConnectAttr(dbc, SQL_ATTR_TRACE, reinterpret_cast<SQLPOINTER>(SQL_OPT_TRACE_OFF), 0);
    if (options.connectionTimeout > 0) {
        odbc->SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                                reinterpret_cast<SQLPOINTER>(options.connectionTimeout), 0);
    }
    if (readOnly) {
        odbc->SQLSetConnectAttr(dbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY),
                                0);
    }
    SQLSMALLINT outLength = 0;
    // SQL_DRIVER_NOPROMPT makes an incomplete connection string fail instead of opening a dialog.
    SQLRETURN rc = odbc->SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                          static_cast<SQLSMALLINT>(text.size()), nullptr, 0, &outLength,
                                          SQL_DRIVER_NOPROMPT);
    if (!ok(rc)) {
        // raiseConnect does not return, so the handle is freed by this destructor while the error
        // unwinds, after the diagnostics have been read from it. Nothing was connected, so there
        // is nothing to disconnect.
        struct Free {
            SQLHDBC h;
            ~Free() { odbc->SQLFreeHandle(SQL_HANDLE_DBC, h); }
        } freeLater{dbc};
        raiseConnect(dbc, target);
    }
    auto engine = std::make_unique<OdbcEngine>(dbc, std::move(key), SessionPlace::of(target));
    engine->setCommandTimeout(options.commandTimeout);
    // Only a new log-in comes this far; a session from the pool has returned above.
    engine->ensureSwedishCollation();
    return engine;
}

} // namespace ado

namespace ado {

void closeOdbcSessions(const ConnectionTarget& target) {
    // Before the first ODBC connection there is nothing pooled, and nothing to load.
    if (odbc && !SessionPool::ended) {
        // This reaches idle sessions only. An engine still open holds its session itself and gives
        // it to the pool when it is destroyed, so a caller who wants every session to the place
        // gone must close its connections first.
        pool().close(SessionPlace::of(target));
    }
}

} // namespace ado

#if defined(__SANITIZE_ADDRESS__)
// psqlODBC 13.02 loses 8 bytes in every SQLDriverConnect. The leak is the driver's; every program
// that reaches the server through this layer tells the leak checker so.
extern "C" const char* __lsan_default_suppressions() {
    // The leak checker finds this function by its name, hence the C linkage, and ignores leaks
    // whose call stack passes through a module matching the pattern.
    return "leak:psqlodbca.so\n";
}
#endif
