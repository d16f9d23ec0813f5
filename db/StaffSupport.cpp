/*
 * Builds the repeated parts of SQL statements from a table's column descriptions, with names
 * passed through sqlIdentifier, values left as marks to be bound in the same order, and an empty
 * text for an empty range or count.
 */
#include "db/StaffSupport.h"

#include "db/Schema.h"

namespace staffops {

RWCString columnNames(const ColumnTableView& table, std::size_t first, std::size_t last) {
    RWCString out;
    for (std::size_t i = first; i < last; ++i) {
        if (i > first)
            out += ", ";
        out += sqlIdentifier(table.columns[i].name);
    }
    return out;
}

RWCString assignments(const ColumnTableView& table, std::size_t first, std::size_t last) {
    RWCString out;
    for (std::size_t i = first; i < last; ++i) {
        if (i > first)
            out += ", ";
        out += sqlIdentifier(table.columns[i].name) + " = ?";
    }
    return out;
}

RWCString marks(std::size_t n) {
    RWCString out;
    for (std::size_t i = 0; i < n; ++i)
        out += i == 0 ? "?" : ", ?";
    return out;
}

} // namespace staffops
