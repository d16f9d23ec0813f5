// Times a group run of cover letters (form 212 making 100 copies of the letter 211 from a template
// with every merge field) against the engine's own API reading what the run reads: the same
// clients by the same statement and the template row (SQLite's C API; libpq with the whole result
// at once, on a connection opened before). Prints least, median and most of seven rounds and the
// ratio of the medians.
// Not a test: run it by hand, in a build with optimisation (the default of scripts/build.sh).
//     reports_letter_bench   (the file database; the server database too when the KELMO_PG_*
//                             variables name one, as scripts/test-postgres.sh sets them: one made
//                             by the program, and one whose tables plain SQL made and filled, as
//                             a restored dump or another tool leaves it, opened by the program
//                             afterwards)
// Its settings, data folder and databases are its own and are removed afterwards.

#include "BenchHost.h"
#include "BenchSetup.h"
#include "LibpqSession.h"

#include "reports/FormCatalogue.h"
#include "reports/ReportSettings.h"
#include "reports/letters/CFOLJEBREVGRUPP_1.h"

#include "core/CProgramSettings.h"
#include "core/CRegistry.h"
#include "db/CDataBase.h"
#include "db/DatabaseFiles.h"
#include "db/Schema.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CMainWindowRequests.h"
#include "forms/model/FormModelEnvironment.h"
#include "platform/com/ComInit.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using benchreads::connect;
using benchreads::kRounds;

// Keys pad g to four digits after the hyphen, so keep this below 10000. Beyond that SQLite's
// printf widens the number while the server's cast and lpad cut it, and the two engines would hold
// different keys.
constexpr int kClients = 1000;
constexpr const char* kStaff = "KB";
// groupRun spells the same name again as a cp1252 literal. Change both together, or the run asks
// for a template the fill did not insert.
constexpr const char* kTemplate = "Bänkmall"; // UTF-8 in the engine's statements

// The clients of the run: every tenth client has the staff member, 100 in all.
std::string fillStatements(bool file) {
    // Both forms give the same text: g = 10 becomes 000010-0010.
    const std::string key = file ? "printf('%06d-%04d', g, g)"
                                 : "lpad(CAST(g AS VARCHAR(6)), 6, '0') || '-' || "
                                   "lpad(CAST(g AS VARCHAR(4)), 4, '0')";
    // SQLite gets its numbers from a recursive query placed before the INSERT, the server from
    // generate_series in the FROM clause. A WITH clause lasts for one statement, so it is repeated
    // before the second INSERT.
    const std::string series =
        file ? "WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < " +
                   std::to_string(kClients) + ") "
             : std::string();
    const std::string from =
        file ? " FROM s" : " FROM generate_series(1, " + std::to_string(kClients) + ") AS s(g)";
    std::string text =
        series +
        "INSERT INTO BASINFO (PersonalNo, Name, CustomNo, StreetAddress, ZipCode, City, Country, "
        "ExtraText6, ExtraText7, Arkiverad) SELECT " +
        key +
        ", 'Åsa Öberg ' || CAST(g AS VARCHAR(10)), CAST(g AS VARCHAR(10)), 'Ågatan ' || "
        "CAST(g % 90 AS VARCHAR(10)), '194 30', 'Upplands Väsby', 'Sverige', '10:30', '20130510', 0" +
        from + ";";
    // The staff member goes to g = 10, 20, ... 1000 and the other 900 rows get XY. ProgramName and
    // Handlaggare must agree with the conditions in letterQuery.
    text += series + "INSERT INTO APPDATA (PersonalNo, ProgramName, Handlaggare, Status) SELECT " + key +
            ", 'fjalor', CASE WHEN g % 10 = 0 THEN '" + kStaff + "' ELSE 'XY' END, 32" + from + ";";
    return text;
}

// Builds one INSERT by growing the column list and the value list in step. The lines are quoted
// without escaping and later pass through execute, so none may hold an apostrophe or a semicolon.
std::string templateStatement() {
    const char* lines[] = {"Personnummer",
                           "Namn",
                           "Adress",
                           "Postnummer och ort",
                           "Land",
                           "Kundnr",
                           "Ort och dagens datum",
                           "Dagens datum",
                           "Hej!",
                           "Här kommer underlaget.",
                           "Datum och tid",
                           "Med vänliga hälsningar",
                           "Användarnamn"};
    std::string columns = "Name", values = std::string("'") + kTemplate + "'";
    // Column numbers start at 1: the first line goes into Fritext1 and the thirteenth into
    // Fritext13.
    int i = 1;
    for (const char* line : lines) {
        columns += ", Fritext" + std::to_string(i++);
        values += std::string(", '") + line + "'";
    }
    return "INSERT INTO FOLJEBREV (" + columns + ") VALUES (" + values + ")";
}

