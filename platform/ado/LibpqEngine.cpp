// The server database: PostgreSQL through libpq, PostgreSQL's own client library. The session
// speaks WIN1252, so texts cross as the system's own CP1252 bytes; names and password of the
// log-in go as UTF-8. Values are bound, never written into the statement, and rows are taken one
// at a time as the server sends them (single-row mode), so that a large result is held once, in
// the row set, and not a second time in the library.

#include "platform/ado/AdoEngine.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/IdlePool.h"
#include "platform/ado/ServerEngine.h"
#include "platform/ado/SqlText.h"
#include "platform/ado/TextCodec.h"
#include "platform/rw/cp1252Literal.h"

#include <dlfcn.h>
#include <libpq-fe.h>
#include <poll.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ado {

namespace {

const char* const libpqSource = "PostgreSQL";

// libpq is loaded when the first connection to a server is made, not with the program: the
// libraries it brings along (TLS, Kerberos, LDAP) cost several milliseconds at every start, also
// of a program that only ever opens its file database.
#define KELMO_LIBPQ_FUNCTIONS(X)                                                                             \
    X(PQclear)                                                                                               \
    X(PQcmdTuples)                                                                                           \
    X(PQconnectdbParams)                                                                                     \
    X(PQerrorMessage)                                                                                        \
    X(PQexec)                                                                                                \
    X(PQexecParams)                                                                                          \
    X(PQfinish)                                                                                              \
    X(PQfmod)                                                                                                \
    X(PQfname)                                                                                               \
    X(PQfsize)                                                                                               \
    X(PQftable)                                                                                              \
    X(PQftablecol)                                                                                           \
    X(PQftype)                                                                                               \
    X(PQgetResult)                                                                                           \
    X(PQgetisnull)                                                                                           \
    X(PQgetlength)                                                                                           \
    X(PQgetvalue)                                                                                            \
    X(PQlibVersion)                                                                                          \
    X(PQnfields)                                                                                             \
    X(PQntuples)                                                                                             \
    X(PQparameterStatus)                                                                                     \
    X(PQputCopyData)                                                                                         \
    X(PQputCopyEnd)                                                                                          \
    X(PQresultErrorField)                                                                                    \
    X(PQresultErrorMessage)                                                                                  \
    X(PQresultStatus)                                                                                        \
    X(PQsendQueryParams)                                                                                     \
    X(PQsetNoticeProcessor)                                                                                  \
    X(PQsetSingleRowMode)                                                                                    \
    X(PQsocket)                                                                                              \
    X(PQstatus)                                                                                              \
    X(PQtransactionStatus)

struct Libpq {
#define KELMO_LIBPQ_POINTER(f) decltype(&::f) f = nullptr;
    KELMO_LIBPQ_FUNCTIONS(KELMO_LIBPQ_POINTER)
#undef KELMO_LIBPQ_POINTER
};

// Set once libpq is loaded; everything below openLibpq runs only after that.
const Libpq* pq = nullptr;

// Loads libpq and finds its functions; false when it is not installed (or too old).
bool loadLibpq() {
    static const bool loaded = [] {
        void* lib = ::dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            return false;
        }
        static Libpq api;
        bool all = true;
#define KELMO_LIBPQ_FIND(f)                                                                                  \
    api.f = reinterpret_cast<decltype(&::f)>(::dlsym(lib, #f));                                              \
    all = all && api.f;
        KELMO_LIBPQ_FUNCTIONS(KELMO_LIBPQ_FIND)
#undef KELMO_LIBPQ_FIND
        if (all) {
            pq = &api;
        }
        return all;
    }();
    return loaded;
}

// The type numbers of the server's built-in types (pg_type.oid), fixed since the first release.
enum : Oid {
    boolOid = 16,
    int8Oid = 20,
    int2Oid = 21,
    int4Oid = 23,
    textOid = 25,
    float4Oid = 700,
    float8Oid = 701,
    bpcharOid = 1042,
    varcharOid = 1043,
    numericOid = 1700,
};

struct PgResult {
    PGresult* r;
    explicit PgResult(PGresult* result) : r(result) {}
    ~PgResult() { pq->PQclear(r); }
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
};

// The names of a table and its columns, for the record set's write-back of a read column.
struct TableNames {
    RWCString table;
    std::unordered_map<int, RWCString> columns; // by column number
};

// One logged-in session and what the layer remembers of it while it is pooled.
struct Session {
    PGconn* conn = nullptr;
    long timeout = 0; // the statement time-out the session has, in seconds; -1: not known
    std::unordered_map<Oid, TableNames> tables;

    ~Session() { pq->PQfinish(conn); }
};

void endSession(Session* s) {
    delete s;
}

// Whether a session is in no transaction and still held by the server.
bool idle(PGconn* conn) {
    return pq->PQstatus(conn) == CONNECTION_OK && pq->PQtransactionStatus(conn) == PQTRANS_IDLE;
}

// The library does not notice a session the server ended (a restart, an administrator) until it
// is used: the session has its socket closed or a last message waiting, or it fails the
// shortest question there is (a server process told to end stops at the next message it reads).
bool alive(PGconn* conn) {
    pollfd p{pq->PQsocket(conn), POLLIN, 0};
    if (!idle(conn) || ::poll(&p, 1, 0) != 0) {
        return false;
    }
    PgResult r(pq->PQexec(conn, ""));
    return pq->PQresultStatus(r.r) == PGRES_EMPTY_QUERY;
}

// Sessions of closed connections kept for a while (session pooling): logging in to the server
// costs more than most statements, and the system opens a connection for nearly every
// operation. A session is taken again only by a connection of the same log-in and mode, and only
// while the server still holds it.
class SessionPool : public IdlePool<Session*, SessionPlace> {
public:
    SessionPool() : IdlePool(8, endSession) {}

    Session* take(const std::string& key) {
        Session* s = IdlePool::take(key);
        if (s && !alive(s->conn)) {
            endSession(s);
            s = nullptr;
        }
        return s;
    }
};

SessionPool& pool() {
    static SessionPool p;
    return p;
}

// The message of a failed result: the server's own first line (CP1252, as the session speaks),
// or the library's (UTF-8) when the server said nothing, as when the connection is lost.
struct Failure {
    std::string state;
    RWCString message;
};

Failure failureOf(PGconn* conn, const PGresult* r) {
    Failure f;
    const char* state = r ? pq->PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary = r ? pq->PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (state && primary) {
        f.state = state;
        f.message = primary;
    } else {
        std::string m = r ? pq->PQresultErrorMessage(r) : "";
        if (m.empty()) {
            m = pq->PQerrorMessage(conn);
        }
        m = m.substr(0, m.find('\n'));
        f.message = fromUtf8(m);
        f.state = state ? state : pq->PQstatus(conn) == CONNECTION_BAD ? "08006" : "";
    }
    return f;
}

[[noreturn]] void raise(const Failure& f) {
    ServerErrorKind k = classifyServerState(f.state);
    RWCString text(k.lead);
    if (!f.message.isNull()) {
        text += ": " + f.message;
    }
    adoRaise(k.hr, text + ".", libpqSource);
}

// How a column's text values are read into cells.
enum class Reading : std::uint8_t { text, integer, real, boolean };

void describe(const PGresult* r, int c, Column& col, Reading& reading) {
    const int mod = pq->PQfmod(r, c);
    switch (pq->PQftype(r, c)) {
    case varcharOid:
    case bpcharOid:
        if (mod > 4) {
            col.type = adVarWChar;
            col.definedSize = mod - 4;
        } else {
            col.type = adLongVarWChar;
            col.definedSize = 1073741823;
        }
        reading = Reading::text;
        break;
    case textOid:
        col.type = adLongVarWChar;
        col.definedSize = 1073741823;
        reading = Reading::text;
        break;
    case float8Oid:
    case float4Oid:
    case numericOid:
        col.type = adDouble;
        col.definedSize = 8;
        reading = Reading::real;
        break;
    case int4Oid:
    case int2Oid:
        col.type = adInteger;
        col.definedSize = 4;
        reading = Reading::integer;
        break;
    case int8Oid:
        col.type = adBigInt;
        col.definedSize = 8;
        reading = Reading::integer;
        break;
    case boolOid:
        col.type = adBoolean;
        col.definedSize = 2;
        reading = Reading::boolean;
        break;
    default:
        col.type = adVarWChar;
        col.definedSize = pq->PQfsize(r, c) > 0 ? pq->PQfsize(r, c) : 255;
        reading = Reading::text;
    }
}

void store(RowSet& rows, Cell& cell, Reading reading, const char* v, std::size_t n) {
    switch (reading) {
    case Reading::real: {
        double d = 0;
        if (auto [p, ec] = std::from_chars(v, v + n, d); ec == std::errc() && p == v + n) {
            cell.kind = CellKind::real;
            cell.d = d;
            return;
        }
        break;
    }
    case Reading::integer: {
        long long i = 0;
        if (auto [p, ec] = std::from_chars(v, v + n, i); ec == std::errc() && p == v + n) {
            cell.kind = CellKind::integer;
            cell.i = i;
            return;
        }
        break;
    }
    case Reading::boolean:
        cell.kind = CellKind::boolean;
        cell.i = n > 0 && v[0] == 't' ? 1 : 0;
        return;
    case Reading::text:
        break;
    }
    rows.putText(cell, std::string_view(v, n));
}

std::string shortest(double d) {
    char buf[40];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, ec == std::errc() ? end : buf);
}

// A bound value in the text form the server takes it in, whatever the program's locale; false
// for NULL. Untyped, the server reads each as the column or expression it meets needs (a number
// bound for a NUMERIC column keeps every digit it has, which a DOUBLE PRECISION on the way would
// round).
bool boundText(const Param& p, std::string& out) {
    if (p.value.isNull() || p.value.isEmpty()) {
        return false;
    }
    switch (p.sentType()) {
    case adDouble:
    case adNumeric:
        out = shortest(static_cast<double>(p.value));
        break;
    case adInteger:
    case adSmallInt:
    case adBigInt:
        out = std::to_string(static_cast<long long>(p.value));
        break;
    case adBoolean:
        out = static_cast<bool>(p.value) ? "1" : "0";
        break;
    default:
        out = std::string(static_cast<_bstr_t>(p.value).view());
        // The server has no character for the five bytes that the session's code page leaves
        // undefined and would refuse the whole statement or load: they go as "?", as a letter
        // the code page lacks arrives.
        replaceUndefinedCp1252(out);
    }
    return true;
}

// The bound values as the server takes them, NULL as no text.
struct BoundValues {
    std::vector<std::string> data;
    std::vector<const char*> values;

