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

    // Engagement letters, templates, documents, checklists and notifications.

    // A statement for a record set with the values of its '?' marks, in order; the REKO letter,
    // template and document forms open their record sets on these.
    struct SearchStatement {
        RWCString text;
        std::vector<_variant_t> values;
    };
    // The record classes are named `class C...` where they first appear below, which declares
    // them without their headers.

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

    // Material lists, MATERIALLISTA (MaterialLists.cpp).

    bool getMateriallista(RWCString key);
    // Deletes the rows equal to the record, or adds it unless an equal row is there; true when done.
    bool updateMateriallista(class CRekoMateriallistaRec rec, bool remove);
    // Deletes the client's rows; true when done.
    bool deletePNoInMateriallista(RWCString key);
    // Replaces the client's rows by `rows` in one transaction: on a failure the old list stays.
    bool saveMateriallista(RWCString key, const std::vector<CRekoMateriallistaRec>& rows);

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

    // Saved engagement notifications, UPPDRAGSANMALAN (Notifications.cpp).

    // Inserts each saved name once into the list in ascending order and counts the names; true
    // when the table has rows and all were read.
    bool getUppdragsanmalan(CTextList*& list, int& count);
    // True when a notification of that name (as typed, apostrophes not doubled) is saved. A
    // connection that cannot be opened reaches the caller as the COM error.
    bool uppdragsanmalanExist(RWCString name);
    // Deletes the notification and tells the user; true when the statement ran.
    bool deleteUppdragsanmalan(RWCString name);

    // Business information of a client (BusinessInfo.cpp).

    // True when one of the eight business texts of the client's row is filled in; false without a
    // box on any failure.
    bool getVerksamhetInfo(RWCString key);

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