// What the run's statement reads, written out for the engine's own read.
std::string letterQuery(bool file) {
    // The COLLATE clause needs a collation of that name on the connection that runs the query. For
    // SQLite, main registers it on the reading connection before measure is called.
    return std::string("SELECT DISTINCT ") + kLetterClientColumns +
           " FROM BASINFO, APPDATA WHERE BASINFO.PersonalNo = APPDATA.PersonalNo AND BASINFO.Arkiverad = 0 "
           "AND "
           "APPDATA.ProgramName = 'fjalor' AND APPDATA.Handlaggare COLLATE " +
           (file ? "SWEDISH" : "swedish") + " = '" + kStaff + "' ORDER BY BASINFO.PersonalNo";
}
const std::string kTemplateQuery = std::string("SELECT * FROM FOLJEBREV WHERE Name = '") + kTemplate + "'";

// ---- the engine's own reading ----

long sqliteRead(sqlite3* db, const std::string& query) {
    // Counts values, not rows, and keeps a copy of each, because SQLite's text pointers do not
    // outlive the next step.
    long cells = 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr);
    const int columns = sqlite3_column_count(st);
    std::vector<std::string> kept;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            // The text is fetched before its length: the call turns a number into text, and
            // sqlite3_column_bytes then gives the length of that text. A NULL column gives a null
            // pointer, kept as an empty string.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            kept.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, i)));
            ++cells;
        }
    }
    sqlite3_finalize(st);
    return cells;
}

long libpqRead(PGconn* conn, const std::string& query) {
    long cells = 0;
    // The final 0 asks for values in text form, as sqliteRead gets them. PQexecParams accepts a
    // single statement per call, so the client and template queries are sent apart.
    PGresult* r = PQexecParams(conn, query.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    std::vector<std::string> kept;
    for (int t = 0; t < PQntuples(r); ++t) {
        for (int i = 0; i < PQnfields(r); ++i) {
            // A NULL comes back as an empty string of length 0, so it counts as one value here
            // just as in sqliteRead.
            kept.emplace_back(PQgetvalue(r, t, i), static_cast<std::size_t>(PQgetlength(r, t, i)));
            ++cells;
        }
    }
    // The values belong to the result, so it is released after they have been copied.
    PQclear(r);
    return cells;
}

// ---- the program's run ----

// One group run in a document of its own; the number of letters it made.
long groupRun(CDataBase& database) {
    // Everything in this function falls inside the timed span, including building the document and
    // host and destroying them in reverse order on return. The scopes stand after the objects they
    // refer to and so end before them.
    CFormCollection document;
    benchreads::CBenchWindow window;
    CMainWindowRequestsScope windowScope(window);
    benchreads::CBenchHost host(document, database, false);
    CReportHostScope hostScope(host);
    document.addForm(212, 1, 0, 0, formNoToGroup(1, 212), 0);
    CFOLJEBREVGRUPP_1 group(document, 212000, 1);
    group.setField(212000600, "Kelmo Skatt");
    // The same staff member as in letterQuery, so that the engine's own read covers the same 100
    // clients. The fields are set before createLetters starts the run.
    group.setField(212000601, kStaff);
    group.setField(212000610, "Bänkmall"_cp);
    group.createLetters();
    return group.getNoOfCopies(211);
}

// Stores the run's result in seen, overwriting the previous round's, so the count printed at the
// end is that of the last round. The steady clock keeps changes of the system time out of the
// figure.
double millisecondsOf(const std::function<long()>& run, long& seen) {
    const auto start = std::chrono::steady_clock::now();
    seen = run();
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
    return ms.count();
}

// Takes the vectors by value because it sorts them. They must not be empty.
void report(const char* engine, std::vector<double> run, std::vector<double> own, long letters, long cells) {
    std::sort(run.begin(), run.end());
    std::sort(own.begin(), own.end());
    // With seven rounds this is index 3, the fourth smallest. Medians of 30 ms for the run and 2
    // ms for the engine print a ratio of 15.00.
    const double mr = run[run.size() / 2], mo = own[own.size() / 2];
    std::printf(
        "%s: group run of %ld letters %.2f / %.2f / %.2f ms; engine's own read of the clients and the "
        "template (%ld values) %.2f / %.2f / %.2f ms; ratio of the medians %.2f x\n",
        engine, letters, run.front(), mr, run.back(), cells, own.front(), mo, own.back(), mr / mo);
}

// Runs both sides in turn within each round, so a slow spell of the machine tends to touch both.
// The first round is counted too, with no warm-up before it.
void measure(const char* engine, CDataBase& database, const std::function<long(const std::string&)>& ownRead,
             bool file) {
    std::vector<double> run, own;
    long letters = 0, cells = 0;
    const std::string query = letterQuery(file);
    for (int round = 0; round < kRounds; ++round) {
        run.push_back(millisecondsOf([&] { return groupRun(database); }, letters));
        // Both queries are timed as one read, and their value counts are added.
        own.push_back(millisecondsOf([&] { return ownRead(query) + ownRead(kTemplateQuery); }, cells));
    }
    report(engine, run, own, letters, cells);
}

// Splits at every semicolon, even inside quotes, so no literal in the statements may contain one.
// Each piece is converted from UTF-8 to cp1252 before it is sent.
void execute(const _ConnectionPtr& c, const std::string& statements) {
    std::size_t start = 0;
    while (start < statements.size()) {
        std::size_t end = statements.find(';', start);
        if (end == std::string::npos) {
            // The last statement may lack a semicolon, as templateStatement's does. Its piece then
            // runs to the end of the text, and start = end + 1 stops the loop.
            end = statements.size();
        }
        const std::string one = statements.substr(start, end - start);
        if (one.find_first_not_of(" \n") != std::string::npos) {
            c->Execute(utf8ToCp1252(one).std().c_str(), nullptr, adExecuteNoRecords);
        }
        start = end + 1;
    }
}

} // namespace

