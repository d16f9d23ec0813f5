/*
 * Builds a filled SQLite database through the ADO layer and raw SQLite, and runs the import from
 * such a file into an open connection. The filling step first has the file made anew with its
 * schema, then opens it directly and generates the rows inside SQLite with recursive queries, so
 * no row passes through C++. Rows of the four tables meet on a client number computed by one SQL
 * expression. A failed statement ends the process, while a failed import is reported to the
 * caller.
 */
#pragma once
// The source database of the import benchmarks: a file of this program's schema with `clients`
// clients, each with a tax-return program row, ten notes and about ten monthly returns, filled by
// SQLite itself.

#include "db/DatabaseImport.h"
#include "db/Schema.h"
#include "platform/ado/Ado.h"
#include "platform/ado/Catalog.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace importsource {

inline std::string fileString(const std::string& path) {
    return "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + path;
}

// Replaces whatever file is at the path, so earlier rows never carry over into the new one.
inline void makeFile(const std::string& path) {
    std::filesystem::remove(path);
    ADOX::_CatalogPtr catalog;
    catalog.CreateInstance("ADOX.Catalog");
    catalog->Create(fileString(path).c_str());
    _ConnectionPtr c;
    c.CreateInstance("ADODB.Connection");
    c->Open(fileString(path).c_str());
    createSchema(c);
    c->Close();
    // Uses the same string as the Open above, so that a session kept for this file is let go
    // before the file is opened directly or replaced.
    _Connection::ClosePooledSessions(fileString(path).c_str());
}

inline void sqlite(sqlite3* db, const std::string& statement) {
    char* error = nullptr;
    if (sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", statement.c_str(), error);
        sqlite3_free(error);
        std::exit(1);
    }
}

// A client's number made of the integer expression `n`: nine digits and their check digit.
inline std::string clientNumber(const std::string& n) {
    const std::string digits = "printf('%09d', " + n + ")";
    std::string sum;
    for (int i = 1; i <= 9; ++i) {
        const std::string d = "CAST(substr(" + digits + ", " + std::to_string(i) + ", 1) AS INTEGER)";
        // Odd positions are doubled and the two digits of the product added: 9 gives 18, then 8 +
        // 1 = 9. For n = 25 the digits are 000000025, the sum is 2 + 1 = 3 and the number becomes
        // 0000000257.
        sum += (i > 1 ? " + " : "") + (i % 2 ? "(2 * " + d + ") % 10 + (2 * " + d + ") / 10" : d);
    }
    // The outer % 10 turns a check digit of 10 into 0 when the sum ends in 0.
    return "(" + digits + " || ((10 - (" + sum + ") % 10) % 10))";
}

inline void fillSource(const std::string& path, int count) {
    makeFile(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const std::string clients = std::to_string(count);
    // Left open after `g <`: each statement appends its limit and the closing parenthesis, giving
    // g from 1 up to and including that limit.
    const std::string series = "WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < ";
    sqlite(db, "BEGIN");
    sqlite(db, series + clients + ") INSERT INTO BASINFO (PersonalNo, Name, City, Comments) SELECT " +
                   clientNumber("g") + ", 'Kund ' || g, 'Ort', 'Kommentar ' || g FROM s");
    sqlite(db, series + clients +
                   ") INSERT INTO APPDATA (PersonalNo, ProgramName, Handlaggare, Status, "
                   "Rakenskapsar) SELECT " +
                   clientNumber("g") +
                   ", 'fjalor', 'AB', 16, '20130101-20131231' "
                   "FROM s");
    // 1 + g % clients stays within 1 to the client count, so every note belongs to an existing
    // client, and each client gets exactly ten.
    sqlite(db, series + std::to_string(10 * count) +
                   ") INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Handlaggare, Timestamp) SELECT " +
                   clientNumber("1 + g % " + clients) +
                   ", '2013-01-02', 'Notering ' || g, 'AB', 'T' || g FROM s");
    // The month moves on once g has passed through all clients, so no client gets a month twice.
    // With 2,000 clients g ends at 19,000 and g / 2000 runs from 0 to 9, Jan to Okt; half the
    // clients get ten rows and half nine.
    sqlite(
        db,
        series + std::to_string(count * 19 / 2) +
            ") INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) SELECT " +
            clientNumber("1 + g % " + clients) + ", CASE g / " + clients +
            " % 12 WHEN 0 THEN 'Jan' WHEN 1 THEN 'Feb' WHEN 2 THEN 'Mar' WHEN 3 THEN 'Apr' WHEN 4 THEN 'Maj' "
            "WHEN 5 THEN 'Jun' WHEN 6 THEN 'Jul' WHEN 7 THEN 'Aug' WHEN 8 THEN 'Sep' WHEN 9 THEN 'Okt' WHEN "
            "10 "
            "THEN 'Nov' ELSE 'Dec' END, '2013', 1 FROM s");
    sqlite(db, "COMMIT");
    sqlite3_close(db);
}

// Imports the source file into the target as this year's database of another installation, with
// every staff member; says why on standard error when it was not copied.
inline bool importInto(const _ConnectionPtr& target, const std::string& source,
                       const std::function<void(const RWCString& text, float percent)>& progress = {}) {
    dbimport::CImportRequest request;
    request.progress = progress;
    request.sourceFile = source;
    request.previousYear = false;
    request.staff = dbimport::allStaff();
    request.editionKey = "zada2013";
    const dbimport::CImportResult result = dbimport::importDatabase(target, request);
    if (result.outcome != dbimport::CImportResult::Copied) {
        std::fprintf(stderr, "importen misslyckades: %s\n", result.message.data());
    }
    // False leaves the choice of stopping to the caller.
    return result.outcome == dbimport::CImportResult::Copied;
}

} // namespace importsource
