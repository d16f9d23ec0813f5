// Times the firm-routines desk on a register of 5,000 clients with a note each, on each engine,
// against the engine's own API reading the same rows on one connection opened before (SQLite's C
// API; libpq with the whole result at once): a recalculation of the firm-routines page with a
// client chosen (its status, programs and agreed services), and the fills of the to-do list and
// of the notes list for all clients and staff. Prints the times (least, median and most of seven
// rounds, in which the program and the engine's read take turns at going first) and their ratios.
// Not a test: run it by hand, in a build with optimisation (the default of scripts/build.sh).
//     reports_bench       (the file database; the server database too when the KELMO_PG_*
//                          variables name one, as scripts/test-postgres.sh sets them)
// Its settings, data folder and databases are its own and are removed afterwards.

#include "BenchHost.h"
#include "BenchSetup.h"
#include "EngineReads.h"
#include "LibpqSession.h"
#include "reports/FormCatalogue.h"
#include "reports/notes/CATTGORALISTA_1.h"
#include "reports/notes/CNOTERINGSLISTA_1.h"
#include "reports/routines/CBYRARUTINER_1.h"

#include "core/CProgramSettings.h"
#include "core/CRegistry.h"
#include "core/Dates.h"
#include "db/CDataBase.h"
#include "db/DatabaseFiles.h"
#include "db/Schema.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/FormModelEnvironment.h"
#include "platform/com/ComInit.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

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

// Each client gets one BASINFO row and one HISTORIK row from the fill, none archived, so the notes
// read returns 5,000 rows.
constexpr int kClients = 5000;
// Must be a key the fill makes: g = 2500 padded to ten digits. With kClients below 2500 the page's
// client would have no BASINFO row.
constexpr const char* kChosen = "0000002500";

// Returns milliseconds with their fraction. The steady clock never goes backwards, so a change of
// the system time during a round can't distort the result.
double timed(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
    return ms.count();
}

// The first two statements wrap a SELECT over g = 1 to kClients between `series` and `from`, one
// of which carries the row source depending on the engine. The other three insert single rows that
// the chosen client's page and the handler LH need.
std::vector<std::string> fillStatements(bool file) {
    // Both forms give the same text, so the two engines hold equal keys: g = 42 becomes
    // 0000000042.
    const std::string key = file ? "printf('%010d', g)" : "lpad(CAST(g AS VARCHAR(10)), 10, '0')";
    const std::string series = benchreads::seriesWith(file, kClients);
    const std::string from = benchreads::seriesFrom(file, kClients);
    return {
        series + "INSERT INTO BASINFO (PersonalNo, Name, CustomNo, ExtraText11, Arkiverad) SELECT " + key +
            ", 'Kund ' || CAST(g AS VARCHAR(10)), CAST(g AS VARCHAR(10)), 'LH', 0" + from,
        series +
            "INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Handlaggare, ExtraText1, ExtraText2, "
            "ExtraText3, "
            "ExtraNum1, ExtraNum2, ExtraNum3, Id, DatumKlar, Timestamp, InternNotering) SELECT " +
            key + ", '2013-01-01', 'Ring kunden om bokslutet, nummer ' || CAST(g AS VARCHAR(10)), 'LH', " +
            "'2013-05-01', '08:00', 'Bokslut', 1, 1, 0, 0, '', 'T' || CAST(g AS VARCHAR(10)), 0" + from,
        "INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('LH', 'Lena Holm')",
        std::string("INSERT INTO APPDATA (PersonalNo, ProgramName, ProgramText) VALUES ('") + kChosen +
            "', 'fjalor', 'Deklaration')",
        std::string("INSERT INTO MATERIALLISTA (PersonalNo) VALUES ('") + kChosen + "')",
    };
}

// The reads of the page's recalculation and of the two lists' fills, as the engine's own API
// runs them with the values bound.
struct Read {
    // A bare pointer that owns nothing: the text must outlive the Read, so it is a literal or a
    // static string.
    const char* statement;
    // Bound by position: values[0] is $1, however often the statement repeats that mark.
    std::vector<std::string> values;
};

