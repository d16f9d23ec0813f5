// The file database: SQLite through its C API, with the Swedish collation and LIKE registered on
// every connection.

#include "platform/ado/AdoEngine.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/IdlePool.h"
#include "platform/ado/SqlText.h"
#include "platform/ado/SwedishText.h"
#include "platform/ado/TextCodec.h"
#include "platform/rw/cp1252Literal.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace ado {

namespace {

const char* const sqliteSource = "SQLite";
inline constexpr HRESULT STG_E_FILEALREADYEXISTS = MAKE_HRESULT_ERROR(0x80030050);
inline constexpr HRESULT STG_E_PATHNOTFOUND = MAKE_HRESULT_ERROR(0x80030003);

struct ErrorKind {
    HRESULT hr;
    const char* lead;
};

ErrorKind classify(int rc) {
    // A read-only database says why in its extended code: most of the reasons are no write
    // protection at all.
    switch (rc) {
    case SQLITE_READONLY_ROLLBACK:
    case SQLITE_READONLY_RECOVERY:
        return {STG_E_ACCESSDENIED,
                "Databasen lämnades halvskriven av ett annat program och måste först öppnas "
                "i det programmet eller repareras"_cp};
    case SQLITE_READONLY_CANTLOCK:
    case SQLITE_READONLY_CANTINIT:
        return {STG_E_ACCESSDENIED, "Databasen kan inte läsas: dess hjälpfil (-shm) är skrivskyddad"_cp};
    case SQLITE_READONLY_DBMOVED:
        return {STG_E_ACCESSDENIED, "Databasfilen har flyttats eller tagits bort medan den var öppen"_cp};
    case SQLITE_READONLY_DIRECTORY:
        return {STG_E_ACCESSDENIED, "Mappen med databasen är skrivskyddad"_cp};
    default:
        break;
    }
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {STG_E_LOCKVIOLATION, "Databasen är låst av en annan användare eller ett annat program"_cp};
    case SQLITE_READONLY:
        return {STG_E_ACCESSDENIED, "Databasen är skrivskyddad"_cp};
    case SQLITE_PERM:
        return {E_ACCESSDENIED, "Behörighet saknas till databasfilen"_cp};
    case SQLITE_NOTADB:
        return {STG_E_INVALIDHEADER, "Filen är ingen databas"_cp};
    case SQLITE_CORRUPT:
        return {STG_E_INVALIDHEADER, "Databasfilen är skadad"_cp};
    case SQLITE_FULL:
        return {STG_E_MEDIUMFULL, "Disken är full"_cp};
    case SQLITE_CANTOPEN:
        return {STG_E_FILENOTFOUND, "Databasfilen kan inte öppnas"_cp};
    case SQLITE_IOERR:
        return {E_FAIL, "Databasfilen kunde inte läsas eller skrivas"_cp};
    case SQLITE_CONSTRAINT:
        return {DB_E_INTEGRITYVIOLATION, "Värdet bryter mot en regel i databasen"_cp};
    case SQLITE_TOOBIG:
        return {DB_E_DATAOVERFLOW, "Värdet är för stort"_cp};
    case SQLITE_MISMATCH:
        return {DB_E_CANTCONVERTVALUE, "Värdet har fel typ för kolumnen"_cp};
    case SQLITE_NOMEM:
        return {E_OUTOFMEMORY, "Minnet "
                               "räcker inte"_cp};
    case SQLITE_INTERRUPT:
        return {DB_E_TIMEOUT, "Åtgärden avbröts"_cp};
    default:
        return {DB_E_ERRORSINCOMMAND, "Databasen kunde inte utföra SQL-satsen"_cp};
    }
}

[[noreturn]] void raise(sqlite3* db, int rc, const RWCString& context = RWCString()) {
    // The extended code of the connection's last error, when it is the one raised.
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    ErrorKind k = classify((extended & 0xFF) == (rc & 0xFF) ? extended : rc);
    RWCString text(k.lead);
    if (!context.isNull()) {
        text += ": " + context;
    } else if (db) {
        text += ": " + fromUtf8(sqlite3_errmsg(db));
    }
    text += ".";
    adoRaise(k.hr, text, sqliteSource);
}

