#pragma once
// The export of a deferral application as its two SRU files: a new folder of its own below the
// e-service folder for every export, and BLANKETTER.ANST and INFO.ANST written into it with the
// firm as the applicant and the media supplier of the settings as the sender.

#include "platform/rw/RWCString.h"
#include "taxagency/FileFailure.h"

#include <cstdint>

class CFormCollection;
class CPrivatePart;
class CProgramSettings;

// "Filöverföring YYYYMMDD HHMMSS" below the folder, created by this call (with the missing
// folders above it); when another export of the same second holds that name, " (2)", " (3)" ...
// follow it. The folder's path, or the empty text when no new folder could be made.
RWCString makeDeferralExportFolder(const RWCString& etjanstFolder, const RWCString& date,
                                   const RWCString& time);
// The same for today's date and the time now.
RWCString makeDeferralExportFolder(const RWCString& etjanstFolder);

// Removes an export folder that holds nothing (the one an export that failed made); a folder that
// holds anything stays. True when it is gone.
bool removeEmptyDeferralExportFolder(const RWCString& folder);

// Writes BLANKETTER.ANST (the copies of formNo, with `filer` as the applicant; `append` non-zero
// adds the block to a BLANKETTER.ANST the folder holds) and INFO.ANST into the folder, both or
// neither: each is written whole into a work file beside its name and flushed to the disk, and the
// two are renamed into place only when both are; the tax office's number is the stored one. Then,
// last, today's date goes to basuppgifterSRU\exportDatum. On any failure the folder holds what it
// held before (no work file either) and the date stays as it was. True only when both files are in
// place.
bool writeDeferralSruFiles(CProgramSettings& settings, const CPrivatePart& filer,
                           const CFormCollection& forms, const RWCString& folder, std::int32_t formNo,
                           std::int32_t append);
