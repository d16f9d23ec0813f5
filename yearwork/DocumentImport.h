#pragma once
// The import of base data from a folder of a sibling program's documents: every document of the
// folder whose client part reads is carried into its client's BASINFO row and the program's
// APPDATA row. The documents are read and the questions asked first; then every chosen client is
// written in one transaction, so that a failure keeps nothing.

#include "forms/model/CPrivatePart.h"
#include "forms/model/CPublicPart.h"
#include "platform/rw/RWCString.h"

#include <functional>
#include <vector>

class CMyADODataBase;

struct CDocumentImportChoices {
    // The sibling's program key, the program row's ProgramName.
    RWCString program = "morlit";
    // One staff member's initials, or "Alla handläggare" (or empty) for every one.
    RWCString staff;
    // Ask before a client that is there is overwritten (else overwrite without a question).
    bool ask = true;
    // The documents are the previous year's: their clients are moved on to this year and no
    // document path is kept.
    bool newYear = true;
};

// Reads a document's header and client part; false for a file that is no readable document.
using CDocumentReader = std::function<bool(const RWCString& path, CPublicPart& header, CPrivatePart& client)>;

struct CDocumentImportQuestions {
    // IDYES, IDNO or IDCANCEL for a client that is there (its name and key).
    std::function<int(const RWCString& name, const RWCString& key)> overwrite;
    // Moves a previous year's client part on to this year.
    std::function<void(CPrivatePart& client)> moveToNewYear;
    // Told as the documents are read and then stored: the step's text and the percentage done.
    std::function<void(const RWCString& text, float percent)> progress;
};

struct CDocumentImportOutcome {
    // False when the database refused a read or a write: nothing was kept.
    bool stored = false;
    bool cancelled = false;
    int imported = 0;
    int updated = 0;
    int declined = 0;
    // Files of the folder that are no readable documents, and documents without a client key or
    // of another staff member.
    int notDocuments = 0;
    int passedOver = 0;
    // Documents whose client data hold a byte that is no character of the code page, which the
    // database cannot store: the client is not written. Their number and the first few, by file
    // name with the reason.
    int notText = 0;
    std::vector<RWCString> notTextFiles;
    // The values of the stored clients that were changed on the way (texts longer than their
    // columns, which keep only their first part): their number and the first few, by file name,
    // column and what was done.
    int changedValues = 0;
    std::vector<RWCString> changes;
};

// The data folder that the sibling program of the program key registered in the settings store for
// the year (key "Software\ostvall\" + program + year + "\mappar\data"), where its documents are;
// for a year before 2012 the program's own data folder `ownDataFolder`. The empty text when the
// program registered none.
RWCString siblingDocumentFolder(const RWCString& program, const RWCString& year,
                                const RWCString& ownDataFolder);

// The question before an existing client is overwritten.
RWCString documentOverwriteQuestion(const RWCString& name, const RWCString& key);

CDocumentImportOutcome importDocumentsFromFolder(CMyADODataBase& database, const RWCString& folder,
                                                 const CDocumentImportChoices& choices,
                                                 const CDocumentReader& read,
                                                 const CDocumentImportQuestions& questions);

// The closing message: the counts, or that nothing was imported after a failure.
RWCString documentImportSummaryText(const CDocumentImportOutcome& outcome);