// Three statements make up one recalculation. The first returns a single row of eight columns,
// each a subquery of its own; the UPPDRAGSANMALAN count covers all clients, the others only the
// chosen one.
std::vector<Read> recalculationReads() {
    const std::string status =
        "SELECT (SELECT COUNT(*) FROM BASINFO WHERE PersonalNo = $1), (SELECT MAX(Name) FROM BASINFO WHERE "
        "PersonalNo = $1), (SELECT COUNT(*) FROM UPPDRAGSANMALAN WHERE COALESCE(NameBrev, '') <> ''), "
        "(SELECT COUNT(*) FROM REKO1 WHERE PersonalNo = $1 AND COALESCE(Rekomall, '') <> '' AND "
        "COALESCE(Externtbrev, '') = '') + (SELECT COUNT(*) FROM REKO2 WHERE PersonalNo = $1 AND "
        "COALESCE(Rekomall, '') <> '' AND COALESCE(Externtbrev, '') = '') + (SELECT COUNT(*) FROM DOKUMENT "
        "WHERE "
        "PersonalNo = $1 AND Externtbrev = 1), (SELECT COUNT(*) FROM MATERIALLISTA WHERE PersonalNo = $1), "
        "(SELECT COUNT(*) FROM BASINFO WHERE PersonalNo = $1 AND (COALESCE(beskrivningavverksamhet, '') <> "
        "'' OR "
        "COALESCE(branch, '') <> '' OR COALESCE(speciellalagar, '') <> '' OR COALESCE(ovrigviktiginfo, '') "
        "<> '' "
        "OR COALESCE(foretagetsregdatum, '') <> '' OR COALESCE(uppdragsavtalunderskrivet, '') <> '' OR "
        "COALESCE(evreviderat, '') <> '' OR COALESCE(infoomverksamhetenkommentar, '') <> '')), "
        "(SELECT COUNT(*) FROM CHECKLISTABETALUPPDRAG WHERE PersonalNo = $1) + (SELECT COUNT(*) FROM "
        "CHECKLISTASTRUKTUR WHERE PersonalNo = $1) + (SELECT COUNT(*) FROM CHECKLISTABOKSLUTSMOTE WHERE "
        "PersonalNo = $1) + (SELECT COUNT(*) FROM CHECKLISTAANTAGANDE WHERE PersonalNo = $1) + (SELECT "
        "COUNT(*) "
        "FROM CHECKRAPPKUND WHERE PersonalNo = $1) + (SELECT COUNT(*) FROM CHECKUTVARDUPPDRAG WHERE "
        "PersonalNo = "
        "$1), (SELECT COUNT(*) FROM DOKUMENT WHERE PersonalNo = $1)";
    // The Read keeps only a pointer, and `status` is gone when the function returns, so the text
    // is held in a static. It is set on the first call and stays valid for later ones.
    static const std::string kept = status;
    return {{kept.c_str(), {kChosen}},
            {"SELECT ProgramName FROM APPDATA WHERE PersonalNo = $1 AND COALESCE(ProgramText, '') <> ''",
             {kChosen}},
            {"SELECT * FROM BASINFO INNER JOIN REKO1 ON BASINFO.PersonalNo = REKO1.PersonalNo WHERE "
             "BASINFO.PersonalNo = $1",
             {kChosen}}};
}

// A note without a personal number is kept by the empty-key test. One whose number matches no
// client is dropped, because b.Arkiverad is then NULL and the comparison isn't true. Dates are
// compared as text, which gives date order for year-month-day values.
std::vector<Read> toDoReads() {
    return {
        {"SELECT h.ExtraText1, h.ExtraText2, h.Kommentar, h.ExtraText3, b.Name, h.DatumKlar, h.Handlaggare, "
         "h.Timestamp FROM HISTORIK h LEFT JOIN BASINFO b ON b.PersonalNo = h.PersonalNo WHERE "
         "(COALESCE(h.PersonalNo, '') = '' OR b.Arkiverad = 0) AND COALESCE(h.ExtraText1, '') <> '' AND "
         "h.ExtraText1 <= $1 AND h.ExtraNum3 = 0 ORDER BY h.ExtraText1 DESC, h.Timestamp ASC",
         {todayDashed().std()}}};
}

