#pragma once
// The export of a deferral application as its two SRU files: a new folder of its own below the
// e-service folder for every export, and BLANKETTER.ANST and INFO.ANST written into it with the
// firm as the applicant and the media supplier of the settings as the sender.

#include "platform/rw/RWCString.h"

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

// Writes BLANKETTER.ANST (the copies of formNo, with `filer` as the applicant; `append` non-zero
// adds the block to a BLANKETTER.ANST the folder holds) and then INFO.ANST into the folder, each
// through a temporary file that is flushed to the disk and renamed; the tax office's number is the
// stored one. When the form file was stored, today's date goes to basuppgifterSRU\exportDatum.
// True only when both files are in place.
bool writeDeferralSruFiles(CProgramSettings& settings, const CPrivatePart& filer,
                           const CFormCollection& forms, const RWCString& folder, std::int32_t formNo,
                           std::int32_t append);
