#pragma once
// The database object: every table operation of the system is one of its methods. This file
// holds the object itself (members, connection string, progress, quoting); the operations live in
// files by their group: DbErrors.cpp, DatabaseFiles.cpp, ClientLocks.cpp, TableOps.cpp,
// MemberConnection.cpp and SchemaChange.cpp.

#include "db/NotificationRows.h"
#include "platform/ado/Ado.h"
#include "platform/com/ComError.h"
#include "platform/com/ComString.h"
#include "platform/kit/zEvH.h"
#include "platform/rw/RWCString.h"

#include <functional>
#include <memory>
#include <vector>

class CHandlaggareList;
class CPrivatePart;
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
    // The connection string of the file database in the folder of `mappar\data`, which the
    // start-up opens first; the empty text for the server database or when no folder is set.
    // Reads the settings and writes nothing.
    static _bstr_t registeredFileConnectionString(const RWCString& year);
    // The server database's connection string of these values (the driver of the setting's default
    // when `driver` is empty); a value that would end the string or add to it goes between braces.
    static RWCString serverConnectionString(RWCString driver, const RWCString& server, const RWCString& user,
                                            const RWCString& password, const RWCString& database);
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

    // Runs the operation `name`: its result, or when the data layer raises its COM error the box
    // that names the operation (showComError) and `failed`.
    template <class Name, class T, class Operation>
    T runOperation(const Name& name, T failed, Operation&& operation) {
        try {
            return operation();
        } catch (const _com_error& e) {
            showComError(e, name);
            return failed;
        }
    }
    // The same for an operation without a result.
    template <class Name, class Operation> void runOperation(const Name& name, Operation&& operation) {
        try {
            operation();
        } catch (const _com_error& e) {
            showComError(e, name);
        }
    }

    // Database files (DatabaseFiles.cpp).

    // Sets the data folder and the database and backup paths in `folder` and creates the empty
    // database there when it has none, or removes what killed compactions left beside the one it
    // finds (removeCompactionLeftovers); 1 on success. Kinds other than 1: 1 at once.
    int initDatabaseFiles(RWCString folder);
    // Removes the work copies and journals that compactions of the database file, killed part-way
    // in processes that are gone, left in the data folder; only while no other connection is busy
    // with the database (then nothing is done, until the next start or compaction). Quiet.
    void removeCompactionLeftovers();
    // 1 when the database that the settings name is there.
    int databaseFileExist();
    // Compacts the file database into a new file and puts it in place of the old one.
    void compactDatabase();
    // Keeps a dated copy of the file database and clears every client lock; on a server it only
    // clears the locks. True when done.
    bool repairDatabase();
    // A consistent copy of the database file at `target`, checked before it replaces `target`;
    // 1 on success, and `target` is then either the old file or the whole new copy.
    int copyDatabaseFile(const RWCString& source, const RWCString& target);

    // Client locks and the archive flag (ClientLocks.cpp).

    // Reads the lock of a client and takes it when it is free, or when its holder is a program of
    // this machine that no longer runs (`takenOver` then becomes true and `holder` names that
    // program). `lockValue` 1 and `holder` tell the caller who holds it; a value other than 1 means
    // the lock is now the caller's. The holder stored is thisProgramLockHolder().
    void checkLocking(const RWCString& key, _bstr_t& holder, double& lockValue, bool& rowFound,
                      bool* takenOver = nullptr);
    // 1 when the client is locked (holder then names who holds it, as stored), else 0; the lock
    // of a program of this machine that no longer runs counts as none.
    int isLocked(const RWCString& key, _bstr_t& holder);
    // Releases the client's lock; 1 when the statement ran.
    int unlock(const RWCString& key);
    // Releases every client's lock.
    // True when the locks were cleared.
    bool removeLocking();
    // Sets `archived` from the client's archive flag when the client exists.
    void isArkiverad(const RWCString& key, bool& archived);

    // The connection of the transaction that spans several operations (CDatabaseTransaction,
    // TableOps.h), on which every operation then works; none outside such a transaction.
    const _ConnectionPtr& transactionConnection() const { return transactionConnection_; }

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

    // A statement with a '?' for each value and the values bound to them, in order.
    struct SearchStatement {
        RWCString text;
        std::vector<_variant_t> values;
    };

    // Client rows (ClientsRead.cpp). The lookups compare exactly, archived clients only where
    // said; a failure shows the box with the operation's name and gives the empty text.

    // The clients whose key of `kind` (1 PersonalNo, 0 Name, 2 CustomNo) equals `key`; every
    // client for the empty key.
    static SearchStatement getBasInfoSearchString(const _bstr_t& key, int kind);
    // The client's row; a cleared record when there is none, the empty key included.
    class CBasinfoRec getRecord(const _bstr_t& personalNo);
    // The current row of the member record set, a record of its own that later moves leave alone.
    CBasinfoRec getBasRecord();
    RWCString getNameFromPersonalNo(RWCString personalNo);
    // These five pass over archived clients.
    RWCString getCommentsFromPersonalNo(RWCString personalNo);
    RWCString getCustomNoFromPersonalNo(RWCString personalNo);
    RWCString getPersonalNoFromCustomNo(RWCString customNo);
    RWCString getPersonalNoFromName(RWCString name);
    // The keys of every client of that name that is not archived, in key order.
    std::vector<RWCString> getPersonalNosFromName(RWCString name);
    // 1 and both texts set when a client has the customer number; else 0, the texts unchanged.
    int getPersonalNoAndNameFromCustomNo(RWCString customNo, RWCString& personalNo, RWCString& name);
    // Column `readColumn` of the first client whose `compareColumn` equals `value`; both names
    // must be BASINFO's.
    RWCString getBasInfoString(RWCString compareColumn, RWCString value, RWCString readColumn);

    // Writing client and program rows (ClientsWrite.cpp). Each is true only once the row is
    // stored; both kinds store the same columns and values.

    // A new client with a valid key; false for a client that is there already.
    bool addNewBasInfoToDB(CBasinfoRec record);
    // Every column of the stored client with the record's key; false when there is none.
    bool updateBasInfoInDB(CBasinfoRec record);
    // A new program row with a valid key; false, without a box, when it cannot be added (as for a
    // row that is there already).
    bool addNewAppDataToDB(class CAppDataRec record);
    // Rewrites the program row of the record's key and program, or adds it.
    bool updateAppDataInDB(CAppDataRec record);
    // The server form of addNewBasInfoToDB and updateBasInfoInDB: updates the client when it is
    // stored, else adds it when its key is valid.
    bool addNewBasInfoToDbSQLServer(CBasinfoRec record);
    // The server form of updateAppDataInDB.
    bool addNewAppDataToDbSQLServer(CAppDataRec record);

    // Per-program rows (ProgramRows.cpp).

    // Every column of the row of the client and program.
    static SearchStatement getAppDataSearchString(const _bstr_t& personalNo, const RWCString& program);
    // The one APPDATA column `column` of that row; the empty text for the empty key. A column that
    // APPDATA does not have raises the COM error.
    static SearchStatement getAppDataColumnSearchString(const RWCString& program, const RWCString& personalNo,
                                                        const RWCString& column);
    // The row, read over the member connection; the cleared record when there is none.
    CAppDataRec getAppDataRec(const _bstr_t& personalNo, const RWCString& program);
    bool getAppDataFjalorExist(RWCString personalNo);
    // The column's value of the row, `found` set to 1 when there is one (never set to 0).
    RWCString getAppDataString(RWCString program, RWCString personalNo, RWCString column, int& found);
    double getAppDataValue(RWCString program, RWCString personalNo, RWCString column, int& found);
    // The path of the client's document file in the program.
    RWCString getFileName(RWCString program, RWCString personalNo);
    // Adds the document paths of the tax, closing and closely held company programs, sorted.
    void getFileName(RWCString personalNo, CTextList* list);
    // Records the document path in the client's row of the program; false when there is no row.
    bool setFileName(RWCString program, RWCString personalNo, RWCString path);
    bool deleteClientFromAppData(RWCString personalNo, RWCString program);

    // Look-ups and client lists (ClientsLookups.cpp). The lists only add to the caller's list.

    bool personNoExist(RWCString personalNo);
    // The client has program rows, or else monthly return rows.
    bool getAppDataExist(RWCString personalNo);
    // Some client has a row of the closely held companies' program.
    bool getMorlitExist();
    bool getProgInUse(RWCString personalNo, RWCString program);
    RWCString getPathToDefaultProgram(RWCString personalNo, RWCString program);
    // The client's companies, in a list the object holds until the next call; while the database
    // is not available the list of the last call (or none).
    CTextList* getFaabList(RWCString personalNo);
    // Names, client keys and customer numbers of the clients (`variant`: the marked clients).
    bool getNameList(CTextList*& list, int variant, int includeArchived);
    bool getOrgList(CTextList*& list, int variant, int includeArchived);
    bool getCustomNoList(CTextList*& list, int variant, int includeArchived);
    // Sets `column` of `table` to the new value (the text, or the number when the text is empty)
    // in every row that holds the old one and matches the further columns that are named; true
    // when the statement ran.
    bool replace(RWCString table, RWCString column, RWCString oldText, RWCString newText, double oldNumber,
                 double newNumber, RWCString column1, RWCString value1, RWCString column2, RWCString value2);

    // Staff, firm data, closely held companies, list tabs, client deletion and statistics.

    // The firm's own data (FirmData.cpp). Record classes are named with their class key so that
    // this header needs none of their definitions.

    // The firm row of BYRAUPPGIFTER (Byrauppgift "byrauppgift"), or a cleared record.
    class CByraRec getByrauppgifter();
    // Adds a firm-data row, or overwrites every column of the row of its key; true when stored.
    bool addToByrauppgifter(class CByraRec record);
    // The same for the firm-data dialog, which showed `read`: of a stored row only the columns that
    // differ from `read` are written, so that what another program stored in the others stays.
    bool addToByrauppgifter(class CByraRec record, const class CByraRec& read);
    // True when the query yields a row. The query is the caller's own fixed text.
    bool byraUppgiftExist(const RWCString& query);

    // Holdings in closely held companies, FAAB (Faab.cpp).

    // The selection of one holding; binds the client key, then the company's number.
    static RWCString getFaabSearchString();
    bool faabFtgExist(const RWCString& key, const RWCString& company);
    // Adds or overwrites the holding when both numbers pass the check-digit test; true when stored.
    bool setFaabFtg(const RWCString& key, const RWCString& company, const RWCString& companyName,
                    const RWCString& shares, const RWCString& totalShares, const RWCString& comment);
    // The holding's texts; all four empty when there is none.
    void getFaabFtg(const RWCString& key, const RWCString& company, RWCString& companyName, RWCString& shares,
                    RWCString& totalShares, RWCString& comment);
    // The file database's writer (through the binding); true once the row is stored.
    bool updateFaabInDB(class CFaabRec record);

    // Client-list tabs, FLIKINST (ListTabs.cpp). A tab is its name and its creator (login name).

    // The file database's writer (through the binding): 1 once the row is added or changed.
    int updateFlikInst(class CFlikInstRec record);
    // The server database's writer (by statement), storing what updateFlikInst stores: 1 or 0.
    int addNewFlikInstToDbSQLServer(class CFlikInstRec record);
    // Removes the tab of that creator; 1 unless it failed.
    int deleteFlik(const RWCString& tabName, const RWCString& createdBy);
    bool updateFlikWidth(const RWCString& tabName, const RWCString& createdBy, int width1, int width2,
                         int width3, int width4, int width5, int width6, int width7);
    // Adds "tab (creator)" (or the tab alone) of every tab of `staff`, or of every tab for "Alla
    // handläggare", to the list in ascending order; on the member connection.
    bool getTabNameList(const RWCString& staff, CTextList& list);
    // The tab's stored settings, or its default settings, stored at once when it has none.
    class CFlikInstRec getFlikInst(RWCString tabName, RWCString createdBy);

    // Client deletion (ClientDeletion.cpp).

    // Removes the client's rows from every client table, all or none; 1 when they are removed.
    int deleteClient(const RWCString& key);

    // Staff (StaffOperations.cpp, StaffRegister.cpp). A staff member is known by the initials in
    // HANDLAGGARE.Handlaggare; client rows name staff by the same initials.

    // The staff member marked as the firm's default (ExtraNum1 = 1), or the empty text.
    RWCString getDefaultHandlaggare();
    bool checkHandlaggareExist(const RWCString& initials);
    // The client's staff for bookkeeping and payroll, on the member connection; empty texts for
    // a client that has none, unchanged after a failure.
    void getHandBokLon(const RWCString& key, RWCString& bookkeeping, RWCString& payroll);
    bool updateHandlaggareBokLon(const RWCString& key, const RWCString& bookkeeping,
                                 const RWCString& payroll);
    // Builds the staff summary of the tax returns of the clients that are not archived.
    void setHandlaggareList();
    // The summary built last; nullptr before the first build.
    const CHandlaggareList* getHandlaggareList() const { return handlaggareList_.get(); }

    // The sorted initials of the staff, built anew while the database is available, else the
    // list built last (nullptr before the first). The object owns every list it handed out.
    CTextList* getAcountantNameList();
    // Whom getHandlaggareTableList lists: every staff member, or those who may be named in an
    // engagement notification (a personal number and a membership mark), after an empty entry.
    enum class StaffSelection { All, EngagementNotification };
    // Adds the initials to the caller's list in ascending order; true when a row was listed.
    bool getHandlaggareTableList(CTextList& list, StaffSelection selection = StaffSelection::All);
    bool handlaggareExist(RWCString initials);
    // The initials as the register stores them, on the member connection; unchanged when missing.
    void getInitialsHandlaggare(RWCString initials, RWCString& stored);
    // Name, telephone, e-mail, personal number and the two membership marks ("1"/"0"), on the
    // member connection; all empty for initials the register lacks, unchanged after a failure.
    void getNamnTelefon(RWCString initials, RWCString& name, RWCString& telephone, RWCString& mail,
                        RWCString& personalNo, RWCString& membership1, RWCString& membership2);
    // A default mark of 1 moves the mark to this staff member. True when the row was written.
    bool addNewHandlaggare(RWCString initials, RWCString name, RWCString telephone, RWCString extraText1,
                           RWCString extraText2, RWCString extraText3, double defaultMark, double extraNum2,
                           double extraNum3);
    bool changeHandlaggare(RWCString initials, RWCString name, RWCString telephone, RWCString extraText1,
                           RWCString extraText2, RWCString extraText3, double defaultMark, double extraNum2,
                           double extraNum3);
    // The same for the staff dialog, which showed `read` (the row as getNamnTelefon gave it): of the
    // name, telephone and the first extra texts and marks only what differs from `read` is written,
    // so that what another program stored in the others meanwhile stays.
    bool changeHandlaggare(const class CHandlaggareRec& changed, const class CHandlaggareRec& read);
    // The imports' writer (through the binding): adds or overwrites the row; true once stored.
    bool updateHandlaggareInDB(class CHandlaggareRec record);
    // Removes the staff member (whether in use is the caller's test) and empties the setting
    // underlagFaktura\handlaggare; true when removed.
    bool deleteHandlaggare(RWCString initials);
    // True when a client's program row or staff columns name the initials.
    bool isInUseHandlaggare(RWCString initials);
    // Puts the new initials in place of the old ones in every client row, all or none; the
    // register itself is not changed. True when done.
    bool replaceAccountant(RWCString oldInitials, RWCString newInitials);

    // Program statistics (Statistics.cpp).

    // Counts the clients that are not archived by program and status into the fields below.
    void setProgramInformation();
    double fjalorCount = 0, fjalorStatus32Count = 0, fjalorStatus0Count = 0, fjalorStatus1Count = 0,
           fjalorStatus2Count = 0, fjalorStatus4Count = 0, fjalorStatus8Count = 0;
    double sendkCount = 0, sendkStatus32Count = 0, sendkStatus0Count = 0, sendkStatus1Count = 0,
           sendkStatus64Count = 0, sendkStatus2Count = 0;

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

    // Carrying earlier-year data forward (DocumentClients.cpp).

    // The columns a sibling document's client part carries, into the rows as they are given (the
    // stored rows of a client that is there): the program row's key and program, name, address,
    // telephone, customer number, the document's program data, never the document's password.
    // False, the rows untouched, for a missing part, a blank key, or a staff member other than the
    // chosen one (letter case aside; "Alla handläggare" takes every one).
    bool fillRecordsFromPrivatePart(const CPrivatePart* part, CBasinfoRec& client, CAppDataRec& row,
                                    const RWCString& program, const RWCString& staff, const RWCString& path);
    // One document's client into its BASINFO row and its APPDATA row of the program, inside the
    // caller's transaction: a client that is there keeps every column the document does not carry
    // (its archive mark, e-mail, staff, comments and password among them); a staff member the
    // register lacks is added by initials. With newYear the program row starts the next year and a
    // closely held company's holding is registered in FAAB. False when nothing was written (see
    // fillRecordsFromPrivatePart; a new client with an invalid key); raises the COM error of a failed
    // statement.
    bool importClientFromPrivatePart(const CPrivatePart* part, const RWCString& program,
                                     const RWCString& staff, const RWCString& path, bool newYear);
    // Each client's VAT kind of 2012 (that of its latest month) into its December 2013 row of
    // SKATTEDEK and its other 2013 rows, in one transaction: a December row that is there keeps its
    // dates and texts; a missing one is added. The number of clients carried over; -1 after a
    // failure, which shows the box and keeps nothing.
    long setMomsvaluesNewYear();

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

    // The deferral distribution (DeferralsOverview.cpp): counts the tax-return program's clients,
    // with or without a registered application, into the sixteen figures below, for one staff
    // member or for all ("Alla handläggare" or the empty text), by the four plan deadlines set
    // beforehand.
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
    // The same for a record changed from `read`, the row as the caller read it: when the record is
    // of the row read, which is still stored, and stays active, only the columns that differ from
    // the reading are written, so that what another program stored in the others stays.
    bool setSatusRecKund(CStatusRecKund rec, const CStatusRecKund& read);
    // Gives rows without a year the target year and copies the active reminders of one year into
    // the next, those the client has there already excepted.
    void copyPaminnelseStatus(RWCString fromYear, RWCString toYear);
    // Renames a schedule text in every client's rows of the interval, or removes those rows when
    // the new text is empty.
    void duplicateRowsFrom2011to2012(RWCString previousText, RWCString text, RWCString previousInterval,
                                     RWCString interval, int position);

    // Replaces the old names of the main tax form in APPDATA.MainForm by the form codes INK1 to
    // INK4, one statement each (MainFormCodes.cpp); other texts stay.
    void updateMainFormCodes();

    // Notes in HISTORIK (Notes.cpp). A note is known by its Timestamp, "YYYY-MM-DD HH:MM tick",
    // which no two notes share. The SQL Server forms store what the Access forms store.
    // Adds the note under a new Timestamp.
    bool addNewContactInfoSQLServer(class CContactRec note);
    // Writes the note into the stored note of the same client, date, text and staff member, or
    // adds it: a mailing recorded twice or an import run twice leaves one note. The note keeps
    // its own Timestamp unless it has none or another note has it.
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

    // The REKO letter, template and document forms open their record sets on the SearchStatements
    // of the builders below. The record classes are named `class C...` where they first appear below, which
    // declares them without their headers.

    // Cover-letter templates, FOLJEBREV (CoverLetters.cpp).

    // The template of that name on the member connection; a cleared one when there is none.
    class CMall getMall(RWCString name);
    // Writes the template through a bound record set (file database callers): the row of its
    // Name is changed, or added. True once committed.
    bool updateMallInDB(CMall mall);
    // The same by statement (server database callers); true once the statement ran.
    bool updateMallInSQLServer(CMall mall);
    // Inserts every template name into the list in ascending order; true when there was one.
    bool getMallList(CTextList& list);

    // REKO engagement letters, REKO1 ("1") and REKO2 (any other text) (RekoLetters.cpp).

    // All columns of the client's row of the chosen table.
    static SearchStatement getRekoSearchString(RWCString key, RWCString table);
    // The client's row of the chosen table, or a cleared record.
    class CRekoRec getRekoRecord(RWCString key, RWCString table);
    // Writes the record over the row of its PersonalNo, or adds it; true once committed.
    bool updateClientReko(CRekoRec rec, RWCString table);
    // The same for a dialog that read the row as `read`: of a stored row only the columns that
    // differ from `read` are written, so that what another program stored in the others stays.
    bool updateClientReko(CRekoRec rec, RWCString table, const CRekoRec& read);
    // Removes the client's letter of the chosen table; `keepServices` (letter 1 only) keeps the row
    // with its ticked services as an external letter without a PDF instead. True once done.
    bool deleteRekoLetter(RWCString key, RWCString table, bool keepServices);
    // Unlinks every register row of the client with that document path; true once done.
    bool deleteDokumentPath(RWCString key, RWCString path);
    // Rekomall of the client's REKO1 row, else of its REKO2 row, else empty.
    RWCString getRekoFileName(RWCString key);
    // Sets each flag whose service (Lopande, Momsredovisning, Loneadmin, Skattedek of REKO1) is
    // ticked to true; never sets one to false.
    void getBokforingAndLonExist(RWCString key, bool& lopande, bool& momsredovisning, bool& loneadmin,
                                 bool& skattedek);
    // True when the client (in BASINFO) has one of the twenty services of its REKO1 row ticked.
    bool getClientRekoServices(RWCString key);

    // REKO templates, MALLAR (RekoTemplates.cpp).

    // All columns of the template of that name and type.
    static SearchStatement getRekoMallSearchString(RWCString name, RWCString type);
    // Deletes the template and empties underlagFaktura\handlaggare; true when the delete ran.
    bool removeRekoMall(RWCString name, RWCString type);
    // Adds the template, or after the user agrees overwrites the one of the same name and type;
    // 1 once committed, 0 for an empty name, a refusal or a failure.
    int updateClientRekoMall(class CRekoMallRec rec);
    // Inserts the names of the templates of the type into the list in ascending order; 1 when one
    // was added.
    int getRekoMallList(CTextList*& list, RWCString type);
    // The template of that name and type, or a cleared record.
    CRekoMallRec getRekoMallRecord(RWCString name, RWCString type);

    // The client document register, DOKUMENT (Documents.cpp).

    // All columns of the register rows equal to the five values.
    static SearchStatement getDokumentSearchString(RWCString key, RWCString staff, RWCString path,
                                                   RWCString text, RWCString date);
    // False when two or more rows of the client, staff member and path exist (or on a failure);
    // else true, with the case text and date of the one row, or empty texts when there is none.
    bool dokumentFileExist(RWCString key, RWCString staff, RWCString path, RWCString& text, RWCString& date);
    // True when the client's row of the case text is an external engagement letter.
    bool isExterntBrev(RWCString key, RWCString text, RWCString unused);
    // The path of the client's row of the case text, empty when there is none.
    void getExterntBrevPath(RWCString key, RWCString text, RWCString& path);
    // The stored path of the client's row of the case text and date whose file is `fileName`: the
    // path is the name, or ends with a folder separator and the name; the empty text when none.
    RWCString getDokumentFileName(RWCString key, RWCString unused, RWCString fileName, RWCString text,
                                  RWCString date);
    bool getDokumentExist(RWCString key);
    // Appends the case text of each of the client's external letters (member connection) and
    // counts them; true when there was one.
    bool getExternabrev(RWCString key, CTextList& list, int& count);
    // Registers (previous text and date "new"), changes (the entry of the previous text and date)
    // or, with `remove`, unlinks a document; false when a new entry is there already or on a failure.
    bool updateDokument(RWCString key, RWCString path, RWCString text, RWCString staff, RWCString date,
                        bool remove, RWCString previousText, RWCString previousDate, bool external);
    // Writes the row through a bound record set, changing the equal row or adding it; true once
    // committed.
    bool updateClientRekoDokument(class CRekoDokumentRec rec);
    // The client's document folder (BASINFO.ExtraText1) and the mark of its register's check field
    // (ExtraText13), stored as given; false after the error box.
    bool setDokumentFolder(RWCString key, RWCString folder);
    bool setDokumentCheck(RWCString key, RWCString mark);

    // Material lists, MATERIALLISTA (MaterialLists.cpp).

    bool getMateriallista(RWCString key);
    // Deletes the rows equal to the record, or adds it unless an equal row is there; true when done.
    bool updateMateriallista(class CRekoMateriallistaRec rec, bool remove);
    // Deletes the client's rows; true when done.
    bool deletePNoInMateriallista(RWCString key);
    // Replaces the client's rows by `rows` in one transaction: on a failure the old list stays.
    bool saveMateriallista(RWCString key, const std::vector<CRekoMateriallistaRec>& rows);
    // The same for a form that read the client's rows as `read`: the rows of `read` that `rows`
    // lacks are removed and those of `rows` that `read` lacks are added, in one transaction, so
    // that rows another program added or removed meanwhile stay so.
    bool saveMateriallista(RWCString key, const std::vector<CRekoMateriallistaRec>& rows,
                           const std::vector<CRekoMateriallistaRec>& read);

    // Saved checklists: CHECKLISTAANTAGANDE, CHECKLISTABETALUPPDRAG, CHECKLISTABOKSLUTSMOTE,
    // CHECKLISTASTRUKTUR, CHECKRAPPKUND and CHECKUTVARDUPPDRAG (Checklists.cpp). A table name
    // given by a caller must be one of these; another one fails as a missing table does.

    // Adds a checklist row of another database unless the client has one of that name (the five
    // tables of one layout); the box names the table. True when nothing failed.
    bool addToChecklista(class CRekoChecklistaantagandeRec rec, RWCString table);
    // Adds the row unless an equal one is there; true when nothing failed.
    bool addToChecklistaBetaluppdrag(class CRekoChecklistabetaluppdragRec rec);
    bool getCheckAntagandeExist(RWCString key);
    bool getCheckBetuppdragExist(RWCString key);
    bool getCheckBokslutsmoteExist(RWCString key);
    bool getCheckStrukturExist(RWCString key);
    bool getChecklistaExist(RWCString key, RWCString table);
    // 1 when the client has a checklist of that name in the table.
    int handlaggareExistInCheckLista(RWCString key, RWCString name, RWCString table);
    // Inserts the names of the client's checklists into the list in ascending order; 1 when one
    // was added.
    int getNamnList(CTextList*& list, RWCString table, RWCString key);
    // True when the checklist exists with a PDF; `pdf` gets its NamePDF when it exists.
    bool ifPDFExist(RWCString key, RWCString table, RWCString name, RWCString& pdf);
    // Stores the PDF path of the checklist; true when the statement ran.
    bool updateNamePDF(RWCString key, RWCString table, RWCString name, RWCString pdf);
    // Renames the client's checklist, or deletes it; the names are bound as values. True when the
    // statement ran (also when no row had the name).
    bool renameChecklist(RWCString key, RWCString table, RWCString oldName, RWCString newName);
    bool deleteChecklist(RWCString key, RWCString table, RWCString name);
    // The answers of the client's checklist of that name: for each of `columns` (answer columns of
    // the table) its text, NULL read as the empty text, and its PDF path; `found` tells whether the
    // row is there. False, after the error box, when the row could not be read: `values` is then
    // empty.
    bool readChecklist(RWCString key, RWCString table, RWCString name, const std::vector<RWCString>& columns,
                       std::vector<RWCString>& values, RWCString& pdf, bool& found);
    // Writes the answers into the client's checklist of that name, one UPDATE of the named columns
    // when the row is there (its PDF path kept), else one INSERT with an empty PDF path. True when
    // the statement ran.
    bool storeChecklist(RWCString key, RWCString table, RWCString name, const std::vector<RWCString>& columns,
                        const std::vector<RWCString>& values);
    // The same for a form that read the answers as `read` (one a column): of a stored checklist
    // only the answers that differ from `read` are written, so that what another program answered
    // in the others meanwhile stays.
    bool storeChecklist(RWCString key, RWCString table, RWCString name, const std::vector<RWCString>& columns,
                        const std::vector<RWCString>& values, const std::vector<RWCString>& read);
    // The answers of the staff member's checklist in the staff row (initials without regard to
    // letter case), as readChecklist reads a client's; `found` tells whether the row is there.
    bool readStaffChecklist(RWCString initials, const std::vector<RWCString>& columns,
                            std::vector<RWCString>& values, bool& found);
    // Writes the answers into the staff member's row in one UPDATE; no row is added. True when the
    // statement ran.
    bool storeStaffChecklist(RWCString initials, const std::vector<RWCString>& columns,
                             const std::vector<RWCString>& values);
    // The same for a form that read the answers as `read`: only those that differ are written.
    bool storeStaffChecklist(RWCString initials, const std::vector<RWCString>& columns,
                             const std::vector<RWCString>& values, const std::vector<RWCString>& read);

    // Saved engagement notifications, UPPDRAGSANMALAN (Notifications.cpp).

    // Inserts each saved name once into the list in ascending order and counts the names; true
    // when the table has rows and all were read.
    bool getUppdragsanmalan(CTextList*& list, int& count);
    // True when a notification of that name (as typed, apostrophes not doubled) is saved. A
    // connection that cannot be opened reaches the caller as the COM error.
    bool uppdragsanmalanExist(RWCString name);
    // Deletes the notification and tells the user; true when the statement ran.
    bool deleteUppdragsanmalan(RWCString name);
    // The clients of the agreed engagements for a notification (not archived, at least one kind
    // marked in the engagement letter), in order of staff member, name and key; NULL reads as the
    // empty text. With PrincipalOrResponsible each client also names its tax-return or closing
    // program's staff member. False, with the error box, when they could not be read.
    bool readAgreedEngagements(NotificationFill fill, std::vector<CAgreedEngagement>& clients);
    // The staff members who may report clients (NotificationRows.h).
    bool readReportingMembers(CReportingMembers& members);
    // Replaces the rows saved under the name by the pages' clients, all in one transaction: a failure
    // leaves what was saved before, and shows the error box. True when all were written.
    bool saveUppdragsanmalanRows(const RWCString& name, const CSavedNotification& notification);
    // The pages saved under the name, in the order they were saved, one page per staff member and
    // 33 clients; the member's number and membership from the staff register. Clients no longer in
    // the register or archived are left out. False, with the error box, when the rows could not be
    // read; true with no pages when the name has none.
    bool loadUppdragsanmalanRows(const RWCString& name, CSavedNotification& notification);

    // Business information of a client (BusinessInfo.cpp).

    // True when one of the eight business texts of the client's row is filled in; false without a
    // box on any failure.
    bool getVerksamhetInfo(RWCString key);
    // Stores the client's row after the dialog "Info om verksamheten" changed it from `read`: of
    // the stored row only the columns that differ from `read` are written, so that what another
    // program stored in the others meanwhile stays; a client deleted meanwhile is not brought
    // back. True when stored.
    bool storeBusinessInfo(CBasinfoRec client, const CBasinfoRec& read);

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

    // The companies that getFaabList read last.
    std::shared_ptr<CTextList> faabList_;
    // The record getBasRecord binds to the member record set: it follows the record set's moves
    // and lives as long as the object, so no move writes into a record already handed out.
    std::shared_ptr<CBasinfoRec> memberRecord_;

    // State of the staff, firm and statistics operations.

    // Staff lists that getAcountantNameList replaced: their holders keep them until the object
    // goes.
    std::vector<std::shared_ptr<CTextList>> replacedAccountantNameLists_;

    // State of the follow-up operations.

    // State of the letter and document operations.

private:
    friend class CDatabaseTransaction;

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
    _ConnectionPtr transactionConnection_;
    _bstr_t anstandsDatum_[4];
    RWCString year_;
    RWCString moduleName_;
    _bstr_t adoVersion_, dbmsName_, dbmsVersion_, oleDbVersion_, providerName_;
    std::vector<RWCString> secrets_;
};
