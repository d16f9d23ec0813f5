#pragma once
// What the client data notebook reads and writes of one client, without its window: the client's
// BASINFO row with its rows of the tax-return, closing-of-accounts and closely-held-companies
// programs, the lock the notebook holds while it shows the client, one save of everything changed
// in one transaction followed by the update of the programs' documents, and the moves to the
// previous or next client in key order.

#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"

#include <optional>
#include <vector>

class CDataBase;

// The rows of one client as the notebook shows them; cleared records where the client has none.
struct CKlientRows {
    CBasinfoRec client;
    CAppDataRec tax;       // "fjalor"
    CAppDataRec closing;   // "sendk"
    CAppDataRec companies; // "morlit": not shown, but its document is kept up to date
};

// How the notebook may show a client it read.
enum class KlientAccess {
    Missing,       // no client has the number
    Editable,      // the lock is the notebook's
    Archived,      // shown read-only, no lock taken, no message
    LockedByOther, // another holds the lock (or it could not be read): read-only, with a message
                   // when another holds it
    DocumentInUse, // a program document of the client is open elsewhere: read-only with a message
};

struct CKlientLoad {
    KlientAccess access = KlientAccess::Missing;
    CKlientRows rows;
    RWCString deferralDate;           // ANSTAND.Date of the client, as stored
    std::vector<RWCString> companies; // FAAB.PersonalNoFtg of the client, as read
    // The message the read-only cases show, in the system's words; for an editable client the
    // note that the lock of a program that no longer runs was taken over; empty otherwise.
    RWCString message;
};

// One company of the client on the companies page, the texts as the page shows them.
struct CKlientCompany {
    RWCString owner;   // PersonalNo: the client
    RWCString company; // PersonalNoFtg
    RWCString name;
    RWCString shares;
    RWCString totalShares;
    RWCString comment;
};

// What one save writes; a part that is left out is not written.
struct CKlientSave {
    // BASINFO and the client's December row of SKATTEDEK. Of a client row and program rows that
    // the notebook read (their keys are the loaded rows' keys), only the columns that differ from
    // the loaded rows are written; other rows are written whole, the client's lock columns as the
    // row holds them at the time of the save.
    std::optional<CBasinfoRec> client;
    // The December row is written with the client's row unless this is cleared.
    bool december = true;
    // APPDATA rows; initials that the staff register lacks are added to it.
    std::optional<CAppDataRec> tax;
    std::optional<CAppDataRec> closing;
    // The shown company (FAAB), when both numbers are valid.
    std::optional<CKlientCompany> company;
};

class CKlientNotebookStore {
public:
    explicit CKlientNotebookStore(CDataBase& database);
    // The lock that the store holds is released.
    ~CKlientNotebookStore();
    CKlientNotebookStore(const CKlientNotebookStore&) = delete;
    CKlientNotebookStore& operator=(const CKlientNotebookStore&) = delete;

    // Reads the client of the number and decides its access; unless it is missing or archived the
    // lock is taken in one conditional statement, so that of two notebooks exactly one gets it.
    // The lock is kept also when a document in use makes the client read-only, and released with
    // the others by release().
    CKlientLoad load(const RWCString& key);
    // Releases the lock this store took, and only that one.
    void release();
    // The number whose lock the store holds; empty when it holds none.
    const RWCString& lockedKey() const { return lockedKey_; }

    // Writes the parts of the save in one transaction: either all of them are stored or, after
    // the failed operation's box, none is, and the answer is false. After a stored save the
    // documents of the programs are brought up to date: the tax-return and closing documents when
    // their rows or the client's row were written, the closely-held-companies document when the
    // client's row was. `loaded` gives the rows that the save leaves as they were read.
    bool save(const CKlientSave& save, const CKlientRows& loaded);

    // Stores at once whether the program is to communicate with this one (NoterasIRovanta) in
    // the client's row of the program; false after the box of a failure.
    bool storeCommunicateFlag(const RWCString& key, const RWCString& program, int communicate);

    // Removes the client's company at once; false after the box of a failure.
    bool deleteCompany(const RWCString& key, const RWCString& company);

    enum class Move { First, Previous, Next, Last };
    // The number of the first, previous, next or last client in key order from `key`; empty when
    // there is none (or after the box of a failure).
    RWCString neighbour(const RWCString& key, Move move);

private:
    bool write(const CKlientSave& save, const CKlientRows& loaded);
    void updateDocuments(const CKlientSave& save, const CKlientRows& loaded);

    CDataBase& database_;
    RWCString lockedKey_;
};

// The tax-return program's key and the other programs with a page in the notebook.
inline constexpr char kProgramFjalor[] = "fjalor";
inline constexpr char kProgramSendk[] = "sendk";
inline constexpr char kProgramMorlit[] = "morlit";
