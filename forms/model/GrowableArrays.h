#pragma once
// Arrays indexed by field or control number that grow on access: an index beyond the end adds at
// least `increment` slots, and new slots take the owner's fill value.

#include "platform/rw/RWCString.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

class StorableStream;

template <class T> class CGrowableArray {
public:
    // Indexes are field and control numbers; far beyond them lies only a corrupt or misused index,
    // which fails loudly instead of allocating without bound.
    static constexpr std::uint32_t maxSlots = 1u << 20;

    explicit CGrowableArray(std::uint32_t size = 0, std::uint32_t increment = 0, T fill = T{})
        : increment_(increment), fill_(std::move(fill)) {
        if (size > maxSlots) {
            throw std::length_error("growable array size out of range");
        }
        data_.assign(size, fill_);
    }

    std::uint32_t size() const { return static_cast<std::uint32_t>(data_.size()); }
    std::uint32_t increment() const { return increment_; }
    void setIncrement(std::uint32_t increment) { increment_ = increment; }
    const T& fillValue() const { return fill_; }
    void setFillValue(T fill) { fill_ = std::move(fill); }

    // Grows so that `index` is valid: to the larger of size + increment and index + 1.
    // Throws std::length_error for an index beyond maxSlots; a failed growth leaves the array as it was.
    void resizeFor(std::uint32_t index) {
        if (index < data_.size()) {
            return;
        }
        if (index >= maxSlots) {
            throw std::length_error("growable array index out of range");
        }
        const std::uint64_t wanted =
            std::max<std::uint64_t>(std::uint64_t{size()} + increment_, index + 1ull);
        data_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(wanted, maxSlots)), fill_);
    }

    // Element access that grows the array first when the index is beyond its end.
    T& operator[](std::uint32_t index) {
        resizeFor(index);
        return data_[index];
    }
    // Read-only access without growth: the fill value for an index beyond the end.
    const T& at(std::uint32_t index) const { return index < data_.size() ? data_[index] : fill_; }

private:
    std::uint32_t increment_;
    T fill_;
    std::vector<T> data_;
};

using CDoubleArray = CGrowableArray<double>;
using CTextArray = CGrowableArray<RWCString>;

// The array of unsigned 32-bit slots, with its stored form in a saved document.
class CUIntArray : public CGrowableArray<std::uint32_t> {
public:
    using CGrowableArray::CGrowableArray;
    // The size, the increment, then every slot, each as 4 bytes.
    void saveGuts(StorableStream& stream) const;
    // A count, an increment, then count slots stored at 0 .. count - 1; the fill value stays this
    // array's. A count that the rest of the stream cannot hold fails the stream before anything grows.
    void restoreGuts(StorableStream& stream);
};
