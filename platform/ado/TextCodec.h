#pragma once
// CP1252 and UTF-8 at the engine boundary, with a fast path for plain ASCII.

#include "platform/rw/RWCString.h"
#include "platform/rw/cp1252.h"

#include <string>
#include <string_view>

namespace ado {

inline bool isAscii(std::string_view s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

inline std::string toUtf8(std::string_view cp1252) {
    return isAscii(cp1252) ? std::string(cp1252) : cp1252ToUtf8(RWCString(cp1252));
}

inline RWCString fromUtf8(std::string_view utf8) {
    return isAscii(utf8) ? RWCString(utf8) : utf8ToCp1252(utf8);
}

} // namespace ado
