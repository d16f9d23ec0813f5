#pragma once
// The file name proposed when a client's document is saved, built from the client's data by the
// naming type the user chose. A wildcard name ("*.*" or "*" + extension) means no proposal.

#include "platform/rw/RWCString.h"

// number: the client key as YYMMDD-NNNN; taxYear: four digits; fiscalYear: YYYYMMDD-YYYYMMDD;
// type and format: the settings filNamn\filNamnTyp and filNamn\filNamnFormat; extension with
// its point (".mdb").
RWCString makeDocumentName(const RWCString& number, const RWCString& name, const RWCString& customerNumber,
                           const RWCString& taxYear, const RWCString& fiscalYear, int type,
                           const RWCString& format, const RWCString& extension);
