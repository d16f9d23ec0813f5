/*
 * Stores and restores binary values over either an open file or a string in memory, chosen by
 * whether file_ is set. The typed put and get methods turn values into bytes and back, then hand
 * them to writeRaw or readRaw, which check status and direction, move the bytes and advance
 * position_. Restoring is bounded by size_, fixed when the stream is constructed, and remaining()
 * is the distance left to it. The bytes carry no type marks, so a reader must call the gets in the
 * order of the writer's puts.
 */
#include "platform/kit/StorableStream.h"
#include "platform/rw/RegularFile.h"
#include "platform/rw/cp1252Literal.h"

#include <bit>
#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace {

const char* const kCannotOpen = "Filen kan inte öppnas."_cp;
const char* const kEndedEarly = "Filen tar slut för tidigt."_cp;
const char* const kCountTooLarge = "Filen anger ett antal som är större än vad resten av filen rymmer."_cp;
const char* const kCannotWrite = "Filen kan inte skrivas.";
const char* const kTextTooLong = "En text är för lång för filen."_cp;

// Shifting the value, rather than copying its memory, gives the same bytes on any host: 0x01020304
// becomes 04 03 02 01.
template <class U> void toLittleEndian(U v, char* out) {
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        out[i] = static_cast<char>(static_cast<unsigned char>(v >> (8 * i)));
    }
}

template <class U> U fromLittleEndian(const char* in) {
    U v = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        // The detour through unsigned char keeps a byte such as 0xFF from being sign-extended into
        // the higher bytes.
        v |= static_cast<U>(static_cast<unsigned char>(in[i])) << (8 * i);
    }
    return v;
}

} // namespace

StorableStream::StorableStream(const std::filesystem::path& path, Direction direction)
    : direction_(direction) {
    file_ = rwOpenRegularStream(path.string(), direction == storing ? "wb" : "rb");
    if (!file_) {
        fail(kCannotOpen);
        return;
    }
    if (direction == restoring) {
        // The size of the file that is open, whatever the name holds by now.
        struct stat st {};
        if (::fstat(::fileno(file_), &st) != 0) {
            // The file stays open here; the constructor still completes, so the destructor closes
            // it.
            fail(kCannotOpen);
            return;
        }
        size_ = static_cast<std::uint64_t>(st.st_size);
    }
}

StorableStream::StorableStream() : direction_(storing) {}

// Both the copy and its size are taken here, so the caller's bytes may go away afterwards.
StorableStream::StorableStream(std::string_view bytes)
    : direction_(restoring), memory_(bytes), size_(bytes.size()) {}

StorableStream::~StorableStream() {
    if (file_) {
        std::fclose(file_);
    }
}

// The status changes on each call but the text only on the first, so later failures that follow
// from it do not hide the cause.
void StorableStream::fail(const RWCString& reason) {
    if (status_ == statusGood) {
        failure_ = reason;
    }
    status_ = statusFailed;
}

bool StorableStream::close() {
    if (file_) {
        // Buffered bytes may reach the disk only now, so a storing stream must call this to learn
        // of a late write error; the destructor ignores the result. When restoring, a failed close
        // loses no data and is not counted.
        if (std::fclose(file_) != 0 && direction_ == storing) {
            fail(kCannotWrite);
        }
        // Cleared even after a failure, since the handle is gone and the destructor would
        // otherwise close it twice.
        file_ = nullptr;
    }
    return good();
}

std::uint64_t StorableStream::remaining() const {
    // The comparison comes before the subtraction because both values are unsigned and would wrap
    // round.
    return direction_ == restoring && position_ < size_ ? size_ - position_ : 0;
}

bool StorableStream::readRaw(char* data, std::size_t n) {
    if (!good() || direction_ != restoring) {
        return false;
    }
    // Checked before any byte moves, so a request is met whole or refused: with 3 bytes left, a
    // 4-byte integer fails and none of the 3 is delivered.
    if (n > remaining()) {
        // The kit reads what is there before it notices the end; nothing after it is read again.
        position_ = size_;
        fail(kEndedEarly);
        return false;
    }
    if (file_) {
        if (n > 0 && std::fread(data, 1, n, file_) != n) {
            fail(kEndedEarly);
            return false;
        }
    } else if (n > 0) {
        std::memcpy(data, memory_.data() + position_, n);
    }
    position_ += n;
    return true;
}

void StorableStream::writeRaw(const char* data, std::size_t n) {
    if (!good() || direction_ != storing) {
        return;
    }
    if (file_) {
        if (n > 0 && std::fwrite(data, 1, n, file_) != n) {
            fail(kCannotWrite);
            return;
        }
    } else {
        memory_.append(data, n);
    }
    position_ += n;
}

