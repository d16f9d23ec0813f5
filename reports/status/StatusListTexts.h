#pragma once
// The status of a client's work in a program as the status lists show it, from the one table of
// status texts (reports/StatusTexts.h): the APPDATA column of the date shown with a status, and
// the row's text.

#include "reports/StatusTexts.h"

#include "platform/rw/RWCString.h"

#include <cstdint>

// The APPDATA column of the status's date; the empty text for a status shown without one and for
// codes not listed.
RWCString statusListDateColumn(std::int32_t code);
// The text of the row: the status's text, and " / " and its date (YYYY-MM-DD when it has eight
// digits) when the status shows one and it is stored.
RWCString statusListRowText(std::int32_t code, const RWCString& date);
