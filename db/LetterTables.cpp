/*
 * Looks the name up by upper-casing it with Swedish letters and comparing it with the caller's own
 * list, so list entries match only when written in upper case.
 */
#include "db/LetterTables.h"

#include "core/SwedishText.h"

namespace lettertables {

const char* checkedTable(const RWCString& name, std::span<const char* const> allowed) {
    for (const char* table : allowed) {
        if (toUpperSwedish(name) == RWCString(table)) {
            return table;
        }
    }
    throw _com_error(E_INVALIDARG, _bstr_t(RWCString("Tabellen ") + name + " finns inte i databasen."),
                     _bstr_t("CMyADODataBase"));
}

} // namespace lettertables