// Prepared statements kept by their text for the next run of the same text: the data layer runs
// the same statements again and again (a batch of rows, a look-up per client), and preparing one
// parses its whole text. A statement is kept reset and with its values cleared, so it holds no
// lock and no value of the run before; only those that read or change rows are kept, and any
// other statement (one that may change the schema) ends all of them, as does the connection's
// close. Bounded in number and in the length of the texts, the least recently used going first.
class StatementCache {
public:
    StatementCache() = default;
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;
    ~StatementCache() { clear(); }

    // The kept statement of that text, out of the cache; nullptr when none is kept.
    sqlite3_stmt* take(std::string_view sql) {
        for (std::size_t i = kept_.size(); i-- > 0;) {
            if (kept_[i].sql == sql) {
                sqlite3_stmt* st = kept_[i].st;
                bytes_ -= kept_[i].sql.size();
                kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
                return st;
            }
        }
        return nullptr;
    }
    // Keeps a statement that has run (or failed): it is reset and its values cleared first.
    void keep(std::string sql, sqlite3_stmt* st) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (sql.size() > maxBytes) {
            sqlite3_finalize(st);
            return;
        }
        bytes_ += sql.size();
        kept_.push_back({std::move(sql), st});
        while (kept_.size() > maxCount || bytes_ > maxBytes) {
            bytes_ -= kept_.front().sql.size();
            sqlite3_finalize(kept_.front().st);
            kept_.erase(kept_.begin());
        }
    }
    void clear() {
        for (Kept& k : kept_) {
            sqlite3_finalize(k.st);
        }
        kept_.clear();
        bytes_ = 0;
    }

    // Whether a statement of this text may be kept: one that reads or changes rows.
    static bool keepable(std::string_view sql) {
        std::size_t i = 0;
        while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) {
            ++i;
        }
        std::size_t end = i;
        while (end < sql.size() && std::isalpha(static_cast<unsigned char>(sql[end]))) {
            ++end;
        }
        std::string word(sql.substr(i, end - i));
        for (char& c : word) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return word == "SELECT" || word == "INSERT" || word == "UPDATE" || word == "DELETE" ||
               word == "WITH" || word == "REPLACE" || word == "VALUES";
    }

private:
    static constexpr std::size_t maxCount = 32, maxBytes = 1 << 20;
    struct Kept {
        std::string sql;
        sqlite3_stmt* st;
    };
    std::vector<Kept> kept_; // the most recently used last
    std::size_t bytes_ = 0;
};

void columnType(const char* decl, Column& col) {
    if (!decl) {
        return;
    }
    std::string d(decl);
    for (char& c : d) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::size_t open = d.find('(');
    long size = open == std::string::npos ? 0 : std::atol(d.c_str() + open + 1);
    if (d.find("CHAR") != std::string::npos || d.find("TEXT") != std::string::npos ||
        d.find("CLOB") != std::string::npos) {
        col.type = size > 0 ? adVarWChar : adLongVarWChar;
        col.definedSize = size > 0 ? size : 1073741823;
    } else if (d.find("BIGINT") != std::string::npos) {
        col.type = adBigInt;
        col.definedSize = 8;
    } else if (d.find("INT") != std::string::npos) {
        col.type = adInteger;
        col.definedSize = 4;
    } else if (d.find("BOOL") != std::string::npos) {
        col.type = adBoolean;
        col.definedSize = 2;
    } else if (d.find("REAL") != std::string::npos || d.find("FLOA") != std::string::npos ||
               d.find("DOUB") != std::string::npos || d.find("NUMERIC") != std::string::npos ||
               d.find("DECIMAL") != std::string::npos) {
        col.type = adDouble;
        col.definedSize = 8;
    }
}

int collateSwedish(void*, int la, const void* a, int lb, const void* b) {
    return swedishCompare(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(la)),
                          std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lb)));
}

void likeSwedish(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    if (!pattern || !text) {
        return sqlite3_result_null(ctx);
    }
    char32_t escape = 0;
    if (argc == 3) {
        const auto* e = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
        if (!e || std::char_traits<char>::length(e) != 1) {
            return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        }
        escape = static_cast<unsigned char>(e[0]);
    }
    sqlite3_result_int(ctx, swedishLike(pattern, text, escape) ? 1 : 0);
}

int busyMilliseconds(long seconds) {
    // 0 means no limit, as for the command time-out of a connection.
    return seconds <= 0 ? INT_MAX : seconds >= INT_MAX / 1000 ? INT_MAX : static_cast<int>(seconds * 1000);
}

