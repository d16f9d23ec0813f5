// Times the VAT status list (form 813) for 1,000 VAT clients against the engine's own API reading
// the same rows with the same statement (SQLite's C API; libpq with the whole result at once, on
// a session opened before): the list reads once per fill, one statement for all clients, and
// writes its 1,000 rows over 31 copies of the form. Prints the times (least, median and most of
// seven rounds) and their ratios, for a monthly due date and for a whole-year entry.
// Not a test: run it by hand, in a build with optimisation (the default of scripts/build.sh).
//     reports_bench       (the file database; the server database too when the KELMO_PG_*
//                          variables name one, as scripts/test-postgres.sh sets them)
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
#include "forms/model/CMainWindowRequests.h"
#include "forms/model/FormModelEnvironment.h"
#include "platform/ado/SwedishText.h"
#include "platform/com/ComInit.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "reports/FormCatalogue.h"
#include "reports/ReportSettings.h"
#include "reports/status/CSTATUSMOMS_1.h"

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

// Up to 1,428 the CustomNo formula g * 7 % 10000 gives each client a different number (client
// 1,000 gets 7000); from 1,429 it wraps and numbers begin to shrink again (1,429 gets 3). The key
// pads g to six digits.
constexpr int kClients = 1000;

// Both vectors hold one time per round, and entry i of one belongs with entry i of the other, so
// they must be equally long. The ratio is taken round by round and then spread, so its median need
// not equal the ratio of the two medians.
void line(const char* what, const std::vector<double>& layer, const std::vector<double>& engine, long a,
          long b) {
    std::vector<double> ratio;
    for (std::size_t i = 0; i < layer.size(); ++i) {
        ratio.push_back(layer[i] / engine[i]);
    }
    const Spread l = spread(layer), e = spread(engine), q = spread(ratio);
    std::printf("  %-22s list %8.1f %8.1f %8.1f ms  engine %8.1f %8.1f %8.1f ms  ratio %5.2f %5.2f %5.2f  "
                "(%ld / %ld rows)\n",
                what, l.least, l.median, l.most, e.least, e.median, e.most, q.least, q.median, q.most, a, b);
}

// The clients, their engagement letters, their tax-return rows with every fourth a broken fiscal
// year, and twelve months of 2013 and of 2014 each, monthly reporters and yearly ones.
std::vector<std::string> fillStatements(bool file) {
    // Both dialects must build the same key, as it joins the four tables: client 7 becomes
    // 000007-0000 either way.
    const std::string key =
        file ? "printf('%06d-0000', g)" : "lpad(CAST(g AS VARCHAR(10)), 6, '0') || '-0000'";
    const std::string month = file ? "printf('%02d', k)" : "lpad(CAST(k AS VARCHAR(2)), 2, '0')";
    // SQLite takes its number series from a recursive WITH that has to stand before the INSERT, so
    // it is a prefix here. PostgreSQL has generate_series in the FROM clause instead, and its
    // prefix stays empty.
    const std::string clients =
        file ? "WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < " +
                   std::to_string(kClients) + ") "
             : "";
    const std::string from =
        file ? " FROM s" : " FROM generate_series(1, " + std::to_string(kClients) + ") AS s(g)";
    const std::string months =
        file ? "WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < " +
                   std::to_string(kClients) +
                   "), m(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM m WHERE k < 12), y(v) AS (SELECT '2013' "
                   "UNION ALL "
                   "SELECT '2014') "
             : "";
    // The series are cross joined without a condition: 1,000 clients by 12 months by 2 years gives
    // 24,000 rows.
    const std::string monthsFrom =
        file ? " FROM s, m, y"
             : " FROM generate_series(1, " + std::to_string(kClients) +
                   ") AS s(g), generate_series(1, 12) AS m(k), (VALUES ('2013'), ('2014')) AS y(v)";
    // The remainders of g mix the cases independently. Client 20 has a broken fiscal year (20 % 4
    // is 0), reports yearly (20 % 5 is 0) and has a LamnadBok date (20 % 2 is 0); client 21 has
    // none of these. Yearly reporters still get a row for every month.
    return {
        clients + "INSERT INTO BASINFO (PersonalNo, Name, CustomNo, ExtraText14, Arkiverad) SELECT " + key +
            ", 'Klient ' || CAST(g AS VARCHAR(10)), CAST(g * 7 % 10000 AS VARCHAR(10)), CASE g % 3 WHEN 0 "
            "THEN 'BK' "
            "ELSE 'AL' END, 0" +
            from,
        clients + "INSERT INTO REKO1 (PersonalNo, Lopande, Momsredovisning) SELECT " + key +
            ", CASE g % 2 WHEN 0 THEN 'X' ELSE '' END, 'X'" + from,
        clients + "INSERT INTO APPDATA (PersonalNo, ProgramName, Rakenskapsar) SELECT " + key +
            ", 'fjalor', CASE g % 4 WHEN 0 THEN '20120501-20130430' ELSE '' END" + from,
        months +
            "INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, Momstyp, Aktuellmoms, UnderlagBok, "
            "FardigBok, "
            "LamnadBok, KommentarMoms) SELECT " +
            key + ", v || " + month +
            ", CASE g % 5 WHEN 0 THEN 'År' ELSE 'Mån' END, '1', '2014-02-01', "_cp
            "'2014-02-20', CASE g % 2 WHEN 0 THEN '2014-03-10' ELSE '' END, 'Kommentar'" +
            monthsFrom,
    };
}

