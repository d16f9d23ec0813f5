#pragma once
// The imports of base data from the client lists of the tax-return program (exportList.dek3e),
// the closing-of-accounts program (exportList.bok3e) and the administration program (the .kva
// files): one client per line into the client's BASINFO row and its row of the program, with the
// staff members the lines name, or (the administration program) its December row of SKATTEDEK.
//
// Each import first reads the whole file and asks its questions (overwrite, missing staff), then
// writes every accepted line in one transaction: a failed write keeps nothing. The outcome counts
// what was stored and names every refused line with its reason. The stored rows it writes back are
// read in that transaction under the tables' lock: a change another workstation stores meanwhile
// waits for the import and is kept.

#include "platform/rw/RWCString.h"
#include "platform/rw/cp1252Literal.h"
#include "yearwork/ImportTextLines.h"

#include <functional>
#include <string_view>
#include <vector>

class CMyADODataBase;

enum class CBaseDataSource { TaxReturn, Closing, Administration };

inline constexpr const char* kAllStaff = "Alla handläggare"_cp;

struct CBaseDataChoices {
    // Only the lines of these initials (letter case aside); kAllStaff or empty for every line.
    RWCString staff;
    // Which lines of the sibling lists: those noted for this register, those not, or all.
    enum class Noted { Noted, NotNoted, All } noted = Noted::Noted;
    // What to do with a client that is there: 1 ask, 0 always overwrite, 2 never overwrite.
    int overwrite = 2;
};

// What the import asks while it reads the file, before anything is written.
struct CBaseDataQuestions {
    // IDYES, IDNO or IDCANCEL for an existing client (its formatted key and the line's name).
    std::function<int(const RWCString& key, const RWCString& name)> overwrite;
    // Told once per staff member that the register lacks and the import will add.
    std::function<void(const RWCString& initials)> staffMissing;
    // Told as the lines are read and then written: the step's text and the percentage done.
    std::function<void(const RWCString& text, float percent)> progress;
};

struct CBaseDataRefusal {
    // Why the line was refused; the summary counts each reason on its own.
    enum class Kind {
        // No person or organisation number, or one that is not valid.
        Number,
        // Longer than the longest line the file may hold.
        TooLong,
        // A byte that is no character of the code page.
        NotText,
        // A field that must be a number is none.
        NotANumber,
        // Another number of fields than the file's layout has, and not stored: its fields are not
        // where the layout has them, so this is its one reason, whatever else it fails.
        FieldCount,
    };
    int line = 0;
    RWCString reason;
    Kind kind = Kind::Number;
};

struct CBaseDataOutcome {
    // False when the file could not be read; `error` says why.
    bool read = false;
    RWCString error;
    // False when the database refused a write: nothing of the import was kept.
    bool stored = false;
    // Cancel answered to a question: the lines accepted before it were stored.
    bool cancelled = false;
    int imported = 0;
    int updated = 0;
    // Existing clients left as they were: answered No, or never overwritten.
    int declined = 0;
    std::vector<CBaseDataRefusal> refused;
    std::vector<RWCString> addedStaff;
    // How the file was read, and how many lines it held (blank lines aside).
    CImportEncoding encoding = CImportEncoding::Cp1252;
    int lines = 0;
    // Lines passed by because they are of another staff member or outside the noted choice.
    int notChosen = 0;
    // Stored lines with another number of fields than the file's layout has (read all the same: the
    // missing fields are empty, the further ones not read). Such a line that is not stored is
    // refused for its number of fields alone.
    int otherFieldCount = 0;
    // The values of the stored lines that had to be changed on the way: their number and the
    // first few.
    int changedValues = 0;
    std::vector<CImportChange> changes;
};

inline constexpr std::size_t kShownImportChanges = 5;

// The file's name in its folder, and whether the file is scrambled.
RWCString baseDataFileName(CBaseDataSource source, bool customers = false);

// The folder "Basuppgifter" below the data folder that a sibling program registered in the
// settings store for the year (the tax-return program of this edition, or with `previousYear` of
// the previous year's edition; the closing program of this edition), where it writes its export
// list; the empty text when the program registered none, and for the administration program.
RWCString siblingExportListFolder(CBaseDataSource source, const RWCString& year, bool previousYear = false);

CBaseDataOutcome importBaseData(CMyADODataBase& database, const RWCString& path, CBaseDataSource source,
                                const CBaseDataChoices& choices, const CBaseDataQuestions& questions);
// The same over the file's bytes (scrambled for the two sibling lists).
CBaseDataOutcome importBaseDataText(CMyADODataBase& database, std::string_view bytes, CBaseDataSource source,
                                    const CBaseDataChoices& choices, const CBaseDataQuestions& questions);

// The closing message of an import: the counts, or the cancel or the failure, and the refused
// lines (the first few, with their numbers and reasons).
RWCString baseDataSummaryText(const CBaseDataOutcome& outcome, CBaseDataSource source);
