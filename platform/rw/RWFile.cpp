/*
 * Moves binary values through a C stdio stream that the object owns and closes. The typed reads
 * and writes convert between values and bytes and go through the two overloads taking a byte
 * count, which do the actual transfer and record its failures in eof_ and error_. Those two call
 * switchTo first, which uses last_ to know when the direction changes. Without an open stream,
 * reads and writes return false.
 */
#include "platform/rw/RWFile.h"

#include "platform/rw/RWByteOrder.h"
#include "platform/rw/RegularFile.h"
#include "platform/rw/cp1252.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

namespace {

bool isKnownMode(std::string_view m) {
    for (std::string_view known :
         {"r", "w", "a", "r+", "w+", "a+", "rb", "wb", "ab", "rb+", "wb+", "ab+", "r+b", "w+b", "a+b"}) {
        if (m == known) {
            return true;
        }
    }
    return false;
}

} // namespace

RWFile::RWFile(const RWCString& name, const char* mode) : name_(name) {
    const std::string path = cp1252ToUtf8(name);
    if (path.empty()) {
        return;
    }
    if (mode) {
        // A mode outside the list, such as "wx", leaves the file closed, which isValid() then
        // shows.
        if (isKnownMode(mode)) {
            fp_ = rwOpenRegularStream(path, mode);
        }
        return;
    }
    // An existing file is never truncated here; one that may not be written is opened for reading.
    fp_ = rwOpenRegularStream(path, "rb+");
    if (!fp_) {
        fp_ = rwOpenRegularStream(path, Exists(name) ? "rb" : "wb+");
    }
}

RWFile::~RWFile() {
    if (fp_) {
        std::fclose(fp_);
    }
}

bool RWFile::Exists(const RWCString& name) {
    std::error_code ec;
    // With the error code overload, a failed lookup answers false instead of throwing.
    return !name.isNull() && std::filesystem::exists(std::filesystem::path(cp1252ToUtf8(name)), ec);
}

void RWFile::ClearErr() {
    eof_ = error_ = false;
    if (fp_) {
        std::clearerr(fp_);
    }
}

bool RWFile::IsEmpty() {
    if (!fp_) {
        return true;
    }
    // fstat does not see bytes still in the stdio buffer, so a file with a first byte just written
    // would look empty. The flush is limited to writing because C leaves fflush undefined after
    // input.
    if (last_ == LastOp::write) {
        std::fflush(fp_);
    }
    struct stat st {};
    return fstat(fileno(fp_), &st) == 0 && st.st_size == 0;
}

long RWFile::CurOffset() {
    return fp_ ? std::ftell(fp_) : -1;
}

bool RWFile::SeekTo(long offset) {
    if (!fp_ || std::fseek(fp_, offset, SEEK_SET) != 0) {
        error_ = true;
        return false;
    }
    // A successful fseek clears the stream's own end mark and also serves as the positioning call
    // between reading and writing, so the next transfer needs no other. error_ stays set until
    // ClearErr().
    eof_ = false;
    last_ = LastOp::none;
    return true;
}

bool RWFile::SeekToEnd() {
    if (!fp_ || std::fseek(fp_, 0, SEEK_END) != 0) {
        error_ = true;
        return false;
    }
    eof_ = false;
    last_ = LastOp::none;
    return true;
}

bool RWFile::Flush() {
    return fp_ && std::fflush(fp_) == 0;
}

// C stdio wants a positioning call between reading and writing the same stream.
void RWFile::switchTo(LastOp op) {
    // Moving by 0 keeps the position; after opening or a seek, last_ is none and no call is
    // needed.
    if (last_ != LastOp::none && last_ != op) {
        std::fseek(fp_, 0, SEEK_CUR);
    }
    last_ = op;
}

bool RWFile::Read(char* bytes, std::size_t n) {
    if (!fp_) {
        return false;
    }
    switchTo(LastOp::read);
    // A short read may already have filled part of the buffer and moved the position.
    if (std::fread(bytes, 1, n, fp_) == n) {
        return true;
    }
    if (std::feof(fp_)) {
        eof_ = true;
    }
    if (std::ferror(fp_)) {
        error_ = true;
    }
    return false;
}

bool RWFile::Read(char& c) {
    return Read(&c, 1);
}

bool RWFile::Read(unsigned char& c) {
    char b;
    if (!Read(&b, 1)) {
        return false;
    }
    c = static_cast<unsigned char>(b);
    return true;
}

bool RWFile::Read(std::uint32_t& u) {
    // The local buffer keeps u unchanged on a short read: with 3 bytes left, the result is false,
    // eof_ is set and the position is at the end.
    char b[4];
    if (!Read(b, 4)) {
        return false;
    }
    u = rw_detail::getLittleEndian<std::uint32_t>(b);
    return true;
}

bool RWFile::Read(std::int32_t& i) {
    std::uint32_t u;
    if (!Read(u)) {
        return false;
    }
    i = static_cast<std::int32_t>(u);
    return true;
}

bool RWFile::Read(double& d) {
    char b[8];
    if (!Read(b, 8)) {
        return false;
    }
    d = std::bit_cast<double>(rw_detail::getLittleEndian<std::uint64_t>(b));
    return true;
}

bool RWFile::Read(RWCString& text) {
    bool badCount = false;
    const bool ok =
        rw_detail::readCountedText([this](char* b, std::size_t n) { return Read(b, n); }, text, badCount);
    // A bad count is not a stream failure, so the byte reads would not record it.
    if (badCount) {
        error_ = true;
    }
    return ok;
}

bool RWFile::Write(const char* bytes, std::size_t n) {
    if (!fp_) {
        return false;
    }
    switchTo(LastOp::write);
    // Success means that stdio took the bytes; a full disk may show only when Flush() returns
    // false, which does not set error_.
    if (std::fwrite(bytes, 1, n, fp_) != n) {
        error_ = true;
        return false;
    }
    return true;
}

bool RWFile::Write(unsigned char c) {
    const char b = static_cast<char>(c);
    return Write(&b, 1);
}

bool RWFile::Write(std::uint32_t u) {
    char b[4];
    rw_detail::putLittleEndian(u, b);
    return Write(b, 4);
}

bool RWFile::Write(std::int32_t i) {
    return Write(static_cast<std::uint32_t>(i));
}

bool RWFile::Write(double d) {
    char b[8];
    rw_detail::putLittleEndian(std::bit_cast<std::uint64_t>(d), b);
    return Write(b, 8);
}

bool RWFile::Write(const RWCString& text) {
    // The count is read back as signed 32-bit, so a longer text is refused before any byte is
    // written.
    if (text.length() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        error_ = true;
        return false;
    }
    // The count goes first, and the bytes are skipped if it fails. An empty text is four zero
    // bytes.
    return Write(static_cast<std::uint32_t>(text.length())) && Write(text.data(), text.length());
}
