#pragma once
// The string kit's locale: weekday and month names and date formatting. It is the C locale
// whatever the process locale is, so the names are English ("Monday" ... "Sunday").

#include "platform/rw/RWCString.h"

#include <ctime>

class RWLocale {
public:
    // Weekday 1 (Monday) to 7 (Sunday) and month 1 to 12; the empty text outside.
    RWCString weekdayName(int weekday, bool abbreviated = false) const;
    RWCString monthName(int month, bool abbreviated = false) const;

    // Formats the calendar fields of t (tm_year, tm_mon, tm_mday, tm_hour, tm_min, tm_sec, tm_wday,
    // tm_yday) by a format of the C library's kind: %Y %y %m %d %e %j %H %M %S %a %A %b %B %%;
    // every other character, and an unknown %-sequence, is copied unchanged.
    RWCString asString(const std::tm& t, const char* format) const;

    static const RWLocale& global();

private:
    RWLocale() = default;
};