int main() {
    return benchreads::runBench([] {
        benchreads::CBenchPages pages(KELMO_PROGRAM_FOLDER);
        benchreads::CBenchInstallation installation("letter-bench");
        installation.useOwnSettings();
        reportSettings().setSharedSettingString(keys::kAnvandarinfoAnvandarNamn, "Karin Åström"_cp);
        reportSettings().setSettingString(keys::kBasuppgifterPostort, "Upplands Väsby"_cp);
        installation.installFile();
        {
            // The fill has a connection of its own, closed before the program opens the database.
            _ConnectionPtr c = connect(installation.fileConnection());
            execute(c, fillStatements(true) + templateStatement());
            c->Close();
        }
        {
            CDataBase database("2013");
            if (!database.openDatabase(installation.folder().c_str(), "rovantak")) {
                throw std::runtime_error("the file database did not open");
            }
            database.setDatabaseAvailable(1);
            sqlite3* own = nullptr;
            // A second, read-only connection, opened before the timing so that its cost is not in
            // the figures.
            sqlite3_open_v2(installation.file().c_str(), &own, SQLITE_OPEN_READONLY, nullptr);
            // Collations belong to a connection, so this one must be given SWEDISH before
            // letterQuery can be prepared on it. The comparison goes by bytes; with equal
            // beginnings the shorter text comes first, so KB against KBX gives -1.
            sqlite3_create_collation(own, "SWEDISH", SQLITE_UTF8, nullptr,
                                     [](void*, int la, const void* a, int lb, const void* b) {
                                         const int n = std::min(la, lb);
                                         const int c = std::memcmp(a, b, static_cast<std::size_t>(n));
                                         return c != 0 ? c : la - lb;
                                     });
            measure(
                "SQLite", database, [&](const std::string& q) { return sqliteRead(own, q); }, true);
            // Comes after measure, when sqliteRead has finalised its statements; SQLite refuses to
            // close a connection with statements still open.
            sqlite3_close(own);
        }
        _Connection::ClosePooledSessions(installation.fileConnection().c_str());
        // Without a server the benchmark ends here normally, with the file figures already
        // printed.
        if (!benchreads::CBenchInstallation::hasServer()) {
            return;
        }
        // Opens the program's database and the libpq session afresh on each call, so the server
        // database must be in place and filled beforehand. Both are open before measure starts its
        // clock.
        const auto measureServer = [&](const char* engine) {
            CDataBase database("2013");
            if (!database.openDatabase(installation.folder().c_str(), "rovantak")) {
                throw std::runtime_error("the server database did not open");
            }
            database.setDatabaseAvailable(1);
            LibpqSession own(installation.serverName());
            measure(
                engine, database, [&](const std::string& q) { return libpqRead(own.conn, q); }, false);
        };
        {
            _ConnectionPtr c = connect(installation.installServer());
            // The tables must exist before the fill inserts into them.
            createSchema(c);
            execute(c, fillStatements(false) + templateStatement());
            c->Close();
        }
        measureServer("PostgreSQL");
        installation.dropServer();
        // The first callback fills the plain tables and the second measures. The connection passed
        // to the second is left unused, since measureServer opens its own.
        installation.runOnPlainServer(
            [](const _ConnectionPtr& c, bool) { execute(c, fillStatements(false) + templateStatement()); },
            [&](PGconn*) { measureServer("PostgreSQL, made and filled by plain SQL"); });
    });
}
