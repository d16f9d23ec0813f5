// Times the engagement notification over 5,000 clients with agreed engagements of three
// reporting staff members: the fill of form 818 from the agreed engagements (152 copies of 33)
// against the engine's own API reading the same rows with the same statement (SQLite's C API;
// libpq with the whole result at once, on a connection opened before), and the writing of its XML
// file (built by the stream writer, written into its dated folder through a temporary file that is
// synced and renamed) against a plain write of the same bytes: once through the same synced
// temporary file and rename, once with an unsynced stream. The export checks the file against its
// schema before it writes it; that check is timed apart, against the same synced write. Prints
// least, median and most of seven rounds and the ratios. Not a test: run it by hand, in a build
// with optimisation (the default of scripts/build.sh).
//     reports_notification_bench   (the file database; the server database too when the KELMO_PG_*
//                                   variables name one, as scripts/test-postgres.sh sets them)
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
#include "platform/win/AtomicFile.h"
#include "reports/CReportHost.h"
#include "reports/FormCatalogue.h"
#include "reports/notification/CUPPDRAGSANMALAN_1.h"
#include "taxagency/NotificationXml.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace benchreads;

constexpr int kClients = 5000;

// The main window as the lists see it: forms go into the document, the database is the bench's.
using BenchHost = benchreads::CBenchHost;

// The staff members, the clients (by principal, in turn) and their engagement letters with VAT and
// income tax, filled on the engine itself.
std::vector<std::string> fillStatements(bool file) {
    const std::string series = benchreads::seriesWith(file, kClients);
    const std::string from = benchreads::seriesFrom(file, kClients);
    const std::string key = "'5560' || CAST(100000 + g AS VARCHAR(10))";
    return {
        "INSERT INTO HANDLAGGARE (Handlaggare, ExtraText2, ExtraNum2, ExtraNum3) VALUES ('AB', "
        "'195001011234', 1, 0)",
        "INSERT INTO HANDLAGGARE (Handlaggare, ExtraText2, ExtraNum2, ExtraNum3) VALUES ('CD', "
        "'196002023456', 0, 1)",
        "INSERT INTO HANDLAGGARE (Handlaggare, ExtraText2, ExtraNum2, ExtraNum3) VALUES ('EF', "
        "'197003034567', 1, 0)",
        series + "INSERT INTO BASINFO (PersonalNo, Name, CustomNo, ExtraText11, Arkiverad) SELECT " + key +
            ", 'Klient & ' || CAST(g AS VARCHAR(10)), CAST(g AS VARCHAR(10)), CASE WHEN g % 3 = 0 THEN 'AB' "
            "WHEN g % 3 = 1 THEN 'CD' ELSE 'EF' END, 0" +
            from,
        series + "INSERT INTO REKO1 (PersonalNo, Momsredovisning, Deklaration) SELECT " + key + ", 'X', 'X'" +
            from,
    };
}

// The fill's statement, as the database object makes it.
const char* kFillStatement =
    "SELECT BASINFO.PersonalNo AS ClientKey, BASINFO.Name AS ClientName, BASINFO.CustomNo AS ClientNo, "
    "BASINFO.ExtraText11 AS Principal, BASINFO.ExtraText14 AS Bookkeeping, BASINFO.ExtraText15 AS Payroll, "
    "REKO1.Momsredovisning AS Momsredovisning, REKO1.Skattedek AS Skattedek, REKO1.Punktskatter AS "
    "Punktskatter, REKO1.Periodisk AS Periodisk, REKO1.Deklaration AS Deklaration, REKO1.Kontrolluppgifter "
    "AS Kontrolluppgifter FROM BASINFO INNER JOIN REKO1 ON BASINFO.PersonalNo = REKO1.PersonalNo WHERE "
    "BASINFO.Arkiverad = 0 AND (REKO1.Momsredovisning <> '' OR REKO1.Skattedek <> '' OR REKO1.Punktskatter "
    "<> '' OR REKO1.Periodisk <> '' OR REKO1.Deklaration <> '' OR REKO1.Kontrolluppgifter <> '') ORDER BY "
    "BASINFO.Name, BASINFO.PersonalNo";

