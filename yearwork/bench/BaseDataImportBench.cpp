// Imports an export list of 5,000 new clients through the import of base data and, against it,
// inserts the same rows (a client row and a program row each, every column with the value the
// import gives it) with the engine's own API in one transaction, one prepared statement per table
// (SQLite's C API; libpq), and on PostgreSQL also one COPY ... FROM STDIN per table (PQputCopyData),
// alone and followed by ANALYZE of the tables copied (as the import gathers their statistics after
// its commit, for the lists that follow).
// Prints the least, median and most of five rounds, the ratio of the medians and the statements
// the import gave the engine, on SQLite and, when the KELMO_PG_* variables name a server
// (scripts/test-postgres.sh), on PostgreSQL. Not a test: run it by hand in an optimised build.
// Its settings, data folder and databases are its own and are removed afterwards.
//     rovantak_import_bench [import | gaps [lines]]
//         import: the rounds of the import alone, without the baselines (for a profiler).
//         gaps: one import of `lines` new clients (300,000 unless given) and one of the same list
//         over them, each printing the longest time between two reports of its progress (and from
//         the last to its end), with the steps on either side, and how many reports it made.

#include "ExportListSource.h"
#include "LibpqSession.h"
#include "core/CProgramSettings.h"
#include "core/CRegistry.h"
#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "db/DatabaseFiles.h"
#include "db/RowStatements.h"
#include "db/Schema.h"
#include "platform/ado/AdoEngine.h"
#include "platform/com/ComInit.h"
#include "yearwork/BaseDataImport.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 5000;
constexpr int kRounds = 5;
bool importOnly = false;
bool gapsOnly = false;
int gapLines = 300000;

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

using exportlist::Row;

double ms(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Baseline {
    const char* name;
    std::function<void()> run;
};

// The ratios of the medians, and the median of the ratios within each round (the import and the
// baselines run in turn, so that a busy moment of the machine falls on all of one round).
void report(const char* engine, std::vector<double> layer, std::vector<std::vector<double>> own,
            const std::vector<Baseline>& baselines, std::size_t statements) {
    std::vector<std::vector<double>> ratios(own.size());
    for (std::size_t k = 0; k < own.size(); ++k) {
        for (std::size_t r = 0; r < own[k].size(); ++r) {
            ratios[k].push_back(layer[r] / own[k][r]);
        }
        std::sort(ratios[k].begin(), ratios[k].end());
    }
    std::sort(layer.begin(), layer.end());
    const std::size_t m = layer.size() / 2;
    std::printf("%s, %d export-list lines, %d rounds (least / median / most, ms)\n", engine, kLines, kRounds);
    std::printf("  import of base data   %8.1f %8.1f %8.1f   %zu statements\n", layer.front(), layer[m],
                layer.back(), statements);
    for (std::size_t k = 0; k < baselines.size(); ++k) {
        std::sort(own[k].begin(), own[k].end());
        std::printf("  %-21s %8.1f %8.1f %8.1f   ratio of the medians %.2f x, in the rounds %.2f / %.2f / "
                    "%.2f\n",
                    baselines[k].name, own[k].front(), own[k][m], own[k].back(), layer[m] / own[k][m],
                    ratios[k].front(), ratios[k][m], ratios[k].back());
    }
}

// The rows the import writes for a line, every column with the value the import gives it: the
// baseline writes exactly these rows.
struct Statement {
    std::string text;
    std::vector<std::optional<std::string>> values; // nothing: NULL
};

template <class Rec> Statement statementOf(const char* table, const Rec& record) {
    const rowstatements::RowStatement s = rowstatements::insertRow(table, record);
    Statement out{std::string(s.text.view()), {}};
    for (const _variant_t& v : s.values) {
        if (v.vt() == VT_NULL) {
            out.values.emplace_back();
        } else if (v.vt() == VT_BSTR) {
            out.values.emplace_back(std::string(RWCString(static_cast<_bstr_t>(v)).view()));
        } else {
            char number[32];
            std::snprintf(number, sizeof number, "%.15g", static_cast<double>(v));
            out.values.emplace_back(number);
        }
    }
    return out;
}

std::vector<Statement> rowStatements(const std::vector<Row>& rs) {
    std::vector<Statement> out;
    for (const Row& r : rs) {
        CBasinfoRec client;
        client.setText(CBasinfoRec::PersonalNo, r.key.c_str());
        client.setText(CBasinfoRec::Name, r.name.c_str());
        client.setText(CBasinfoRec::StreetAddress, r.street.c_str());
        client.setText(CBasinfoRec::ZipCode, r.zip.c_str());
        client.setText(CBasinfoRec::City, r.city.c_str());
        client.setText(CBasinfoRec::TelephoneNo, r.phone.c_str());
        CAppDataRec row;
        row.setText(CAppDataRec::ProgramName, "fjalor");
        row.setText(CAppDataRec::PersonalNo, r.key.c_str());
        row.setText(CAppDataRec::Handlaggare, "AB");
        row.setNumber(CAppDataRec::NoterasIRovanta, 1);
        row.setText(CAppDataRec::MainForm, "INK1");
        out.push_back(statementOf("BASINFO", client));
        out.push_back(statementOf("APPDATA", row));
    }
    return out;
}

void sqliteInsert(const std::string& file, const std::vector<Statement>& rows) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* prepared[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        sqlite3_prepare_v2(db, rows[static_cast<std::size_t>(i)].text.c_str(), -1, &prepared[i], nullptr);
    }
    for (std::size_t n = 0; n < rows.size(); ++n) {
        sqlite3_stmt* st = prepared[n % 2];
        const auto& values = rows[n].values;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i]) {
                sqlite3_bind_text(st, static_cast<int>(i + 1), values[i]->c_str(), -1, SQLITE_STATIC);
            } else {
                sqlite3_bind_null(st, static_cast<int>(i + 1));
            }
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(prepared[0]);
    sqlite3_finalize(prepared[1]);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The statement with $1, $2 ... for its '?' marks.
