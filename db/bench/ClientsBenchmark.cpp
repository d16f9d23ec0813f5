// Fills the client register with 10,000 and then 100,000 clients on each engine and times two
// readings of the database object against the engine's own API reading the same rows (SQLite's
// C API; ODBC with bound columns and a thousand rows per fetch, on a connection opened before):
// the name list of the client chooser, and a read of every client row by row through the member
// record set. Prints the times and their ratios. Not a test: run it by hand, in a build with
// optimisation (the default of scripts/build.sh).
//     db_bench            (the file database; the server database too when the KELMO_PG_*
//                          variables name one, as scripts/test-postgres.sh sets them)
// Its settings, data folder and databases are its own and are removed afterwards.

#include "core/CProgramSettings.h"
#include "core/CRegistry.h"
#include "core/CTextList.h"
#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "db/DatabaseFiles.h"
#include "db/Schema.h"
#include "platform/ado/SwedishText.h"
#include "platform/com/ComInit.h"
#include "platform/rw/cp1252Literal.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kSizes[] = {10000, 100000};
constexpr int kRounds = 7;

// The statement of the name list as the database object runs it for its chooser.
constexpr const char* kNameQuery =
    "SELECT Name FROM BASINFO WHERE Arkiverad = 0 ORDER BY Name COLLATE SWEDISH, Name";

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// What a reading saw, so that the two sides of a comparison can be seen to read the same rows.
struct Seen {
    long rows = 0;
    std::size_t bytes = 0;
    double sum = 0;
};

double elapsed(const std::function<Seen()>& run, Seen& seen) {
    const auto start = std::chrono::steady_clock::now();
    seen = run();
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
    return ms.count();
}

// One statement that fills the register on the engine itself: keys, names with Swedish letters in
// both cases, customer numbers, a few texts and numbers, every tenth client archived.
std::string fillStatement(bool file, int clients) {
    const std::string key = file ? "printf('%010d', g)" : "lpad(CAST(g AS VARCHAR(10)), 10, '0')";
    std::string values = key +
                         ", CASE g % 5 WHEN 0 THEN 'Åsa ' WHEN 1 THEN 'örn ' WHEN 2 THEN 'Ärlig ' "_cp
                         "WHEN 3 THEN 'bo ' ELSE 'Bo ' END || CAST(g AS VARCHAR(10)), CAST(g * 7 % 100000 AS "
                         "VARCHAR(10)), 'Storgatan ' || CAST(g % 90 AS VARCHAR(10)), 'Göteborg', "_cp
                         "'Kommentar om kunden nummer ' || CAST(g AS VARCHAR(10)), g * 0.5, "
                         "CASE WHEN g % 10 = 0 THEN 1 ELSE 0 END";
    const std::string insert =
        "INSERT INTO BASINFO (PersonalNo, Name, CustomNo, StreetAddress, City, Comments, "
        "ExtraNum1, Arkiverad) SELECT " +
        values;
    if (file) {
        return "WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < " +
               std::to_string(clients) + ") " + insert + " FROM s";
    }
    return insert + " FROM generate_series(1, " + std::to_string(clients) + ") AS s(g)";
}

// ---- the engine's own reading ----

int swedishCollation(void*, int la, const void* a, int lb, const void* b) {
    return ado::swedishCompare(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(la)),
                               std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lb)));
}

// SQLite's own connection to the database file, with the Swedish collation the layer registers.
struct SqliteSession {
    sqlite3* db = nullptr;
    explicit SqliteSession(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_create_collation(db, ado::swedishCollation, SQLITE_UTF8, nullptr, swedishCollation);
    }
    ~SqliteSession() { sqlite3_close(db); }
    SqliteSession(const SqliteSession&) = delete;
    SqliteSession& operator=(const SqliteSession&) = delete;
};

Seen sqliteRead(sqlite3* db, const char* query) {
    Seen k;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, query, -1, &st, nullptr);
    const int columns = sqlite3_column_count(st);
    std::vector<std::string> kept;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            if (sqlite3_column_type(st, i) == SQLITE_FLOAT || sqlite3_column_type(st, i) == SQLITE_INTEGER) {
                k.sum += sqlite3_column_double(st, i);
            } else {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                const int n = sqlite3_column_bytes(st, i);
                kept.emplace_back(text ? text : "", static_cast<std::size_t>(n));
                k.bytes += static_cast<std::size_t>(n);
            }
        }
        ++k.rows;
    }
    sqlite3_finalize(st);
    return k;
}

