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

#include "BenchSetup.h"
#include "reports/lists/CLISTAKLIENTER_1.h"
#include "reports/lists/CSAMKLIEN_1.h"
#include "reports/lists/CSTATISTIK_1.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace benchreads;

// The clients: keys, names with Swedish letters, customer numbers, a tax-return row each with
// statuses, staff members and dates, a closing row for every other client, every tenth archived.
std::vector<std::string> fillStatements(bool file, int clients) {
    const std::string series = seriesWith(file, clients);
    const std::string from = seriesFrom(file, clients);
    const std::string key = tenDigitKey(file);
    const std::string status =
        "CASE g % 6 WHEN 0 THEN 32 WHEN 1 THEN 0 WHEN 2 THEN 1 WHEN 3 THEN 2 WHEN 4 THEN 4 "
        "ELSE 8 END";
    return {
        series + "INSERT INTO BASINFO (PersonalNo, Name, CustomNo, Arkiverad) SELECT " + key + ", " +
            kSwedishName + ", " + kCustomerNo + ", " + kEveryTenthArchived + from,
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
    CBenchSession session(dataFolder);
    CDataBase& db = session.db;
    CFormCollection& document = session.document;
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

} // namespace

int main(int argc, char** argv) {
    return runListBench(
        argc, argv, 5000, "lists-bench", KELMO_BUILD_PROGRAM_FOLDER, fillStatements,
        [](const char* engine, bool, const std::string& folder, const CStatementRead& own) {
            measure(engine, folder, own);
        },
        false);
}
