/*
 * Turns table and column names passed by callers into the schema's own spelling, so that only
 * known names reach a statement's text, and ties the closing of a record set to the end of its
 * scope.
 */
#include "db/ClientsRows.h"

#include "db/Schema.h"
#include "platform/ado/AdoErrors.h"

namespace clientsrows {

RWCString schemaColumn(const char* table, const RWCString& column) {
    const TableDef* t = findTable(table);
    // An unknown table gives the same kNoAlias as an unknown column, so both end in the error
    // below.
    const std::size_t i = t ? t->bound.find(column.view()) : kNoAlias;
    if (i == kNoAlias) {
        adoRaise(adErrItemNotFound,
                 RWCString("Tabellen ") + table + " har ingen kolumn som heter '" + column + "'.",
                 "CMyADODataBase");
    }
    return sqlIdentifier(t->bound.columns[i].name);
}

RWCString schemaTable(const RWCString& table) {
    const TableDef* t = findTable(table.view());
    if (!t) {
        adoRaise(adErrItemNotFound, RWCString("Det finns ingen tabell som heter '") + table + "'.",
                 "CMyADODataBase");
    }
    return sqlIdentifier(t->name);
}

CMemberRecordset::CMemberRecordset() {
    recordset_.CreateInstance("ADODB.Recordset");
}

CMemberRecordset::~CMemberRecordset() {
    closeQuietly(recordset_);
}

} // namespace clientsrows
