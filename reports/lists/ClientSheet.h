#pragma once
// What the two sheets of one client do alike, the status of the client in every program (form 180)
// and the client sheet (form 190): the client of the key field looked up in the database object's
// record set, the heading of number and name, the civil status as text, and the client chooser.

#include "reports/CRvForm.h"

#include "platform/rw/RWCString.h"

#include <cstdint>

class CDataBase;

namespace clientsheet {

// The main window's database object, or null.
CDataBase* hostDatabase();

// Opens the client of the key (a number typed without its hyphen too) in the database object's
// record set, which the caller reads (getBasRecord) and closes. False after "Kunden kunde inte
// hittas, kontrollera att ni skrev rätt." when there is no such client (the record set closed),
// or when it could not be read (the database object told why).
bool openClient(CRvForm& form, CDataBase& database, const RWCString& key);

// The heading "number,   name" (the number alone for a client without a name) in the forms' basic
// font, 9 point bold, top left.
void writeHeading(CRvForm& form, std::int32_t fieldId, const RWCString& clientNo, const RWCString& name);

// The civil status of the basic data: "Ensamstående", "Sammanboende", "Dödsbo" or "Dödsbo 2006 eller
// tidigare"; "" for any other value.
RWCString civilStatusText(double value);

// The client chooser on the numbers, customer numbers and names of the clients; the chosen key goes
// into `keyField` and 1 (a person or organisation number) into `keyKindField`. True when a client was
// chosen.
bool chooseClient(CRvForm& form, CDataBase& database, std::int32_t keyField, std::int32_t keyKindField);

} // namespace clientsheet
