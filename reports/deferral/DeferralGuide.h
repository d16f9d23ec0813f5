#pragma once
// What the deferral guide "Sök anstånd" decides without its window: whether the firm's sender data
// must be completed first, whether the stored receiving tax office still takes applications,
// whether the required data of a send way are there, and the transfer of the chosen clients into
// the form of the send way.

#include "platform/rw/RWCString.h"
#include "platform/rw/cp1252Literal.h"

#include <cstdint>

class CFormCollection;
class CProgramSettings;

// The send ways of the guide's first page, and the form each one fills and opens.
enum class CSendWay : std::int32_t { Paper = 1, Files = 2, FilesTypedByHand = 3 };
std::int32_t formOfSendWay(CSendWay way);

// Any of the SRU sender's number, company, postcode and town, the contact person or the tax
// office's first line missing: the firm-data dialog comes before the guide.
bool senderDataIncomplete(CProgramSettings& settings);
// The stored office number (basuppgifter\skattekontoretsAdress4) is the whole number of a row of
// SKADRADB.ARR.
bool taxOfficeTakesApplications(CProgramSettings& settings);
// The values a send way needs before the clients are chosen.
bool requiredDataPresent(CProgramSettings& settings, CSendWay way);

// The target form of the send way rebuilt in the document (every copy removed, copy 1 added) and
// filled with the clients of the choice; nothing for the way typed by hand. The number of clients.
std::int32_t transferGuideClients(CFormCollection& collection, CSendWay way, std::int32_t alternative,
                                  bool notAppliedBefore, const RWCString& staff);

inline constexpr const char* kTaxOfficeGone =
    "Ditt nu valda skattekontor tar ej längre emot anståndsansökningar. Välj nytt skattekontor i listan."_cp;
inline constexpr const char* kRequiredMissing =
    "Alla obligatoriska uppgifter är inte ifyllda. Fält med asterisker (*) måste vara angivna."_cp;