void measure(const char* engine, const std::string& folder, const std::string& programFolder,
             const std::function<Seen(const Statement&)>& ownRead, bool withXml) {
    CDataBase db("2013");
    if (!db.openDatabase(folder.c_str(), "rovantak")) {
        std::printf("%s: the database did not open\n", engine);
        return;
    }
    CFormCollection document;
    BenchHost host(document, db);
    CReportHostScope scope(host);
    document.addForm(818, 1, 0, 0, formNoToGroup(1, 818), 0);
    CUPPDRAGSANMALAN_1 form(document, 818000, 1);

    const Statement fill{kFillStatement, {}, {}};
    std::vector<double> tFill, tOwnFill;
    Seen own;
    long filled = 0, ownFilled = 0;
    for (int round = 0; round < kRounds; ++round) {
        Seen seen;
        tFill.push_back(elapsed(
            [&] {
                form.importAvtaladeUppdrag(NotificationFill::Principal, RWCString());
                filled = 0;
                for (std::int32_t c = form.getFirstCopy(818); c != 0; c = form.getNextCopy(818, c)) {
                    for (std::int32_t r = 0; r < CUPPDRAGSANMALAN_1::kRows; ++r) {
                        filled += form.getXField(CUPPDRAGSANMALAN_1::rowId(r, 3), c).isNull() ? 0 : 1;
                    }
                }
                return Seen{filled, 0};
            },
            seen));
        tOwnFill.push_back(elapsed([&] { return ownRead(fill); }, own));
        ownFilled = own.rows;
    }
    std::printf("%s, %d clients, %d rounds (least / median / most)\n", engine, kClients, kRounds);
    line("fill of form 818", tFill, tOwnFill, filled, ownFilled);
    if (!withXml) {
        return;
    }
    CNotificationFiler filer{"Byrån & Co"_cp, "556677-8899",  "Storgatan 1", "411 01",
                             "Göteborg"_cp,   "Åsa Öberg"_cp, "031-123456",  "a@b.se"};
    const std::string xmlFolder = folder + "/xml";
    std::vector<double> tXml, tExport, tSynced, tStream, tCheck;
    std::string bytes;
    const std::vector<CNotificationCopy> copies = form.xmlCopies();
    for (int round = 0; round < kRounds; ++round) {
        Seen seen;
        tXml.push_back(elapsed(
            [&] {
                bytes = notificationXml(filer, copies, kNotificationNamespaceBase,
                                        notificationCreatedTime(std::time(nullptr)));
                const CNotificationWrite written =
                    writeNotificationFile(xmlFolder.c_str(), bytes, std::time(nullptr));
                return Seen{written.ok ? 1 : 0, bytes.size()};
            },
            seen));
        tExport.push_back(elapsed(
            [&] {
                bytes = form.xmlText(filer, kNotificationNamespaceBase,
                                     notificationCreatedTime(std::time(nullptr)));
                const CNotificationWrite written =
                    writeNotificationFile(xmlFolder.c_str(), bytes, std::time(nullptr));
                return Seen{written.ok ? 1 : 0, bytes.size()};
            },
            seen));
        tSynced.push_back(elapsed(
            [&] {
                return Seen{win::replaceFileAtomically(folder + "/plain.xml", bytes, 0644) ? 1 : 0,
                            bytes.size()};
            },
            seen));
        tStream.push_back(elapsed(
            [&] {
                std::ofstream out(folder + "/stream.xml", std::ios::binary | std::ios::trunc);
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                out.close();
                return Seen{out ? 1 : 0, bytes.size()};
            },
            seen));
    }
    std::printf("XML file, %zu bytes\n", bytes.size());
    line("built and written", tXml, tSynced, 1, 1);
    line("built and written (unsynced)", tXml, tStream, 1, 1);
    line("form read, built, written", tExport, tSynced, 1, 1);
    // The check parses the whole file and the schema, which leaves the heap to the next build in
    // another state than the export finds it: its rounds come after the writing's, each with a
    // synced write of its own.
    std::vector<double> tCheckSynced;
    for (int round = 0; round < kRounds; ++round) {
        Seen seen;
        tCheck.push_back(elapsed(
            [&] {
                const std::string complaint =
                    notificationSchemaComplaint(bytes, programFolder.c_str(), kNotificationNamespaceBase);
                if (!complaint.empty()) {
                    std::fprintf(stderr, "schema: %s\n", complaint.c_str());
                }
                return Seen{complaint.empty() ? 1 : 0, bytes.size()};
            },
            seen));
        tCheckSynced.push_back(elapsed(
            [&] {
                return Seen{win::replaceFileAtomically(folder + "/plain.xml", bytes, 0644) ? 1 : 0,
                            bytes.size()};
            },
            seen));
    }
    line("schema check (apart)", tCheck, tCheckSynced, 1, 1);
}

} // namespace

int main() {
    return runBench([] {
        CBenchPages pages(env("KELMO_PROGRAM_FOLDER").empty() ? KELMO_PROGRAM_FOLDER
                                                              : env("KELMO_PROGRAM_FOLDER"));
        const std::string programFolder = pages.environment().programFolder.string();
        QuietServices quiet;
        CServicesScope services(quiet);
        CBenchInstallation installation("notification-bench");
        installation.useOwnSettings();
        installation.installFile();
        const std::string& folder = installation.folder();
        installation.runOnEngines(
            [](const _ConnectionPtr& c, bool file) { executeAll(c, fillStatements(file)); },
            [&](sqlite3* own) {
                measure(
                    "SQLite", folder, programFolder, [&](const Statement& s) { return sqliteRead(own, s); },
                    true);
            },
            [&](PGconn* own) {
                measure(
                    "PostgreSQL", folder, programFolder,
                    [&](const Statement& s) { return libpqRead(own, s); }, false);
            },
            true);
    });
}
