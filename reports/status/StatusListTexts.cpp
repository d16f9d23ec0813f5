/*
 * Both functions look the code up in the shared status table; the row text uses the date passed
 * in.
 */
#include "reports/status/StatusListTexts.h"

RWCString statusListDateColumn(std::int32_t code) {
    const CStatusText* status = statusTexts().find(code);
    return status ? status->dateColumn : RWCString();
}

RWCString statusListRowText(std::int32_t code, const RWCString& date) {
    return statusWithDate(code, [&](const RWCString&) { return date; });
}