    explicit BoundValues(const std::vector<Param>& params) : data(params.size()), values(params.size()) {
        for (std::size_t i = 0; i < params.size(); ++i) {
            values[i] = boundText(params[i], data[i]) ? data[i].c_str() : nullptr;
        }
    }
};

// A value of a row of COPY's text format: NULL as \N, and in a text the backslash and the
// characters that end a value or a row written as their escapes, so that every text (one that
// reads "\N" too) arrives as it is. A bound value ends at a NUL byte, and so does this one.
void appendCopyValue(std::string& out, const Param& p, std::string& text) {
    if (!boundText(p, text)) {
        out += "\\N";
        return;
    }
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\0':
            return;
        default:
            out += c;
        }
    }
}

bool startsWithWord(std::string_view sql, std::string_view word) {
    std::size_t i = sql.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos || sql.size() - i < word.size()) {
        return false;
    }
    for (std::size_t k = 0; k < word.size(); ++k) {
        if ((sql[i + k] & ~0x20) != word[k]) {
            return false;
        }
    }
    return true;
}

class LibpqEngine : public ServerEngine {
public:
    LibpqEngine(Session* session, std::string poolKey, SessionPlace place, long commandTimeout)
        : s_(session), poolKey_(std::move(poolKey)), place_(std::move(place)),
          commandTimeout_(commandTimeout) {}
    ~LibpqEngine() override {
        abandonCopy();
        // A transaction left open is undone before the session can serve another connection.
        if (pq->PQtransactionStatus(s_->conn) != PQTRANS_IDLE) {
            pq->PQclear(pq->PQexec(s_->conn, "ROLLBACK"));
            s_->timeout = -1;
        }
        if (SessionPool::ended || !idle(s_->conn)) {
            endSession(s_);
        } else {
            pool().give(std::move(poolKey_), std::move(place_), s_);
        }
    }
    LibpqEngine(const LibpqEngine&) = delete;
    LibpqEngine& operator=(const LibpqEngine&) = delete;

