#include "db/LetterTables.h"

#include "core/SwedishText.h"

namespace lettertables {

RWCString fieldText(const _RecordsetPtr& recordset, const char* column) {
    return RWCString(static_cast<_bstr_t>(recordset->GetFields()->GetItem(column)->GetValue()));
}

std::vector<std::size_t> columnsExcept(const ColumnTableView& table,
                                       std::initializer_list<std::string_view> except) {
    std::vector<std::size_t> columns;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        bool skipped = false;
        for (std::string_view name : except)
            skipped = skipped || name == table.columns[i].name;
        if (!skipped && !table.columns[i].isAlias())
            columns.push_back(i);
    }
    return columns;
}

std::vector<std::size_t> allColumns(const ColumnTableView& table) {
    return columnsExcept(table, {});
}

RWCString nameList(const ColumnTableView& table, const std::vector<std::size_t>& columns) {
    RWCString out;
    for (std::size_t i : columns) {
        if (!out.isNull())
            out += ", ";
        out += sqlIdentifier(table.columns[i].name);
    }
    return out;
}

RWCString markList(std::size_t count) {
    RWCString out;
    for (std::size_t i = 0; i < count; ++i)
        out += i == 0 ? "?" : ", ?";
    return out;
}

RWCString assignments(const ColumnTableView& table, const std::vector<std::size_t>& columns,
                      const char* separator) {
    RWCString out;
    for (std::size_t i : columns) {
        if (!out.isNull())
            out += separator;
        out += sqlIdentifier(table.columns[i].name) + " = ?";
    }
    return out;
}

const char* checkedTable(const RWCString& name, std::span<const char* const> allowed) {
    for (const char* table : allowed)
        if (toUpperSwedish(name) == RWCString(table))
            return table;
    throw _com_error(E_INVALIDARG, _bstr_t(RWCString("Tabellen ") + name + " finns inte i databasen."),
                     _bstr_t("CMyADODataBase"));
}

} // namespace lettertables
