#include "db/ClientsRows.h"

#include "db/Schema.h"
#include "platform/ado/AdoErrors.h"

namespace clientsrows {

namespace {

RWCString columnName(const ColumnTableView& columns, std::size_t i) {
    return sqlIdentifier(columns.columns[i].name);
}

_variant_t written(const _variant_t& value, std::uint32_t status) {
    return status == adFldNull ? _variant_t::null() : value;
}

} // namespace

RowStatement insertRow(const char* table, const ColumnTableView& columns,
                       const std::function<_variant_t(std::size_t)>& value,
                       const std::function<std::uint32_t(std::size_t)>& status) {
    RowStatement s;
    RWCString names, marks;
    for (std::size_t i = 0; i < columns.columns.size(); ++i) {
        const std::uint32_t st = status(i);
        if (st == adFldDefault)
            continue;
        names += (names.isNull() ? "" : ", ") + columnName(columns, i);
        marks += marks.isNull() ? "?" : ", ?";
        s.values.push_back(written(value(i), st));
    }
    s.text = RWCString("INSERT INTO ") + table + " (" + names + ") VALUES (" + marks + ")";
    return s;
}

RowStatement updateRow(const char* table, const ColumnTableView& columns,
                       const std::function<_variant_t(std::size_t)>& value,
                       const std::function<std::uint32_t(std::size_t)>& status,
                       std::initializer_list<std::size_t> keys) {
    RowStatement s;
    RWCString assignments;
    for (std::size_t i = 0; i < columns.columns.size(); ++i) {
        const std::uint32_t st = status(i);
        if (st == adFldDefault)
            continue;
        assignments += (assignments.isNull() ? "" : ", ") + columnName(columns, i) + " = ?";
        s.values.push_back(written(value(i), st));
    }
    RWCString where;
    for (std::size_t k : keys) {
        where += (where.isNull() ? " WHERE " : " AND ") + columnName(columns, k) + " = ?";
        s.values.push_back(value(k));
    }
    s.text = RWCString("UPDATE ") + table + " SET " + assignments + where;
    return s;
}

RWCString schemaColumn(const char* table, const RWCString& column) {
    const TableDef* t = findTable(table);
    const std::size_t i = t ? t->bound.find(column.view()) : kNoAlias;
    if (i == kNoAlias)
        adoRaise(adErrItemNotFound,
                 RWCString("Tabellen ") + table + " har ingen kolumn som heter '" + column + "'.",
                 "CMyADODataBase");
    return sqlIdentifier(t->bound.columns[i].name);
}

RWCString schemaTable(const RWCString& table) {
    const TableDef* t = findTable(table.view());
    if (!t)
        adoRaise(adErrItemNotFound, RWCString("Det finns ingen tabell som heter '") + table + "'.",
                 "CMyADODataBase");
    return sqlIdentifier(t->name);
}

CMemberRecordset::CMemberRecordset() {
    recordset_.CreateInstance("ADODB.Recordset");
}

CMemberRecordset::~CMemberRecordset() {
    closeQuietly(recordset_);
}

} // namespace clientsrows
