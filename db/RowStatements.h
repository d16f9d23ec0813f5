#pragma once
// Statements made from a record's column table, with the record's values bound in the same order,
// and the write of a record through the record binding: both store what the binding stores, NULL
// where the record's status word is adFldNull.

#include "db/RecordLayout.h"
#include "db/Schema.h"
#include "db/TableOps.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace rowstatements {

// Column indexes of a table: [first, last); every column but the aliases and those named in
// `except`; every column but the aliases.
std::vector<std::size_t> columnRange(std::size_t first, std::size_t last);
std::vector<std::size_t> columnsExcept(const ColumnTableView& table,
                                       std::initializer_list<std::string_view> except);
std::vector<std::size_t> allColumns(const ColumnTableView& table);
// Every column, the aliases included: [0, size).
inline std::vector<std::size_t> everyColumn(const ColumnTableView& table) {
    return columnRange(0, table.columns.size());
}
// Every column, the aliases included, but column `skipped`.
std::vector<std::size_t> everyColumnBut(const ColumnTableView& table, std::size_t skipped);

// "A, B, C", "?, ?, ?" and "A = ?<separator>B = ?" over the chosen columns.
RWCString nameList(const ColumnTableView& table, const std::vector<std::size_t>& columns);
RWCString markList(std::size_t count);
RWCString assignments(const ColumnTableView& table, const std::vector<std::size_t>& columns,
                      const char* separator = ", ");
// "INSERT INTO table (A, B) VALUES (?, ?)" and "UPDATE table SET A = ?, B = ? WHERE <where>".
RWCString insertStatement(const char* table, const ColumnTableView& columnTable,
                          const std::vector<std::size_t>& columns);
RWCString updateStatement(const char* table, const ColumnTableView& columnTable,
                          const std::vector<std::size_t>& columns, const char* where);

// Column i of a record as the record binding would write it: NULL when its status says so.
template <class Rec> _variant_t columnValue(const Rec& record, std::size_t i) {
    if (record.statusAt(i) == static_cast<std::uint32_t>(adFldNull)) {
        return _variant_t::null();
    }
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

template <class Rec>
void appendColumnValues(BoundValues& values, const Rec& record, const std::vector<std::size_t>& columns) {
    for (std::size_t i : columns) {
        values.push_back(columnValue(record, i));
    }
}
template <class Rec> BoundValues columnValues(const Rec& record, const std::vector<std::size_t>& columns) {
    BoundValues values;
    values.reserve(columns.size());
    appendColumnValues(values, record, columns);
    return values;
}

// Every column of the record in table order, as the binding writes it; a column whose status is
// adFldDefault is left out of an insertion and keeps its stored value in an update.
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

// Whether column i holds the same value in two records of one table (a NULL reads as the cleared
// value).
template <class Rec> bool sameValue(const Rec& a, const Rec& b, std::size_t i) {
    switch (Rec::columns().columns[i].kind) {
    case ColumnKind::Text:
        return a.textAt(i) == b.textAt(i);
    case ColumnKind::Number:
        return a.numberAt(i) == b.numberAt(i);
    case ColumnKind::Integer:
        break;
    }
    return a.integerAt(i) == b.integerAt(i);
}

// Leaves in the record only the columns whose values differ from the row as it was read to be
// written; every other column (status adFldDefault) keeps what the row holds now, also what
// another program stored meanwhile. The `kept` columns (the keys, a lock) are never written.
// False when no column differs.
template <class Rec>
bool keepOnlyChanges(Rec& record, const Rec& read, std::initializer_list<std::size_t> kept) {
    bool changed = false;
    for (std::size_t i = 0; i < Rec::columnCount(); ++i) {
        if (Rec::columns().columns[i].isAlias()) {
            continue;
        }
        const bool never = std::find(kept.begin(), kept.end(), i) != kept.end();
        const bool differs = !never && !sameValue(record, read, i);
        record.setStatusAt(i, static_cast<std::uint32_t>(differs ? adFldOK : adFldDefault));
        changed = changed || differs;
    }
    return changed;
}

// Writes into the stored row of the `keys` columns' values only the columns of `record` that
// differ from `read`, the row as the caller read it before the user changed it. The number of
// rows that have the keys: 0 when the row has gone meanwhile (nothing is written then).
template <class Rec>
long writeChangedColumns(COwnConnection& db, const char* table, Rec record, const Rec& read,
                         std::initializer_list<std::size_t> keys) {
    if (keepOnlyChanges(record, read, keys)) {
        const RowStatement update = updateRow(table, record, keys);
        return db.execute(update.text, update.values);
    }
    BoundValues key;
    RWCString where;
    for (std::size_t k : keys) {
        where += RWCString(where.isNull() ? " WHERE " : " AND ") +
                 sqlIdentifier(Rec::columns().columns[k].name) + " = ?";
        key.push_back(columnValue(record, k));
    }
    return db.query(RWCString("SELECT * FROM ") + table + where, key)->GetRecordCount() != 0 ? 1 : 0;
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

// Adds a row from `record` (`adding`), or writes it into the current row of `rs`, through the
// binding of a working record, and commits it. False, with the change cancelled, when the record
// set cannot add or change rows or the binding did not take the key column (its status is not OK,
// nor "unavailable" where that is accepted). The COM error of a refused write goes to the caller.
template <class Rec>
bool writeBound(const _RecordsetPtr& rs, const Rec& record, bool adding, std::size_t keyColumn,
                bool acceptUnavailable = false) {
    IADORecordBindingPtr binding(rs);
    if (!binding) {
        _com_issue_error(E_NOINTERFACE);
    }
    Rec working;
    binding->BindToRecordset(&working);
    working = record;
    if (!rs->Supports(adding ? adAddNew : adUpdate)) {
        return false;
    }
    if (adding) {
        binding->AddNew(&working);
    } else {
        binding->Update(&working);
    }
    const std::uint32_t status = working.statusAt(keyColumn);
    if (status != static_cast<std::uint32_t>(adFldOK) &&
        !(acceptUnavailable && status == static_cast<std::uint32_t>(adFldUnavailable))) {
        rs->CancelUpdate();
        return false;
    }
    rs->Update();
    return true;
}

// writeBound on an open record set (its current row when `exists`), which is closed afterwards.
template <class Rec>
bool writeThroughBinding(const _RecordsetPtr& rs, const Rec& record, bool exists, std::size_t keyColumn) {
    const bool done = writeBound(rs, record, !exists, keyColumn);
    rs->Close();
    return done;
}

// writeBound as the file database's writers do it: opens `rs` on `select` (the row of the record's
// key, bound by `key`); when it finds none, on `table` to add the row. `rs` is closed afterwards.
template <class Rec>
bool writeThroughBinding(const COwnConnection& db, const _RecordsetPtr& rs, const char* table,
                         const RWCString& select, const BoundValues& key, const Rec& record,
                         std::size_t keyColumn) {
    CRecordsetCloser closer(rs);
    openInForm(rs, db.connection(), select, key, RecordsetForm::Keyset);
    const bool adding = rs->GetRecordCount() <= 0;
    if (adding) {
        rs->Close();
        openInForm(rs, db.connection(), table, {}, RecordsetForm::Table);
    }
    return writeBound(rs, record, adding, keyColumn);
}

} // namespace rowstatements
