// The member connection, opened once the program has found its database and kept for the
// object's life, and the member record set on BASINFO for reading clients one after another.

#include "db/Schema.h"
#include "db/TableOps.h"

#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

namespace {

// Closes the member record set when it is open and puts a new one in its place, read through a
// static client cursor with optimistic locks; false when none can be made.
bool renewRecordset(_RecordsetPtr& recordSet) {
    if (recordSet && recordSet->GetState() == adStateOpen) {
        recordSet->Close();
    }
    recordSet.Release();
    if (FAILED(recordSet.CreateInstance("ADODB.Recordset"))) {
        return false;
    }
    recordSet->PutCursorLocation(adUseClient);
    recordSet->PutCursorType(adOpenStatic);
    recordSet->PutLockType(adLockOptimistic);
    return true;
}

_bstr_t propertyText(const PropertiesPtr& properties, const char* name) {
    return static_cast<_bstr_t>(properties->GetItem(name)->GetValue());
}

} // namespace

bool CMyADODataBase::openDatabase(RWCString folder, RWCString programKey) {
    const int kind = databaseKind();
    if (!initDatabaseFiles(std::move(folder))) {
        return false;
    }
    RWCString reason;
    try {
        if (connection_ && connection_->GetState() == adStateOpen) {
            connection_->Close();
        }
        connection_.Release();
        if (FAILED(connection_.CreateInstance("ADODB.Connection"))) {
            return false;
        }
        connection_->PutMode(adModeShareDenyNone);
        connection_->PutConnectionTimeout(connectionTimeout);
        connection_->Open(getConnectionString(RWCString()), "", "", adConnectUnspecified);
        setAdoVersion(connection_->GetVersion());
        const PropertiesPtr properties = connection_->GetProperties();
        setDbmsName(propertyText(properties, "DBMS Name"));
        setDbmsVersion(propertyText(properties, "DBMS Version"));
        setOleDbVersion(propertyText(properties, "OLE DB Version"));
        setProviderName(propertyText(properties, "Provider Name"));
        moduleName_ = std::move(programKey);
        // A server database filled otherwise than by the program (a dump restored, another tool)
        // has no statistics, and the server would plan the lists' statements for empty tables.
        analyzeNeverAnalysedTables(connection_);
        return true;
    } catch (const _com_error& e) {
        reason = withoutSecrets(RWCString(e.Description()));
    } catch (const std::exception&) {
    }
    // The reason (missing, locked, no database ...) follows the box's own text.
    const RWCString why = reason.isNull() ? RWCString() : RWCString("\r\n\r\n") + reason;
    if (kind == 1) {
        services().messageBox(noContactText() + why, kBoxCaption, MB_OK | MB_ICONINFORMATION);
    } else {
        services().messageBox(
            RWCString("Kelmo Dizoro får inte kontakt med PostgreSQL-servern. Kontrollera servern. Kelmo "_cp
                      "Dizoro kommer nu att avslutas.") +
                why,
            kBoxCaption, MB_OK);
    }
    return false;
}

bool CMyADODataBase::openRecordSet(int wholeTable) {
    return runOperation("openRecordSet", false, [&] {
        if (!renewRecordset(recordSet_)) {
            return false;
        }
        if (wholeTable) {
            recordSet_->Open(_variant_t("BASINFO"), connection_, adOpenKeyset, adLockOptimistic, adCmdTable);
        } else {
            recordSet_->Open(_variant_t("SELECT * FROM BASINFO"), connection_, adOpenKeyset, adLockOptimistic,
                             adCmdText);
        }
        if (recordSet_->GetRecordCount() > 0) {
            recordSet_->MoveFirst();
        }
        return true;
    });
}

bool CMyADODataBase::openRecordSet(const _bstr_t& key, int& found, int /*unused*/, int kind) {
    return openRecordSet(key, found, kind);
}

bool CMyADODataBase::openRecordSet(const _bstr_t& key, int& found, int kind) {
    return runOperation("openRecordSet(searchString)", false, [&] {
        if (!renewRecordset(recordSet_)) {
            return false;
        }
        const SearchStatement search = getBasInfoSearchString(key, kind);
        openInForm(recordSet_, connection_, search.text, search.values, RecordsetForm::Keyset);
        if (recordSet_->GetRecordCount() == 0) {
            recordSet_->Close();
            found = 0;
            openInForm(recordSet_, connection_, "SELECT * FROM BASINFO", {}, RecordsetForm::Keyset);
        } else {
            found = 1;
        }
        if (recordSet_->GetRecordCount() > 0) {
            recordSet_->MoveFirst();
            return true;
        }
        return false;
    });
}

void CMyADODataBase::closeRecordSet() {
    runOperation("closeRecordSet", [&] {
        if (recordSet_ && recordSet_->GetState() == adStateOpen) {
            recordSet_->Close();
        }
    });
}