// The statement with its '?' marks numbered for libpq.
std::string numbered(const RWCString& text) {
    // Turns "a = ? AND b = ?" into "a = $1 AND b = $2". Every question mark counts, even one
    // inside a quoted text, so the statement may use the character for parameters only.
    std::string out;
    int n = 0;
    for (char c : text.std()) {
        if (c == '?') {
            out += "$" + std::to_string(++n);
        } else {
            out += c;
        }
    }
    return out;
}

// Keeps the order of the values, since both readers bind them by position.
std::vector<std::string> boundTexts(const BoundValues& values) {
    std::vector<std::string> texts;
    for (const _variant_t& v : values) {
        texts.push_back(RWCString(static_cast<_bstr_t>(v)).std());
    }
    return texts;
}

long sqliteRead(sqlite3* db, const CDueDateStatusList::CStatement& s) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, s.text.data(), -1, &st, nullptr);
    const std::vector<std::string> values = boundTexts(s.values);
    // All texts are converted before the first is bound. SQLITE_STATIC makes SQLite keep the
    // pointers without copying, so the vector must neither grow nor go away until the statement is
    // finalized.
    std::vector<std::string> utf8;
    for (const std::string& v : values) {
        utf8.push_back(cp1252ToUtf8(RWCString(v)));
    }
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // SQLite numbers its parameters from 1, the vector from 0.
        sqlite3_bind_text(st, static_cast<int>(i + 1), utf8[i].c_str(), -1, SQLITE_STATIC);
    }
    const int columns = sqlite3_column_count(st);
    // Each value is copied out, so the engine's time includes handing over the data and not just
    // stepping. The copy is also needed because the column pointer is no longer valid after the
    // next step.
    std::vector<std::string> kept;
    long rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            // An SQL NULL comes back as a null pointer, which std::string cannot be built from; it
            // is kept as an empty text.
            kept.emplace_back(text ? text : "");
        }
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

// The texts go to the server as boundTexts gives them, without the UTF-8 conversion that
// sqliteRead does. The pointers in params belong to values, which therefore has to outlive the
// call.
long libpqRead(PGconn* conn, const CDueDateStatusList::CStatement& s) {
    const std::vector<std::string> values = boundTexts(s.values);
    std::vector<const char*> params;
    for (const std::string& v : values) {
        params.push_back(v.c_str());
    }
    // With no types given the server infers them from the statement; the lengths are not needed
    // for text parameters, and the final 0 asks for the results as text.
    PGresult* r = PQexecParams(conn, numbered(s.text).c_str(), static_cast<int>(params.size()), nullptr,
                               params.data(), nullptr, nullptr, 0);
    std::vector<std::string> kept;
    const int n = PQntuples(r);
    const int columns = PQnfields(r);
    for (int t = 0; t < n; ++t) {
        for (int i = 0; i < columns; ++i) {
            // A NULL arrives here as an empty text of length 0, so both readers keep the same
            // thing for it.
            kept.emplace_back(PQgetvalue(r, t, i), static_cast<std::size_t>(PQgetlength(r, t, i)));
        }
    }
    PQclear(r);
    return n;
}

// The list filled anew for the due date, the number of rows it shows.
long fillList(CFormCollection& document, const RWCString& dueDate) {
    CSTATUSMOMS_1 list(document, 813000, 1);
    // The due date and the two choices must be in their fields before recalculate, which fills the
    // list from them.
    list.setField(813000600, dueDate);
    list.setField(813000693, "Alla som har bokföring och/eller momsdeklaration kryssat i uppdragsbrev"_cp);
    list.setField(813000690, "Kundnummer som siffror");
    list.setFormUpToDate(813, 1, 0);
    list.recalculate();
    return static_cast<long>(list.getField(813000500));
}

