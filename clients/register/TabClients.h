#pragma once
// The clients a register tab shows, by key: what the labels and other forms of the register's
// selection print, read through the tab's own statement so that they are the clients of the tab.

#include "platform/rw/RWCString.h"

#include <vector>

class CMyADODataBase;

// The keys of the clients that tab `tabNumber` (1 ... 5) of this user lists, in its order, each
// once, archived clients left out (also on the tab that shows them greyed). A failure has been
// shown to the user and gives none; without a database none.
std::vector<RWCString> readTabClientKeys(CMyADODataBase* database, int tabNumber);
