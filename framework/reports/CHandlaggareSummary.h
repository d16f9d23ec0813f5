#pragma once
// One row of the staff summary of the tax returns: a staff member's initials and the counts of the
// member's clients by the state of their return. The staff list makes an entry the first time a
// staff member turns up among the returns and raises its counters for each later return of the
// same member; the summary report shows one row per entry, the initials and the eight counts as
// its columns in field order.

#include "platform/rw/RWCString.h"

#include <cstdint>

class CHandlaggareSummary {
public:
    // Keeps the initials without blanks at either end (other characters, a tab included, stay;
    // letter case is not changed) and the eight counts exactly as given.
    CHandlaggareSummary(RWCString initials, std::int32_t ejPaborjad, std::int32_t paborjad,
                        std::int32_t fardig, std::int32_t hosKlient, std::int32_t underskriven,
                        std::int32_t lamnadTillSKM, std::int32_t sruLamnad, std::int32_t totalt);

    RWCString handlaggare;
    std::int32_t ejPaborjad;    // status 32: not started
    std::int32_t paborjad;      // status 0: started
    std::int32_t fardig;        // status 1: ready
    std::int32_t hosKlient;     // status 2: at the client
    std::int32_t underskriven;  // status 4: signed
    std::int32_t lamnadTillSKM; // status 8: filed with the Tax Agency
    std::int32_t sruLamnad;     // the SRU file filed, whatever the status
    std::int32_t totalt;        // raised with each of the six status counters
};