long shownRows(CFormCollection& document) {
    CRvForm probe(document, 0, 0);
    long rows = 0;
    // A copy number of 0 ends the walk. Each copy has 33 rows whose fields lie 10 apart, from
    // 813000402 to 813000722; 1,000 clients fill 30 copies (990 rows) and 10 rows of the 31st.
    for (std::int32_t c = probe.getFirstCopy(813); c != 0; c = probe.getNextCopy(813, c)) {
        for (std::int32_t r = 0; r < 33; ++r) {
            rows += probe.getXField(813000402 + 10 * r, c).isNull() ? 0 : 1;
        }
    }
    return rows;
}

// The scopes are declared after the window and host they are given, and those after the document
// and database, so destruction in reverse order ends each scope while its object still exists.
void measure(const char* engine, const std::string& dataFolder,
             const std::function<long(const CDueDateStatusList::CStatement&)>& ownRead) {
    CDataBase db("2013");
    if (!db.openDatabase(dataFolder.c_str(), "rovantak")) {
        std::printf("%s: the database did not open\n", engine);
        return;
    }
    db.setDatabaseAvailable(1);
    CFormCollection document;
    benchreads::CBenchWindow window;
    CMainWindowRequestsScope windowScope(window);
    benchreads::CBenchHost host(document, db);
    CReportHostScope hostScope(host);
    document.addForm(813, 1, 0, 0, formNoToGroup(1, 813), 0);
    // The same text is passed to the statement below, so that the list and the engine's own read
    // select the same clients.
    reportSettings().setSettingString(keys::kBasuppgifterStatusmomshandlaggare, "Alla handläggare"_cp);
    std::printf("%s, %d VAT clients, %d rounds (least / median / most)\n", engine, kClients, kRounds);
    for (const char* dueDate : {"2014-03-12", "Ettårsmoms 2013"}) {
        // The plain literal has the source file's encoding, while the calendar is searched with
        // the cp1252 form, so the one entry with a Swedish letter is swapped for its _cp twin. The
        // untouched dueDate is still what gets printed.
        const RWCString text =
            RWCString(dueDate) == "Ettårsmoms 2013" ? RWCString("Ettårsmoms 2013"_cp) : RWCString(dueDate);
        const CDueDate* entry = statusPeriods().findVat(text);
        if (!entry) {
            std::printf("  %s: not in the calendar\n", dueDate);
            continue;
        }
        // These choices must stay equal to those fillList sets, or the two sides would time
        // different reads. The statement is built once, outside the timing, but binding and
        // numbering its parameters count towards the engine's time.
        const CDueDateStatusList::CStatement s = CDueDateStatusList::statement(
            CDueDateStatusList::Kind::Vat, *entry,
            "Alla som har bokföring och/eller momsdeklaration kryssat i uppdragsbrev"_cp,
            "Alla handläggare"_cp, "Kundnummer som siffror");
        std::vector<double> tList, tOwn;
        long listed = 0, read = 0;
        for (int round = 0; round < kRounds; ++round) {
            // List and engine take turns within each round, so a slow spell of the machine tends
            // to hit both halves of a ratio.
            tList.push_back(elapsed([&] { return fillList(document, text); }, listed));
            tOwn.push_back(elapsed([&] { return ownRead(s); }, read));
        }
        // The rows are counted in the document after the last round, outside the timing, and
        // printed beside the engine's count so that a difference shows.
        line(dueDate, tList, tOwn, shownRows(document), read);
    }
}

} // namespace

int main() {
    // This has to come before CBenchPages, which is given the variable's value. The overwrite flag
    // matters when the variable exists but is empty: without it setenv would leave it empty.
    if (env("KELMO_PROGRAM_FOLDER").empty()) {
        ::setenv("KELMO_PROGRAM_FOLDER", KELMO_PROGRAM_FOLDER_DEFAULT, 1);
    }
    return runBench([] {
        CBenchPages pages(env("KELMO_PROGRAM_FOLDER"));
        CBenchInstallation installation("reports-bench");
        installation.useOwnSettings();
        installation.installFile();
        // A reference into installation, used by the callbacks below, which run while installation
        // is still alive.
        const std::string& folder = installation.folder();
        using Statement = CDueDateStatusList::CStatement;
        installation.runOnEngines(
            [](const _ConnectionPtr& c, bool file) { executeAll(c, fillStatements(file)); },
            [&](sqlite3* own) {
                measure("SQLite", folder, [&](const Statement& s) { return sqliteRead(own, s); });
            },
            [&](PGconn* own) {
                measure("PostgreSQL", folder, [&](const Statement& s) { return libpqRead(own, s); });
            },
            true);
    });
}
