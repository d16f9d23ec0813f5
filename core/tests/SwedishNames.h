#pragma once
// Real Swedish names for sorting tests: Å Ä Ö in both cases, É and é, mixed case, and names that
// are prefixes of others. Listed in the order of the Swedish collation (compareSwedish).

#include "platform/rw/RWCString.h"

#include <vector>

inline const std::vector<RWCString> kSwedishNamesInSwedishOrder = {
    "\xC9lise",   "Andersson",  "Berg",     "berglund",  "Bergstr\xF6m", "de Geer",       "Ek",
    "Eklund",     "Lind\xE9n",  "Lindberg", "Linde",     "Ros\xE9n",     "Ros\xE9nqvist", "von Sydow",
    "Zetterberg", "\xE5kesson", "\xC5s",    "\xC5sberg", "\xC5str\xF6m", "\xC4ngel",      "\xE4rlig",
    "\xD6hman",   "\xF6stlund",
};
