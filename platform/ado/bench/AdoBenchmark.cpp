// Reads 100,000 rows of a 40-column table (20 texts, 20 numbers) three ways on each engine: the
// fastest plain loop over the engine's own API (SQLite's C API; ODBC with bound columns and a
// thousand rows per fetch), the layer's record set, and the layer's record binding, and prints the
// times and their ratios. Each takes the best of seven rounds; the connections are opened before.
// Not a test: run it by hand, in a build with optimisation (the default of scripts/build.sh).
//     platform_ado_bench            (the file database; the server database too when the
//                                    KELMO_PG_* variables name one, as scripts/test-postgres.sh sets)

#include "platform/ado/Ado.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/RecordBinding.h"
#include "platform/com/ComInit.h"
#include "platform/rw/cp1252Literal.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int rows = 100000;
constexpr int texts = 20, numbers = 20;

struct Checksum {
    double sum = 0;
    std::size_t bytes = 0;
    long rows = 0;
};

constexpr int rounds = 7;

double elapsed(const std::function<Checksum()>& run, Checksum& out) {
    auto start = std::chrono::steady_clock::now();
    out = run();
    std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
    return ms.count();
}

std::string createTable() {
    std::string sql = "CREATE TABLE BENCH (";
    for (int i = 0; i < texts; ++i) {
        sql += "T" + std::to_string(i) + " VARCHAR(40), ";
    }
    for (int i = 0; i < numbers; ++i) {
        sql += "N" + std::to_string(i) + " DOUBLE PRECISION" + (i + 1 < numbers ? ", " : ")");
    }
    return sql;
}

// One statement that fills the table on the engine itself; g is the row number.
std::string fillTable(const std::string& numbersFrom) {
    std::string sql = "INSERT INTO BENCH SELECT ";
    for (int i = 0; i < texts; ++i) {
        sql += "'Åsa "_cp
               "Öberg-' || CAST(g AS VARCHAR(10)) || '-"_cp +
               std::to_string(i) + "', ";
    }
    for (int i = 0; i < numbers; ++i) {
        sql += "g * 0.25 + " + std::to_string(i) + (i + 1 < numbers ? ", " : " ");
    }
    return sql + numbersFrom;
}

class CBenchRec : public CADORecordBinding {
public:
    const ADO_BINDING_ENTRY* GetADOBindingEntries() const override;
    char text[texts][41] = {};
    double number[numbers] = {};
    std::uint32_t status[texts + numbers] = {};
};

template <int I> void* textAt(CADORecordBinding& r) {
    return static_cast<CBenchRec&>(r).text[I];
}
template <int I> void* numberAt(CADORecordBinding& r) {
    return &static_cast<CBenchRec&>(r).number[I];
}
template <int I> void* statusAt(CADORecordBinding& r) {
    return &static_cast<CBenchRec&>(r).status[I];
}

template <int... T, int... N>
constexpr auto entries(std::integer_sequence<int, T...>, std::integer_sequence<int, N...>) {
    return std::array<ADO_BINDING_ENTRY, texts + numbers + 1>{
        ADO_BINDING_ENTRY{T + 1, adVarChar, 0, 0, 41, &textAt<T>, &statusAt<T>, nullptr, true}...,
        ADO_BINDING_ENTRY{texts + N + 1, adDouble, 0, 0, 8, &numberAt<N>, &statusAt<texts + N>, nullptr,
                          true}...,
        ADO_BINDING_ENTRY{}};
}
constexpr auto benchEntries =
    entries(std::make_integer_sequence<int, texts>(), std::make_integer_sequence<int, numbers>());

const ADO_BINDING_ENTRY* CBenchRec::GetADOBindingEntries() const {
    return benchEntries.data();
}

Checksum throughRecordset(const _ConnectionPtr& c) {
    Checksum k;
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    rs->PutCursorLocation(adUseClient);
    rs->Open("SELECT * FROM BENCH", c, adOpenStatic, adLockReadOnly, adCmdText);
    for (; !rs->GetEOF(); rs->MoveNext()) {
        for (long i = 0; i < texts; ++i) {
            k.bytes += static_cast<_bstr_t>(rs->GetCollect(i)).length();
        }
        for (long i = texts; i < texts + numbers; ++i) {
            k.sum += static_cast<double>(rs->GetCollect(i));
        }
        ++k.rows;
    }
    rs->Close();
    return k;
}

Checksum throughBinding(const _ConnectionPtr& c) {
    Checksum k;
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    rs->PutCursorLocation(adUseClient);
    rs->Open("SELECT * FROM BENCH", c, adOpenStatic, adLockReadOnly, adCmdText);
    IADORecordBindingPtr binding(rs);
    CBenchRec rec;
    binding->BindToRecordset(&rec);
    for (; !rs->GetEOF(); rs->MoveNext()) {
        for (int i = 0; i < texts; ++i) {
            k.bytes += std::char_traits<char>::length(rec.text[i]);
        }
        for (int i = 0; i < numbers; ++i) {
            k.sum += rec.number[i];
        }
        ++k.rows;
    }
    rs->Close();
    return k;
}

Checksum plainSqlite(sqlite3* db) {
    Checksum k;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM BENCH", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < texts; ++i) {
            sqlite3_column_text(st, i);
            k.bytes += static_cast<std::size_t>(sqlite3_column_bytes(st, i));
        }
        for (int i = texts; i < texts + numbers; ++i) {
            k.sum += sqlite3_column_double(st, i);
        }
        ++k.rows;
    }
    sqlite3_finalize(st);
    return k;
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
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