// An ODBC session of the benchmark's own, with the driver settings the layer uses.
struct OdbcSession {
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    explicit OdbcSession(const std::string& database) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment);
        SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, environment, &dbc);
        std::string text = "DRIVER={PostgreSQL ANSI};SERVER=" + env("KELMO_PG_HOST") +
                           ";PORT=" + env("KELMO_PG_PORT") + ";DATABASE=" + database +
                           ";UID=" + env("KELMO_PG_USER") + ";PWD={" + env("KELMO_PG_PASSWORD") +
                           "};ConnSettings={SET client_encoding TO 'WIN1252'};CommLog=0;Debug=0;"
                           "UseDeclareFetch=0;";
        SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0, nullptr,
                         SQL_DRIVER_NOPROMPT);
    }
    ~OdbcSession() {
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, environment);
    }
    OdbcSession(const OdbcSession&) = delete;
    OdbcSession& operator=(const OdbcSession&) = delete;
};

// Bound columns, a thousand rows per fetch: numbers as doubles, the rest as characters in a
// buffer of the column's width.
Seen odbcRead(SQLHDBC dbc, const char* query) {
    constexpr SQLULEN block = 1000;
    Seen k;
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    SQLULEN fetched = 0;
    SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(block), 0);
    SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(query)), SQL_NTS);
    SQLSMALLINT columns = 0;
    SQLNumResultCols(st, &columns);
    struct Bound {
        bool number = false;
        SQLLEN width = 0;
        std::vector<char> text;
        std::vector<double> value;
        std::vector<SQLLEN> ind;
    };
    std::vector<Bound> bound(static_cast<std::size_t>(columns));
    for (SQLUSMALLINT i = 1; i <= columns; ++i) {
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLDescribeCol(st, i, nullptr, 0, nullptr, &type, &size, nullptr, nullptr);
        Bound& b = bound[i - 1];
        b.number = type == SQL_DOUBLE || type == SQL_FLOAT || type == SQL_INTEGER;
        b.ind.resize(block);
        if (b.number) {
            b.value.resize(block);
            SQLBindCol(st, i, SQL_C_DOUBLE, b.value.data(), 0, b.ind.data());
        } else {
            b.width = static_cast<SQLLEN>(std::min<SQLULEN>(size, 4095) + 1);
            b.text.resize(block * static_cast<std::size_t>(b.width));
            SQLBindCol(st, i, SQL_C_CHAR, b.text.data(), b.width, b.ind.data());
        }
    }
    std::vector<std::string> kept;
    while (SQL_SUCCEEDED(SQLFetch(st))) {
        for (SQLULEN r = 0; r < fetched; ++r) {
            for (const Bound& b : bound) {
                const SQLLEN n = b.ind[r];
                if (b.number) {
                    k.sum += n == SQL_NULL_DATA ? 0 : b.value[r];
                } else {
                    const std::size_t length = n > 0 ? static_cast<std::size_t>(n) : 0;
                    kept.emplace_back(&b.text[r * static_cast<std::size_t>(b.width)],
                                      std::min(length, static_cast<std::size_t>(b.width) - 1));
                    k.bytes += length;
                }
            }
            ++k.rows;
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return k;
}

// ---- the database object's reading ----

Seen nameList(CDataBase& db) {
    Seen k;
    CTextList list;
    CTextList* p = &list;
    db.getNameList(p, 0, 0);
    for (const RWCString* name : list.list()) {
        k.bytes += name->length();
        ++k.rows;
    }
    return k;
}

Seen everyClient(CDataBase& db) {
    Seen k;
    db.openRecordSet(1);
    for (_RecordsetPtr rs = db.getRecordSet(); !rs->GetEOF(); rs->MoveNext()) {
        const CBasinfoRec r = db.getBasRecord();
        k.sum += r.number(CBasinfoRec::ExtraNum1) + r.number(CBasinfoRec::Arkiverad);
        k.bytes += r.text(CBasinfoRec::Name).length();
        ++k.rows;
    }
    db.closeRecordSet();
    return k;
}

void line(const char* what, double layer, double engine, const Seen& a, const Seen& b) {
    std::printf("  %-22s %9.1f ms  engine %9.1f ms  ratio %5.2f", what, layer, engine, layer / engine);
    if (a.rows != b.rows) {
        std::printf("  (rows differ: %ld and %ld)", a.rows, b.rows);
    }
    std::printf("\n");
}

void measure(const char* engine, bool file, const std::string& dataFolder, const std::function<void()>& empty,
             const std::function<void(const std::string&)>& run,
             const std::function<Seen(const char*)>& ownRead) {
    for (int clients : kSizes) {
        empty();
        run(fillStatement(file, clients));
        CDataBase db("2013");
        if (!db.openDatabase(dataFolder.c_str(), "rovantak")) {
            std::printf("%s: the database did not open\n", engine);
            return;
        }
        Seen layerNames, engineNames, layerAll, engineAll;
        double tNames = 1e300, tOwnNames = 1e300, tAll = 1e300, tOwnAll = 1e300;
        // The four in turn, round by round, so that a busy moment of the machine falls on all.
        for (int round = 0; round < kRounds; ++round) {
            tNames = std::min(tNames, elapsed([&] { return nameList(db); }, layerNames));
            tOwnNames = std::min(tOwnNames, elapsed([&] { return ownRead(kNameQuery); }, engineNames));
            tAll = std::min(tAll, elapsed([&] { return everyClient(db); }, layerAll));
            tOwnAll = std::min(tOwnAll, elapsed([&] { return ownRead("SELECT * FROM BASINFO"); }, engineAll));
        }
        std::printf("%s, %d clients (best of %d)\n", engine, clients, kRounds);
        line("name list", tNames, tOwnNames, layerNames, engineNames);
        line("every client's row", tAll, tOwnAll, layerAll, engineAll);
    }
}

// Settings of the benchmark's own, in a folder of its own.
void useOwnSettings(const std::string& root) {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
        const std::string folder = root + "/" + name;
        std::filesystem::create_directories(folder);
        ::setenv(name, folder.c_str(), 1);
    }
}

