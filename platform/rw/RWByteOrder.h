#pragma once
// The byte layout shared by the binary file and the binary streams: little-endian integers,
// IEEE doubles in 8 bytes, texts as a 32-bit byte count followed by the bytes.

#include "platform/rw/RWCString.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace rw_detail {

template <class U> void putLittleEndian(U v, char* out) {
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        out[i] = static_cast<char>(static_cast<unsigned char>(v >> (8 * i)));
    }
}

template <class U> U getLittleEndian(const char* in) {
    U v = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        v = static_cast<U>(v | static_cast<U>(static_cast<U>(static_cast<unsigned char>(in[i])) << (8 * i)));
    }
    return v;
}

// Reads a counted text through readBytes(char*, n) -> bool. The bytes are read in pieces, so that a
// corrupt count never allocates more than the source holds; a negative count is refused (false,
// badCount set). The text is changed only when the whole text was read.
template <class ReadBytes> bool readCountedText(ReadBytes readBytes, RWCString& text, bool& badCount) {
    badCount = false;
    char head[4];
    if (!readBytes(head, 4)) {
        return false;
    }
    const auto n = static_cast<std::int32_t>(getLittleEndian<std::uint32_t>(head));
    if (n < 0) {
        badCount = true;
        return false;
    }
    constexpr std::size_t kPiece = 64 * 1024;
    std::string bytes;
    for (std::size_t left = static_cast<std::size_t>(n); left > 0;) {
        const std::size_t piece = std::min(left, kPiece);
        const std::size_t at = bytes.size();
        bytes.resize(at + piece);
        if (!readBytes(bytes.data() + at, piece)) {
            return false;
        }
        left -= piece;
    }
    text = RWCString(std::move(bytes));
    return true;
}

} // namespace rw_detail