// Bound columns, a thousand rows per fetch: the texts as characters, the numbers as doubles.
Checksum plainOdbc(SQLHDBC dbc) {
    constexpr SQLULEN block = 1000;
    constexpr SQLLEN width = 41;
    Checksum k;
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    std::vector<char> text(texts * block * width);
    std::vector<double> number(numbers * block);
    std::vector<SQLLEN> ind((texts + numbers) * block);
    SQLULEN fetched = 0;
    SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(block), 0);
    SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT * FROM BENCH")), SQL_NTS);
    for (SQLUSMALLINT i = 0; i < texts; ++i) {
        SQLBindCol(st, i + 1, SQL_C_CHAR, &text[i * block * width], width, &ind[i * block]);
    }
    for (SQLUSMALLINT i = 0; i < numbers; ++i) {
        SQLBindCol(st, texts + i + 1, SQL_C_DOUBLE, &number[i * block], 0, &ind[(texts + i) * block]);
    }
    while (SQL_SUCCEEDED(SQLFetch(st))) {
        for (SQLULEN r = 0; r < fetched; ++r) {
            for (std::size_t i = 0; i < texts; ++i) {
                const SQLLEN n = ind[i * block + r];
                k.bytes += n > 0 ? static_cast<std::size_t>(n) : 0;
            }
            for (std::size_t i = 0; i < numbers; ++i) {
                k.sum += number[i * block + r];
            }
            ++k.rows;
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return k;
}

void report(const char* engine, const std::function<Checksum()>& plain, const _ConnectionPtr& c) {
    Checksum a, b, r;
    double tPlain = 1e300, tRecordset = 1e300, tBinding = 1e300;
    // The three in turn, round by round, so that a busy moment of the machine falls on all three.
    for (int i = 0; i < rounds; ++i) {
        tPlain = std::min(tPlain, elapsed(plain, a));
        tRecordset = std::min(tRecordset, elapsed([&] { return throughRecordset(c); }, b));
        tBinding = std::min(tBinding, elapsed([&] { return throughBinding(c); }, r));
    }
    std::printf("%s: %d rows of %d columns (best of %d)\n", engine, rows, texts + numbers, rounds);
    std::printf("  engine's own API  %9.1f ms\n", tPlain);
    std::printf("  record set        %9.1f ms   %5.2f x the engine\n", tRecordset, tRecordset / tPlain);
    std::printf("  record binding    %9.1f ms   %5.2f x the engine\n", tBinding, tBinding / tPlain);
    // The three loops read the same: texts differ only where the engine's bytes are UTF-8.
    if (a.rows != rows || b.rows != rows || r.rows != rows || a.sum != b.sum || b.sum != r.sum ||
        b.bytes != r.bytes) {
        std::printf("  the three reads differ: %ld/%ld/%ld rows\n", a.rows, b.rows, r.rows);
    }
}

} // namespace

int main() {
    CoInitialize(nullptr);
    try {
        std::string folder =
            std::filesystem::temp_directory_path() / ("kelmo-ado-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directory(folder);
        std::string path = folder + "/bench.sqlite";
        std::string connection = "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + path;
        ADOX::_CatalogPtr cat;
        cat.CreateInstance("ADOX.Catalog");
        cat->Create(connection.c_str());
        _ConnectionPtr c = cat->GetActiveConnection();
        c->Execute(createTable().c_str(), nullptr, adExecuteNoRecords);
        c->Execute(("WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < " +
                    std::to_string(rows) + ") " + fillTable("FROM s"))
                       .c_str(),
                   nullptr, adExecuteNoRecords);
        sqlite3* file = nullptr;
        sqlite3_open_v2(path.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        report(
            "SQLite", [&] { return plainSqlite(file); }, c);
        sqlite3_close(file);
        c->Close();
        std::filesystem::remove_all(folder);

        if (!env("KELMO_PG_HOST").empty()) {
            std::string base = " driver={PostgreSQL ANSI}; server=" + env("KELMO_PG_HOST") + "," +
                               env("KELMO_PG_PORT") + "; uid=" + env("KELMO_PG_USER") + "; pwd={" +
                               env("KELMO_PG_PASSWORD") + "}; database=";
            std::string name = "kelmo_bench_" + std::to_string(::getpid());
            _ConnectionPtr admin;
            admin.CreateInstance("ADODB.Connection");
            admin->Open((base + "postgres").c_str());
            admin->Execute(("CREATE DATABASE " + name).c_str(), nullptr, adExecuteNoRecords);
            _ConnectionPtr pg;
            pg.CreateInstance("ADODB.Connection");
            pg->Open((base + name).c_str());
            pg->Execute(createTable().c_str(), nullptr, adExecuteNoRecords);
            pg->Execute(fillTable("FROM generate_series(1, " + std::to_string(rows) + ") AS s(g)").c_str(),
                        nullptr, adExecuteNoRecords);
            {
                OdbcSession own(name);
                report(
                    "PostgreSQL", [&] { return plainOdbc(own.dbc); }, pg);
            }
            pg->Close();
            // The session the closed connection left is in the way of the drop until it ends.
            _Connection::ClosePooledSessions((base + name).c_str());
            admin->Execute(("DROP DATABASE " + name).c_str(), nullptr, adExecuteNoRecords);
        }
    } catch (const _com_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    CoUninitialize();
    return 0;
}