// No values to bind. All filled notes share one Datum, so their order rests on Timestamp, which is
// text: T9 comes before T10 in this descending sort.
std::vector<Read> notesReads() {
    return {
        {"SELECT h.Datum, h.Kommentar, b.Name, h.Handlaggare, h.Timestamp FROM HISTORIK h LEFT JOIN BASINFO "
         "b "
         "ON b.PersonalNo = h.PersonalNo WHERE (COALESCE(h.PersonalNo, '') = '' OR b.Arkiverad = 0) ORDER BY "
         "COALESCE(h.Datum, '') DESC, h.Timestamp DESC",
         {}}};
}

// Takes a list of reads, unlike the function of the same name in EngineReads.h, which takes one
// Statement; the argument type picks between them. Preparing and finalising are part of the work
// being timed. Returns the rows of all reads together.
long sqliteRead(sqlite3* db, const std::vector<Read>& reads) {
    long rows = 0;
    for (const Read& read : reads) {
        sqlite3_stmt* st = nullptr;
        std::string text = read.statement;
        // Turns every $1 into SQLite's numbered mark ?1, so one bound value serves all its
        // occurrences. The replacement holds no $1, so the search ends. Only this mark is handled;
        // a statement with $2 would need more here.
        for (std::size_t at; (at = text.find("$1")) != std::string::npos;) {
            text.replace(at, 2, "?1");
        }
        sqlite3_prepare_v2(db, text.c_str(), -1, &st, nullptr);
        for (std::size_t i = 0; i < read.values.size(); ++i) {
            // SQLITE_STATIC makes SQLite use the string in place without copying, so `reads` must
            // stay unchanged until the statement is finalised.
            sqlite3_bind_text(st, static_cast<int>(i + 1), read.values[i].c_str(), -1, SQLITE_STATIC);
        }
        std::vector<std::string> kept;
        const int columns = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                // Each value is copied into a string, so the baseline also pays for keeping its
                // result. NULL becomes an empty string, as a std::string can't be built from a
                // null pointer.
                kept.emplace_back(v ? v : "");
            }
            ++rows;
        }
        sqlite3_finalize(st);
    }
    return rows;
}

long libpqRead(PGconn* conn, const std::vector<Read>& reads) {
    long rows = 0;
    for (const Read& read : reads) {
        std::vector<const char*> values;
        for (const std::string& v : read.values) {
            values.push_back(v.c_str());
        }
        // The null type list leaves the parameter types to the server, and the last 0 asks for
        // results as text. The statements already use the server's $1 marks, so they go in
        // unchanged.
        PGresult* r = PQexecParams(conn, read.statement, static_cast<int>(values.size()), nullptr,
                                   values.data(), nullptr, nullptr, 0);
        std::vector<std::string> kept;
        for (int t = 0; t < PQntuples(r); ++t) {
            for (int c = 0; c < PQnfields(r); ++c) {
                kept.emplace_back(PQgetvalue(r, t, c), static_cast<std::size_t>(PQgetlength(r, t, c)));
            }
            ++rows;
        }
        PQclear(r);
    }
    return rows;
}

// Ratios are taken round by round before sorting, so the median ratio needn't equal the ratio of
// the medians. Times of 10, 12, 30 against 10, 4, 5 give ratios 1, 3, 6 with median 3, while the
// medians give 12 / 5 = 2.4. Both vectors must be in round order and equally long.
void line(const char* what, const std::vector<double>& layer, const std::vector<double>& engine) {
    std::vector<double> ratio;
    for (std::size_t i = 0; i < layer.size(); ++i) {
        ratio.push_back(layer[i] / engine[i]);
    }
    const Spread l = spread(layer), e = spread(engine), q = spread(ratio);
    std::printf("  %-26s form %8.2f %8.2f %8.2f ms  engine %8.2f %8.2f %8.2f ms  ratio %5.2f %5.2f %5.2f\n",
                what, l.least, l.median, l.most, e.least, e.median, e.most, q.least, q.median, q.most);
}