void setSetting(const SettingKey& name, const std::string& value) {
    CMyADODataBase db("2013");
    db.makeSettings().setSettingString(name, value.c_str());
}

void setKindAndFolder(int kind, const std::string& folder) {
    CMyADODataBase db("2013");
    db.makeSettings().setSettingDatabasTyp(kind);
    setSetting(keys::kMapparData, folder);
    CRegistry().writeString(dataFolderSettingKey("2013"), folder.c_str());
}

_ConnectionPtr connect(const std::string& text) {
    _ConnectionPtr c;
    c.CreateInstance("ADODB.Connection");
    c->Open(text.c_str());
    return c;
}

} // namespace

int main() {
    CoInitialize(nullptr);
    const std::string root =
        std::filesystem::temp_directory_path() / ("kelmo-db-bench-" + std::to_string(::getpid()));
    int result = 0;
    try {
        useOwnSettings(root);
        const std::string folder = root + "/data";
        std::filesystem::create_directories(folder);

        setKindAndFolder(1, folder);
        {
            CMyADODataBase db("2013");
            if (!db.initDatabaseFiles(folder.c_str())) {
                throw std::runtime_error("the file database was not created");
            }
        }
        const std::string file = folder + "/" + databaseFileName().std();
        _ConnectionPtr sqlite = connect("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + file);
        {
            SqliteSession own(file);
            measure(
                "SQLite", true, folder,
                [&] { sqlite->Execute("DELETE FROM BASINFO", nullptr, adExecuteNoRecords); },
                [&](const std::string& s) { sqlite->Execute(s.c_str(), nullptr, adExecuteNoRecords); },
                [&](const char* q) { return sqliteRead(own.db, q); });
        }
        sqlite->Close();

        if (!env("KELMO_PG_HOST").empty()) {
            const std::string base = " driver={PostgreSQL ANSI}; server=" + env("KELMO_PG_HOST") + "," +
                                     env("KELMO_PG_PORT") + "; uid=" + env("KELMO_PG_USER") + "; pwd={" +
                                     env("KELMO_PG_PASSWORD") + "}; database=";
            const std::string name = "kelmo_db_bench_" + std::to_string(::getpid());
            _ConnectionPtr admin = connect(base + "postgres");
            admin->Execute(("CREATE DATABASE " + name).c_str(), nullptr, adExecuteNoRecords);
            setKindAndFolder(2, folder);
            setSetting(keys::kDatabasServer, env("KELMO_PG_HOST") + "," + env("KELMO_PG_PORT"));
            setSetting(keys::kDatabasAnvandarnamn, env("KELMO_PG_USER"));
            setSetting(keys::kDatabasLosenord, env("KELMO_PG_PASSWORD"));
            setSetting(keys::kDatabasNamn, name);
            _ConnectionPtr pg = connect(base + name);
            createSchema(pg);
            {
                OdbcSession own(name);
                measure(
                    "PostgreSQL", false, folder,
                    [&] { pg->Execute("DELETE FROM BASINFO", nullptr, adExecuteNoRecords); },
                    [&](const std::string& s) { pg->Execute(s.c_str(), nullptr, adExecuteNoRecords); },
                    [&](const char* q) { return odbcRead(own.dbc, q); });
            }
            pg->Close();
            // The sessions closed connections left are in the way of the drop until they end.
            _Connection::ClosePooledSessions((base + name).c_str());
            admin->Execute(("DROP DATABASE " + name).c_str(), nullptr, adExecuteNoRecords);
            admin->Close();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        result = 1;
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    CoUninitialize();
    return result;
}
