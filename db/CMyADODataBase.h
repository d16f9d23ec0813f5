#pragma once
// The database object: every table operation of the system is one of its methods. This file
// holds the object itself (members, connection string, progress, quoting); the operations live in
// files by their group: DbErrors.cpp, DatabaseFiles.cpp, ClientLocks.cpp, TableOps.cpp,
// MemberConnection.cpp and SchemaChange.cpp.

#include "platform/ado/Ado.h"
#include "platform/com/ComError.h"
#include "platform/com/ComString.h"
#include "platform/kit/zEvH.h"
#include "platform/rw/RWCString.h"

#include <functional>
#include <memory>
#include <vector>

class CHandlaggareList;
class CProgramSettings;
class CSaveRetrieveEngine;
class CTextList;

class CMyADODataBase : public zEvH {
public:
    explicit CMyADODataBase(RWCString year);
    ~CMyADODataBase() override;
    CMyADODataBase(const CMyADODataBase&) = delete;
    CMyADODataBase& operator=(const CMyADODataBase&) = delete;

    // The object and its connection string.

    // The connection string of the database kind in `databas\typ`: the file database at `path`
    // (or at the object's database path, or in the folder of `mappar\data`), the server database
    // of the `databas` settings, or the empty text for an unknown kind. Shown and stored nowhere.
    _bstr_t getConnectionString(RWCString path);
    // Closes the member connection when it is open; it stays for the next openDatabase.
    void closeConnection();
    // Closes the member record set when it is open and deletes the two staff lists.
    void closeRecordSetAndHelpers();
    // Rows of the open member record set; 0 when none is open or the count is unknown.
    int getRecordCount();
    // The text with every apostrophe doubled: the body of an SQL text literal.
    static RWCString escapeApostrophes(const RWCString& text);

    RWCString getDataFolder() const { return dataFolder_; }
    RWCString getBackupPath() const { return backupPath_; }
    RWCString getDatabasePath() const { return databasePath_; }
    // The main window's start-up points the object at a folder that its set-up dialog chose.
    void setDataFolder(const RWCString& folder) { dataFolder_ = folder; }
    void setDatabasePath(const RWCString& path) { databasePath_ = path; }
    RWCString getYear() const { return year_; }
    RWCString getModuleName() const { return moduleName_; }

    // 1 once the start-up check found the database; the staff and company lists are built only
    // while it is 1.
    int getDatabaseAvailable() const { return databaseAvailable_; }
    void setDatabaseAvailable(int available) { databaseAvailable_ = available; }
    // Rows counted by the long-running list builders; reportProgress(0) starts it again.
    int getRowCounter() const { return rowCounter_; }
    void setRowCounter(int count) { rowCounter_ = count; }

    // Where progress goes: the owner names an object and its method, or nothing.
    template <class T> void setStatusTextCallback(T* object, void (T::*method)(RWCString)) {
        statusText_ = object && method ? std::function<void(RWCString)>([object, method](RWCString text) {
            (object->*method)(std::move(text));
        })
                                       : nullptr;
    }
    template <class T> void setProgressCallback(T* object, void (T::*method)(float)) {
        progress_ =
            object && method
                ? std::function<void(float)>([object, method](float percent) { (object->*method)(percent); })
                : nullptr;
    }
    // The status text through its callback, when one is set.
    void reportStatusText(const RWCString& text);
    // Clears the status text, restarts the row counter at 0 percent and passes the percent on.
    void reportProgress(float percent);

    // The document framework's load/save engine, which writeClientToDocument uses; not owned.
    void setSaveRetrieveEngine(CSaveRetrieveEngine* engine) { saveRetrieveEngine_ = engine; }
    CSaveRetrieveEngine* getSaveRetrieveEngine() const { return saveRetrieveEngine_; }

    // The versions that openDatabase read from the member connection, for the error boxes.
    void setAdoVersion(_bstr_t text) { adoVersion_ = std::move(text); }
    void setDbmsName(_bstr_t text) { dbmsName_ = std::move(text); }
    void setDbmsVersion(_bstr_t text) { dbmsVersion_ = std::move(text); }
    void setOleDbVersion(_bstr_t text) { oleDbVersion_ = std::move(text); }
    void setProviderName(_bstr_t text) { providerName_ = std::move(text); }
    _bstr_t getAdoVersion() const { return adoVersion_; }
    _bstr_t getDbmsName() const { return dbmsName_; }
    _bstr_t getDbmsVersion() const { return dbmsVersion_; }
    _bstr_t getOleDbVersion() const { return oleDbVersion_; }
    _bstr_t getProviderName() const { return providerName_; }

