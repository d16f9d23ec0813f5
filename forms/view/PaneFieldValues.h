#pragma once
// What the page pane's parts read alike of a field: its text in the field-value table, whether that
// text carries a format block, and whether its type code is one of the number kinds.

#include "forms/model/CPageItem.h"
#include "forms/model/FieldTypes.h"

#include "core/FieldText.h"
#include "platform/rw/RWCString.h"

#include <cstdint>

// The entry's text; empty for an entry without one.
inline RWCString fieldTextOf(const CFieldValueRef& ref) {
    return ref.text ? *ref.text : RWCString();
}

inline RWCString fieldText(const CFieldValueTable& values, std::int32_t fieldNo) {
    return fieldTextOf(values.at(static_cast<std::uint32_t>(fieldNo)));
}

// Whether the entry's text carries a format block to paint by: it begins with the block's mark
// and is no plain value (a client's name may begin so, and is shown whole).
inline bool hasFormatBlock(const CFieldValueRef& ref) {
    return ref.text && !(ref.plainText && *ref.plainText) && startsWithCurrencySign(*ref.text);
}

inline bool hasFormatBlock(const CFieldValueTable& values, std::int32_t fieldNo) {
    return hasFormatBlock(values.at(static_cast<std::uint32_t>(fieldNo)));
}

// The code (not the type word) is exactly one of the number kinds.
inline bool isNumericCode(std::uint32_t code) {
    return code == DOUBLE_FIELD || code == FLOAT_FIELD || code == LONG_FIELD || code == SINGLE_FIELD;
}
