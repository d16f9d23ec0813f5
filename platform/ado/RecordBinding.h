#pragma once
// Record binding by column position: a record class keeps one fixed value member and one status
// word per bound column and describes them in a static table of binding entries; the record set's
// IADORecordBinding interface fills a bound record from the current row and writes rows from it.
//
// Reading a row (BindToRecordset, then every move): column k of the record set goes into the
// value member of entry k. Text arrives as CP1252 cut to size - 1 bytes and NUL-terminated; status
// adFldOK, adFldTruncated when it was cut, adFldNull for NULL and adFldCantConvertValue for a value
// the member cannot hold (in both cases the member is cleared: zero bytes, 0.0, 0).
// Writing (AddNew, Update, then the record set's Update): every entry with fModify is written from
// its member, NULL when its status word is adFldNull, left to the column's default when it is
// adFldDefault; after the record set's Update every bound status word is adFldOK. A text member
// is read up to its NUL, at most size - 1 bytes. One member may be bound by several entries.

#include "platform/ado/AdoEnums.h"
#include "platform/com/ComPtr.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

class CADORecordBinding;

// Where a member lives in a record: the entry's accessor gives its address in a given record.
using ADOBindingLocation = void* (*)(CADORecordBinding&);

struct ADO_BINDING_ENTRY {
    std::uint32_t ulOrdinal = 0;         // 1-based column position; 0 ends the table
    std::uint16_t wDataType = 0;         // adVarChar for text, adDouble, adInteger
    std::uint8_t bPrecision = 0;         // unused: 0
    std::uint8_t bScale = 0;             // unused: 0
    std::uint32_t ulSize = 0;            // bytes of the value member: text width with its NUL, 8, 4
    ADOBindingLocation value = nullptr;  // the value member
    ADOBindingLocation status = nullptr; // the status word (std::uint32_t)
    ADOBindingLocation length = nullptr; // a length word; nullptr: none bound
    bool fModify = false;                // the column is written by AddNew and Update
};

// The base of every record class: its one operation gives the class's binding table, which ends
// with an all-zero entry.
class CADORecordBinding {
public:
    virtual const ADO_BINDING_ENTRY* GetADOBindingEntries() const = 0;
    virtual ~CADORecordBinding() = default;

protected:
    CADORecordBinding() = default;
    CADORecordBinding(const CADORecordBinding&) = default;
    CADORecordBinding& operator=(const CADORecordBinding&) = default;
};

namespace ado_detail {
template <class M> struct MemberOf;
template <class C, class T> struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};
template <class T> constexpr DataTypeEnum bindingType() {
    if constexpr (std::is_same_v<T, double>) {
        return adDouble;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return adInteger;
    } else {
        static_assert(std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, char>,
                      "a bound member is a char array (text), a double or a 32-bit integer");
        return adVarChar;
    }
}
} // namespace ado_detail

// The address of Member in a record of its class.
template <auto Member> void* adoBindingLocation(CADORecordBinding& record) {
    using Class = typename ado_detail::MemberOf<decltype(Member)>::Class;
    return &(static_cast<Class&>(record).*Member);
}

// One binding entry from a value member and its status word; the type and size follow from the
// member: char[N] is text of width N, double a number, std::int32_t an integer.
//     static constexpr ADO_BINDING_ENTRY entries[] = {
//         adoBindingEntry<&CBasinfoRec::m_PersonalNo, &CBasinfoRec::m_PersonalNoStatus>(1), ...,
//         ADO_BINDING_ENTRY{}};
template <auto Value, auto Status>
constexpr ADO_BINDING_ENTRY adoBindingEntry(std::uint32_t ordinal, bool modify = true) {
    using V = typename ado_detail::MemberOf<decltype(Value)>::Type;
    using S = typename ado_detail::MemberOf<decltype(Status)>::Type;
    static_assert(std::is_same_v<S, std::uint32_t>, "a status word is a 32-bit unsigned integer");
    ADO_BINDING_ENTRY e;
    e.ulOrdinal = ordinal;
    e.wDataType = static_cast<std::uint16_t>(ado_detail::bindingType<V>());
    e.ulSize = static_cast<std::uint32_t>(sizeof(V));
    e.value = &adoBindingLocation<Value>;
    e.status = &adoBindingLocation<Status>;
    e.fModify = modify;
    return e;
}

// The record-binding interface of a record set (obtained by the interface query:
// IADORecordBindingPtr binding(recordset);). Each call raises the COM error on failure.
class IADORecordBinding {
public:
    // Ties the record to the record set and fills it from the current row (when there is one);
    // every later move fills it again. A record set holds one bound record at a time.
    virtual HRESULT BindToRecordset(CADORecordBinding* record) = 0;
    // Starts a new row made of the record's values; the record set's Update stores it.
    virtual HRESULT AddNew(CADORecordBinding* record) = 0;
    // Puts the record's values into the current row; the record set's Update stores them.
    virtual HRESULT Update(CADORecordBinding* record) = 0;

protected:
    virtual ~IADORecordBinding() = default;
};
using IADORecordBindingPtr = _com_ptr_t<IADORecordBinding>;
