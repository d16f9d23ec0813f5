/*
 * Moves values between memory and C++ streams as little-endian bytes, with texts preceded by their
 * length. All transfers go through readBytes and writeBytes, which do nothing once the underlying
 * stream is no longer good. The error state lives in that stream alone, so callers can chain
 * operations and test once at the end.
 */
#include "platform/rw/RWvstream.h"

#include "platform/rw/RWByteOrder.h"

#include <bit>
#include <istream>
#include <limits>
#include <ostream>

bool RWbistream::eof() const {
    return in_.eof();
}

bool RWbistream::fail() const {
    return in_.fail();
}

bool RWbistream::readBytes(char* bytes, std::size_t n) {
    if (!in_.good()) {
        return false;
    }
    in_.read(bytes, static_cast<std::streamsize>(n));
    // A short read sets eofbit and failbit in the stream, so the reads after it stop at the check
    // above.
    return static_cast<std::size_t>(in_.gcount()) == n;
}

RWvistream& RWbistream::operator>>(char& c) {
    char b;
    // Reading into a local buffer first is what keeps the caller's value unchanged on failure.
    if (readBytes(&b, 1)) {
        c = b;
    }
    return *this;
}

RWvistream& RWbistream::operator>>(unsigned char& c) {
    char b;
    if (readBytes(&b, 1)) {
        c = static_cast<unsigned char>(b);
    }
    return *this;
}

RWvistream& RWbistream::operator>>(std::uint32_t& u) {
    char b[4];
    if (readBytes(b, 4)) {
        u = rw_detail::getLittleEndian<std::uint32_t>(b);
    }
    return *this;
}

RWvistream& RWbistream::operator>>(std::int32_t& i) {
    char b[4];
    if (readBytes(b, 4)) {
        // Goes through the unsigned type to keep the bit pattern: FF FF FF FF becomes -1.
        i = static_cast<std::int32_t>(rw_detail::getLittleEndian<std::uint32_t>(b));
    }
    return *this;
}

RWvistream& RWbistream::operator>>(double& d) {
    char b[8];
    if (readBytes(b, 8)) {
        d = std::bit_cast<double>(rw_detail::getLittleEndian<std::uint64_t>(b));
    }
    return *this;
}

RWvistream& RWbistream::operator>>(RWCString& text) {
    bool badCount = false;
    rw_detail::readCountedText([this](char* b, std::size_t n) { return readBytes(b, n); }, text, badCount);
    if (badCount) {
        // A bad count does not show in the stream's own state; setting failbit makes fail() report
        // it and stops later reads.
        in_.setstate(std::ios::failbit);
    }
    return *this;
}

bool RWbostream::fail() const {
    return out_.fail();
}

void RWbostream::writeBytes(const char* bytes, std::size_t n) {
    if (out_.good()) {
        out_.write(bytes, static_cast<std::streamsize>(n));
    }
}

RWvostream& RWbostream::operator<<(char c) {
    writeBytes(&c, 1);
    return *this;
}

RWvostream& RWbostream::operator<<(unsigned char c) {
    const char b = static_cast<char>(c);
    writeBytes(&b, 1);
    return *this;
}

RWvostream& RWbostream::operator<<(std::uint32_t u) {
    char b[4];
    rw_detail::putLittleEndian(u, b);
    writeBytes(b, 4);
    return *this;
}

RWvostream& RWbostream::operator<<(std::int32_t i) {
    return *this << static_cast<std::uint32_t>(i);
}

RWvostream& RWbostream::operator<<(double d) {
    char b[8];
    rw_detail::putLittleEndian(std::bit_cast<std::uint64_t>(d), b);
    writeBytes(b, 8);
    return *this;
}

RWvostream& RWbostream::operator<<(const RWCString& text) {
    // Refuses a length above the signed 32-bit maximum before anything is written, so no count
    // goes out without its text.
    if (text.length() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        out_.setstate(std::ios::failbit);
        return *this;
    }
    *this << static_cast<std::uint32_t>(text.length());
    // The text follows its four-byte count with no terminator: "abc" is 03 00 00 00 61 62 63, and
    // an empty text is four zero bytes.
    writeBytes(text.data(), text.length());
    return *this;
}
