#pragma once
// The bulk changes of the clients' program rows: one deferral kind replaced by another in the
// tax-return rows, one status by another in the rows of one or every program, and the mark that
// the return is filed via SRU set or cleared, each for every staff member or for one. Each change
// is one transaction: every row it touches is changed, or after a failure none is.

#include "platform/rw/RWCString.h"
#include "platform/rw/cp1252Literal.h"

#include <vector>

class CMyADODataBase;

// "Alla handläggare": no staff condition.
inline constexpr const char* kAllStaffText = "Alla handläggare"_cp;

// The clients that are not archived get the new deferral kind in their tax-return row where the
// row names the staff member (or for every staff member) and holds the old kind; "Enligt plan" (1)
// is given to persons with an ordinary personal number only. A client without a tax-return row is
// left without one. The count of rows written, or -1 after a failure (the database's box has told
// the user).
long replaceDeferralKind(CMyADODataBase& database, int oldKind, int newKind, const RWCString& staff);

// The status of the rows of the program (its key; empty: every program) that hold the old status
// and name the staff member (or any). Rows changed, or -1.
long replaceProgramStatus(CMyADODataBase& database, int oldStatus, int newStatus, const RWCString& staff,
                          const RWCString& programKey);

// The tax-return rows' mark LamnasViaSRU set (on) or cleared, for the staff member or any. Rows
// changed, or -1.
long setFiledViaSru(CMyADODataBase& database, bool on, const RWCString& staff);
// The same mark on the tax-return rows of the clients of the keys only (the register's listed
// clients; empty keys and repeated ones count once at most). Rows changed, or -1.
long setFiledViaSruOf(CMyADODataBase& database, bool on, const std::vector<RWCString>& keys);
