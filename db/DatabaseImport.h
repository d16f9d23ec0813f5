#pragma once
// The whole-database import: another client database file (this program's database of an earlier
// year, or another installation's of this year) carried table by table into the open database.
//
// The source is opened for reading only and never changed; every table's columns are matched by
// name, so a source of an older layout brings what it has and the columns it lacks get their
// cleared values. Every question (an existing client, an existing template) is asked before the
// first row is written, and the whole import is one transaction on the target: Cancel, or a
// failure at any row, leaves the target as it was.

#include "platform/ado/Ado.h"
#include "platform/rw/RWCString.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace dbimport {

// The staff choice that means every client.
RWCString allStaff();

enum class Answer { Yes, No, Cancel };

struct CImportRequest {
    // The SQLite file to read.
    std::string sourceFile;
    // The folder the user chose, when the file read is a copy made elsewhere (empty: the file's
    // own folder). Another installation's database is never taken from a folder of backups.
    std::string sourceFolder;
    // The target's own database file, when it is a file: a source that is this file is refused.
    std::string ownDatabaseFile;
    // The previous year's database (the year moves on: statuses, dates and rates reset, the
    // reporting periods rebuilt) or another installation's of this year.
    bool previousYear = true;
    // allStaff() or the initials of one staff member (compared without regard to case).
    RWCString staff;
    // Ask before an existing client or template is overwritten; without, both are overwritten.
    bool ask = false;
    // The name a checklist without one gets in the previous-year pass ("tax2013").
    RWCString editionKey;
    // The program's year ("2013"): the source's tax returns without a year are of the year before
    // it in the previous-year pass and of this year otherwise; the periods rebuilt are those of the
    // year before and of this year and the two after.
    int programYear = 2013;

    // The existing client (name, key): Yes overwrites it, No leaves it and everything of it as
    // the target has it, Cancel ends the import before anything is written.
    std::function<Answer(const RWCString& name, const RWCString& key)> overwriteClient;
    // The existing template (name, kind): true overwrites it.
    std::function<bool(const RWCString& name, const RWCString& kind)> overwriteTemplate;
    // The status text of the phase and the percentage of its rows done.
    std::function<void(const RWCString& text, float percent)> progress;
    // Work on the target after the rows are copied, inside the copy's transaction, so that the
    // copy is stored only with it (what it throws rolls the copy back); none: nothing.
    std::function<void(const _ConnectionPtr& target)> beforeCommit;
};

// Values or rows that did not arrive as the source holds them: how many, and the first few.
struct CNamedValues {
    struct CName {
        std::string table;
        // Empty for a whole row.
        std::string column;
        // The client's number, or the row's own key in a table without clients.
        RWCString key;
        bool operator==(const CName&) const = default;
    };
    static constexpr std::size_t kNamed = 5;
    long count = 0;
    std::vector<CName> first;
    void add(CName name) {
        if (++count <= static_cast<long>(kNamed)) {
            first.push_back(std::move(name));
        }
    }
};

struct CImportResult {
    enum Outcome { Copied, Cancelled, Refused, Failed };
    Outcome outcome = Failed;
    // What went wrong, for Refused and Failed, in the program's words.
    RWCString message;
    // Rows written per table.
    std::map<std::string, long> rows;
    // Texts that arrive changed: what follows a NUL byte is dropped, a letter that the program's
    // character set lacks becomes "?", and a text longer than its column is cut to it.
    CNamedValues changedTexts;
    // New clients whose number has a wrong check digit: neither they nor their rows of any table
    // are written.
    CNamedValues refusedClients;
    // Tax returns of a year before the first one kept (the year before the program's): not written.
    CNamedValues refusedReturns;
};

// What the summary of a copied import says of the values and rows above, in the program's words;
// empty when every one arrived as the source holds it.
RWCString changesText(const CImportResult& result);

// Imports the source into the database of the open connection.
CImportResult importDatabase(const _ConnectionPtr& target, const CImportRequest& request);

// The staff initials of the source file (this program's database, or a Jet file), each once, in
// the order the file holds them; false when the file cannot be read.
bool readSourceStaff(const std::string& sourceFile, std::vector<RWCString>& staff);

} // namespace dbimport
