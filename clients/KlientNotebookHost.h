#pragma once
// What the client data notebook asks of the program around it: the main window's program lists,
// form windows and form openers, and the dialogs that other parts of the program provide (the
// reminders of a client, the business description, the engagement services, the new company,
// the municipal tax table, the program options, the staff register, starting a sibling program).
// The main window implements it; until it does, the base's own answers stand: the program lists,
// paths and rows from the settings and the database, and for everything else "not available"
// (the button does nothing).

#include "platform/rw/RWCString.h"

#include <initializer_list>
#include <optional>
#include <vector>

class CBasinfoRec;
class CDataBase;

// A row the user chose in the municipal tax table, as the table gives it (names and the code may
// carry trailing blanks, the rates a decimal comma).
struct CTaxTableRow {
    RWCString kommun;
    RWCString forsamling;
    RWCString kommunSkatt;
    RWCString kyrkoavgift;
    RWCString begravningsavgift;
    RWCString lfkKod;
};

// What the new-company dialog gives after OK.
struct CNewCompany {
    RWCString orgNo;
    RWCString name;
    RWCString comment;
    double shares = 0;
    double totalShares = 0;
};

// How the business-description dialog ended.
enum class BusinessInfoEnd { Cancelled, Ok, Print };

// How the engagement-services dialog ended: after OK, its request word (low byte: go to the
// engagement letter; high byte: link or go to an external letter), the letter kind (1 or 2) and
// the client number it shows.
struct CAgreedServicesEnd {
    bool ok = false;
    int request = 0;
    int letterKind = 0;
    RWCString key;
};

class CKlientNotebookHost {
public:
    explicit CKlientNotebookHost(CDataBase* database = nullptr) : database_(database) {}
    virtual ~CKlientNotebookHost() = default;
    CKlientNotebookHost(const CKlientNotebookHost&) = delete;
    CKlientNotebookHost& operator=(const CKlientNotebookHost&) = delete;

    void setDataBase(CDataBase* database) { database_ = database; }

    // The firm's tax-return and closing programs (forvaltprogram\dekl1text, dekl2text and
    // bokslut1text, bokslut2text), after an empty entry.
    virtual std::vector<RWCString> declarationPrograms();
    virtual std::vector<RWCString> closingPrograms();
    // The program path configured for a program's text; empty when none.
    virtual RWCString programPath(const RWCString& key, const RWCString& choice);
    // Stores the program text and its path in the client's row of the program at once, adding the
    // row when the client has none; the path.
    virtual RWCString addAppDataIfMissing(const RWCString& key, const RWCString& text,
                                          const RWCString& program);

    // The start page (form 701) is the active form window; it is shown again after a save.
    virtual bool startPageIsActive() { return false; }
    virtual void reopenStartPage() {}
    // The archive mark of a client changed: the list of archived clients (form 133) is recomputed.
    virtual void archivedClientsChanged() {}

    // The client's reminders (DPaminnKund), modal.
    virtual void showReminders(const RWCString& key) { static_cast<void>(key); }
    // The business description of the client (DInfoOmVerksamheten), its eight texts changed in the
    // record after OK.
    virtual BusinessInfoEnd runBusinessInfo(const RWCString& name, const RWCString& key, CBasinfoRec& client);
    // Prints the client sheet (form 190) of the client.
    virtual void printClientSheet(const RWCString& key) { static_cast<void>(key); }
    // The engagement services of the client (DUppdrag).
    virtual CAgreedServicesEnd runAgreedServices(const RWCString& name, const RWCString& key);
    // Opens the engagement letter (220 for kind 1, 230 for kind 2) or the firm routines with the
    // client document register for the client.
    virtual void openEngagementLetter(const RWCString& key, int kind) {
        static_cast<void>(key);
        static_cast<void>(kind);
    }
    virtual void openFirmRoutines(const RWCString& key) { static_cast<void>(key); }
    // A new company of the client (DNyFaabFtg); nothing when the user cancelled.
    virtual std::optional<CNewCompany> newCompany() { return std::nullopt; }
    // A row of the municipal tax table; nothing when the user chose none.
    virtual std::optional<CTaxTableRow> selectFromTaxTable() { return std::nullopt; }
    // The options dialog of the firm's programs (DProgramval), modal.
    virtual void runProgramOptions() {}
    // The staff register (DMenyHandlaggare), modal.
    virtual void runStaffRegister() {}
    // The executable of a sibling program of the family, empty when it is not installed.
    virtual RWCString siblingProgramExePath(const RWCString& program);
    // Starts or brings forward a program and hands it a document (empty: none).
    virtual void startOrActivateProgram(const RWCString& program, const RWCString& document) {
        static_cast<void>(program);
        static_cast<void>(document);
    }

protected:
    CDataBase* database_;
};

// Writes the client's row of a program (APPDATA) with the program's text and path: the database
// object's own update on the file database, its add-or-replace on the server.
void writeAppDataRow(CDataBase& database, const RWCString& key, const RWCString& program,
                     const RWCString& text, const RWCString& path);

// The texts of the firm's program slots (forvaltprogram\<slot>text) that are set, in the slots'
// order; none without a database.
std::vector<RWCString> firmProgramTexts(CDataBase* database, std::initializer_list<const char*> slots);
// The path configured for a program's text: forvaltprogram\<slot>prog of the first slot whose text
// it is; empty for the empty text or a text no slot has.
RWCString firmProgramPath(CDataBase* database, const RWCString& text);
