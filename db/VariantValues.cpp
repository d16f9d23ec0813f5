/*
 * Reads a named field of the current row through the variant conversions, which raise on NULL.
 * fieldTextOrEmpty and CListReading test for NULL before they convert, the latter counting it for
 * report().
 */
#include "db/VariantValues.h"

#include "db/CMyADODataBase.h"
#include "platform/rw/cp1252Literal.h"

RWCString fieldText(const _RecordsetPtr& recordset, const char* column) {
    return RWCString(static_cast<_bstr_t>(recordset->GetFields()->GetItem(column)->GetValue()));
}

RWCString fieldTextOrEmpty(const _RecordsetPtr& recordset, const char* column) {
    const _variant_t value = recordset->GetFields()->GetItem(column)->GetValue();
    return value.isNull() ? RWCString() : RWCString(static_cast<_bstr_t>(value));
}

double fieldNumber(const _RecordsetPtr& recordset, const char* column) {
    return variantToDouble(recordset->GetFields()->GetItem(column)->GetValue());
}

bool CListReading::text(const _RecordsetPtr& recordset, const char* column, RWCString& value) {
    const _variant_t v = recordset->GetFields()->GetItem(column)->GetValue();
    if (v.isNull()) {
        // This counts fields, so it equals the rows left out only if the caller leaves a row at
        // its first false. `value` stays as it was, and column_ keeps the pointer of the latest
        // NULL column, whose name must outlive this object.
        ++nullRows_;
        column_ = column;
        return false;
    }
    value = RWCString(static_cast<_bstr_t>(v));
    return true;
}

void CListReading::report(CMyADODataBase& database, const RWCString& operation) const {
    if (nullRows_ == 0) {
        return;
    }
    // One gives "1 rad", three give "3 rader".
    const RWCString rows =
        nullRows_ == 1 ? RWCString("1 rad") : RWCString(std::to_string(nullRows_)) + " rader";
    database.showComError(
        _com_error(DISP_E_TYPEMISMATCH,
                   rows + " saknar värde (NULL) i kolumnen "_cp + column_ + " och togs inte med i listan.",
                   "ADODB.Field"),
        operation);
}
