#pragma once
// What the staff, firm-data, list-tab, holding, deletion and statistics operations share: reading
// fields of the current row, a record's columns as bound statement values, and the write of a
// record through the record binding that adds its row or changes the row it finds.

#include "db/RecordLayout.h"
#include "db/TableOps.h"

#include <cstddef>

namespace staffops {

// The named field of the current row as text or as a number; NULL raises the layer's COM error.
inline RWCString fieldText(const _RecordsetPtr& rs, const char* name) {
    return RWCString(static_cast<_bstr_t>(rs->GetFields()->GetItem(name)->GetValue()));
}
inline double fieldNumber(const _RecordsetPtr& rs, const char* name) {
    return static_cast<double>(rs->GetFields()->GetItem(name)->GetValue());
}

// Closes a record set when the scope ends, also one that runs on the member connection.
class CRecordsetCloser {
public:
    explicit CRecordsetCloser(_RecordsetPtr rs) : rs_(std::move(rs)) {}
    ~CRecordsetCloser() { closeQuietly(rs_); }
    CRecordsetCloser(const CRecordsetCloser&) = delete;
    CRecordsetCloser& operator=(const CRecordsetCloser&) = delete;

private:
    _RecordsetPtr rs_;
};

// "a, b, c" for the columns [first, last) of a table.
RWCString columnNames(const ColumnTableView& table, std::size_t first, std::size_t last);
// "a = ?, b = ?" for the columns [first, last).
RWCString assignments(const ColumnTableView& table, std::size_t first, std::size_t last);
// "?, ?, ?": n marks.
RWCString marks(std::size_t n);

// Column i of a record as the record binding would write it: NULL when its status says so.
template <class R> _variant_t columnValue(const R& record, std::size_t i) {
    if (record.statusAt(i) == static_cast<std::uint32_t>(adFldNull))
        return _variant_t::null();
    switch (R::columns().columns[i].kind) {
    case ColumnKind::Text:
        return _variant_t(record.textAt(i));
    case ColumnKind::Number:
        return _variant_t(record.numberAt(i));
    case ColumnKind::Integer:
        break;
    }
    return _variant_t(static_cast<long>(record.integerAt(i)));
}
template <class R>
void appendColumnValues(BoundValues& values, const R& record, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i)
        values.push_back(columnValue(record, i));
}

// Writes `record` through the binding, as the file database's writers do: opens `rs` on `select`
// (the row of the record's key, bound by `key`); when it finds none, on `table` to add the row.
// True once the row is stored; false when the record set cannot add or change rows, or the key
// column was not taken. Raises the COM error of a failed step; `rs` is closed afterwards.
template <class R>
bool writeThroughBinding(const COwnConnection& db, const _RecordsetPtr& rs, const char* table,
                         const RWCString& select, const BoundValues& key, const R& record,
                         std::size_t keyColumn) {
    R work;
    CRecordsetCloser closer(rs);
    openInForm(rs, db.connection(), select, key, RecordsetForm::Keyset);
    const bool adding = rs->GetRecordCount() <= 0;
    if (adding) {
        rs->Close();
        openInForm(rs, db.connection(), table, {}, RecordsetForm::Table);
    }
    IADORecordBindingPtr binding(rs);
    if (!binding)
        _com_issue_error(E_NOINTERFACE);
    binding->BindToRecordset(&work);
    work = record;
    if (adding) {
        if (!rs->Supports(adAddNew))
            return false;
        binding->AddNew(&work);
    } else {
        if (!rs->Supports(adUpdate))
            return false;
        binding->Update(&work);
    }
    if (work.statusAt(keyColumn) != static_cast<std::uint32_t>(adFldOK))
        return false;
    rs->Update();
    return true;
}

} // namespace staffops
