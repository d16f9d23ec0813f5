/*
 * Numbers objects by their address in the order met, so that a repeated object can be stored as an
 * index.
 */
#include "platform/rw/RWPersist.h"

#include <algorithm>

void rwThrowBadReference() {
    throw RWInternalErr("[REF] Bad persistence reference");
}

std::int32_t RWPersistTable::add(const void* object) {
    objects_.push_back(object);
    return entries() - 1;
}

// Scans from the front and compares addresses, so equal but separate objects have separate
// numbers.
std::int32_t RWPersistTable::indexOf(const void* object) const {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    return it == objects_.end() ? -1 : static_cast<std::int32_t>(it - objects_.begin());
}

const void* RWPersistTable::at(std::int32_t index) const {
    return index >= 0 && index < entries() ? objects_[static_cast<std::size_t>(index)] : nullptr;
}
