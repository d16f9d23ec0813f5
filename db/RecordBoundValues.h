#pragma once
// The INSERT and UPDATE statements of the server forms, made from a record class's columns, and a
// record's values bound in the same order: a statement writes every column that the binding
// writes, with the same values (NULL where the record's status word says so).

#include "db/RecordLayout.h"
#include "db/Schema.h"
#include "db/TableOps.h"

// "INSERT INTO table (c1, c2, ...) VALUES (?, ?, ...)" over every column of the record class.
inline RWCString insertStatementOf(const char* table, const ColumnTableView& columns) {
    RWCString names, marks;
    for (const ColumnDef& c : columns.columns) {
        names += (names.isNull() ? "" : ", ") + sqlIdentifier(c.name);
        marks += marks.isNull() ? "?" : ", ?";
    }
    return RWCString("INSERT INTO ") + table + " (" + names + ") VALUES (" + marks + ")";
}

// "UPDATE table SET c1 = ?, c2 = ?, ... WHERE <where>" over every column of the record class.
inline RWCString updateStatementOf(const char* table, const ColumnTableView& columns, const char* where) {
    RWCString assignments;
    for (const ColumnDef& c : columns.columns)
        assignments += (assignments.isNull() ? "" : ", ") + sqlIdentifier(c.name) + " = ?";
    return RWCString("UPDATE ") + table + " SET " + assignments + " WHERE " + where;
}

// Appends the record's values in column order.
template <class Rec> void appendRecordValues(const Rec& rec, BoundValues& values) {
    const ColumnTableView columns = Rec::columns();
    for (std::size_t i = 0; i < columns.columns.size(); ++i) {
        if (rec.statusAt(i) == adFldNull) {
            values.push_back(_variant_t::null());
            continue;
        }
        switch (columns.columns[i].kind) {
        case ColumnKind::Text:
            values.emplace_back(rec.textAt(i));
            break;
        case ColumnKind::Number:
            values.emplace_back(rec.numberAt(i));
            break;
        case ColumnKind::Integer:
            values.emplace_back(static_cast<long>(rec.integerAt(i)));
            break;
        }
    }
}
