#pragma once
// The Swedish text comparison of the file database (UTF-8 texts): the collation SWEDISH, which
// sorts Å, Ä and Ö after Z, ignores letter case and keeps accents apart only when everything else
// is equal, and the LIKE that ignores case, Å Ä Ö included. The server database has a collation of
// the same name (ICU "sv-SE", case ignored), so one statement text serves both engines.

#include <string_view>

namespace ado {

inline constexpr const char* swedishCollation = "SWEDISH";

// <0, 0 or >0, as a sorts before, with or after b.
int swedishCompare(std::string_view a, std::string_view b);

// SQL LIKE: '%' any run, '_' one character, escape (when not 0) makes the next one literal.
bool swedishLike(std::string_view pattern, std::string_view text, char32_t escape = 0);

} // namespace ado
