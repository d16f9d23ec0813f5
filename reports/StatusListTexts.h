#pragma once
// The status of a client's work in a program as the status lists show it: the text of each
// status code and the APPDATA column of the date shown with it. One table for the lists of this
// file's users, to be joined with the client lists' status texts.

#include "platform/rw/RWCString.h"

#include <cstdint>

// "Ej påbörjad", "Påbörjad", "Klar", "Hos klient", "Underskriven", "Lämnad till SKV", "SRU lämnad",
// "Kontrollerad", "ÅR inlämnad"; the empty text for a code not listed.
RWCString statusListText(std::int32_t code);
// The APPDATA column of the status's date; the empty text for "Ej påbörjad" and codes not listed.
RWCString statusListDateColumn(std::int32_t code);
// The text of the row: the status's text, and " / " and its date (YYYY-MM-DD when it has eight
// digits) when the date is stored.
RWCString statusListRowText(std::int32_t code, const RWCString& date);