std::string numbered(const std::string& text) {
    std::string out;
    int n = 0;
    for (const char c : text) {
        if (c == '?') {
            out += "$" + std::to_string(++n);
        } else {
            out += c;
        }
    }
    return out;
}

void libpqInsert(const std::string& database, const std::vector<Statement>& rows) {
    LibpqSession s(database);
    PQclear(PQexec(s.conn, "BEGIN"));
    const char* names[2] = {"c", "r"};
    for (int i = 0; i < 2; ++i) {
        const Statement& st = rows[static_cast<std::size_t>(i)];
        PQclear(PQprepare(s.conn, names[i], numbered(st.text).c_str(), static_cast<int>(st.values.size()),
                          nullptr));
    }
    std::vector<const char*> values;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        values.clear();
        for (const auto& v : rows[n].values) {
            values.push_back(v ? v->c_str() : nullptr);
        }
        PQclear(PQexecPrepared(s.conn, names[n % 2], static_cast<int>(values.size()), values.data(), nullptr,
                               nullptr, 0));
    }
    PQclear(PQexec(s.conn, "COMMIT"));
}

// The same rows by one COPY ... FROM STDIN a table, in text form; with `analyse`, then the
// statistics of the tables copied.
void libpqCopyIn(const std::string& database, const std::vector<Statement>& rows, bool analyse) {
    LibpqSession s(database);
    PQclear(PQexec(s.conn, "BEGIN"));
    std::string tables;
    for (std::size_t first = 0; first < 2 && first < rows.size(); ++first) {
        // "INSERT INTO table (columns) VALUES ..." as "COPY table (columns) FROM STDIN".
        const std::string& text = rows[first].text;
        const std::size_t head = std::string("INSERT INTO").size(), close = text.find(')');
        const std::string copy = "COPY" + text.substr(head, close + 1 - head) + " FROM STDIN";
        const std::size_t name = text.find_first_not_of(' ', head);
        tables += (tables.empty() ? "" : ", ") + text.substr(name, text.find(' ', name) - name);
        PGresult* start = PQexec(s.conn, copy.c_str());
        if (PQresultStatus(start) != PGRES_COPY_IN) {
            std::fprintf(stderr, "%s\n", PQerrorMessage(s.conn));
            std::exit(1);
        }
        PQclear(start);
        std::string data;
        for (std::size_t n = first; n < rows.size(); n += 2) {
            for (std::size_t i = 0; i < rows[n].values.size(); ++i) {
                if (i) {
                    data += '\t';
                }
                appendCopyValue(data, rows[n].values[i] ? rows[n].values[i]->c_str() : nullptr);
            }
            data += '\n';
        }
        PQputCopyData(s.conn, data.data(), static_cast<int>(data.size()));
        PQputCopyEnd(s.conn, nullptr);
        while (PGresult* r = PQgetResult(s.conn)) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK) {
                std::fprintf(stderr, "%s\n", PQerrorMessage(s.conn));
                std::exit(1);
            }
            PQclear(r);
        }
    }
    PQclear(PQexec(s.conn, "COMMIT"));
    if (analyse) {
        PGresult* r = PQexec(s.conn, ("ANALYZE " + tables).c_str());
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "%s\n", PQerrorMessage(s.conn));
            std::exit(1);
        }
        PQclear(r);
    }
}

