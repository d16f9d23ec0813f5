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
};

struct CImportResult {
    enum Outcome { Copied, Cancelled, Refused, Failed };
    Outcome outcome = Failed;
    // What went wrong, for Refused and Failed, in the program's words.
    RWCString message;
    // Rows written per table.
    std::map<std::string, long> rows;
};

// Imports the source into the database of the open connection.
CImportResult importDatabase(const _ConnectionPtr& target, const CImportRequest& request);

// The staff initials of the source file (this program's database, or a Jet file), each once, in
// the order the file holds them; false when the file cannot be read.
bool readSourceStaff(const std::string& sourceFile, std::vector<RWCString>& staff);

} // namespace dbimport