    const char* source() const override { return libpqSource; }

    EngineInfo info() override {
        const char* version = pq->PQparameterStatus(s_->conn, "server_version");
        const int lib = pq->PQlibVersion();
        return {"PostgreSQL", version ? version : "", "",
                "libpq " + std::to_string(lib / 10000) + "." + std::to_string(lib % 10000)};
    }

    Result execute(const RWCString& sql, const std::vector<Param>& params, bool fetchRows) override {
        // An open load ends before the statement; one that is to be undone anyway ends without
        // its rows, so that the undoing is not stopped by what the server refused of them.
        if (startsWithWord(sql.view(), "ROLLBACK")) {
            abandonCopy();
        } else {
            endCopy();
        }
        countStatementSent();
        const std::size_t expected = countPlaceholders(sql.view());
        if (expected != params.size()) {
            adoRaise(adErrInvalidArgument,
                     RWCString("SQL-satsen väntar "_cp) + std::to_string(expected) + " värden men fick "_cp +
                         std::to_string(params.size()) + ".",
                     libpqSource);
        }
        if (pq->PQtransactionStatus(s_->conn) != PQTRANS_INERROR) {
            applyTimeout(); // in a failed transaction nothing but its end runs
        }
        std::string text = expected == 0 ? std::string(sql.view()) : numberedPlaceholders(sql.view());
        replaceUndefinedCp1252(text);
        if (startsWithWord(text, "ALTER") || startsWithWord(text, "DROP")) {
            s_->tables.clear();
        } else if (startsWithWord(text, "ROLLBACK")) {
            s_->timeout = -1; // a setting made since the transaction or savepoint began is undone
        }
        const BoundValues bound(params);
        if (!pq->PQsendQueryParams(s_->conn, text.c_str(), static_cast<int>(params.size()), nullptr,
                                   bound.values.data(), nullptr, nullptr, 0)) {
            raise(failureOf(s_->conn, nullptr));
        }
        pq->PQsetSingleRowMode(s_->conn);

        Result result;
        RowSet& rows = result.rows;
        std::vector<Reading> reading;
        std::vector<std::pair<Oid, int>> origin; // the table and column number of each column
        std::optional<Failure> failure;
        while (PGresult* next = pq->PQgetResult(s_->conn)) {
            PgResult r(next);
            switch (pq->PQresultStatus(r.r)) {
            case PGRES_SINGLE_TUPLE:
            case PGRES_TUPLES_OK:
                if (!result.hasRows) {
                    result.hasRows = true;
                    describeColumns(r.r, rows, reading, origin);
                }
                if (fetchRows && !failure && pq->PQntuples(r.r) > 0) {
                    appendRows(r.r, rows, reading);
                }
                break;
            case PGRES_COMMAND_OK: {
                const char* n = pq->PQcmdTuples(r.r);
                result.affected = *n ? std::atol(n) : -1;
                break;
            }
            case PGRES_EMPTY_QUERY:
                break;
            default:
                if (!failure) {
                    failure = failureOf(s_->conn, r.r);
                }
            }
        }
        if (failure) {
            raise(*failure);
        }
        if (pq->PQstatus(s_->conn) == CONNECTION_BAD) {
            raise(failureOf(s_->conn, nullptr));
        }
        if (result.hasRows) {
            nameOrigins(rows, origin);
        }
        countFetchedRows(rows.rowCount());
        return result;
    }