    // The four deadlines of the deferral plan (YYYY-MM-DD) that the deferral overview counts by.
    void setAnstandsDatum1(_bstr_t date) { anstandsDatum_[0] = std::move(date); }
    void setAnstandsDatum2(_bstr_t date) { anstandsDatum_[1] = std::move(date); }
    void setAnstandsDatum3(_bstr_t date) { anstandsDatum_[2] = std::move(date); }
    void setAnstandsDatum4(_bstr_t date) { anstandsDatum_[3] = std::move(date); }
    _bstr_t getAnstandsDatum1() const { return anstandsDatum_[0]; }
    _bstr_t getAnstandsDatum2() const { return anstandsDatum_[1]; }
    _bstr_t getAnstandsDatum3() const { return anstandsDatum_[2]; }
    _bstr_t getAnstandsDatum4() const { return anstandsDatum_[3]; }

    // Error boxes (DbErrors.cpp).

    // The box after a caught COM error in the operation `name`.
    void showComError(const _com_error& error, const RWCString& name);
    // The box after an ADO object could not be created in the operation `name`.
    void showError(const RWCString& name);
    // The box when the file database cannot be reached at all.
    void showNoContactMessage();

    // Database files (DatabaseFiles.cpp).

    // Sets the data folder and the database and backup paths in `folder` and creates the empty
    // database there when it has none; 1 on success. Kinds other than 1: 1 at once.
    int initDatabaseFiles(RWCString folder);
    // 1 when the database that the settings name is there.
    int databaseFileExist();
    // Compacts the file database into a new file and puts it in place of the old one.
    void compactDatabase();
    // Keeps a dated copy of the file database and clears every client lock.
    void repairDatabase();
    // A consistent copy of the database file at `target`, checked before it replaces `target`;
    // 1 on success, and `target` is then either the old file or the whole new copy.
    int copyDatabaseFile(const RWCString& source, const RWCString& target);

    // Client locks and the archive flag (ClientLocks.cpp).

    // Reads the lock of a client and takes it when it is free. `lockValue` 1 and `holder` tell the
    // caller who holds it; a value other than 1 means the lock is now the caller's.
    void checkLocking(const RWCString& key, _bstr_t& holder, double& lockValue, bool& rowFound);
    // 1 when the client is locked (holder then names who holds it), else 0.
    int isLocked(const RWCString& key, _bstr_t& holder);
    // Releases the client's lock; 1 when the statement ran.
    int unlock(const RWCString& key);
    // Releases every client's lock.
    void removeLocking();
    // Sets `archived` from the client's archive flag when the client exists.
    void isArkiverad(const RWCString& key, bool& archived);

    // Statements (TableOps.cpp).

    // Runs one statement without rows on a connection of its own to the database at `path` (the
    // empty path: the database of the settings); false after the error box.
    bool executeQuestion(const RWCString& statement, const RWCString& path);

    // The member connection (MemberConnection.cpp).

    // Prepares the database files in `folder`, (re)opens the member connection and reads the
    // versions for the error boxes; true when the connection is open.
    bool openDatabase(RWCString folder, RWCString programKey);
    // Opens the member record set on all clients: the table itself when `wholeTable` is not 0.
    bool openRecordSet(int wholeTable = 1);
    // Opens the member record set on the clients whose key of `kind` (1 PersonalNo, 0 Name,
    // 2 CustomNo) equals `key`, or on all clients when none does; `found` says which. True when
    // the record set holds a row, positioned on the first.
    bool openRecordSet(const _bstr_t& key, int& found, int kind);
    bool openRecordSet(const _bstr_t& key, int& found, int unused, int kind);
    // Closes the member record set when it is open; the object stays.
    void closeRecordSet();
    _RecordsetPtr getRecordSet() const { return recordSet_; }
    _ConnectionPtr getConnection() const { return connection_; }

    // Schema inspection and change (SchemaChange.cpp).

