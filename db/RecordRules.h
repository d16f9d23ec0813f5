#pragma once
// Text rules the record classes apply when they carry a row over from another database: the fiscal
// year moved to the next year, the shortest text of a number. They follow the core text functions
// of the same names.

#include "platform/rw/RWCString.h"

namespace recordrules {

// The text with every blank (0x20) removed.
RWCString removeBlanks(const RWCString& s);
// YYMMDD and YYMMDD-YYMMDD get their centuries from the window of this year -48 ... +51; every
// other text comes back unchanged.
RWCString completeCentury(const RWCString& s);
// YYYYMMDD moved one year on (10000 added), YYYYMMDD-YYYYMMDD both dates so; any other text gives
// the empty text.
RWCString nextYearDate(const RWCString& s);
// The number as plain text without trailing zeros ("%lf" in the C locale, trimmed); 0 gives the
// empty text.
RWCString doubleToString(double x);
// True when the running program is this system's own ("rovantak", without folder and extension).
bool runningProgramIsRovantak();

} // namespace recordrules
