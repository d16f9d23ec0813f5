#pragma once
// What the client and program operations share: the statements that store a whole record, made
// from its column table so that they write what the record binding writes, and a record set on
// the member connection that is closed on every way out.

#include "db/CMyADODataBase.h"
#include "db/RecordLayout.h"
#include "db/TableOps.h"

#include <functional>
#include <initializer_list>

namespace clientsrows {

// Every column of the record in table order, as the binding writes it: NULL where the column's
// status word is adFldNull; a column whose status is adFldDefault is left out of an insertion
// and keeps its stored value in an update.
struct RowStatement {
    RWCString text;
    BoundValues values;
};
RowStatement insertRow(const char* table, const ColumnTableView& columns,
                       const std::function<_variant_t(std::size_t)>& value,
                       const std::function<std::uint32_t(std::size_t)>& status);
// The same as an UPDATE of the row whose `keys` columns hold the record's values.
RowStatement updateRow(const char* table, const ColumnTableView& columns,
                       const std::function<_variant_t(std::size_t)>& value,
                       const std::function<std::uint32_t(std::size_t)>& status,
                       std::initializer_list<std::size_t> keys);

// Column i of a record as a value to bind, by the column's kind.
template <class Rec> _variant_t columnValue(const Rec& record, std::size_t i) {
    switch (Rec::columns().columns[i].kind) {
    case ColumnKind::Text:
        return _variant_t(record.textAt(i));
    case ColumnKind::Number:
        return _variant_t(record.numberAt(i));
    case ColumnKind::Integer:
        break;
    }
    return _variant_t(static_cast<long>(record.integerAt(i)));
}

template <class Rec> RowStatement insertRow(const char* table, const Rec& record) {
    return insertRow(
        table, Rec::columns(), [&](std::size_t i) { return columnValue(record, i); },
        [&](std::size_t i) { return record.statusAt(i); });
}

template <class Rec>
RowStatement updateRow(const char* table, const Rec& record, std::initializer_list<std::size_t> keys) {
    return updateRow(
        table, Rec::columns(), [&](std::size_t i) { return columnValue(record, i); },
        [&](std::size_t i) { return record.statusAt(i); }, keys);
}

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
