#pragma once
// 64-bit calendar arithmetic shared by the date library's sources (not part of its interface).

#include <cstdint>

namespace datecalc {

inline constexpr std::int64_t kJulianDayOf1970 = 2440588;

std::int64_t floorDiv(std::int64_t a, std::int64_t b);
std::int64_t floorMod(std::int64_t a, std::int64_t b);
int clampToInt(std::int64_t v);
std::int64_t daysFromCivil(std::int64_t y, int m, std::int64_t d);
void civilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d);
std::int64_t julianDay64(std::int64_t year, std::int64_t month, std::int64_t day);
int isoWeekday(std::int64_t julian);
std::int64_t ywdToJulian64(std::int64_t year, std::int64_t week, std::int64_t weekday);

} // namespace datecalc