void setKindAndFolder(int kind, const std::string& folder) {
    CMyADODataBase db("2013");
    db.makeSettings().setSettingDatabasTyp(kind);
    db.makeSettings().setSettingString(keys::kMapparData, folder.c_str());
    CRegistry().writeString(dataFolderSettingKey("2013"), folder.c_str());
}

void measure(const char* engine, const std::function<void(const char*)>& run,
             const std::vector<Baseline>& baselines, const std::string& list) {
    std::vector<double> layer;
    std::vector<std::vector<double>> own(baselines.size());
    std::size_t statements = 0;
    CBaseDataChoices choices;
    choices.noted = CBaseDataChoices::Noted::All;
    for (int round = 0; round < kRounds; ++round) {
        run("DELETE FROM APPDATA");
        run("DELETE FROM BASINFO");
        run("DELETE FROM HANDLAGGARE");
        {
            CDataBase db("2013");
            const std::size_t before = ado::statementsSent();
            layer.push_back(ms([&] {
                const CBaseDataOutcome o =
                    importBaseDataText(db, list, CBaseDataSource::TaxReturn, choices, CBaseDataQuestions());
                if (o.imported != kLines) {
                    std::fprintf(stderr, "only %d imported\n", o.imported);
                }
            }));
            statements = ado::statementsSent() - before;
        }
        for (std::size_t k = 0; k < (importOnly ? 0 : baselines.size()); ++k) {
            run("DELETE FROM APPDATA");
            run("DELETE FROM BASINFO");
            own[k].push_back(ms(baselines[k].run));
        }
    }
    report(engine, layer, own, importOnly ? std::vector<Baseline>() : baselines, statements);
}