// Connections of closed database objects kept for a while (connection pooling): opening one
// reads and parses the whole schema of the file, which costs more than most statements, and the
// system opens a connection for nearly every operation. A connection is kept only when it is in
// no transaction, has no statement left, holds no lock of its own (not opened exclusively) and
// has nothing attached or temporary; it is taken again only for the same file and mode, and only
// while the file at that path is still the one it has open. Every open checks the file as a new
// one would and reads the schema again, so a lock held elsewhere is found as before, and the
// engine notices a schema or content changed by another connection at the next read.
class ConnectionPool : public IdlePool<sqlite3*, std::string> {
public:
    ConnectionPool() : IdlePool(4, [](sqlite3* db) { sqlite3_close_v2(db); }) {}

    static bool keepable(sqlite3* db) {
        if (!sqlite3_get_autocommit(db) || sqlite3_next_stmt(db, nullptr) || sqlite3_db_name(db, 2)) {
            return false;
        }
        sqlite3_stmt* st = nullptr;
        bool temporary = true;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM temp.sqlite_master LIMIT 1", -1, &st, nullptr) ==
            SQLITE_OK) {
            temporary = sqlite3_step(st) != SQLITE_DONE;
        }
        sqlite3_finalize(st);
        return !temporary;
    }

    sqlite3* take(const std::string& key) {
        sqlite3* db = IdlePool::take(key);
        // The file was deleted, renamed or replaced since: the connection still has the old one.
        int moved = 1;
        if (db && (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved)) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
        return db;
    }
    // The key is the file's path and the mode ("r" or "w"); the connection belongs to the file.
    void give(std::string key, sqlite3* db) {
        std::string path = key.substr(0, key.size() - 1);
        IdlePool::give(std::move(key), std::move(path), db);
    }
};

ConnectionPool& pool() {
    static ConnectionPool p;
    return p;
}

class SqliteEngine : public Engine {
public:
    SqliteEngine(sqlite3* db, RWCString path) : db_(db), path_(std::move(path)) {}
    ~SqliteEngine() override {
        statements_.clear();
        if (!poolKey_.empty() && !ConnectionPool::ended && ConnectionPool::keepable(db_)) {
            pool().give(std::move(poolKey_), db_);
        } else {
            sqlite3_close_v2(db_);
        }
    }
    // The key under which the connection is kept when it closes; none keeps it from the pool.
    void setPoolKey(std::string key) { poolKey_ = std::move(key); }

    EngineKind kind() const override { return EngineKind::sqlite; }
    const char* source() const override { return sqliteSource; }
    EngineInfo info() override { return {"SQLite", sqlite3_libversion(), "", "SQLite 3"}; }

