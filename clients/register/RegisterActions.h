#pragma once
// What the register window does to the database and the settings without a window: the bulk
// changes of the listed clients' tax-return rows, and the data of the client selected when the
// register closes, kept in the settings for the forms that fill themselves from it.

#include "platform/rw/RWCString.h"

#include <vector>

class CMyADODataBase;
class CProgramSettings;

// "Anstånd Enligt plan" on the tax-return row of every listed client with an ordinary personal
// number, the row added where the client has none; only on tabs 1 and 2, with progress.
void setDeferralByPlanOnPersons(CMyADODataBase& database, int tabNumber, const std::vector<RWCString>& keys);
// Export via SRU on (or off) on the tax-return rows of the listed clients, and no others; on tab 1
// every listed client first gets a tax-return row when it has none.
void setExportViaSru(CMyADODataBase& database, int tabNumber, const std::vector<RWCString>& keys, bool on);

// The settings of aktuellKlient from the client's rows; nothing for the empty key.
void storeCurrentClient(CProgramSettings& settings, CMyADODataBase& database, const RWCString& key);
