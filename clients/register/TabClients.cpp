/*
 * Loads a tab's rows through CRegisterLoader and boils them down to client keys in row order.
 */
#include "clients/register/TabClients.h"

#include "clients/register/RegisterRows.h"

#include <unordered_set>

std::vector<RWCString> readTabClientKeys(CMyADODataBase* database, int tabNumber) {
    std::vector<RWCString> keys;
    if (!database) {
        return keys;
    }
    CRegisterLoader loader(database);
    loader.loadRows(tabNumber);
    const CRegisterRows& rows = loader.rows();
    std::unordered_set<RWCString> seen;
    for (int row = 1; row <= rows.rowCount(); ++row) {
        if (rows.row(row).archived) {
            continue;
        }
        RWCString key = rows.key(row);
        // insert().second is true just for a key not met before, so a client on several rows keeps
        // its first place.
        if (seen.insert(key).second) {
            keys.push_back(std::move(key));
        }
    }
    return keys;
}