    bool tableExist(const RWCString& table, const RWCString& path);
    bool columnExist(const RWCString& table, const RWCString& column, const RWCString& path);
    // Adds a text column of `size` characters for the type "CHAR", else a number column.
    bool addColumn(const RWCString& table, const RWCString& column, const RWCString& path, bool keyColumn,
                   int size, const RWCString& type);
    bool dropColumn(const RWCString& table, const RWCString& column, const RWCString& path);
    // executeQuestion without the error box.
    bool executeQuestionQuiet(const RWCString& statement, const RWCString& path);
    // executeQuestion on the database of the settings, without the error box; always true.
    bool executeQuestionIgnoreError(const RWCString& statement);

    // Clients and their per-program rows.

    // Staff, firm data, closely held companies, list tabs, client deletion and statistics.

    // Reporting periods, monthly returns, deferrals, reminders and notes.

    // VAT and payroll periods (Periods.cpp): one REDOVISNINGSKATTEDEKL row per client and month,
    // the month as its code YYYYMM. The VAT kinds "Mån", "Kv", "År", "Ingen" have the codes
    // "1", "2", "0", "3"; a range may end "Tillsvidare", stored as the month after the last year.
    static RWCString momstypTextToCode(RWCString kind);
    static RWCString momstypCodeToText(RWCString code);
    // "Jan2012" ... "Dec2013" to "201201" ... "201312"; any other text gives the empty text.
    static RWCString periodTextToCode(RWCString month);
    bool periodExist(RWCString key);
    void deletePeriod(RWCString key, RWCString first, RWCString last);
    // Adds, in ascending order, the clients with payroll administration in their engagement and
    // no month rows; true when there was one.
    bool getLoneadminList(CTextList& list);
    // Adds the client's missing months of the range (and of the previous year with
    // withPreviousYear), all or none, when the client has no months yet or `force` is set; then,
    // for a VAT kind other than "Ingen", makes sure the client has a row of the tax-return program.
    // True when a month was added.
    bool createPeriod(RWCString key, RWCString first, RWCString last, RWCString kind, bool withPreviousYear,
                      bool force);
    // Records the VAT kind and range on the client's months of the range; an empty first month
    // only clears the kind text of every month.
    bool updateMomsPeriod(RWCString key, RWCString first, RWCString last, RWCString kind);

    // Reading the month rows on the member connection, and moving old monthly rows into them
    // (PeriodsRows.cpp). The readers leave their outputs as they were when no row matches.
    void getMomsClientFromDatabase(RWCString key, RWCString period, RWCString& underlagBok,
                                   RWCString& fardigBok, RWCString& lamnadBok, RWCString& kommentarMoms,
                                   RWCString& foundPeriod);
    RWCString getMomsTypFromDatabase(RWCString key, RWCString period);
    // The first range of the client's months that has both ends, else the last one read.
    void getPeriod(RWCString key, RWCString& from, RWCString& to);
    void updateRedovisningFromSkatteDek(class CSkatteDekRec rec);

    // Monthly tax-return rows of SKATTEDEK (MonthlyReturns.cpp). Both writers add or change the
    // row of the record's client, month and year and give the client's other months of that year
    // its VAT kind, in one transaction; years before the previous one are not written.
    CSkatteDekRec getSkatteDek(RWCString key, RWCString month, RWCString year);
    bool updateSkatteDek(CSkatteDekRec rec);
    bool updateSkatteDekSQLServer(CSkatteDekRec rec);

    // Deferrals of the tax return in ANSTAND (Deferrals.cpp). Both writers store the whole record
    // and the deferral date in the client's BASINFO.ExtraText9, in one transaction.
    bool updateAnstand(class CAnstandRec rec);
    bool updateAnstandSQLServer(CAnstandRec rec);
    // The client's deferral date and submitted mark, on the member connection; empty and 0 when
    // the client has none, unchanged after a failure.
    void getDateAndExported(RWCString key, RWCString& date, double& exported);
    RWCString getDateAndExported(RWCString key);

    // The deferral distribution (DeferralsOverview.cpp): counts the tax-return program's clients
    // with a deferral row into the sixteen figures below, for one staff member or for all ("Alla
    // handläggare" or the empty text), by the four plan deadlines set beforehand.
    void setAnstandInformation(RWCString staff);
    double antalInget = 0;
    double antalIndividuellt = 0;
    double antalPlanSru = 0;
    double antalPlanSruTotalt = 0;
    double antalPlanSruUtanDatum = 0;
    double antalPlanBlankett = 0;
    double antalPlanBlankettUtanDatum = 0;
    double antalPlanBlankettPeriod1 = 0;
    double antalPlanBlankettPeriod2 = 0;
    double antalPlanBlankettPeriod3 = 0;
    double antalPlanBlankettPeriod4 = 0;
    double antalPlanBlankettEfterDatum4 = 0;
    double antalPlanSruPeriod2 = 0;
    double antalPlanSruPeriod3 = 0;
    double antalPlanSruPeriod4 = 0;
    double antalPlanSruEfterDatum4 = 0;

