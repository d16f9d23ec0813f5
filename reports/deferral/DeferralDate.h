#pragma once
// The date forms the change-deferral dialog takes for a new deferral date: "d" (either case) for
// today, YYMMDD (century by the current year's window), YYYYMMDD and YYYY-MM-DD.

#include "platform/rw/RWCString.h"

// The date as YYYY-MM-DD, the empty text for the empty text; false (and the empty text) for a
// text that is not a real date in one of the forms.
bool normalizeDeferralDate(const RWCString& typed, RWCString& date);
