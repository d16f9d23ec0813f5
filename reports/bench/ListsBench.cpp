// Times two of the Reports menu's lists against the engine's own API doing the same reads (SQLite's
// C API; libpq with the whole result at once, on a connection opened before): the deferral
// register (form 130) filled for 5,000 clients with a tax-return row, against the engine's read
// of the rows of its statement; and the statistics (form 500) counted and written into their three
// tables, against the one grouped count query they come from. Prints the times (least, median and
// most of seven rounds) and their ratios, round by round. Not a test: run it by hand, in a build
// with optimisation (the default of scripts/build.sh).
//     reports_lists_bench [clients]   (5,000 by default; the server database too when the
//                                      KELMO_PG_* variables name one, as scripts/test-postgres.sh
//                                      sets them)
// The page files come from the build's program folder (KELMO_PROGRAM_FOLDER, set to it when
// unset). Its settings, data folder and databases are its own and are removed afterwards.

#include "BenchHost.h"
#include "BenchSetup.h"
#include "EngineReads.h"
#include "LibpqSession.h"
#include "reports/FormCatalogue.h"
#include "reports/lists/CLISTAKLIENTER_1.h"
#include "reports/lists/CSAMKLIEN_1.h"
#include "reports/lists/CSTATISTIK_1.h"

#include "core/CProgramSettings.h"
#include "core/CRegistry.h"
#include "db/CDataBase.h"
#include "db/DatabaseFiles.h"
#include "db/Schema.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CMainWindowRequests.h"
#include "forms/model/FormModelEnvironment.h"
#include "platform/ado/SwedishText.h"
#include "platform/com/ComInit.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using benchreads::connect;
using benchreads::env;
using benchreads::setKindAndFolder;
using benchreads::setSetting;
using benchreads::useOwnSettings;

using benchreads::Spread;
using benchreads::spread;

constexpr int kRounds = 7;

double elapsed(const std::function<long()>& run, long& rows) {
    const auto start = std::chrono::steady_clock::now();
    rows = run();
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
    return ms.count();
}

// The clients: keys, names with Swedish letters, customer numbers, a tax-return row each with
// statuses, staff members and dates, a closing row for every other client, every tenth archived.
std::vector<std::string> fillStatements(bool file, int clients) {
    const std::string series =
        file ? "WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < " +
                   std::to_string(clients) + ") "
             : "";
    const std::string from =
        file ? " FROM s" : " FROM generate_series(1, " + std::to_string(clients) + ") AS s(g)";
    const std::string key = file ? "printf('%010d', g)" : "lpad(CAST(g AS VARCHAR(10)), 10, '0')";
    const std::string status =
        "CASE g % 6 WHEN 0 THEN 32 WHEN 1 THEN 0 WHEN 2 THEN 1 WHEN 3 THEN 2 WHEN 4 THEN 4 "
        "ELSE 8 END";
    return {
        series + "INSERT INTO BASINFO (PersonalNo, Name, CustomNo, Arkiverad) SELECT " + key +
            ", CASE g % 4 WHEN 0 THEN '\xC5sa ' WHEN 1 THEN '\xF6rn ' WHEN 2 THEN '\xC4rlig ' ELSE 'Bo ' END "
            "|| "
            "CAST(g AS VARCHAR(10)), CAST(g * 7 % 100000 AS VARCHAR(10)), CASE WHEN g % 10 = 0 THEN 1 ELSE 0 "
            "END" +
            from,
        series +
            "INSERT INTO APPDATA (PersonalNo, ProgramName, Status, Handlaggare, Anstand, LamnasViaSRU, "
            "DatumFardig, DatumUnderskriven) SELECT " +
            key + ", 'fjalor', " + status +
            ", CASE g % 3 WHEN 0 THEN 'AB' WHEN 1 THEN 'cd' ELSE 'EF' END, g % 3, g % 2, '20130301', "
            "'20130402'" +
            from,
        series + "INSERT INTO APPDATA (PersonalNo, ProgramName, Status) SELECT " + key + ", 'sendk', " +
            status + from + " WHERE g % 2 = 0",
    };
}

// ---- the engine's own reading ----

using benchreads::line;

// The statement the register fills from with its default choices, its parameter written in.
std::string registerStatement() {
    std::string statement = CLISTAKLIENTER_1::taxRowsStatement().std() + " " +
                            CRvForm::getOrderBy("Organisationsnummer", 8).std();
    statement.replace(statement.find('?'), 1, "'fjalor'");
    return statement;
}

constexpr const char* kGroupedCount =
    "SELECT LOWER(APPDATA.ProgramName) AS Program, APPDATA.Status AS Status, COUNT(*) AS Antal "
    "FROM BASINFO, APPDATA WHERE BASINFO.PersonalNo = APPDATA.PersonalNo AND BASINFO.Arkiverad = 0 AND "
    "LOWER(APPDATA.ProgramName) IN ('fjalor', 'sendk') GROUP BY LOWER(APPDATA.ProgramName), APPDATA.Status";