// Expects an open database. The forms, the host and the three page objects are set up once,
// outside the timing, and reused in every round. The declaration order matters: the scope ends
// before the host it refers to, and the host before the forms.
void measure(const char* engine, CDataBase& db,
             const std::function<long(const std::vector<Read>&)>& ownRead) {
    CFormCollection forms;
    benchreads::CBenchHost host(forms, db, false);
    CReportHostScope scope(host);
    forms.addForm(701, 1, 0, 0, 60, 0);
    forms.addForm(451, 1, 0, 0, 60, 0);
    forms.addForm(452, 1, 0, 0, 60, 0);
    CBYRARUTINER_1 page(forms, 701000, 1);
    page.setField(701000021, kChosen, 1);
    CATTGORALISTA_1 toDo(forms, 451000, 1);
    toDo.setField(451000001, "Alla handläggare"_cp, 1);
    toDo.setField(451000002, "Alla klienter", 1);
    CNOTERINGSLISTA_1 notes(forms, 452000, 1);
    notes.setField(452000001, "Alla handläggare"_cp, 1);
    notes.setField(452000002, "Alla klienter", 1);
    std::vector<double> tPage, tOwnPage, tToDo, tOwnToDo, tNotes, tOwnNotes;
    long rows = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The program and the baseline take turns at going first, so that neither always finds the
        // caches as the large lists of the round before left them.
        const bool ownFirst = round % 2 != 0;
        // Exactly one of the two `ownFirst` branches runs, so each call adds one time to both
        // vectors and their indexes stay matched for the ratios. The reads are built as an
        // argument, before any clock starts. With seven rounds the program goes first in four and
        // the baseline in three.
        const auto pair = [&](std::vector<double>& program, const std::function<void()>& run,
                              std::vector<double>& own, const std::vector<Read>& reads) {
            if (ownFirst) {
                own.push_back(timed([&] { rows += ownRead(reads); }));
            }
            program.push_back(timed(run));
            if (!ownFirst) {
                own.push_back(timed([&] { rows += ownRead(reads); }));
            }
        };
        pair(
            tPage, [&] { page.recalculate(); }, tOwnPage, recalculationReads());
        pair(
            tToDo,
            [&] {
                // The mark is set back to 0 in every round, within the timed part, so each fill
                // starts from the same state.
                toDo.setFormUpToDate(451, 1, 0);
                toDo.fillReport();
            },
            tOwnToDo, toDoReads());
        pair(
            tNotes,
            [&] {
                notes.setFormUpToDate(452, 1, 0);
                notes.fillNotes();
            },
            tOwnNotes, notesReads());
    }
    // The copies are counted after the last round, so they show the size of the final fills.
    std::printf("%s, %d clients with a note each, %d rounds (least / median / most); %d and %d copies\n",
                engine, kClients, kRounds, toDo.getNoOfCopies(451), notes.getNoOfCopies(452));
    line("firm-routines recalculation", tPage, tOwnPage);
    line("to-do list, all clients", tToDo, tOwnToDo);
    line("notes list, all clients", tNotes, tOwnNotes);
}

} // namespace

int main() {
    return runBench([] {
        QuietServices quiet;
        CServicesScope servicesScope(quiet);
        CBenchPages pages(KELMO_BUILD_SHARE);
        CBenchInstallation installation("reports-bench");
        installation.useOwnSettings();
        // The same handler code as in the filled notes and the HANDLAGGARE row. It is set after
        // useOwnSettings, so that it goes into the benchmark's own settings.
        setSetting(keys::kBasuppgifterDefaulthandlaggare, "LH");
        installation.installFile();
        const std::string& folder = installation.folder();
        // Throws when the database doesn't open, so the callers can pass the result straight to
        // `measure`.
        const auto opened = [&](const char* fault) {
            auto db = std::make_unique<CDataBase>("2013");
            if (!db->openDatabase(folder.c_str(), "rovantak")) {
                throw std::runtime_error(fault);
            }
            return db;
        };
        installation.runOnEngines(
            [](const _ConnectionPtr& c, bool file) { executeAll(c, fillStatements(file)); },
            [&](sqlite3* own) {
                // Opened before `measure` starts, so opening isn't timed. The program's connection
                // is separate from `own`, which the baseline reads through, and it closes when
                // this callback ends.
                const auto db = opened("the file database did not open");
                measure("SQLite", *db,
                        [&](const std::vector<Read>& reads) { return sqliteRead(own, reads); });
            },
            [&](PGconn* own) {
                const auto db = opened("the server database did not open");
                measure("PostgreSQL", *db,
                        [&](const std::vector<Read>& reads) { return libpqRead(own, reads); });
            },
            true);
    });
}
