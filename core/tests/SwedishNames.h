#pragma once
// Real Swedish names for sorting tests: Å Ä Ö in both cases, É and é, mixed case, and names that
// are prefixes of others. Listed in the order of the Swedish collation (compareSwedish).

#include "platform/rw/RWCString.h"
#include "platform/rw/cp1252Literal.h"

#include <vector>

inline const std::vector<RWCString> kSwedishNamesInSwedishOrder = {
    "Élise"_cp,   "Andersson",  "Berg",     "berglund",  "Bergström"_cp, "de Geer",       "Ek",
    "Eklund",     "Lindén"_cp,  "Lindberg", "Linde",     "Rosén"_cp,     "Rosénqvist"_cp, "von Sydow",
    "Zetterberg", "åkesson"_cp, "Ås"_cp,    "Åsberg"_cp, "Åström"_cp,    "Ängel"_cp,      "ärlig"_cp,
    "Öhman"_cp,   "östlund"_cp,
};