// The import of new clients and of the same list over them: the longest stretch without a report.
void gaps(const char* engine, const std::function<void(const char*)>& run) {
    run("DELETE FROM APPDATA");
    run("DELETE FROM BASINFO");
    run("DELETE FROM HANDLAGGARE");
    const std::string list = exportlist::text(exportlist::rows(gapLines));
    for (const char* round : {"new", "again"}) {
        CBaseDataChoices choices;
        choices.noted = CBaseDataChoices::Noted::All;
        choices.overwrite = 0;
        CBaseDataQuestions questions;
        using Clock = std::chrono::steady_clock;
        Clock::time_point last = Clock::now();
        const Clock::time_point start = last;
        double longest = 0;
        std::string before = "(start)";
        std::string after;
        std::string previous = before;
        long reports = 0;
        float lastPercent = 0;
        // Each step's time (a step is its text up to a digit or a key), with its share of the bar.
        std::vector<std::pair<std::string, double>> stepTimes;
        std::vector<float> stepStarts;
        Clock::time_point stepStart = start;
        questions.progress = [&](const RWCString& text, float percent) {
            const Clock::time_point now = Clock::now();
            const double gap = std::chrono::duration<double, std::milli>(now - last).count();
            if (gap > longest) {
                longest = gap;
                before = previous;
                after = text.std() + " " + std::to_string(static_cast<int>(percent)) + " %";
            }
            previous = text.std() + " " + std::to_string(static_cast<int>(percent)) + " %";
            std::string step = text.std().substr(0, text.std().find_first_of("0123456789"));
            if (stepTimes.empty() || stepTimes.back().first != step) {
                if (!stepTimes.empty()) {
                    stepTimes.back().second =
                        std::chrono::duration<double, std::milli>(now - stepStart).count();
                }
                stepTimes.emplace_back(step, 0.0);
                stepStarts.push_back(percent);
                stepStart = now;
            }
            last = now;
            lastPercent = percent;
            ++reports;
        };
        CDataBase db("2013");
        const CBaseDataOutcome o =
            importBaseDataText(db, list, CBaseDataSource::TaxReturn, choices, questions);
        const Clock::time_point end = Clock::now();
        const double tail = std::chrono::duration<double, std::milli>(end - last).count();
        if (!stepTimes.empty()) {
            stepTimes.back().second = std::chrono::duration<double, std::milli>(end - stepStart).count();
        }
        if (tail > longest) {
            longest = tail;
            before = previous;
            after = "(end)";
        }
        std::printf("%s, %d lines, %s: %.0f ms in all, %ld reports (last at %.1f %%), longest gap %.0f ms "
                    "between \"%s\" and \"%s\"; %d imported, %d updated\n",
                    engine, gapLines, round, std::chrono::duration<double, std::milli>(end - start).count(),
                    reports, lastPercent, longest, before.c_str(), after.c_str(), o.imported, o.updated);
        for (std::size_t k = 0; k < stepTimes.size(); ++k) {
            std::printf("    %-32s from %5.1f %%: %6.0f ms\n", stepTimes[k].first.c_str(), stepStarts[k],
                        stepTimes[k].second);
        }
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv) {
    importOnly = argc > 1 && std::string(argv[1]) == "import";
    gapsOnly = argc > 1 && std::string(argv[1]) == "gaps";
    if (gapsOnly && argc > 2) {
        gapLines = std::atoi(argv[2]);
    }
    CoInitialize(nullptr);
    const std::string root =
        std::filesystem::temp_directory_path() / ("kelmo-import-bench-" + std::to_string(::getpid()));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
        std::filesystem::create_directories(root + "/" + name);
        ::setenv(name, (root + "/" + name).c_str(), 1);
    }
    const std::string folder = root + "/data";
    std::filesystem::create_directories(folder);
    const std::vector<Row> rs = exportlist::rows(gapsOnly ? 1 : kLines);
    const std::string list = exportlist::text(rs);
    const std::vector<Statement> plain = rowStatements(rs);
    int result = 0;
    try {
        setKindAndFolder(1, folder);
        {
            CMyADODataBase db("2013");
            db.initDatabaseFiles(folder.c_str());
        }
        const std::string file = folder + "/" + databaseFileName().std();
        _ConnectionPtr c;
        c.CreateInstance("ADODB.Connection");
        c->Open(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + file).c_str());
        if (gapsOnly) {
            gaps("SQLite", [&](const char* s) { c->Execute(s, nullptr, adExecuteNoRecords); });
        } else {
            measure(
                "SQLite", [&](const char* s) { c->Execute(s, nullptr, adExecuteNoRecords); },
                {{"plain engine insert", [&] { sqliteInsert(file, plain); }}}, list);
        }
        c->Close();
        if (!env("KELMO_PG_HOST").empty()) {
            const std::string base = " driver={PostgreSQL ANSI}; server=" + env("KELMO_PG_HOST") + "," +
                                     env("KELMO_PG_PORT") + "; uid=" + env("KELMO_PG_USER") + "; pwd={" +
                                     env("KELMO_PG_PASSWORD") + "}; database=";
            const std::string name = "kelmo_import_bench_" + std::to_string(::getpid());
            _ConnectionPtr admin;
            admin.CreateInstance("ADODB.Connection");
            admin->Open((base + "postgres").c_str());
            admin->Execute(("CREATE DATABASE " + name).c_str(), nullptr, adExecuteNoRecords);
            setKindAndFolder(2, folder);
            CMyADODataBase settingsOwner("2013");
            CProgramSettings settings = settingsOwner.makeSettings();
            settings.setSettingString(keys::kDatabasServer,
                                      (env("KELMO_PG_HOST") + "," + env("KELMO_PG_PORT")).c_str());
            settings.setSettingString(keys::kDatabasAnvandarnamn, env("KELMO_PG_USER").c_str());
            settings.setSettingString(keys::kDatabasLosenord, env("KELMO_PG_PASSWORD").c_str());
            settings.setSettingString(keys::kDatabasNamn, name.c_str());
            _ConnectionPtr pg;
            pg.CreateInstance("ADODB.Connection");
            pg->Open((base + name).c_str());
            createSchema(pg);
            if (gapsOnly) {
                gaps("PostgreSQL", [&](const char* s) { pg->Execute(s, nullptr, adExecuteNoRecords); });
            } else {
                measure(
                    "PostgreSQL", [&](const char* s) { pg->Execute(s, nullptr, adExecuteNoRecords); },
                    {{"plain engine insert", [&] { libpqInsert(name, plain); }},
                     {"COPY FROM STDIN", [&] { libpqCopyIn(name, plain, false); }},
                     {"COPY + ANALYZE", [&] { libpqCopyIn(name, plain, true); }}},
                    list);
            }
            pg->Close();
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
