#pragma once
// The start-up's texts stand in the source as UTF-8, as they read; "Välkommen"_cp is the system's
// CP1252 text of them.

#include "platform/rw/cp1252.h"

#include <cstddef>

inline RWCString operator""_cp(const char* utf8, std::size_t length) {
    return utf8ToCp1252(std::string_view(utf8, length));
}
