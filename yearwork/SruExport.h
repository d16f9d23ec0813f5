#pragma once
// The main window's SRU export of a deferral application: the two SRU files of the calling
// deferral form (110 or 111) into the folder it chose, with the firm as the filer, and the sender
// data that both files carry.

#include "yearwork/CommandFeedback.h"

#include "platform/rw/RWCString.h"

#include <cstdint>

class CFormCollection;
class CPrivatePart;
class CProgramSettings;

// The sender data of the settings (basuppgifterSRU), in the order the files use them.
struct CSruSenderData {
    RWCString organisationsnummer;
    RWCString foretag;
    RWCString gatuadress;
    RWCString postnummer;
    RWCString postort;
    RWCString avdelning;
    RWCString namn;
    RWCString email;
    RWCString telefon;
    RWCString fax;
    // The drive or folder for SRU files ("a:" while the setting is empty).
    RWCString enhet;
};

CSruSenderData getSruUppgifter(CProgramSettings& settings);

// Writes BLANKETTER.ANST (the form data of the copies of `formNo`; `flag` non-zero appends to a
// BLANKETTER.ANST the folder holds) and INFO.ANST (the sender data) into `folder`, both or
// neither, under the wait cursor and the status text. When both are in place, today's date
// (YYYYMMDD) goes to basuppgifterSRU\exportDatum; on a failure the folder and the date stay as
// they were. 1 when both files are in place, else 0.
std::int32_t exportSruToEnhet(CProgramSettings& settings, const CPrivatePart& client,
                              const CFormCollection& forms, const RWCString& folder, std::int32_t formNo,
                              std::int32_t flag, const CCommandFeedback& feedback = {});
