#include "reports/deferral/DeferralDate.h"

#include "core/Dates.h"

bool normalizeDeferralDate(const RWCString& typed, RWCString& date) {
    date = RWCString();
    if (typed.isNull()) {
        return true;
    }
    RWCString text = typed == "d" || typed == "D" ? todayDashed() : typed;
    text = formatDateDashed(completeCentury(text, 1), 0);
    // Only the dashed form of ten characters is stored: an eight-digit text that is no date stays
    // undashed, and isValidDate refuses the other lengths.
    if (text.length() != 10 || !isValidDate(text)) {
        return false;
    }
    date = text;
    return true;
}
