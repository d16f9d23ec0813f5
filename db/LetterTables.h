#pragma once
// What the operations on the letter, template, document, checklist and notification tables share:
// reading a field by name, and statements whose column lists come from a record's column table
// with the record's values bound to them.

#include "db/Schema.h"
#include "db/TableOps.h"

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace lettertables {

// The field of the current row as text; a NULL raises the COM error, as every conversion does.
RWCString fieldText(const _RecordsetPtr& recordset, const char* column);

// The columns of a table in binding order, without those named in `except`.
std::vector<std::size_t> columnsExcept(const ColumnTableView& table,
                                       std::initializer_list<std::string_view> except);
std::vector<std::size_t> allColumns(const ColumnTableView& table);

// "A, B, C", "?, ?, ?" and "A = ?<separator>B = ?" over the chosen columns.
RWCString nameList(const ColumnTableView& table, const std::vector<std::size_t>& columns);
RWCString markList(std::size_t count);
RWCString assignments(const ColumnTableView& table, const std::vector<std::size_t>& columns,
                      const char* separator);

// The value of column i of a record as the binding would write it: its text or number, NULL when
// its status word says NULL.
template <class Rec> _variant_t columnValue(const Rec& record, std::size_t i) {
    if (record.statusAt(i) == adFldNull)
        return _variant_t::null();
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

template <class Rec> BoundValues columnValues(const Rec& record, const std::vector<std::size_t>& columns) {
    BoundValues values;
    values.reserve(columns.size());
    for (std::size_t i : columns)
        values.push_back(columnValue(record, i));
    return values;
}

// The write through a bound record set: a working record is bound to `recordset` (the row found,
// or the table for a new row), takes every value and status of `given`, and goes into the current
// row (`exists`) or a new one; committed only when the status of `keyColumn` is then OK. False
// when the record set cannot change or add rows or the key was refused; the COM error of a write
// the database refuses goes to the caller. The record set is closed afterwards.
template <class Rec>
bool writeThroughBinding(const _RecordsetPtr& recordset, const Rec& given, bool exists,
                         std::size_t keyColumn) {
    Rec work;
    IADORecordBindingPtr binding(recordset);
    binding->BindToRecordset(&work);
    work = given;
    bool done = false;
    if (recordset->Supports(exists ? adUpdate : adAddNew)) {
        if (exists)
            binding->Update(&work);
        else
            binding->AddNew(&work);
        if (work.statusAt(keyColumn) == adFldOK) {
            recordset->Update();
            done = true;
        } else {
            recordset->CancelUpdate();
        }
    }
    recordset->Close();
    return done;
}

// The table's name as the schema spells it when `name` is one of `allowed` (letter case ignored);
// otherwise raises the COM error, so that a name from a caller never reaches a statement unchecked.
const char* checkedTable(const RWCString& name, std::span<const char* const> allowed);

} // namespace lettertables