void measure(const char* engine, const std::string& dataFolder,
             const std::function<long(const std::string&)>& own) {
    CDataBase db("2013");
    if (!db.openDatabase(dataFolder.c_str(), "rovantak")) {
        std::printf("%s: the database did not open\n", engine);
        return;
    }
    db.setDatabaseAvailable(1);
    CFormCollection document;
    benchreads::CBenchHost host(document, db);
    CReportHostScope hostScope(host);
    document.addForm(130, 1, 0, 0, formNoToGroup(1, 130), 0);
    document.addForm(500, 1, 0, 0, formNoToGroup(1, 500), 0);
    CSAMKLIEN_1 deferrals(document, 130000, 1);
    deferrals.setField(130000600, CClientListForm::kAllStaff);
    CSTATISTIK_1 statistics(document, 500000, 1);
    const std::string statement = registerStatement();

    std::vector<double> tList, tOwn, tStatistics, tCount;
    long listRows = 0, ownRows = 0, counted = 0, countRows = 0;
    for (int round = 0; round < kRounds; ++round) {
        tList.push_back(elapsed(
            [&] {
                deferrals.setFormUpToDate(130, 1, 0);
                deferrals.recalculate();
                return static_cast<long>(deferrals.getField(130000500, 1));
            },
            listRows));
        tOwn.push_back(elapsed([&] { return own(statement); }, ownRows));
        tStatistics.push_back(elapsed(
            [&] {
                statistics.recalculate();
                return static_cast<long>(db.fjalorCount + db.sendkCount);
            },
            counted));
        tCount.push_back(elapsed([&] { return own(kGroupedCount); }, countRows));
    }
    std::printf("%s, %d rounds (least / median / most), %ld rows in the register on %d copies\n", engine,
                kRounds, listRows, deferrals.getNoOfCopies(130));
    line("register 130", tList, tOwn, listRows, ownRows);
    line("statistics 500", tStatistics, tCount, countRows, countRows);
    std::printf("  (the statistics counted %ld program rows in %ld groups)\n", counted, countRows);
}

void fill(const _ConnectionPtr& c, bool file, int clients) {
    for (const std::string& statement : fillStatements(file, clients)) {
        c->Execute(statement.c_str(), nullptr, adExecuteNoRecords);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int clients = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    if (env("KELMO_PROGRAM_FOLDER").empty()) {
        ::setenv("KELMO_PROGRAM_FOLDER", KELMO_BUILD_PROGRAM_FOLDER, 1);
    }
    CoInitialize(nullptr);
    CFormModelEnvironment environment;
    environment.programFolder = env("KELMO_PROGRAM_FOLDER");
    environment.caption = "rovantak";
    environment.formNoToString = &formNoToString;
    CFormModelEnvironmentScope environmentScope(environment);
    benchreads::CBenchWindow window;
    CMainWindowRequestsScope windowScope(window);
    const std::string root =
        std::filesystem::temp_directory_path() / ("kelmo-lists-bench-" + std::to_string(::getpid()));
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
        const std::string fileText = "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + file;
        {
            _ConnectionPtr sqlite = connect(fileText);
            fill(sqlite, true, clients);
            sqlite->Close();
        }
        {
            benchreads::SqliteSession own(file);
            measure("SQLite", folder, [&](const std::string& q) {
                return benchreads::sqliteRead(own.db, {q, {}, {}}).rows;
            });
        }

        if (!env("KELMO_PG_HOST").empty()) {
            const std::string base = " driver={PostgreSQL ANSI}; server=" + env("KELMO_PG_HOST") + "," +
                                     env("KELMO_PG_PORT") + "; uid=" + env("KELMO_PG_USER") + "; pwd={" +
                                     env("KELMO_PG_PASSWORD") + "}; database=";
            const std::string name = "kelmo_lists_bench_" + std::to_string(::getpid());
            _ConnectionPtr admin = connect(base + "postgres");
            admin->Execute(("CREATE DATABASE " + name).c_str(), nullptr, adExecuteNoRecords);
            setKindAndFolder(2, folder);
            setSetting(keys::kDatabasServer, env("KELMO_PG_HOST") + "," + env("KELMO_PG_PORT"));
            setSetting(keys::kDatabasAnvandarnamn, env("KELMO_PG_USER"));
            setSetting(keys::kDatabasLosenord, env("KELMO_PG_PASSWORD"));
            setSetting(keys::kDatabasNamn, name);
            {
                _ConnectionPtr pg = connect(base + name);
                createSchema(pg);
                fill(pg, false, clients);
                pg->Close();
            }
            {
                LibpqSession own(name);
                measure("PostgreSQL", folder, [&](const std::string& q) {
                    return benchreads::libpqRead(own.conn, {q, {}, {}}).rows;
                });
            }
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
