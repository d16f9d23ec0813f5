#pragma once
// The persistence layer's virtual streams: RWvistream and RWvostream read and write values in the
// stream's own encoding. RWbistream and RWbostream are their binary form over C++ streams, in the
// byte layout of RWFile. Once an operation has failed every later one is skipped.

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <iosfwd>

class RWvistream {
public:
    virtual ~RWvistream() = default;
    // As with RWFile, eof() becomes true only when a read runs out of bytes.
    virtual bool eof() const = 0;
    virtual bool fail() const = 0;
    bool good() const { return !eof() && !fail(); }

    // Each read leaves the value unchanged when it fails.
    virtual RWvistream& operator>>(char& c) = 0;
    virtual RWvistream& operator>>(unsigned char& c) = 0;
    virtual RWvistream& operator>>(std::int32_t& i) = 0;
    virtual RWvistream& operator>>(std::uint32_t& u) = 0;
    virtual RWvistream& operator>>(double& d) = 0;
    virtual RWvistream& operator>>(RWCString& text) = 0;
};

class RWvostream {
public:
    virtual ~RWvostream() = default;
    virtual bool fail() const = 0;
    bool good() const { return !fail(); }

    virtual RWvostream& operator<<(char c) = 0;
    virtual RWvostream& operator<<(unsigned char c) = 0;
    virtual RWvostream& operator<<(std::int32_t i) = 0;
    virtual RWvostream& operator<<(std::uint32_t u) = 0;
    virtual RWvostream& operator<<(double d) = 0;
    virtual RWvostream& operator<<(const RWCString& text) = 0;
};

// Reads the binary layout from a C++ stream that the caller keeps open.
class RWbistream : public RWvistream {
public:
    explicit RWbistream(std::istream& in) : in_(in) {}
    bool eof() const override;
    bool fail() const override;
    RWvistream& operator>>(char& c) override;
    RWvistream& operator>>(unsigned char& c) override;
    RWvistream& operator>>(std::int32_t& i) override;
    RWvistream& operator>>(std::uint32_t& u) override;
    RWvistream& operator>>(double& d) override;
    RWvistream& operator>>(RWCString& text) override;

private:
    bool readBytes(char* bytes, std::size_t n);
    std::istream& in_;
};

// Writes the binary layout to a C++ stream that the caller keeps open.
class RWbostream : public RWvostream {
public:
    explicit RWbostream(std::ostream& out) : out_(out) {}
    bool fail() const override;
    RWvostream& operator<<(char c) override;
    RWvostream& operator<<(unsigned char c) override;
    RWvostream& operator<<(std::int32_t i) override;
    RWvostream& operator<<(std::uint32_t u) override;
    RWvostream& operator<<(double d) override;
    RWvostream& operator<<(const RWCString& text) override;

private:
    void writeBytes(const char* bytes, std::size_t n);
    std::ostream& out_;
};