    void setCommandTimeout(long seconds) override { commandTimeout_ = seconds; }

    void begin() override { run("BEGIN"); }
    void commit() override { run("COMMIT"); }
    void rollback() override {
        abandonCopy();
        if (pq->PQtransactionStatus(s_->conn) != PQTRANS_IDLE) {
            run("ROLLBACK");
        }
    }

    // The rows go by COPY in its text format, which the server reads with each column's own input
    // as it reads a bound text; the load stays open for the rows of the next call of the same table
    // and columns, and ends before any other statement.
    long insertRows(const RWCString& table, const std::vector<RWCString>& columns,
                    const std::vector<Param>& values) override {
        if (columns.empty()) {
            return 0;
        }
        std::string head = "COPY " + std::string(table.view()) + " (";
        for (std::size_t c = 0; c < columns.size(); ++c) {
            head += (c ? ", " : "") + std::string(columns[c].view());
        }
        head += ") FROM STDIN";
        if (copying_ && head != copyHead_) {
            endCopy();
        }
        if (!copying_) {
            countStatementSent();
            if (pq->PQtransactionStatus(s_->conn) != PQTRANS_INERROR) {
                applyTimeout();
            }
            PgResult r(pq->PQexec(s_->conn, head.c_str()));
            if (pq->PQresultStatus(r.r) != PGRES_COPY_IN) {
                Failure f = failureOf(s_->conn, r.r);
                drainResults();
                raise(f);
            }
            copying_ = true;
            copyHead_ = std::move(head);
        }
        copyData_.clear();
        long rows = 0;
        for (std::size_t at = 0; at + columns.size() <= values.size(); at += columns.size()) {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                if (c) {
                    copyData_ += '\t';
                }
                appendCopyValue(copyData_, values[at + c], copyText_);
            }
            copyData_ += '\n';
            ++rows;
        }
        if (pq->PQputCopyData(s_->conn, copyData_.data(), static_cast<int>(copyData_.size())) != 1) {
            const Failure f = failureOf(s_->conn, nullptr);
            abandonCopy();
            raise(f);
        }
        return rows;
    }
    bool loadsInBulk() const override { return true; }
    void endLoad() override { endCopy(); }

