#pragma once
// The address list export: the name and postal address of every client with a key, in a text
// file of code page 1252 with CR LF line ends, four lines a client:
//
//     Namn:      <tab>name
//     Gatuadress:<tab>street address
//     Postadress:<tab>postcode city
//     (empty)
//
// The file is written beside its target and renamed over it, so that a failed export leaves the
// file that was there whole.

#include "platform/rw/RWCString.h"

#include <string>

class CMyADODataBase;

struct CAddressExportOutcome {
    // False when the clients could not be read or the file not written; `error` says why.
    bool written = false;
    RWCString error;
    int clients = 0;
};

// The file's bytes for the database's clients, in key order; `read` false after a failure (the
// database object's box has told it).
std::string addressListBytes(CMyADODataBase& database, bool& read, int& clients);

CAddressExportOutcome exportAddressList(CMyADODataBase& database, const RWCString& path);

// The status text after a written file.
RWCString addressListWrittenText(const RWCString& path);
