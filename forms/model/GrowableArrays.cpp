/*
 * Writes and reads the stored form of CUIntArray, checking the count before any slot is touched.
 */
#include "forms/model/GrowableArrays.h"

#include "platform/kit/StorableStream.h"
#include "platform/rw/cp1252Literal.h"

void CUIntArray::saveGuts(StorableStream& stream) const {
    stream.putUInt32(size());
    stream.putUInt32(increment());
    for (std::uint32_t i = 0; i < size(); ++i) {
        stream.putUInt32(at(i));
    }
}

void CUIntArray::restoreGuts(StorableStream& stream) {
    std::uint32_t count = 0;
    std::uint32_t increment = 0;
    if (!stream.getUInt32(count) || !stream.getUInt32(increment) || !stream.expectRecords(count, 4)) {
        return;
    }
    // Without this check the indexing below would throw std::length_error; here the stream fails
    // and the array stays unchanged.
    if (count > maxSlots) {
        stream.fail("Fältet har fler värden än vad som är tillåtet."_cp);
        return;
    }
    // The first growth makes room for every slot at once.
    setIncrement(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t v = 0;
        if (!stream.getUInt32(v)) {
            break;
        }
        (*this)[i] = v;
    }
    // Replaces the temporary increment even after a read that broke off, when the slots read so
    // far are kept.
    setIncrement(increment);
}