private:
    // Ends an open load and raises what the server refused of its rows.
    void endCopy() {
        if (!copying_) {
            return;
        }
        copying_ = false;
        if (pq->PQputCopyEnd(s_->conn, nullptr) != 1) {
            const Failure f = failureOf(s_->conn, nullptr);
            drainResults();
            raise(f);
        }
        if (std::optional<Failure> f = drainResults()) {
            raise(*f);
        }
    }
    // Ends an open load without its rows (the transaction is being undone); raises nothing.
    void abandonCopy() noexcept {
        if (!copying_) {
            return;
        }
        copying_ = false;
        pq->PQputCopyEnd(s_->conn, "avbruten");
        drainResults();
    }
    // Reads the results of what was sent until there are none; the first failure among them.
    std::optional<Failure> drainResults() noexcept {
        std::optional<Failure> failure;
        while (PGresult* next = pq->PQgetResult(s_->conn)) {
            PgResult r(next);
            const ExecStatusType status = pq->PQresultStatus(r.r);
            if (status == PGRES_COPY_IN) {
                // A load the server still waits on (its start failed on our side): ended unused.
                pq->PQputCopyEnd(s_->conn, "avbruten");
            } else if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && !failure) {
                failure = failureOf(s_->conn, r.r);
            }
        }
        return failure;
    }

    void run(const char* sql) { execute(sql, {}, false); }

    // The session's statement time-out follows the connection's command time-out; it is set on
    // the server only when it changes.
    void applyTimeout() {
        const long wanted = commandTimeout_ > 0 ? commandTimeout_ : 0;
        if (s_->timeout == wanted) {
            return;
        }
        const long long ms = wanted > LLONG_MAX / 1000 ? 0 : static_cast<long long>(wanted) * 1000;
        const std::string set = "SET statement_timeout = " + std::to_string(ms > INT_MAX ? 0 : ms);
        PgResult r(pq->PQexec(s_->conn, set.c_str()));
        if (pq->PQresultStatus(r.r) != PGRES_COMMAND_OK) {
            raise(failureOf(s_->conn, r.r));
        }
        s_->timeout = wanted;
    }

    static void describeColumns(const PGresult* r, RowSet& rows, std::vector<Reading>& reading,
                                std::vector<std::pair<Oid, int>>& origin) {
        const int cols = pq->PQnfields(r);
        reading.resize(static_cast<std::size_t>(cols));
        rows.columns.reserve(static_cast<std::size_t>(cols));
        for (int c = 0; c < cols; ++c) {
            Column col;
            col.name = pq->PQfname(r, c);
            describe(r, c, col, reading[static_cast<std::size_t>(c)]);
            rows.columns.push_back(std::move(col));
            origin.emplace_back(pq->PQftable(r, c), pq->PQftablecol(r, c));
        }
    }

    static void appendRows(const PGresult* r, RowSet& rows, const std::vector<Reading>& reading) {
        const int cols = static_cast<int>(reading.size());
        const int n = pq->PQntuples(r);
        for (int t = 0; t < n; ++t) {
            Cell* row = rows.appendRow();
            for (int c = 0; c < cols; ++c) {
                Cell& cell = *new (row + c) Cell();
                if (pq->PQgetisnull(r, t, c)) {
                    continue;
                }
                store(rows, cell, reading[static_cast<std::size_t>(c)], pq->PQgetvalue(r, t, c),
                      static_cast<std::size_t>(pq->PQgetlength(r, t, c)));
            }
        }
    }

    // Each column read straight from a table gets that table's name and its own, as the server
    // holds them: asked once per table and session, after the statement's rows.
    void nameOrigins(RowSet& rows, const std::vector<std::pair<Oid, int>>& origin) {
        for (std::size_t c = 0; c < origin.size(); ++c) {
            const auto [table, column] = origin[c];
            if (table == InvalidOid || column <= 0) {
                continue;
            }
            const TableNames* names = namesOf(table, column);
            if (!names) {
                continue;
            }
            rows.columns[c].table = names->table;
            if (auto it = names->columns.find(column); it != names->columns.end()) {
                rows.columns[c].baseName = it->second;
            }
        }
    }

    const TableNames* namesOf(Oid table, int column) {
        auto it = s_->tables.find(table);
        if (it != s_->tables.end() && it->second.columns.count(column)) {
            return &it->second;
        }
        const std::string oid = std::to_string(table);
        const char* values[] = {oid.c_str()};
        PgResult r(
            pq->PQexecParams(s_->conn,
                             "SELECT c.relname, a.attnum, a.attname FROM pg_class c JOIN pg_attribute a ON "
                             "a.attrelid = c.oid WHERE c.oid = $1::oid AND a.attnum > 0",
                             1, nullptr, values, nullptr, nullptr, 0));
        if (pq->PQresultStatus(r.r) != PGRES_TUPLES_OK || pq->PQntuples(r.r) == 0) {
            return nullptr; // an aborted transaction answers nothing; the names are not needed then
        }
        TableNames& names = s_->tables[table];
        names.table = pq->PQgetvalue(r.r, 0, 0);
        for (int t = 0; t < pq->PQntuples(r.r); ++t) {
            names.columns[std::atoi(pq->PQgetvalue(r.r, t, 1))] = pq->PQgetvalue(r.r, t, 2);
        }
        return &names;
    }

    Session* s_;
    std::string poolKey_;
    SessionPlace place_;
    long commandTimeout_;
    // The load by COPY that is open, and what its rows are made in.
    bool copying_ = false;
    std::string copyHead_, copyData_, copyText_;
};

