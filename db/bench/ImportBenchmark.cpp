// Times the whole-database import of 2,000 clients (each with a program row), 20,000 notes and
// 19,000 tax-return rows, and twice and four times as many, against a plain copy of the same
// tables by the engine itself: on SQLite ATTACH and INSERT ... SELECT in one transaction, on
// PostgreSQL the same rows read from the file and written over one libpq connection in one
// transaction, once by one prepared insert a row and once by COPY ... FROM STDIN a table
// (PQputCopyData, PQputCopyEnd), and once by that COPY followed by ANALYZE of the tables copied
// (what the import must do too, since the lists after it need the statistics; a capable user
// loading a server does the same). They take turns over seven rounds; prints their median times
// and the least, median and most of the rounds' ratios of the import to each, and the statements
// the import gave the engine.
// Not a test: run it by hand, in a build with optimisation (the default of scripts/build.sh).
//     db_import_bench [once]  (the file database; the server database too when the KELMO_PG_*
//                              variables name one, as scripts/test-postgres.sh sets them)
//         once: one import on each engine at 2,000 clients, without the baselines (for a
//               profiler: valgrind --tool=callgrind --toggle-collect='dbimport::importDatabase*')

#include "ImportSource.h"
#include "LibpqSession.h"
#include "db/DatabaseImport.h"
#include "db/Schema.h"
#include "platform/ado/AdoEngine.h"
#include "platform/ado/Catalog.h"
#include "platform/com/ComInit.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using importsource::fileString;
using importsource::makeFile;
using importsource::sqlite;

constexpr int kRounds = 7;
// One import on each engine at the first scale, without the baselines: for a profiler.
bool once = false;
const char* const kTables[] = {"BASINFO", "APPDATA", "HISTORIK", "SKATTEDEK"};

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

double timed(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Spread {
    double least, median, most;
};

Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

struct Baseline {
    const char* name;
    std::function<void()> run;
};

// The program and the baselines in turns, each round on a fresh target, so that a busy moment of
// the machine falls on all; the ratios are taken within each round.
void compare(int scale, const char* engine, const std::function<void()>& prepare,
             const std::function<void()>& ours, const std::vector<Baseline>& baselines) {
    std::vector<double> a;
    std::vector<std::vector<double>> b(baselines.size()), ratio(baselines.size());
    std::size_t statements = 0;
    for (int i = 0; i < (once ? 1 : kRounds); ++i) {
        prepare();
        const std::size_t before = ado::statementsSent();
        a.push_back(timed(ours));
        statements = ado::statementsSent() - before;
        for (std::size_t k = 0; k < (once ? 0 : baselines.size()); ++k) {
            prepare();
            b[k].push_back(timed(baselines[k].run));
            ratio[k].push_back(a.back() / b[k].back());
        }
    }
    const Spread x = spread(a);
    if (once) {
        std::printf("%-6d %-12s %-18s %10.1f %10s %23s %10zu\n", scale, engine, "-", x.median, "", "",
                    statements);
    }
    for (std::size_t k = 0; k < (once ? 0 : baselines.size()); ++k) {
        const Spread y = spread(b[k]), q = spread(ratio[k]);
        std::printf("%-6d %-12s %-18s %10.1f %10.1f %7.2f %7.2f %7.2f %10zu\n", scale, engine,
                    baselines[k].name, x.median, y.median, q.least, q.median, q.most, statements);
    }
}

void import(const _ConnectionPtr& target, const std::string& source) {
    if (!importsource::importInto(target, source)) {
        std::exit(1);
    }
}

// The source's rows of a table inserted into PostgreSQL with one prepared statement.
void libpqCopy(PGconn* pg, sqlite3* db, const char* table) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table).c_str(), -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    std::string names, marks;
    for (int i = 0; i < n; ++i) {
        names += std::string(i ? ", " : "") + sqlite3_column_name(st, i);
        marks += std::string(i ? ", $" : "$") + std::to_string(i + 1);
    }
    PQclear(PQprepare(
        pg, table, ("INSERT INTO " + std::string(table) + " (" + names + ") VALUES (" + marks + ")").c_str(),
        n, nullptr));
    std::vector<const char*> values(static_cast<std::size_t>(n));
    std::vector<std::string> kept(static_cast<std::size_t>(n));
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            const unsigned char* text = sqlite3_column_text(st, i);
            kept[static_cast<std::size_t>(i)] = text ? reinterpret_cast<const char*>(text) : "";
            values[static_cast<std::size_t>(i)] = text ? kept[static_cast<std::size_t>(i)].c_str() : nullptr;
        }
        PGresult* r = PQexecPrepared(pg, table, n, values.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "%s\n", PQerrorMessage(pg));
            std::exit(1);
        }
        PQclear(r);
    }
    sqlite3_finalize(st);
}

// The source's rows of a table written into PostgreSQL by one COPY ... FROM STDIN in text form.
void libpqCopyIn(PGconn* pg, sqlite3* db, const char* table) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table).c_str(), -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    std::string names;
    for (int i = 0; i < n; ++i) {
        names += std::string(i ? ", " : "") + sqlite3_column_name(st, i);
    }
    PGresult* start = PQexec(pg, ("COPY " + std::string(table) + " (" + names + ") FROM STDIN").c_str());
    if (PQresultStatus(start) != PGRES_COPY_IN) {
        std::fprintf(stderr, "%s\n", PQerrorMessage(pg));
        std::exit(1);
    }
    PQclear(start);
    std::string rows;
    const auto send = [&] {
        if (PQputCopyData(pg, rows.data(), static_cast<int>(rows.size())) != 1) {
            std::fprintf(stderr, "%s\n", PQerrorMessage(pg));
            std::exit(1);
        }
        rows.clear();
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            if (i) {
                rows += '\t';
            }
            appendCopyValue(rows, reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        }
        rows += '\n';
        if (rows.size() > 65536) {
            send();
        }
    }
    send();
    sqlite3_finalize(st);
    PQputCopyEnd(pg, nullptr);
    while (PGresult* r = PQgetResult(pg)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "%s\n", PQerrorMessage(pg));
            std::exit(1);
        }
        PQclear(r);
    }
}

} // namespace

