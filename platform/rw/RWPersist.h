#pragma once
// The persistence protocol for objects written through RWFile or a virtual stream: every object
// starts with a marker byte, 0x3A for a new object whose fields follow, or 0x40 and a signed 32-bit
// index for an object already met in the same read or write operation (counted from 0). Any other
// byte, or a reference that does not fit, raises RWInternalErr.

#include "platform/rw/RWCString.h"
#include "platform/rw/RWFile.h"
#include "platform/rw/RWvstream.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

inline constexpr unsigned char RW_NEW_OBJECT = 0x3A; // ':'
inline constexpr unsigned char RW_OBJECT_REF = 0x40; // '@'

// The string kit's exception: a message, given by why() (and what()).
class RWxmsg : public std::exception {
public:
    explicit RWxmsg(const RWCString& msg) : msg_(msg) {}
    const char* why() const { return msg_.data(); }
    const char* what() const noexcept override { return msg_.data(); }

private:
    RWCString msg_;
};

// An internal inconsistency of the kit, such as a bad persistence marker.
class RWInternalErr : public RWxmsg {
public:
    using RWxmsg::RWxmsg;
};

// Raises RWInternalErr with the text "[REF] Bad persistence reference".
[[noreturn]] void rwThrowBadReference();

// The objects met in one read or write operation, numbered from 0 in the order they were met.
class RWPersistTable {
public:
    std::int32_t add(const void* object);
    std::int32_t indexOf(const void* object) const; // -1 when not met
    const void* at(std::int32_t index) const;       // null outside the table
    std::int32_t entries() const { return static_cast<std::int32_t>(objects_.size()); }

private:
    std::vector<const void*> objects_;
};

// Open, neither at its end nor in error.
inline bool rwReadable(const RWFile& f) {
    return f.isValid() && !f.Eof() && !f.Error();
}
inline bool rwReadable(const RWvistream& s) {
    return s.good();
}

// One value to or from a file or a virtual stream, so that an object's fields are written once
// for both (in a template over the source or target).
template <class V> void rwGet(RWFile& f, V& v) {
    f.Read(v);
}
template <class V> void rwGet(RWvistream& s, V& v) {
    s >> v;
}
template <class V> void rwPut(RWFile& f, const V& v) {
    f.Write(v);
}
template <class V> void rwPut(RWvostream& s, const V& v) {
    s << v;
}

// Reads one marked object into obj. After 0x3A, obj joins the table and readFields(in, obj) reads
// its fields; after 0x40 the index must name obj itself. Returns quietly, obj untouched, when the
// source stops being readable before the fields.
template <class In, class T, class ReadFields>
In& rwRestoreMarked(In& in, T& obj, RWPersistTable& table, ReadFields readFields) {
    if (!rwReadable(in)) {
        return in;
    }
    unsigned char marker = 0;
    rwGet(in, marker);
    if (!rwReadable(in)) {
        return in;
    }
    if (marker == RW_NEW_OBJECT) {
        table.add(&obj);
        readFields(in, obj);
        return in;
    }
    if (marker == RW_OBJECT_REF) {
        std::int32_t index = -1;
        rwGet(in, index);
        if (!rwReadable(in)) {
            return in;
        }
        if (table.at(index) == &obj) {
            return in;
        }
    }
    rwThrowBadReference();
}

// Reads one marked object into a new default-built T and hands it to the caller, who owns it; for
// a reference, the object already read under that index. Null when the source stops being readable
// before the fields (a new object whose fields were then cut short is still handed over).
template <class T, class In, class ReadFields>
T* rwRestoreNewMarked(In& in, RWPersistTable& table, ReadFields readFields) {
    if (!rwReadable(in)) {
        return nullptr;
    }
    unsigned char marker = 0;
    rwGet(in, marker);
    if (!rwReadable(in)) {
        return nullptr;
    }
    if (marker == RW_NEW_OBJECT) {
        auto obj = std::make_unique<T>();
        table.add(obj.get());
        readFields(in, *obj);
        return obj.release();
    }
    if (marker == RW_OBJECT_REF) {
        std::int32_t index = -1;
        rwGet(in, index);
        if (!rwReadable(in)) {
            return nullptr;
        }
        // Every entry of a read table is an object this function or rwRestoreMarked filled.
        if (const void* earlier = table.at(index)) {
            return static_cast<T*>(const_cast<void*>(earlier));
        }
    }
    rwThrowBadReference();
}

// Writes one marked object: the first time the operation meets it, 0x3A and its fields through
// writeFields(out, obj); afterwards 0x40 and its index.
template <class Out, class T, class WriteFields>
Out& rwSaveMarked(Out& out, const T& obj, RWPersistTable& table, WriteFields writeFields) {
    const std::int32_t index = table.indexOf(&obj);
    if (index >= 0) {
        rwPut(out, RW_OBJECT_REF);
        rwPut(out, index);
    } else {
        table.add(&obj);
        rwPut(out, RW_NEW_OBJECT);
        writeFields(out, obj);
    }
    return out;
}