// The server's notices and warnings ("there is no transaction in progress") are not errors and
// have nobody to read them.
void ignoreNotice(void*, const char*) {}

} // namespace

std::unique_ptr<Engine> openLibpq(const ConnectionTarget& target, const OpenOptions& options) {
    if (!loadLibpq()) {
        adoRaise(adErrProviderNotFound, "PostgreSQL:s klientbibliotek libpq finns inte på datorn."_cp,
                 libpqSource);
    }
    const bool readOnly = (options.mode & adModeReadWrite) == adModeRead;
    const long timeout = options.commandTimeout > 0 ? options.commandTimeout : 0;
    // The session starts with the settings the layer relies on; the time-out as the connection
    // has it, so that the first statement need not set it.
    std::string settings = "-c standard_conforming_strings=on -c statement_timeout=" +
                           std::to_string(timeout > INT_MAX / 1000 ? 0 : timeout * 1000);
    if (readOnly) {
        settings += " -c default_transaction_read_only=on";
    }
    const std::string host = toUtf8(target.server.view()), port = toUtf8(target.port.view()),
                      database = toUtf8(target.database.view()), user = toUtf8(target.user.view()),
                      password = toUtf8(target.password.view());
    const std::string connectTimeout =
        std::to_string(options.connectionTimeout > 0 ? options.connectionTimeout : 0);
    std::vector<const char*> keys{"host",    "dbname",          "user",           "password",
                                  "options", "client_encoding", "connect_timeout"};
    std::vector<const char*> values{host.c_str(),          database.c_str(), user.c_str(),
                                    password.c_str(),      settings.c_str(), "WIN1252",
                                    connectTimeout.c_str()};
    if (!port.empty()) {
        keys.push_back("port");
        values.push_back(port.c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);

    // The key of a pooled session stays in this process's memory only, like the password itself.
    // A pooled session serves any command time-out: the engine sets the one it needs.
    std::string key;
    for (const std::string* part : {&host, &port, &database, &user, &password}) {
        key += *part;
        key += '\0';
    }
    key += readOnly ? "r" : "w";
    SessionPlace place = SessionPlace::of(target);
    if (Session* reused = SessionPool::ended ? nullptr : pool().take(key)) {
        return std::make_unique<LibpqEngine>(reused, std::move(key), std::move(place), timeout);
    }

    auto session = std::make_unique<Session>();
    session->conn = pq->PQconnectdbParams(keys.data(), values.data(), 0);
    if (!session->conn) {
        adoRaise(E_OUTOFMEMORY, "Minnet räcker inte för en förbindelse med databasservern."_cp, libpqSource);
    }
    if (pq->PQstatus(session->conn) != CONNECTION_OK) {
        std::string m = pq->PQerrorMessage(session->conn);
        while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) {
            m.pop_back();
        }
        for (char& c : m) {
            if (c == '\n' || c == '\t') {
                c = ' ';
            }
        }
        raiseServerLogin("", m, target, libpqSource);
    }
    pq->PQsetNoticeProcessor(session->conn, ignoreNotice, nullptr);
    session->timeout = timeout;
    auto engine = std::make_unique<LibpqEngine>(session.release(), std::move(key), std::move(place), timeout);
    engine->ensureSwedishCollation();
    return engine;
}

void closeLibpqSessions(const ConnectionTarget& target) {
    if (loadLibpq() && !SessionPool::ended) {
        pool().close(SessionPlace::of(target));
    }
}

} // namespace ado