    Result execute(const RWCString& sql, const std::vector<Param>& params, bool fetchRows) override {
        countStatementSent();
        std::string utf8 = toUtf8(sql.view());
        // The statement goes back to the cache (or is finalized) however the run ends.
        struct Statement {
            StatementCache& cache;
            std::string& sql;
            bool keep;
            sqlite3_stmt* st = nullptr;
            ~Statement() {
                if (!st) {
                    return;
                }
                if (keep) {
                    cache.keep(std::move(sql), st);
                } else {
                    sqlite3_finalize(st);
                    // It may have changed the schema: no statement prepared before is kept.
                    cache.clear();
                }
            }
        } s{statements_, utf8, StatementCache::keepable(utf8)};
        if (s.keep) {
            s.st = statements_.take(utf8);
        }
        if (!s.st) {
            int rc = sqlite3_prepare_v2(db_, utf8.data(), static_cast<int>(utf8.size()), &s.st, nullptr);
            if (rc != SQLITE_OK) {
                raise(db_, rc);
            }
        }
        Result result;
        if (!s.st) {
            return result; // only blanks or comments
        }
        bind(s.st, params);
        // The first step comes before the columns are read: a statement whose tables another
        // connection changed is prepared again there, and its columns are those of the table now.
        int rc = sqlite3_step(s.st);
        int cols = sqlite3_column_count(s.st);
        result.hasRows = cols > 0;
        RowSet& rows = result.rows;
        for (int c = 0; c < cols; ++c) {
            Column col;
            col.name = fromUtf8(sqlite3_column_name(s.st, c));
            if (const char* t = sqlite3_column_table_name(s.st, c)) {
                col.table = fromUtf8(t);
            }
            if (const char* o = sqlite3_column_origin_name(s.st, c)) {
                col.baseName = fromUtf8(o);
            }
            columnType(sqlite3_column_decltype(s.st, c), col);
            rows.columns.push_back(std::move(col));
        }
        for (; rc == SQLITE_ROW; rc = sqlite3_step(s.st)) {
            if (!fetchRows) {
                continue;
            }
            // Each value is read once through its value object; the connection belongs to one
            // thread, so that is safe.
            Cell* row = rows.appendRow();
            for (int c = 0; c < cols; ++c) {
                Cell& cell = *new (row + c) Cell();
                sqlite3_value* v = sqlite3_column_value(s.st, c);
                switch (sqlite3_value_type(v)) {
                case SQLITE_INTEGER:
                    cell.kind = CellKind::integer;
                    cell.i = sqlite3_value_int64(v);
                    break;
                case SQLITE_FLOAT:
                    cell.kind = CellKind::real;
                    cell.d = sqlite3_value_double(v);
                    break;
                case SQLITE_NULL:
                    break;
                default: {
                    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                    std::string_view text(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
                    rows.putTextFromUtf8(cell, text);
                }
                }
            }
        }
        if (rc != SQLITE_DONE) {
            raise(db_, rc);
        }
        countFetchedRows(rows.rowCount());
        if (cols == 0) {
            result.affected = sqlite3_changes(db_);
        }
        return result;
    }

    void setCommandTimeout(long seconds) override { sqlite3_busy_timeout(db_, busyMilliseconds(seconds)); }

    void begin() override { run("BEGIN IMMEDIATE"); }
    void commit() override { run("COMMIT"); }
    void rollback() override {
        if (!sqlite3_get_autocommit(db_)) {
            run("ROLLBACK");
        }
    }

    std::vector<RWCString> tableNames() override {
        return firstColumnTexts(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
            "ORDER BY name",
            {});
    }

    std::vector<CatalogColumn> columnsOf(const RWCString& table) override {
        Result r = execute("SELECT name, type, \"notnull\" FROM pragma_table_info(?) ORDER BY cid",
                           {Param{_variant_t(table)}}, true);
        std::vector<CatalogColumn> out;
        for (std::size_t i = 0; i < r.rows.rowCount(); ++i) {
            CatalogColumn c;
            c.name = r.rows.text(r.rows.cell(i, 0));
            Column probe;
            columnType(RWCString(r.rows.text(r.rows.cell(i, 1))).data(), probe);
            c.type = probe.type;
            c.definedSize = probe.definedSize;
            c.nullable = r.rows.cell(i, 2).i == 0;
            out.push_back(std::move(c));
        }
        return out;
    }

    std::vector<RWCString> primaryKeyOf(const RWCString& table) override {
        return firstColumnTexts("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk",
                                {Param{_variant_t(table)}});
    }

    const char* rowLocator() const override { return "rowid"; }
    const char* nullSafeEquals() const override { return "IS"; }

private:
    void run(const char* sql) {
        char* err = nullptr;
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
        sqlite3_free(err);
        if (rc != SQLITE_OK) {
            raise(db_, rc);
        }
    }

    void bind(sqlite3_stmt* st, const std::vector<Param>& params) {
        int expected = sqlite3_bind_parameter_count(st);
        if (expected != static_cast<int>(params.size())) {
            adoRaise(adErrInvalidArgument,
                     RWCString("SQL-satsen väntar "_cp) + std::to_string(expected) + " värden men fick "_cp +
                         std::to_string(params.size()) + ".",
                     sqliteSource);
        }
        for (int i = 0; i < expected; ++i) {
            const Param& p = params[static_cast<std::size_t>(i)];
            int rc = SQLITE_OK;
            if (p.value.isNull() || p.value.isEmpty()) {
                rc = sqlite3_bind_null(st, i + 1);
            } else {
                switch (p.sentType()) {
                case adDouble:
                case adNumeric:
                    rc = sqlite3_bind_double(st, i + 1, static_cast<double>(p.value));
                    break;
                case adInteger:
                case adSmallInt:
                case adBigInt:
                    rc = sqlite3_bind_int64(st, i + 1, static_cast<long long>(p.value));
                    break;
                case adBoolean:
                    rc = sqlite3_bind_int(st, i + 1, static_cast<bool>(p.value) ? 1 : 0);
                    break;
                default: {
                    // Plain ASCII is its own UTF-8: bound from the value's text without a copy of ours
                    // (data() is never null, so the empty text stays a text).
                    const _bstr_t text = static_cast<_bstr_t>(p.value);
                    const std::string_view cp1252 = text.view();
                    if (isAscii(cp1252)) {
                        rc = sqlite3_bind_text(st, i + 1, text.data(), static_cast<int>(cp1252.size()),
                                               SQLITE_TRANSIENT);
                    } else {
                        const std::string t = cp1252ToUtf8(RWCString(cp1252));
                        rc = sqlite3_bind_text(st, i + 1, t.data(), static_cast<int>(t.size()),
                                               SQLITE_TRANSIENT);
                    }
                }
                }
            }
            if (rc != SQLITE_OK) {
                raise(db_, rc);
            }
        }
    }

    sqlite3* db_;
    RWCString path_;
    std::string poolKey_;
    StatementCache statements_;
};

struct FileState {
    bool exists = false, directory = false;
    long long size = 0;
};

FileState stateOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return {};
    }
    return {true, S_ISDIR(st.st_mode), static_cast<long long>(st.st_size)};
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileName(const RWCString& path) {
    std::string p = toUtf8(path.view());
    return p.empty() || p[0] == '/' ? p : "./" + p; // never read as a URI
}