    // The reminder schedule in STATUS and the clients' reminder rows in PAMINNELSESTATUS, one row
    // per client, reminder and year (Reminders.cpp).
    class CStatusRec getSatusRec();
    // Writes the schedule's text and interval at the position (1 ...); the previous texts are
    // not used.
    bool setStatusRec(RWCString previousText, RWCString text, RWCString previousInterval, RWCString interval,
                      int position);
    // Adds "text:interval" per schedule row in the order of the positions ("NULL" for an empty
    // text) and sets `count` to the number of rows.
    void getSatusRecKund(CTextList& list, int& count);
    class CStatusRecKund getStatusRecKund(RWCString key, RWCString text, RWCString interval, RWCString year);
    // Replaces the client's row of the record's reminder and year, in one transaction: removed,
    // then added again when Status1 is 1. True when it was added.
    bool setSatusRecKund(CStatusRecKund rec);
    // Gives rows without a year the target year and copies the active reminders of one year into
    // the next, those the client has there already excepted.
    void copyPaminnelseStatus(RWCString fromYear, RWCString toYear);
    // Renames a schedule text in every client's rows of the interval, or removes those rows when
    // the new text is empty.
    void duplicateRowsFrom2011to2012(RWCString previousText, RWCString text, RWCString previousInterval,
                                     RWCString interval, int position);

    // Notes in HISTORIK (Notes.cpp). A note is known by its Timestamp, "YYYY-MM-DD HH:MM tick",
    // which no two notes share: every note added gets a new one. The SQL Server forms store what
    // the Access forms store.
    // Adds the note (both forms).
    bool addNewContactInfoSQLServer(class CContactRec note);
    bool updateContactInfo(CContactRec note);
    // Changes the note with the note's Timestamp, every column; adds it when no note has it.
    bool updateContactInfoSQLServer(CContactRec note);
    bool updateNoteringTimestamp(CContactRec note);
    // The note with the Timestamp, on the member connection (ContactHistory.cpp); a cleared record
    // when there is none.
    CContactRec getContactInfoTimestamp(RWCString timestamp);
    // The millisecond tick count that new Timestamps carry; empty for the system's. Tests fix it.
    static inline std::function<std::uint32_t()> noteTickCount;

    // Engagement letters, templates, documents, checklists and notifications.

    // Seconds a connection waits for a file database that another connection holds locked, as
    // ADO's own default; tests shorten it.
    static inline long connectionTimeout = 15;

    // A settings object for the object's year with this program's per-year keys, whatever module
    // runs the code.
    CProgramSettings makeSettings() const;
    // `databas\typ`, written as 1 when it reads 0.
    int databaseKind() const;

protected:
    // The staff lists that closeRecordSetAndHelpers deletes; built by the staff operations.
    std::shared_ptr<CHandlaggareList> handlaggareList_;
    std::shared_ptr<CTextList> accountantNameList_;

    // State of the clients' operations.

    // State of the staff, firm and statistics operations.

    // State of the follow-up operations.

    // State of the letter and document operations.

private:
    static RWCString noContactText();
    // The catalog operations' own box: the error's source followed by its description.
    void showCatalogError(const _com_error& error);
    // Texts that must never reach a box: the connection strings built and their passwords.
    RWCString withoutSecrets(RWCString text) const;

    RWCString dataFolder_;
    RWCString databasePath_;
    RWCString backupPath_;
    int databaseAvailable_ = 0;
    int rowCounter_ = 0;
    CSaveRetrieveEngine* saveRetrieveEngine_ = nullptr;
    std::function<void(RWCString)> statusText_;
    std::function<void(float)> progress_;
    _RecordsetPtr recordSet_;
    _ConnectionPtr connection_;
    _bstr_t anstandsDatum_[4];
    RWCString year_;
    RWCString moduleName_;
    _bstr_t adoVersion_, dbmsName_, dbmsVersion_, oleDbVersion_, providerName_;
    std::vector<RWCString> secrets_;
};
