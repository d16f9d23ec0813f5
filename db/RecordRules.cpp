#include "db/RecordRules.h"

#include <cerrno>
#include <charconv>
#include <ctime>
#include <string_view>

namespace recordrules {

namespace {

bool allDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return !s.empty();
}

int currentYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// "YYMMDD" with its century: the year within this year -48 ... +51.
std::string withCentury(std::string_view yymmdd, int thisYear) {
    const int yy = (yymmdd[0] - '0') * 10 + (yymmdd[1] - '0');
    int year = thisYear / 100 * 100 + yy;
    if (year > thisYear + 51)
        year -= 100;
    else if (year < thisYear - 48)
        year += 100;
    return std::to_string(year / 100) + std::string(yymmdd);
}

std::string plusOneYear(std::string_view yyyymmdd) {
    long value = 0;
    std::from_chars(yyyymmdd.data(), yyyymmdd.data() + yyyymmdd.size(), value);
    return std::to_string(value + 10000);
}

} // namespace

RWCString removeBlanks(const RWCString& s) {
    std::string out;
    for (char c : s.view())
        if (c != ' ')
            out += c;
    return RWCString(out);
}

RWCString completeCentury(const RWCString& s) {
    const std::string_view v = s.view();
    const int year = currentYear();
    if (v.size() == 6 && allDigits(v))
        return RWCString(withCentury(v, year));
    if (v.size() == 13 && v[6] == '-' && allDigits(v.substr(0, 6)) && allDigits(v.substr(7)))
        return RWCString(withCentury(v.substr(0, 6), year) + "-" + withCentury(v.substr(7), year));
    return s;
}

RWCString nextYearDate(const RWCString& s) {
    const std::string_view v = s.view();
    if (v.size() == 8 && allDigits(v))
        return RWCString(plusOneYear(v));
    if (v.size() == 17 && v[8] == '-' && allDigits(v.substr(0, 8)) && allDigits(v.substr(9)))
        return RWCString(plusOneYear(v.substr(0, 8)) + "-" + plusOneYear(v.substr(9)));
    return RWCString();
}

RWCString doubleToString(double x) {
    if (x == 0)
        return RWCString();
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 6);
    if (ec != std::errc())
        return RWCString();
    std::string text(buffer, end);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return RWCString(text);
}

bool runningProgramIsRovantak() {
    std::string_view name = program_invocation_short_name;
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);
    return name == "rovantak";
}

} // namespace recordrules