// The helper threads a large sort of a connection may use (at most four, one core left free). A
// sort larger than the connection's cache is written out in parts; with helpers, they sort and
// merge the parts while the statement reads on, and the order is the same as without them. A
// million clients sorted by name cost a fraction of what they did. The Swedish collation keeps no
// state, so the helpers may call it.
int sortThreads() {
    const auto cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, 4);
}

// The Swedish collation and LIKE of every connection the program opens, and its sort threads.
void setUpConnection(sqlite3* db) {
    sqlite3_limit(db, SQLITE_LIMIT_WORKER_THREADS, sortThreads());
    sqlite3_create_collation(db, swedishCollation, SQLITE_UTF8, nullptr, collateSwedish);
    sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeSwedish, nullptr,
                            nullptr);
    sqlite3_create_function(db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeSwedish, nullptr,
                            nullptr);
}

} // namespace

int openSqliteFile(const std::string& path, sqlite3** db, int flags) {
    // SQLite counts the bytes of every allocation of every connection under one lock of the whole
    // process, for memory statistics the program never reads (nor a heap limit, which needs them),
    // and connections at work on several threads take turns at that lock. The counting can only
    // be turned off before SQLite's first use in the process, which is the first open of a file.
    static const bool uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    static_cast<void>(uncounted);
    return sqlite3_open_v2(path.c_str(), db, flags, nullptr);
}

std::unique_ptr<Engine> openSqlite(const ConnectionTarget& target, const OpenOptions& options) {
    const RWCString& shown = target.dataSource;
    std::string path = fileName(shown);
    FileState fs = stateOf(path);
    if (!fs.exists) {
        adoRaise(STG_E_FILENOTFOUND, "Databasfilen finns inte: " + shown + ".", sqliteSource);
    }
    if (fs.directory) {
        adoRaise(STG_E_INVALIDHEADER, shown + " är en mapp och ingen databasfil."_cp, sqliteSource);
    }
    if (fs.size == 0) {
        adoRaise(STG_E_INVALIDHEADER, "Filen är ingen databas (den är tom): "_cp + shown + ".", sqliteSource);
    }
    bool readOnly = (options.mode & adModeReadWrite) == adModeRead;
    if (::access(path.c_str(), R_OK) != 0) {
        adoRaise(E_ACCESSDENIED, "Behörighet saknas för att läsa databasfilen: "_cp + shown + ".",
                 sqliteSource);
    }
    if (!readOnly && ::access(path.c_str(), W_OK) != 0) {
        adoRaise(STG_E_ACCESSDENIED, "Databasen är skrivskyddad: "_cp + shown + ".", sqliteSource);
    }
    if (!readOnly && ::access(folderOf(path).c_str(), W_OK) != 0) {
        adoRaise(STG_E_ACCESSDENIED, "Mappen med databasen är skrivskyddad: "_cp + shown + ".", sqliteSource);
    }

    // An exclusive connection keeps its lock while it is open: it is never kept in the pool.
    const bool exclusive = (options.mode & adModeShareExclusive) == adModeShareExclusive;
    std::string poolKey = exclusive || ConnectionPool::ended ? std::string() : path + (readOnly ? "r" : "w");
    sqlite3* db = poolKey.empty() ? nullptr : pool().take(poolKey);
    const bool reused = db != nullptr;
    int rc = SQLITE_OK;
    if (!reused) {
        // A connection belongs to one thread, so the engine's own locking of each call is not needed.
        int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
        rc = openSqliteFile(path, &db, flags);
    }
    auto engine = std::make_unique<SqliteEngine>(db, shown);
    if (rc != SQLITE_OK) {
        raise(db, rc, shown);
    }
    if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {
        adoRaise(STG_E_ACCESSDENIED, "Databasen är skrivskyddad: "_cp + shown + ".", sqliteSource);
    }

    if (!reused) {
        setUpConnection(db);
    }

    // The first read tells a database from another file and finds a lock held elsewhere.
    sqlite3_busy_timeout(db, busyMilliseconds(options.connectionTimeout));
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        raise(db, rc, shown);
    }
    if (exclusive) {
        rc = sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr,
                          nullptr);
        if (rc != SQLITE_OK) {
            raise(db, rc, shown);
        }
    }
    engine->setCommandTimeout(options.commandTimeout);
    engine->setPoolKey(std::move(poolKey));
    return engine;
}

