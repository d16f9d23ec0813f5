#pragma once
// The GUI kit's binary stream of saved documents: 32-bit little-endian integers, 8-byte IEEE doubles,
// texts as a 32-bit byte count followed by the bytes. Once an operation has failed, every later one
// is skipped, so a reader can run to its end and test the status once.

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

class StorableStream {
public:
    enum Direction { storing, restoring };
    // The kit's status values: 0 while all is well, 2 after a failed or rejected operation.
    enum : int { statusGood = 0, statusFailed = 2 };

    // A stream over a file: storing creates or truncates it, restoring reads it from the start.
    StorableStream(const std::filesystem::path& path, Direction direction);
    // A stream that stores into memory; bytes() gives what was written.
    StorableStream();
    // A stream that restores from a copy of the given bytes.
    explicit StorableStream(std::string_view bytes);
    ~StorableStream();
    StorableStream(const StorableStream&) = delete;
    StorableStream& operator=(const StorableStream&) = delete;

    Direction direction() const { return direction_; }
    bool isStoring() const { return direction_ == storing; }
    bool isRestoring() const { return direction_ == restoring; }

    int status() const { return status_; }
    bool good() const { return status_ == statusGood; }
    // Fails the stream with a reason (the first reason is kept): a reader uses it for a value it rejects.
    void fail(const RWCString& reason);
    // Why the stream failed, in the system's words; "" while it is good.
    const RWCString& failureText() const { return failure_; }

    void putInt32(std::int32_t v);
    void putUInt32(std::uint32_t v);
    void putDouble(double v);
    void putBytes(const char* data, std::size_t n);
    // The count, then the bytes; a text longer than a 32-bit count can hold fails the stream.
    void putText(const RWCString& text);

    // Each read returns false, and leaves its target as it was, when the stream has failed before or
    // fails now; a read beyond the end fails the stream.
    bool getInt32(std::int32_t& v);
    bool getUInt32(std::uint32_t& v);
    bool getDouble(double& v);
    bool getBytes(char* data, std::size_t n);
    // Reads a count and that many bytes. A count of 0 leaves the text unchanged (the kit's rule); a
    // negative count, or one larger than what is left of the stream, fails it without reading on.
    bool getText(RWCString& text);
    // Skips n bytes, failing the stream when fewer are left.
    bool skipBytes(std::uint64_t n);

    // Bytes left to restore (0 for a storing stream).
    std::uint64_t remaining() const;
    // The guard a reader puts before reading `count` announced records of at least `minBytes` each:
    // fails the stream (and answers false) when the count is negative or the records cannot fit in
    // what is left, so that a corrupt count never makes the reader allocate or loop.
    bool expectRecords(std::int64_t count, std::uint64_t minBytes);
    // The same guard for a grid of columns x rows records, without overflow in the product.
    bool expectRecords(std::uint32_t columns, std::uint32_t rows, std::uint64_t minBytes);

    // What a memory stream stored.
    const std::string& bytes() const { return memory_; }
    // Flushes and closes a file stream; a failed flush fails the stream. Answers good().
    bool close();

private:
    bool readRaw(char* data, std::size_t n);
    void writeRaw(const char* data, std::size_t n);

    Direction direction_;
    int status_ = statusGood;
    RWCString failure_;
    std::FILE* file_ = nullptr;
    std::string memory_;
    std::uint64_t position_ = 0;
    std::uint64_t size_ = 0;
};

// The kit's storable object: one operation that stores or restores by the stream's direction.
class zStorable {
public:
    virtual ~zStorable() = default;
    virtual void persist(StorableStream& stream) = 0;
};

// The kit's storable text: a count and the bytes; restoring a count of 0 leaves the text as it was.
class zString : public zStorable {
public:
    zString() = default;
    zString(const RWCString& text) : text_(text) {}
    const RWCString& text() const { return text_; }
    void setText(const RWCString& text) { text_ = text; }
    void persist(StorableStream& stream) override;

protected:
    RWCString text_;
};
