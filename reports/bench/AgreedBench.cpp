// Times the agreed-engagements list (form 815) filled for 2,000 clients, most with an engagement
// letter, under "Alla klienter" and under "Klienter med gällande uppdragsbrev", against the
// engine's own API reading the rows of the same statement (SQLite's C API; libpq with the whole
// result at once, on a connection opened before). Prints the times (least, median and most of
// seven rounds) and their ratios, round by round. Not a test: run it by hand, in a build with
// optimisation (the default of scripts/build.sh).
//     reports_agreed_bench [clients]   (2,000 by default; the server database too when the
//                                       KELMO_PG_* variables name one, as scripts/test-postgres.sh
//                                       sets them)
// The page files come from the build's program folder (KELMO_PROGRAM_FOLDER, set to it when
// unset). Its settings, data folder and databases are its own and are removed afterwards.

#include "BenchSetup.h"
#include "reports/routines/CAVTALADEUPPDRAG_1.h"

#include "core/Dates.h"
#include "platform/rw/cp1252Literal.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace benchreads;

// The clients: keys, names with Swedish letters, customer numbers, three staff members, every
// tenth archived; three of four with a letter (a fixed term over 1 June 2013, one until further
// notice from within the last five years, or one from longer ago) ticking a few services.
std::vector<std::string> fillStatements(bool file, int clients) {
    const std::string series = seriesWith(file, clients);
    const std::string from = seriesFrom(file, clients);
    const std::string key = tenDigitKey(file);
    const std::string tick = "CASE WHEN g % 2 = 0 THEN 'X' ELSE '' END";
    return {
        series + "INSERT INTO BASINFO (PersonalNo, Name, CustomNo, ExtraText11, Arkiverad) SELECT " + key +
            ", " + kSwedishName + ", " + kCustomerNo +
            ", CASE g % 3 WHEN 0 THEN 'AB' WHEN 1 THEN 'cd' ELSE 'EF' END, " + kEveryTenthArchived + from,
        series +
            "INSERT INTO REKO1 (PersonalNo, Avtaletgaller, Avtaletgallerfrom, Fromdatum, Tomdatum, "
            "Tillsvidarefrom, Tillsvidarefromdatum, Lopande, Momsredovisning, Bokslut, Deklaration, Spec2, "
            "Foraavrakning) SELECT " +
            key +
            ", 'X', CASE WHEN g % 3 = 0 THEN 'X' ELSE '' END, '20130101', '20131231', "
            "CASE WHEN g % 3 = 0 THEN '' ELSE 'X' END, CASE WHEN g % 3 = 1 THEN '20100301' ELSE '20050301' "
            "END, "
            "'X', " +
            tick +
            ", CASE WHEN g % 5 = 0 THEN 'X' ELSE '' END, 'X', "
            "CASE WHEN g % 7 = 0 THEN 'Budget' ELSE '' END, " +
            tick + from + " WHERE g % 4 <> 0",
    };
}

// ---- the engine's own reading ----

// The list's statement for a filter on 1 June 2013, its values written in.
std::string ownStatement(const char* filter, bool file) {
    const auto query = CAVTALADEUPPDRAG_1::buildQuery(filter, "Alla handläggare"_cp,
                                                      file ? SqlDialect::SQLite : SqlDialect::PostgreSQL,
                                                      "20130601", "20080601");
    if (!query) {
        throw std::runtime_error("no statement");
    }
    std::string statement = query->statement.std();
    for (const _variant_t& value : query->values) {
        statement.replace(statement.find('?'), 1, "'" + RWCString(static_cast<_bstr_t>(value)).std() + "'");
    }
    return statement;
}

void measure(const char* engine, bool file, const std::string& dataFolder,
             const std::function<long(const std::string&)>& own) {
    CBenchSession session(dataFolder);
    CFormCollection& document = session.document;
    CClockScope clock(2013, 6, 1);
    document.addForm(815, 1, 0, 0, formNoToGroup(1, 815), 0);
    CAVTALADEUPPDRAG_1 list(document, 815000, 1);
    list.setField(815000901, "Alla handläggare"_cp);
    std::printf("%s, %d rounds (least / median / most)\n", engine, kRounds);
    for (const char* filter : {"Alla klienter", "Klienter med gällande uppdragsbrev"_cp}) {
        list.setField(815000900, filter);
        const std::string statement = ownStatement(filter, file);
        std::vector<double> tList, tOwn;
        long listRows = 0, ownRows = 0;
        for (int round = 0; round < kRounds; ++round) {
            tList.push_back(elapsed(
                [&] {
                    list.setFormUpToDate(815, 1, 0);
                    list.recalculate();
                    return static_cast<long>(list.getField(815000002, 1));
                },
                listRows));
            tOwn.push_back(elapsed([&] { return own(statement); }, ownRows));
        }
        std::printf("  %ld rows on %d copies\n", listRows, list.getNoOfCopies(815));
        line(filter == std::string("Alla klienter") ? "all clients" : "valid letters", tList, tOwn, listRows,
             ownRows);
    }
}

} // namespace

int main(int argc, char** argv) {
    // The statistics of a database in use, so that the server plans the join as it would there.
    return runListBench(argc, argv, 2000, "agreed-bench", KELMO_BUILD_PROGRAM_FOLDER, fillStatements, measure,
                        true);
}