void StorableStream::putInt32(std::int32_t v) {
    putUInt32(static_cast<std::uint32_t>(v));
}

void StorableStream::putUInt32(std::uint32_t v) {
    char buf[4];
    toLittleEndian(v, buf);
    writeRaw(buf, sizeof buf);
}

void StorableStream::putDouble(double v) {
    static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8);
    char buf[8];
    // The bit pattern is stored, not a converted number, so NaN, infinities and negative zero come
    // back exactly.
    toLittleEndian(std::bit_cast<std::uint64_t>(v), buf);
    writeRaw(buf, sizeof buf);
}

void StorableStream::putBytes(const char* data, std::size_t n) {
    writeRaw(data, n);
}

void StorableStream::putText(const RWCString& text) {
    // The count is read back as a signed integer, so a longer text would announce a negative
    // length.
    if (text.length() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        fail(kTextTooLong);
        return;
    }
    putInt32(static_cast<std::int32_t>(text.length()));
    writeRaw(text.data(), text.length());
}

bool StorableStream::getInt32(std::int32_t& v) {
    std::uint32_t u;
    if (!getUInt32(u)) {
        return false;
    }
    v = static_cast<std::int32_t>(u);
    return true;
}

bool StorableStream::getUInt32(std::uint32_t& v) {
    char buf[4];
    if (!readRaw(buf, sizeof buf)) {
        return false;
    }
    v = fromLittleEndian<std::uint32_t>(buf);
    return true;
}

bool StorableStream::getDouble(double& v) {
    char buf[8];
    if (!readRaw(buf, sizeof buf)) {
        return false;
    }
    v = std::bit_cast<double>(fromLittleEndian<std::uint64_t>(buf));
    return true;
}

bool StorableStream::getBytes(char* data, std::size_t n) {
    return readRaw(data, n);
}

bool StorableStream::getText(RWCString& text) {
    std::int32_t n;
    if (!getInt32(n)) {
        return false;
    }
    if (n == 0) {
        return true;
    }
    // Must come before the allocation: a damaged count of two thousand million in a short file is
    // refused here instead of reserving that much memory. It also stops negative counts before the
    // cast to an unsigned size.
    if (!expectRecords(n, 1)) {
        return false;
    }
    std::string bytes(static_cast<std::size_t>(n), '\0');
    if (!readRaw(bytes.data(), bytes.size())) {
        return false;
    }
    // Assigned only once the bytes have arrived, so a failed read leaves the caller's text alone.
    text = RWCString(std::move(bytes));
    return true;
}

bool StorableStream::skipBytes(std::uint64_t n) {
    if (!good()) {
        return false;
    }
    if (n > remaining()) {
        position_ = size_;
        fail(kEndedEarly);
        return false;
    }
    // Only the file has a read position of its own to move; a memory stream is read at position_,
    // advanced below.
    if (file_ && std::fseek(file_, static_cast<long>(n), SEEK_CUR) != 0) {
        fail(kEndedEarly);
        return false;
    }
    position_ += n;
    return true;
}

bool StorableStream::expectRecords(std::int64_t count, std::uint64_t minBytes) {
    if (!good()) {
        return false;
    }
    // Dividing what is left avoids a product that could overflow: with 100 bytes left and records
    // of 8, up to 12 pass and 13 fail. The sign test comes first because the cast would turn -1
    // into a huge count. A minimum of 0 sets no upper limit.
    if (count < 0 || (minBytes > 0 && static_cast<std::uint64_t>(count) > remaining() / minBytes)) {
        fail(kCountTooLarge);
        return false;
    }
    return true;
}

bool StorableStream::expectRecords(std::uint32_t columns, std::uint32_t rows, std::uint64_t minBytes) {
    if (!good()) {
        return false;
    }
    const std::uint64_t fit = minBytes > 0 ? remaining() / minBytes : ~std::uint64_t{0};
    // With 100 bytes left and 8 a record, 12 records fit; for 5 columns that allows 12 / 5 = 2
    // rows, and a third is refused. Zero columns means no records, and is tested first to avoid
    // dividing by zero.
    if (columns != 0 && rows > fit / columns) {
        fail(kCountTooLarge);
        return false;
    }
    return true;
}

void zString::persist(StorableStream& stream) {
    if (stream.isStoring()) {
        stream.putText(text_);
    } else {
        stream.getText(text_);
    }
}
