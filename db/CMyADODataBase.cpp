/*
 * Starts and ends COM for the database object, builds its connection strings, closes its ADO
 * objects and passes progress to the owner's callbacks. The year given at construction selects the
 * settings that are read. From them databaseKind tells getConnectionString whether to describe a
 * file or a server, and that call also leaves state behind: a path found in the registry goes into
 * `databasePath_`, server texts and passwords into `secrets_`. Teardown runs from the inside out:
 * record set, connection, COM.
 */
#include "db/CMyADODataBase.h"

#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "db/DatabaseFiles.h"
#include "platform/ado/ConnectionText.h"
#include "platform/com/ComInit.h"

namespace {

// The ODBC driver of the server database when the setting names none.
constexpr const char* kDefaultOdbcDriver = "PostgreSQL ANSI";

RWCString fileConnectionText(const RWCString& file) {
    // Braced when the path holds a ';' or the like, so that no folder name changes the file.
    return RWCString("Provider='Microsoft.JET.OLEDB.4.0'") + ";" +
           " Data source = " + ado::connectionStringValue(file);
}

// The file database in the folder of `mappar\data`; the empty text when no folder is set.
RWCString registeredDatabasePath(const RWCString& year) {
    CRegistry registry;
    const RWCString key = dataFolderSettingKey(year);
    return registry.keyExists(key) ? registry.readString(key) + "/" + databaseFileName() : RWCString();
}

CProgramSettings programSettings(const RWCString& year) {
    CProgramSettings settings(year);
    settings.moduleTitle = "rovantak";
    settings.initYearKeys();
    return settings;
}

} // namespace

CMyADODataBase::CMyADODataBase(RWCString year) : year_(std::move(year)) {
    // COM counts initialisations per thread, so the object has to be destroyed on the thread that
    // built it.
    CoInitialize(nullptr);
}

CMyADODataBase::~CMyADODataBase() {
    // Closing can fail (a server gone away); a destructor has nobody to tell.
    try {
        closeRecordSetAndHelpers();
    } catch (const _com_error&) {
    }
    // A try block of its own, so that a record set that fails to close does not keep the
    // connection from being closed.
    try {
        closeConnection();
    } catch (const _com_error&) {
    }
    // Released by hand because members are destroyed only after this body, which would be after
    // CoUninitialize.
    recordSet_.Release();
    connection_.Release();
    CoUninitialize();
}

CProgramSettings CMyADODataBase::makeSettings() const {
    return programSettings(year_);
}

int CMyADODataBase::databaseKind() const {
    CProgramSettings settings = makeSettings();
    int kind = settings.getSettingDatabasTyp();
    // This getter can write: a 0 is stored as 1 and read back. registeredFileConnectionString also
    // takes 0 as the file database but stores nothing.
    if (kind == 0) {
        settings.setSettingDatabasTyp(1);
        kind = settings.getSettingDatabasTyp();
    }
    return kind;
}

_bstr_t CMyADODataBase::getConnectionString(RWCString path) {
    const int kind = databaseKind();
    RWCString text;
    if (kind == 1) {
        RWCString file = path;
        // The caller's path wins and is not remembered. Only a path from the registry is kept, so
        // later calls with an empty path reuse it without reading the registry again.
        if (file.isNull()) {
            file = databasePath_;
        }
        if (file.isNull()) {
            if (const RWCString registered = registeredDatabasePath(year_); !registered.isNull()) {
                databasePath_ = registered;
                file = databasePath_;
            }
        }
        text = fileConnectionText(file);
    } else if (kind == 2) {
        CProgramSettings settings = makeSettings();
        const RWCString password = settings.getSettingDatabasLosenord();
        text = serverConnectionString(
            settings.getSettingDatabasOdbcDrivrutin(), settings.getSettingDatabasServer(),
            settings.getSettingDatabasAnvandarnamn(), password, settings.getSettingDatabasNamn());
        // Kept only to keep them out of the error boxes.
        for (const RWCString& secret : {text, password, ado::connectionStringValue(password)}) {
            // The password is listed both plain and as written in the string, since the two differ
            // when it needs braces. Empty texts and repeats are skipped, so repeated calls with
            // the same settings add nothing.
            if (!secret.isNull() && std::find(secrets_.begin(), secrets_.end(), secret) == secrets_.end()) {
                secrets_.push_back(secret);
            }
        }
    }
    return _bstr_t(text);
}

_bstr_t CMyADODataBase::registeredFileConnectionString(const RWCString& year) {
    const int kind = programSettings(year).getSettingDatabasTyp();
    const RWCString file = kind == 0 || kind == 1 ? registeredDatabasePath(year) : RWCString();
    return file.isNull() ? _bstr_t() : _bstr_t(fileConnectionText(file));
}

RWCString CMyADODataBase::serverConnectionString(RWCString driver, const RWCString& server,
                                                 const RWCString& user, const RWCString& password,
                                                 const RWCString& database) {
    if (driver.isNull()) {
        driver = kDefaultOdbcDriver;
    }
    // Braced when a value holds a ';' or the like, so that no value adds attributes.
    return RWCString(" driver=") + ado::bracedConnectionStringValue(driver) + ";" +
           " server=" + ado::connectionStringValue(server) + ";" +
           " uid=" + ado::connectionStringValue(user) + ";" + " pwd=" + ado::connectionStringValue(password) +
           ";" + " database=" + ado::connectionStringValue(database);
}

void CMyADODataBase::closeConnection() {
    if (connection_ && connection_->GetState() == adStateOpen) {
        connection_->Close();
    }
}

void CMyADODataBase::closeRecordSetAndHelpers() {
    // The lists go first, so they are dropped even when Close raises its error. A pointer from
    // getHandlaggareList must not be used after this.
    handlaggareList_.reset();
    accountantNameList_.reset();
    if (recordSet_ && recordSet_->GetState() == adStateOpen) {
        recordSet_->Close();
    }
}

int CMyADODataBase::getRecordCount() {
    if (!recordSet_ || recordSet_->GetState() != adStateOpen) {
        return 0;
    }
    const long count = recordSet_->GetRecordCount();
    // ADO gives -1 when the cursor cannot count its rows, so a 0 from here does not prove that the
    // record set is empty.
    return count < 0 ? 0 : static_cast<int>(count);
}

RWCString CMyADODataBase::escapeApostrophes(const RWCString& text) {
    RWCString out;
    for (std::size_t i = 0; i < text.length(); ++i) {
        out += text(i);
        // O'Neil becomes O''Neil. The enclosing quotes are the caller's, and a text must pass
        // through only once, as a second pass would make four apostrophes.
        if (text(i) == '\'') {
            out += '\'';
        }
    }
    return out;
}

void CMyADODataBase::reportStatusText(const RWCString& text) {
    if (statusText_) {
        statusText_(text);
    }
}

void CMyADODataBase::reportProgress(float percent) {
    // The empty text wipes whatever reportStatusText showed, so a text meant to stay visible has
    // to be reported after the percent.
    if (statusText_) {
        statusText_(RWCString());
    }
    // Reset before the callback runs, so a callback that reads getRowCounter at 0 percent already
    // sees 0.
    if (percent == 0.0f) {
        rowCounter_ = 0;
    }
    if (progress_) {
        progress_(percent);
    }
}
