#pragma once
// A binary file: little-endian 32-bit integers, 8-byte IEEE doubles, single bytes and counted texts
// (a 32-bit byte count, then the CP1252 bytes). As with C stdio, "at end" becomes true only when a
// read runs out of bytes: an empty file, or one read exactly to its end, is at end after the next read.

#include "platform/rw/RWCString.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

class RWFile {
public:
    // Opens the file named in CP1252 with a C stdio mode: "rb", "wb", "ab", "rb+", "wb+" or "ab+"
    // (the 'b' may be left out). Without a mode an existing file is opened for reading and writing
    // and a missing one is created. isValid() tells whether the file is open.
    explicit RWFile(const RWCString& name, const char* mode = nullptr);
    ~RWFile();
    RWFile(const RWFile&) = delete;
    RWFile& operator=(const RWFile&) = delete;

    bool isValid() const { return fp_ != nullptr; }
    const RWCString& GetName() const { return name_; }
    // True once a read has run out of bytes; a seek clears it.
    bool Eof() const { return eof_; }
    // True once a read, write or seek has failed for another reason, or a counted text had a
    // negative count.
    bool Error() const { return error_; }
    void ClearErr();

    bool Exists() const { return Exists(name_); }
    static bool Exists(const RWCString& name);
    bool IsEmpty();
    long CurOffset();
    bool SeekTo(long offset);
    bool SeekToBegin() { return SeekTo(0); }
    bool SeekToEnd();
    bool Flush();

    // Each read returns true when the whole value was read; otherwise the value is unchanged.
    bool Read(char& c);
    bool Read(unsigned char& c);
    bool Read(std::int32_t& i);
    bool Read(std::uint32_t& u);
    bool Read(double& d);
    bool Read(char* bytes, std::size_t n);
    bool Read(RWCString& text); // a counted text

    bool Write(char c) { return Write(&c, 1); }
    bool Write(unsigned char c);
    bool Write(std::int32_t i);
    bool Write(std::uint32_t u);
    bool Write(double d);
    bool Write(const char* bytes, std::size_t n);
    bool Write(const RWCString& text); // a counted text

private:
    enum class LastOp { none, read, write };
    void switchTo(LastOp op);

    RWCString name_;
    std::FILE* fp_ = nullptr;
    bool eof_ = false;
    bool error_ = false;
    LastOp last_ = LastOp::none;
};
