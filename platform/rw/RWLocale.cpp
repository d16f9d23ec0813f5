/*
 * Supplies names from fixed English tables and expands date formats with its own loop instead of
 * strftime, so the process locale has no effect. asString takes numbers from std::tm through
 * number() and names through the public lookups, shifting the zero-based fields to the ranges
 * those expect. The object holds no data, so sharing global() carries no state between callers.
 */
#include "platform/rw/RWLocale.h"

#include <array>
#include <cstdio>

namespace {

constexpr std::array<const char*, 7> kWeekdays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

RWCString named(const char* name, bool abbreviated) {
    const RWCString full(name);
    return abbreviated ? full(0, 3) : full;
}

// The width is a minimum: 5 with width 2 gives "05" or " 5", and a longer number is not cut.
RWCString number(int value, int width, char fill) {
    char buf[16];
    std::snprintf(buf, sizeof buf, fill == '0' ? "%0*d" : "%*d", width, value);
    return RWCString(buf);
}

} // namespace

const RWLocale& RWLocale::global() {
    static const RWLocale c;
    return c;
}

RWCString RWLocale::weekdayName(int weekday, bool abbreviated) const {
    // The range test also covers weekday 0, which RWDate::weekDay() returns for a date that is not
    // valid.
    return weekday >= 1 && weekday <= 7 ? named(kWeekdays[static_cast<std::size_t>(weekday - 1)], abbreviated)
                                        : RWCString();
}

RWCString RWLocale::monthName(int month, bool abbreviated) const {
    return month >= 1 && month <= 12 ? named(kMonths[static_cast<std::size_t>(month - 1)], abbreviated)
                                     : RWCString();
}

RWCString RWLocale::asString(const std::tm& t, const char* format) const {
    RWCString out;
    // std::tm has Sunday as 0, while weekdayName expects 7.
    const int isoWeekday = t.tm_wday == 0 ? 7 : t.tm_wday;
    for (const char* p = format ? format : ""; *p; ++p) {
        // Looking at p[1] first copies a lone '%' at the end and keeps the step below from passing
        // the terminator.
        if (*p != '%' || !p[1]) {
            out += *p;
            continue;
        }
        switch (*++p) {
        case 'Y':
            out += number(t.tm_year + 1900, 4, '0');
            break;
        case 'y':
            // For 2013 tm_year is 113, which gives 2013 % 100, so "13".
            out += number((t.tm_year + 1900) % 100, 2, '0');
            break;
        case 'm':
            out += number(t.tm_mon + 1, 2, '0');
            break;
        case 'd':
            out += number(t.tm_mday, 2, '0');
            break;
        case 'e':
            out += number(t.tm_mday, 2, ' ');
            break;
        case 'j':
            // tm_yday starts at 0: 5 April 2013 is 94 and comes out as "095".
            out += number(t.tm_yday + 1, 3, '0');
            break;
        case 'H':
            out += number(t.tm_hour, 2, '0');
            break;
        case 'M':
            out += number(t.tm_min, 2, '0');
            break;
        case 'S':
            out += number(t.tm_sec, 2, '0');
            break;
        case 'a':
            out += weekdayName(isoWeekday, true);
            break;
        case 'A':
            out += weekdayName(isoWeekday);
            break;
        case 'b':
            out += monthName(t.tm_mon + 1, true);
            break;
        case 'B':
            out += monthName(t.tm_mon + 1);
            break;
        case '%':
            out += '%';
            break;
        default:
            out += '%';
            out += *p;
            break;
        }
    }
    return out;
}
