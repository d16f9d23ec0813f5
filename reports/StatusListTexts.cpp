/*
 * Looks up a status code in one constant table that gives its list text and date column, and joins
 * text and date for a list row. Codes are compared whole, not as bit flags, so a sum such as 3 is
 * not found.
 */
#include "reports/StatusListTexts.h"

#include "core/Dates.h"
#include "platform/rw/cp1252Literal.h"

namespace {

struct CStatusText {
    std::int32_t code;
    const char* text;
    const char* dateColumn;
};

constexpr CStatusText kStatusTexts[] = {
    {32, "Ej påbörjad"_cp, ""},
    {0, "Påbörjad"_cp, "DatumPaborjad"},
    {1, "Klar", "DatumFardig"},
    {2, "Hos klient", "DatumHosKlient"},
    {4, "Underskriven", "DatumUnderskriven"},
    {8, "Lämnad till SKV"_cp, "DatumLamnadTillSKM"},
    {16, "SRU lämnad"_cp, "DatumSRULamnad"},
    {64, "Kontrollerad", "DatumKontrollerad"},
    {256, "ÅR inlämnad"_cp, "DatumLamnadTillSKM"},
};

const CStatusText* find(std::int32_t code) {
    for (const CStatusText& status : kStatusTexts) {
        if (status.code == code) {
            return &status;
        }
    }
    return nullptr;
}

} // namespace

RWCString statusListText(std::int32_t code) {
    const CStatusText* status = find(code);
    return status ? RWCString(status->text) : RWCString();
}

RWCString statusListDateColumn(std::int32_t code) {
    const CStatusText* status = find(code);
    return status ? RWCString(status->dateColumn) : RWCString();
}

RWCString statusListRowText(std::int32_t code, const RWCString& date) {
    RWCString text = statusListText(code);
    // Code 1 with 20140315 gives "Klar / 2014-03-15". Code 32 has no date column, so its text
    // stands alone even if a date is passed.
    if (!text.isNull() && !statusListDateColumn(code).isNull() && !date.isNull()) {
        text += " / " + formatDateDashed(date, 0);
    }
    return text;
}
