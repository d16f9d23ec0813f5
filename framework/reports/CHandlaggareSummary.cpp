/*
 * Fills a summary row entirely in the initializer list. The trailing underscores keep the
 * parameters apart from the fields, and the total is taken as passed, so the caller must keep it
 * in step.
 */
#include "framework/reports/CHandlaggareSummary.h"

#include "core/SwedishText.h"

CHandlaggareSummary::CHandlaggareSummary(RWCString initials, std::int32_t ejPaborjad_, std::int32_t paborjad_,
                                         std::int32_t fardig_, std::int32_t hosKlient_,
                                         std::int32_t underskriven_, std::int32_t lamnadTillSKM_,
                                         std::int32_t sruLamnad_, std::int32_t totalt_)
    : handlaggare(trimLeft(trimRight(initials))), ejPaborjad(ejPaborjad_), paborjad(paborjad_),
      fardig(fardig_), hosKlient(hosKlient_), underskriven(underskriven_), lamnadTillSKM(lamnadTillSKM_),
      sruLamnad(sruLamnad_), totalt(totalt_) {}
