#pragma once
// What the client and program operations share: schema-checked names for statements, and a record
// set on the member connection that is closed on every way out.

#include "db/CMyADODataBase.h"
#include "db/RecordLayout.h"
#include "db/TableOps.h"

namespace clientsrows {

// A column name of `table` as the schema spells it, for a name that a caller passes; raises the
// COM error (adErrItemNotFound) for a name the table does not have.
RWCString schemaColumn(const char* table, const RWCString& column);
// The same for a table name.
RWCString schemaTable(const RWCString& table);

// A record set on the member connection, closed and released when it goes; E_POINTER when none
// can be made.
class CMemberRecordset {
public:
    CMemberRecordset();
    ~CMemberRecordset();
    CMemberRecordset(const CMemberRecordset&) = delete;
    CMemberRecordset& operator=(const CMemberRecordset&) = delete;
    const _RecordsetPtr& get() const { return recordset_; }
    const _RecordsetPtr& operator->() const { return recordset_; }

private:
    _RecordsetPtr recordset_;
};

} // namespace clientsrows
