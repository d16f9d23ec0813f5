#pragma once
// The database import commands without their dialog: the import of another database file into
// the file database (the previous year's, with the new year's reset of the tax-return rows after
// it), or the roll-over of the server database in place. Questions and messages go through the
// services' message box; nothing is asked while rows are being written.

#include "platform/rw/RWCString.h"

#include <atomic>
#include <functional>

class CMyADODataBase;

// A long piece of work that runs off the GUI thread: it reads its cancel flag as it goes and
// reports the text of its step and the percentage done.
using CWorkProgress = std::function<void(const RWCString& text, float percent)>;
using CLongWork = std::function<void(const std::atomic<bool>& cancel, const CWorkProgress& progress)>;
// Runs the work on a thread of its own under the program's progress dialog (with the title) and
// returns when the work has returned.
using CLongWorkRunner = std::function<void(const RWCString& title, const CLongWork& work)>;

// Runs `work` through `runLong` (without one, here and to its end) with a progress that, once
// Avbryt is chosen, ends the work at its next step by an exception: what the work had begun in a
// transaction is rolled back as the exception leaves it. False when the work was ended so.
bool runStoppableWork(const CLongWorkRunner& runLong, const RWCString& title,
                      const std::function<void(const CWorkProgress& progress)>& work);
// The progress of work that counts its rows: the step `text` with the percentage of the rows done.
std::function<void(long done, long total)> rowsProgress(const RWCString& text, const CWorkProgress& progress);

// The database file to import in a folder: this program's database of the previous year
// ("db2012.sqlite") or of this year ("db2013.sqlite"), else the Windows installation's Jet file
// ("rv2013.mdb" for the previous year, "db2013.mdb" for this year); empty when it has none.
RWCString databaseImportSourceFile(const RWCString& folder, bool previousYear);

struct CDatabaseImportChoice {
    bool previousYear = true;
    RWCString folder;
    // "Alla handläggare" or one staff member's initials.
    RWCString staff;
    // Ask before an existing client or template is overwritten.
    bool ask = false;
    // The database file the user chose, of any name; empty: the one the folder holds.
    RWCString file;
};

// What an import carried out wrote: its clients (new or overwritten) and its staff members.
struct CDatabaseImportCounts {
    long clients = 0;
    long staff = 0;
};

// The counts as the closing message of the import gives them.
RWCString databaseImportCountsText(const CDatabaseImportCounts& counts);

// Imports the folder's database into the file database; true only when the import was carried
// out (then, for the previous year, the tax-return rows are made ready for the new year, and
// `counts`, when given, holds what was written). A Jet file is read through `runLong`, with its
// progress and Cancel; without it, on this thread with its progress in the status line. The copy
// into the file database runs through `runHere` (work that stays on this thread, with Avbryt: the
// copy is one transaction).
bool runDatabaseImport(CMyADODataBase& database, const CDatabaseImportChoice& choice,
                       const CLongWorkRunner& runLong = {}, const CLongWorkRunner& runHere = {},
                       CDatabaseImportCounts* counts = nullptr);

// The server database's new year: the right the server grants and whether the year is done already
// (both before the confirmation), the roll-over and the VAT kinds carried into the new year in one
// transaction, and its summary; true when it was carried out. The roll-over runs through `runHere`
// (work on this thread), whose Avbryt rolls the transaction back.
bool runServerRollOver(CMyADODataBase& database, const CLongWorkRunner& runHere = {});
