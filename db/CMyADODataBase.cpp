#include "db/CMyADODataBase.h"

#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "db/DatabaseFiles.h"
#include "platform/com/ComInit.h"

namespace {

// The ODBC driver of the server database when the setting names none.
constexpr const char* kDefaultOdbcDriver = "PostgreSQL ANSI";

// A value of the server's connection string as it is, or between braces when it holds a
// character that would end it or start another attribute.
RWCString odbcValue(const RWCString& value) {
    const bool plain = value.first(';') == RW_NPOS && value.first('{') == RW_NPOS &&
                       value.first('}') == RW_NPOS && value.strip(RWCString::both) == value;
    if (plain) {
        return value;
    }
    RWCString braced = "{";
    for (std::size_t i = 0; i < value.length(); ++i) {
        braced += value(i);
        if (value(i) == '}') {
            braced += '}';
        }
    }
    return braced + "}";
}

} // namespace

CMyADODataBase::CMyADODataBase(RWCString year) : year_(std::move(year)) {
    CoInitialize(nullptr);
}

CMyADODataBase::~CMyADODataBase() {
    // Closing can fail (a server gone away); a destructor has nobody to tell.
    try {
        closeRecordSetAndHelpers();
    } catch (const _com_error&) {
    }
    try {
        closeConnection();
    } catch (const _com_error&) {
    }
    recordSet_.Release();
    connection_.Release();
    CoUninitialize();
}

CProgramSettings CMyADODataBase::makeSettings() const {
    CProgramSettings settings(year_);
    settings.moduleTitle = "rovantak";
    settings.initYearKeys();
    return settings;
}

int CMyADODataBase::databaseKind() const {
    CProgramSettings settings = makeSettings();
    int kind = settings.getSettingDatabasTyp();
    if (kind == 0) {
        settings.setSettingDatabasTyp(1);
        kind = settings.getSettingDatabasTyp();
    }
    return kind;
}

_bstr_t CMyADODataBase::getConnectionString(RWCString path) {
    CProgramSettings settings = makeSettings();
    const int kind = databaseKind();
    RWCString text;
    if (kind == 1) {
        RWCString file = path;
        if (file.isNull()) {
            file = databasePath_;
        }
        if (file.isNull()) {
            CRegistry registry;
            const RWCString key = dataFolderSettingKey(year_);
            if (registry.keyExists(key)) {
                databasePath_ = registry.readString(key) + "/" + databaseFileName();
                file = databasePath_;
            }
        }
        text = RWCString("Provider='Microsoft.JET.OLEDB.4.0'") + ";" + " Data source = " + file;
    } else if (kind == 2) {
        RWCString driver = settings.getSettingDatabasOdbcDrivrutin();
        if (driver.isNull()) {
            driver = kDefaultOdbcDriver;
        }
        const RWCString password = settings.getSettingDatabasLosenord();
        text = RWCString(" driver={") + driver + "};" +
               " server=" + odbcValue(settings.getSettingDatabasServer()) + ";" +
               " uid=" + odbcValue(settings.getSettingDatabasAnvandarnamn()) + ";" +
               " pwd=" + odbcValue(password) + ";" +
               " database=" + odbcValue(settings.getSettingDatabasNamn());
        // Kept only to keep them out of the error boxes.
        for (const RWCString& secret : {text, password, odbcValue(password)}) {
            if (!secret.isNull() && std::find(secrets_.begin(), secrets_.end(), secret) == secrets_.end()) {
                secrets_.push_back(secret);
            }
        }
    }
    return _bstr_t(text);
}

void CMyADODataBase::closeConnection() {
    if (connection_ && connection_->GetState() == adStateOpen) {
        connection_->Close();
    }
}

void CMyADODataBase::closeRecordSetAndHelpers() {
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
    return count < 0 ? 0 : static_cast<int>(count);
}

RWCString CMyADODataBase::escapeApostrophes(const RWCString& text) {
    RWCString out;
    for (std::size_t i = 0; i < text.length(); ++i) {
        out += text(i);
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
    if (statusText_) {
        statusText_(RWCString());
    }
    if (percent == 0.0f) {
        rowCounter_ = 0;
    }
    if (progress_) {
        progress_(percent);
    }
}
