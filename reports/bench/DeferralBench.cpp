// Times the deferral lists over 2,000 clients of the tax-return program, each with three more
// program rows and a submitted deferral, against the engine's own API reading the same rows with
// the same statement (SQLite's C API; libpq with the whole result at once, on a connection opened
// before): the guide's transfer of every client by plan into form 110 (106 copies of 19), and the
// list of submitted deferrals 132 for "Alla handläggare" (61 copies of 33). Prints least, median
// and most of seven rounds and the ratios. Not a test: run it by hand, in a build with
// optimisation (the default of scripts/build.sh).
//     reports_deferral_bench   (the file database; the server database too when the KELMO_PG_*
//                               variables name one, as scripts/test-postgres.sh sets them: one
//                               made by the program, and one whose tables plain SQL made and
//                               filled, as a restored dump or another tool leaves it, opened by
//                               the program afterwards)
// Its settings, data folder and databases are its own and are removed afterwards.

#include "BenchHost.h"
#include "BenchSetup.h"
#include "EngineReads.h"
#include "LibpqSession.h"
#include "core/CProgramSettings.h"
#include "core/CRegistry.h"
#include "db/CDataBase.h"
#include "db/DatabaseFiles.h"
#include "db/Schema.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/FormModelEnvironment.h"
#include "platform/ado/SwedishText.h"
#include "platform/com/ComInit.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"
#include "reports/CReportHost.h"
#include "reports/FormCatalogue.h"
#include "reports/deferral/AnstandTransfer.h"
#include "reports/deferral/CINLANSTAND_1.h"
#include "reports/deferral/DeferralGuide.h"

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

using namespace benchreads;

constexpr int kClients = 2000;

// The main window as the lists see it: forms go into the document, the database is the bench's.
using BenchHost = benchreads::CBenchHost;

// The clients, their four program rows (the tax-return program's by plan, every third on
// paper) and their submitted deferrals, filled on the engine itself.
std::vector<std::string> fillStatements(bool file) {
    const std::string series = benchreads::seriesWith(file, kClients);
    const std::string from = benchreads::seriesFrom(file, kClients);
    const std::string key =
        file ? "printf('%02d%02d%02d-%04d', 40 + g / 300, 1 + g / 28 % 12, 1 + g % 28, g)"
             : "lpad(CAST(40 + g / 300 AS VARCHAR), 2, '0') || lpad(CAST(1 + g / 28 % 12 AS "
               "VARCHAR), 2, '0') || lpad(CAST(1 + g % 28 AS VARCHAR), 2, '0') || '-' || "
               "lpad(CAST(g AS VARCHAR), 4, '0')";
    std::vector<std::string> statements = {
        series + "INSERT INTO BASINFO (PersonalNo, Name, Arkiverad) SELECT " + key +
            ", 'Klient Åkesson '_cp || CAST(g AS VARCHAR(10)), 0" + from,
        series + "INSERT INTO ANSTAND (PersonalNo, Name, Date, Exported) SELECT " + key +
            ", 'Klient ' || CAST(g AS VARCHAR(10)), '2013-03-14', 1" + from,
    };
    statements[0].replace(statements[0].find("'_cp"), 4, "'");
    for (const char* program : {"fjalor", "sendk", "morlit", "kelmo"}) {
        statements.push_back(
            series +
            "INSERT INTO APPDATA (PersonalNo, ProgramName, Anstand, LamnasViaSRU, Handlaggare) "
            "SELECT " +
            key + ", '" + program + "', 1, CASE WHEN g % 3 = 0 THEN 0 ELSE 1 END, 'AB'" + from);
    }
    return statements;
}

void measure(const char* engine, const std::string& folder,
             const std::function<Seen(const Statement&)>& ownRead) {
    CDataBase db("2013");
    if (!db.openDatabase(folder.c_str(), "rovantak")) {
        std::printf("%s: the database did not open\n", engine);
        return;
    }
    CFormCollection document;
    BenchHost host(document, db);
    CReportHostScope scope(host);

    BoundValues values;
    Statement transfer{anstandClientsStatement(1, false, "Alla handläggare"_cp, values).std(), {1}, {}};
    // The deferrals of the fill's year, as the user asks for them in the date fields.
    Statement submitted{CINLANSTAND_1::listStatement("2013-01-01", "2013-12-31", "Alla handläggare"_cp,
                                                     "Organisationsnummer", values)
                            .std(),
                        {},
                        {"2013-01-01", "2013-12-31"}};
    std::vector<double> tTransfer, tOwnTransfer, tList, tOwnList;
    Seen own;
    long transferred = 0, ownTransferred = 0, listed = 0, ownListed = 0;
    for (int round = 0; round < kRounds; ++round) {
        Seen seen;
        tTransfer.push_back(elapsed(
            [&] {
                transferred =
                    transferGuideClients(document, CSendWay::Files, 1, false, "Alla handläggare"_cp);
                return Seen{transferred, 0};
            },
            seen));
        tOwnTransfer.push_back(elapsed([&] { return ownRead(transfer); }, own));
        ownTransferred = own.rows;
        tList.push_back(elapsed(
            [&] {
                document.addForm(132, 1, 0, 0, formNoToGroup(1, 132), 0);
                CINLANSTAND_1 list(document, 132000, 1);
                list.setField(132000600, RWCString("2013-01-01"), 1);
                list.setField(132000601, RWCString("2013-12-31"), 1);
                list.setFormUpToDate(132, 1, 0);
                list.recalculate();
                listed = static_cast<long>(list.getField(132000500, 1));
                return Seen{listed, 0};
            },
            seen));
        tOwnList.push_back(elapsed([&] { return ownRead(submitted); }, own));
        ownListed = own.rows;
    }
    std::printf("%s, %d clients, %d rounds (least / median / most)\n", engine, kClients, kRounds);
    line("transfer into form 110", tTransfer, tOwnTransfer, transferred, ownTransferred);
    line("form 132, Alla handläggare", tList, tOwnList, listed, ownListed);
}

} // namespace

int main() {
    return runBench([] {
        CBenchPages pages(env("KELMO_PROGRAM_FOLDER").empty() ? KELMO_PROGRAM_FOLDER
                                                              : env("KELMO_PROGRAM_FOLDER"));
        QuietServices quiet;
        CServicesScope services(quiet);
        CBenchInstallation installation("deferral-bench");
        installation.useOwnSettings();
        installation.installFile();
        setSetting(keys::kBasuppgifterSkattekontoretsAdress4, "14800");
        const std::string& folder = installation.folder();
        installation.runOnEngines(
            [](const _ConnectionPtr& c, bool file) { executeAll(c, fillStatements(file)); },
            [&](sqlite3* own) {
                measure("SQLite", folder, [&](const Statement& s) { return sqliteRead(own, s); });
            },
            [&](PGconn* own) {
                measure("PostgreSQL", folder, [&](const Statement& s) { return libpqRead(own, s); });
            },
            false);
        installation.runOnPlainServer(
            [](const _ConnectionPtr& c, bool file) { executeAll(c, fillStatements(file)); },
            [&](PGconn* own) {
                measure("PostgreSQL, made and filled by plain SQL", folder,
                        [&](const Statement& s) { return libpqRead(own, s); });
            });
    });
}
