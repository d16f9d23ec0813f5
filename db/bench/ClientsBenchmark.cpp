// Fills the client register with 10,000 and then 100,000 clients on each engine and times two
// readings of the database object against the engine's own API reading the same rows (SQLite's
// C API; libpq with the whole result at once, on a connection opened before): the name list of
// the client chooser, and a read of every client row by row through the member record set.
// Prints the times (least, median and most of seven rounds) and their ratios. Before that, in a
// child process per engine, it fills 1,000,000 clients and gives the peak resident memory of the
// child (getrusage) while the database object reads every client, and the ratio of the two.
// Not a test: run it by hand, in a build with optimisation (the default of scripts/build.sh).
//     db_bench            (the file database; the server database too when the KELMO_PG_*
//                          variables name one, as scripts/test-postgres.sh sets them)
// Its settings, data folder and databases are its own and are removed afterwards.

#include "BenchInstallation.h"
#include "LibpqSession.h"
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

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using benchreads::connect;
using benchreads::setKindAndFolder;
using benchreads::SqliteSession;

constexpr int kSizes[] = {10000, 100000};
constexpr int kRounds = 7;
// The register whose reading is measured for memory.
constexpr int kLargest = 1000000;

// The statement of the name list as the database object runs it for its chooser.
constexpr const char* kNameQuery =
    "SELECT Name FROM BASINFO WHERE Arkiverad = 0 ORDER BY Name COLLATE SWEDISH, Name";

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

// The whole result at once: numbers parsed from their text, the other values kept as strings.
Seen libpqRead(PGconn* conn, const char* query) {
    constexpr Oid int4 = 23, float8 = 701;
    Seen k;
    PGresult* r = PQexecParams(conn, query, 0, nullptr, nullptr, nullptr, nullptr, 0);
    const int columns = PQnfields(r);
    std::vector<bool> number(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        number[static_cast<std::size_t>(i)] = PQftype(r, i) == int4 || PQftype(r, i) == float8;
    }
    std::vector<std::string> kept;
    const int n = PQntuples(r);
    for (int t = 0; t < n; ++t) {
        for (int i = 0; i < columns; ++i) {
            const char* v = PQgetvalue(r, t, i);
            const int length = PQgetlength(r, t, i);
            if (number[static_cast<std::size_t>(i)]) {
                double d = 0;
                std::from_chars(v, v + length, d);
                k.sum += d;
            } else {
                kept.emplace_back(v, static_cast<std::size_t>(length));
                k.bytes += static_cast<std::size_t>(length);
            }
        }
        ++k.rows;
    }
    PQclear(r);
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

struct Spread {
    double least, median, most;
};

Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

void line(const char* what, const std::vector<double>& layer, const std::vector<double>& engine,
          const Seen& a, const Seen& b) {
    std::vector<double> ratio;
    for (std::size_t i = 0; i < layer.size(); ++i) {
        ratio.push_back(layer[i] / engine[i]);
    }
    const Spread l = spread(layer), e = spread(engine), q = spread(ratio);
    std::printf("  %-20s layer %8.1f %8.1f %8.1f ms  engine %8.1f %8.1f %8.1f ms  ratio %5.2f %5.2f %5.2f",
                what, l.least, l.median, l.most, e.least, e.median, e.most, q.least, q.median, q.most);
    if (a.rows != b.rows) {
        std::printf("  (rows differ: %ld and %ld)", a.rows, b.rows);
    }
    std::printf("\n");
}

// The resident memory of the process now, in MB (Linux's /proc/self/status).
double statusMb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) {
            return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
        }
    }
    return 0;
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
        std::vector<double> tNames, tOwnNames, tAll, tOwnAll;
        // The four in turn, round by round, so that a busy moment of the machine falls on all.
        for (int round = 0; round < kRounds; ++round) {
            tNames.push_back(elapsed([&] { return nameList(db); }, layerNames));
            tOwnNames.push_back(elapsed([&] { return ownRead(kNameQuery); }, engineNames));
            tAll.push_back(elapsed([&] { return everyClient(db); }, layerAll));
            tOwnAll.push_back(elapsed([&] { return ownRead("SELECT * FROM BASINFO"); }, engineAll));
        }
        std::printf("%s, %d clients, %d rounds (least / median / most)\n", engine, clients, kRounds);
        line("name list", tNames, tOwnNames, layerNames, engineNames);
        line("every client's row", tAll, tOwnAll, layerAll, engineAll);
    }
}

// Fills the register with kLargest clients and reads every one through the database object, in a
// child process started before the benchmark has read anything large, and gives the child's peak
// resident memory in MB. The child opens connections of its own: none is kept open in this
// process for it to take over.
double peakOfReading(const char* engine, int kind, const std::string& folder,
                     const std::function<void()>& fill) {
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 1;
        try {
            setKindAndFolder(kind, folder);
            fill();
            CDataBase db("2013");
            if (db.openDatabase(folder.c_str(), "rovantak")) {
                const double before = statusMb("VmRSS:");
                const Seen all = everyClient(db);
                std::printf("%s, %d clients read row by row: %ld rows, %.0f MB resident before\n", engine,
                            kLargest, all.rows, before);
                code = all.rows == kLargest ? 0 : 1;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
        std::fflush(stdout);
        ::_exit(code);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const double mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::printf("  peak resident memory %.0f MB%s\n", mb,
                WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : " (the reading failed)");
    return mb;
}

} // namespace

int main() {
    CoInitialize(nullptr);
    int result = 0;
    try {
        benchreads::CBenchDatabases installation("db-bench");
        installation.useOwnSettings();
        installation.installFile();
        const std::string& folder = installation.folder();
        const std::string file = installation.file();
        const std::string fileText = installation.fileConnection();
        _Connection::ClosePooledSessions(fileText.c_str());
        const double sqlitePeak = peakOfReading("SQLite", 1, folder, [&] {
            _ConnectionPtr c = connect(fileText);
            c->Execute(fillStatement(true, kLargest).c_str(), nullptr, adExecuteNoRecords);
        });
        _ConnectionPtr sqlite = connect(fileText);
        {
            SqliteSession own(file);
            measure(
                "SQLite", true, folder,
                [&] { sqlite->Execute("DELETE FROM BASINFO", nullptr, adExecuteNoRecords); },
                [&](const std::string& s) { sqlite->Execute(s.c_str(), nullptr, adExecuteNoRecords); },
                [&](const char* q) { return sqliteRead(own.db, q); });
        }
        sqlite->Close();

        if (benchreads::CBenchDatabases::hasServer()) {
            const std::string serverText = installation.installServer();
            const double serverPeak = peakOfReading("PostgreSQL", 2, folder, [&] {
                _ConnectionPtr c = connect(serverText);
                createSchema(c);
                c->Execute(fillStatement(false, kLargest).c_str(), nullptr, adExecuteNoRecords);
            });
            std::printf("peak memory, PostgreSQL against SQLite: %.2f x\n", serverPeak / sqlitePeak);
            _ConnectionPtr pg = connect(serverText);
            {
                LibpqSession own(installation.serverName());
                measure(
                    "PostgreSQL", false, folder,
                    // (Emptied whole, so that the rows of a larger register leave no dead rows behind.)
                    [&] { pg->Execute("TRUNCATE BASINFO", nullptr, adExecuteNoRecords); },
                    [&](const std::string& s) { pg->Execute(s.c_str(), nullptr, adExecuteNoRecords); },
                    [&](const char* q) { return libpqRead(own.conn, q); });
            }
            pg->Close();
            installation.dropServer();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        result = 1;
    }
    CoUninitialize();
    return result;
}
