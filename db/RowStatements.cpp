/*
 * Turns a column table into INSERT and UPDATE text with one mark for each bound value. The range
 * and list functions choose column indexes, the text functions write names and marks in the order
 * of those indexes, and insertRow and updateRow collect the values in that same order, so that the
 * n-th mark meets the n-th value. A record comes in as two functions of the column index, its
 * value and its status. Table names and conditions go into the text as given; column names pass
 * through sqlIdentifier.
 */
#include "db/RowStatements.h"

#include "db/Schema.h"

namespace rowstatements {

namespace {

RWCString columnName(const ColumnTableView& columns, std::size_t i) {
    return sqlIdentifier(columns.columns[i].name);
}

_variant_t written(const _variant_t& value, std::uint32_t status) {
    return status == adFldNull ? _variant_t::null() : value;
}

// The columns a statement writes, their values appended: all but those of status adFldDefault.
std::vector<std::size_t> writtenColumns(const ColumnTableView& columns,
                                        const std::function<_variant_t(std::size_t)>& value,
                                        const std::function<std::uint32_t(std::size_t)>& status,
                                        BoundValues& values) {
    std::vector<std::size_t> stored;
    for (std::size_t i = 0; i < columns.columns.size(); ++i) {
        const std::uint32_t st = status(i);
        if (st == adFldDefault) {
            continue;
        }
        // Index and value are added together, so the names made from the indexes later match the
        // values one for one.
        stored.push_back(i);
        values.push_back(written(value(i), st));
    }
    return stored;
}

} // namespace

// The range 2 to 5 gives 2, 3, 4; a range whose first is not below its last gives no columns.
std::vector<std::size_t> columnRange(std::size_t first, std::size_t last) {
    std::vector<std::size_t> columns;
    for (std::size_t i = first; i < last; ++i) {
        columns.push_back(i);
    }
    return columns;
}

std::vector<std::size_t> everyColumnBut(const ColumnTableView& table, std::size_t skipped) {
    // `skipped` has to be an index of the table, since this first part runs up to it without
    // looking at the table's size. With four columns and 1 skipped the result is 0, 2, 3.
    std::vector<std::size_t> columns = columnRange(0, skipped);
    for (std::size_t i = skipped + 1; i < table.columns.size(); ++i) {
        columns.push_back(i);
    }
    return columns;
}

std::vector<std::size_t> columnsExcept(const ColumnTableView& table,
                                       std::initializer_list<std::string_view> except) {
    std::vector<std::size_t> columns;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        bool skipped = false;
        for (std::string_view name : except) {
            // The names are compared with their case; one that the table does not have leaves
            // nothing out.
            skipped = skipped || name == table.columns[i].name;
        }
        if (!skipped && !table.columns[i].isAlias()) {
            columns.push_back(i);
        }
    }
    return columns;
}

std::vector<std::size_t> allColumns(const ColumnTableView& table) {
    return columnsExcept(table, {});
}

RWCString nameList(const ColumnTableView& table, const std::vector<std::size_t>& columns) {
    RWCString out;
    for (std::size_t i : columns) {
        if (!out.isNull()) {
            out += ", ";
        }
        out += columnName(table, i);
    }
    return out;
}

RWCString markList(std::size_t count) {
    RWCString out;
    for (std::size_t i = 0; i < count; ++i) {
        // A count of 3 gives "?, ?, ?", a count of 0 an empty text.
        out += i == 0 ? "?" : ", ?";
    }
    return out;
}

RWCString assignments(const ColumnTableView& table, const std::vector<std::size_t>& columns,
                      const char* separator) {
    RWCString out;
    for (std::size_t i : columns) {
        if (!out.isNull()) {
            out += separator;
        }
        out += columnName(table, i) + " = ?";
    }
    return out;
}

RWCString insertStatement(const char* table, const ColumnTableView& columnTable,
                          const std::vector<std::size_t>& columns) {
    return RWCString("INSERT INTO ") + table + " (" + nameList(columnTable, columns) + ") VALUES (" +
           markList(columns.size()) + ")";
}

RWCString updateStatement(const char* table, const ColumnTableView& columnTable,
                          const std::vector<std::size_t>& columns, const char* where) {
    return RWCString("UPDATE ") + table + " SET " + assignments(columnTable, columns) + " WHERE " + where;
}

RowStatement insertRow(const char* table, const ColumnTableView& columns,
                       const std::function<_variant_t(std::size_t)>& value,
                       const std::function<std::uint32_t(std::size_t)>& status) {
    RowStatement s;
    // The values come first: only this pass tells which columns are stored, and the text must name
    // just those.
    const std::vector<std::size_t> stored = writtenColumns(columns, value, status, s.values);
    s.text = insertStatement(table, columns, stored);
    return s;
}

RowStatement updateRow(const char* table, const ColumnTableView& columns,
                       const std::function<_variant_t(std::size_t)>& value,
                       const std::function<std::uint32_t(std::size_t)>& status,
                       std::initializer_list<std::size_t> keys) {
    RowStatement s;
    // The SET values are bound before the key values because their marks stand first. With columns
    // A and B and key A the text is "UPDATE T SET A = ?, B = ? WHERE A = ?" and the values are a,
    // b, a. At least one column must be left to write; writeChangedColumns calls this only after
    // keepOnlyChanges has found a difference.
    const std::vector<std::size_t> stored = writtenColumns(columns, value, status, s.values);
    RWCString where;
    for (std::size_t k : keys) {
        where += (where.isNull() ? " WHERE " : " AND ") + columnName(columns, k) + " = ?";
        // The key's value is bound whatever its status, so a key column that keepOnlyChanges
        // marked adFldDefault still finds the row though SET leaves it out. Without keys there
        // would be no WHERE, and the update would reach all rows.
        s.values.push_back(value(k));
    }
    s.text = RWCString("UPDATE ") + table + " SET " + assignments(columns, stored) + where;
    return s;
}

} // namespace rowstatements
