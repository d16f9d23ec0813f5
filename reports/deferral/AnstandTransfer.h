#pragma once
// The clients of a deferral application into its list form (110 for files, 112 for paper): the
// tax-return program's clients that are not archived, 19 to a copy in the order of their numbers,
// every copy with the sender block and the counts of returns on paper (field 98) and as files (99).

#include "reports/CRvForm.h"

#include "db/TableOps.h"

#include <cstdint>

// Which clients the guide transfers.
enum class CAnstandSelection : std::int32_t {
    All = 0,    // every client of the program (with `notAppliedBefore`: deferral kind 0 or 1)
    ByPlan = 1, // deferral kind 1, "Enligt plan"
    None = 2,   // nobody: nothing is done
};

// The key rows of the list: ordinary personal numbers, coordination numbers and organisation
// numbers of groups 1 and 3; the rest is not applied for.
bool isDeferralClientKey(const RWCString& key);

// The statement and its values; `kind` is any deferral code (codes other than 0 and 1 list
// nobody), `staff` "Alla handläggare" or a staff member's initials in any case.
RWCString anstandClientsStatement(std::int32_t kind, bool notAppliedBefore, const RWCString& staff,
                                  BoundValues& values);

// Fills the form from copy 1 on, run by a controller of the form; nothing when the controller is
// busy or the kind is 2. Without a receiving tax office (basuppgifter\skattekontoretsAdress4) the
// user is told afterwards that the application cannot be sent as files. A failed read shows the
// database error box and leaves the list empty. The number of clients listed.
std::int32_t transferAnstandClients(CRvForm& form, std::int32_t formNo, std::int32_t kind,
                                    bool notAppliedBefore, const RWCString& staff);