void warmKeptConnections(const ConnectionTarget& target, int count) {
    const std::string path = fileName(target.dataSource);
    const FileState fs = stateOf(path);
    // Only a file that an open for reading and writing would take: for any other the open that
    // follows tells the user why, as it does without this.
    if (!fs.exists || fs.directory || fs.size == 0 || ::access(path.c_str(), R_OK | W_OK) != 0 ||
        ::access(folderOf(path).c_str(), W_OK) != 0) {
        return;
    }
    // Each connection reads the whole schema, which is what its open costs: they read side by side.
    const auto warmOne = [&path] {
        if (ConnectionPool::ended) {
            return;
        }
        sqlite3* db = nullptr;
        if (openSqliteFile(path, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX) != SQLITE_OK ||
            sqlite3_db_readonly(db, "main") == 1) {
            sqlite3_close_v2(db);
            return;
        }
        setUpConnection(db);
        // No waiting: a database locked elsewhere is left to the open that follows.
        if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK ||
            !ConnectionPool::keepable(db)) {
            sqlite3_close_v2(db);
            return;
        }
        pool().give(path + "w", db);
    };
    std::vector<std::jthread> others;
    for (int i = 1; i < count; ++i) {
        others.emplace_back([&warmOne] {
            try {
                warmOne();
            } catch (const std::bad_alloc&) {
                // Nothing is kept; the open that follows opens its own.
            }
        });
    }
    if (count > 0) {
        warmOne();
    }
}

std::size_t keptConnectionCount(const ConnectionTarget& target) {
    return ConnectionPool::ended ? 0 : pool().count(fileName(target.dataSource));
}

void closeKeptConnections(const ConnectionTarget& target) {
    if (!ConnectionPool::ended) {
        pool().close(fileName(target.dataSource));
    }
}

void createSqliteDatabase(const RWCString& path) {
    std::string p = fileName(path);
    if (stateOf(p).exists) {
        adoRaise(STG_E_FILEALREADYEXISTS, "Databasfilen finns redan: " + path + ".", sqliteSource);
    }
    if (!stateOf(folderOf(p)).directory) {
        adoRaise(STG_E_PATHNOTFOUND, "Mappen för databasen finns inte: "_cp + path + ".", sqliteSource);
    }
    sqlite3* db = nullptr;
    int rc = openSqliteFile(p, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc == SQLITE_OK) {
        // Writing the header makes the file a database of its own from the start (an empty file
        // is refused when opened).
        rc = sqlite3_exec(db, "PRAGMA application_id = 1262832717", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        RWCString text = fromUtf8(db ? sqlite3_errmsg(db) : "");
        sqlite3_close_v2(db);
        ::unlink(p.c_str());
        adoRaise(STG_E_ACCESSDENIED, "Databasfilen kan inte skapas: " + path + " (" + text + ").",
                 sqliteSource);
    }
    sqlite3_close_v2(db);
}

} // namespace ado