int main(int argc, char** argv) {
    once = argc > 1 && std::string(argv[1]) == "once";
    CoInitialize(nullptr);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kelmo-import-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string source = (folder / "rv2013.sqlite").string(),
                      target = (folder / "db2013.sqlite").string();
    const bool server = !env("KELMO_PG_HOST").empty();
    const std::string pgDatabase = "kelmo_import_bench_" + std::to_string(::getpid());
    std::printf("%-6s %-12s %-18s %10s %10s %23s %10s\n", "skala", "motor", "baslinje", "import ms", "bas ms",
                "kvot (min / median / max)", "satser");
    for (int scale : {1, 2, 4}) {
        if (once && scale > 1) {
            break;
        }
        importsource::fillSource(source, 2000 * scale);
        // SQLite: the import into a new file against ATTACH and INSERT ... SELECT.
        compare(
            scale, "SQLite", [&] { makeFile(target); },
            [&] {
                _ConnectionPtr c;
                c.CreateInstance("ADODB.Connection");
                c->Open(fileString(target).c_str());
                import(c, source);
                c->Close();
                _Connection::ClosePooledSessions(fileString(target).c_str());
            },
            {{"ATTACH + INSERT", [&] {
                  sqlite3* db = nullptr;
                  sqlite3_open(target.c_str(), &db);
                  sqlite(db, "ATTACH DATABASE '" + source + "' AS src");
                  sqlite(db, "BEGIN");
                  for (const char* t : kTables) {
                      sqlite(db, std::string("INSERT INTO ") + t + " SELECT * FROM src." + t);
                  }
                  sqlite(db, "COMMIT");
                  sqlite3_close(db);
              }}});
        if (!server) {
            continue;
        }
        // PostgreSQL: the import over the layer against the same rows over one libpq session.
        const std::string base = " driver={PostgreSQL ANSI}; server=" + env("KELMO_PG_HOST") + "," +
                                 env("KELMO_PG_PORT") + "; uid=" + env("KELMO_PG_USER") + "; pwd={" +
                                 env("KELMO_PG_PASSWORD") + "}; database=";
        const auto fresh = [&] {
            LibpqSession admin("postgres");
            _Connection::ClosePooledSessions((base + pgDatabase).c_str());
            PQclear(PQexec(admin.conn, ("DROP DATABASE IF EXISTS " + pgDatabase + " WITH (FORCE)").c_str()));
            PQclear(PQexec(admin.conn, ("CREATE DATABASE " + pgDatabase).c_str()));
            _ConnectionPtr c;
            c.CreateInstance("ADODB.Connection");
            c->Open((base + pgDatabase).c_str());
            createSchema(c);
            c->Close();
        };
        // Every table by COPY in one transaction; with `analyse`, then the statistics of the tables
        // copied, as the import gathers them after its commit for the lists that follow.
        const auto copyAll = [&](bool analyse) {
            LibpqSession pg(pgDatabase);
            sqlite3* db = nullptr;
            sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
            PQclear(PQexec(pg.conn, "BEGIN"));
            std::string tables;
            for (const char* t : kTables) {
                libpqCopyIn(pg.conn, db, t);
                tables += (tables.empty() ? "" : ", ") + std::string(t);
            }
            PQclear(PQexec(pg.conn, "COMMIT"));
            sqlite3_close(db);
            if (analyse) {
                PGresult* r = PQexec(pg.conn, ("ANALYZE " + tables).c_str());
                if (PQresultStatus(r) != PGRES_COMMAND_OK) {
                    std::fprintf(stderr, "%s\n", PQerrorMessage(pg.conn));
                    std::exit(1);
                }
                PQclear(r);
            }
        };
        compare(scale, "PostgreSQL", fresh,
                [&] {
                    _ConnectionPtr c;
                    c.CreateInstance("ADODB.Connection");
                    c->Open((base + pgDatabase).c_str());
                    import(c, source);
                    c->Close();
                },
                {{"prepared insert",
                  [&] {
                      LibpqSession pg(pgDatabase);
                      sqlite3* db = nullptr;
                      sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
                      PQclear(PQexec(pg.conn, "BEGIN"));
                      for (const char* t : kTables) {
                          libpqCopy(pg.conn, db, t);
                      }
                      PQclear(PQexec(pg.conn, "COMMIT"));
                      sqlite3_close(db);
                  }},
                 {"COPY FROM STDIN", [&] { copyAll(false); }},
                 {"COPY + ANALYZE", [&] { copyAll(true); }}});
    }
    if (server) {
        _Connection::ClosePooledSessions((" driver={PostgreSQL ANSI}; server=" + env("KELMO_PG_HOST") + "," +
                                          env("KELMO_PG_PORT") + "; uid=" + env("KELMO_PG_USER") + "; pwd={" +
                                          env("KELMO_PG_PASSWORD") + "}; database=" + pgDatabase)
                                             .c_str());
        LibpqSession admin("postgres");
        PQclear(PQexec(admin.conn, ("DROP DATABASE IF EXISTS " + pgDatabase + " WITH (FORCE)").c_str()));
    }
    std::filesystem::remove_all(folder);
    CoUninitialize();
    return 0;
}
