#pragma once
// What the project manager needs of the entry texts that name form instances and pages (ADRESSLISTA,
// Nr2-ADRESSLISTA, 2604-3): the parse of an item's key into form, copy and page, and the plain
// report key of a form. Kept in a namespace of its own beside the framework's general entry-text
// utilities, so that the two never meet at link time.

#include "platform/rw/RWCString.h"

#include <cstdint>

namespace projectentries {

// [Nr<copy>-]<report key>[-<page position>[-<field number>]], in any letter case. True when the
// form has a page at that position (the first when none is named) and the copy is 1 or the form
// allows copies; the outputs hold what was read either way.
bool parseEntry(const RWCString& text, std::int32_t& formNo, std::int32_t& copyNo, std::int32_t& pageKey);
// The form whose report key is exactly the text; 0 when none is.
std::int32_t formNoOfKey(const RWCString& key);
// The page key of the form's page at that 1-based position among its page files; 0 when none.
std::int32_t pageKeyAtPosition(std::int32_t formNo, std::int32_t position);
// The form's entry text with copy 1 and no page: its report key.
RWCString plainKey(std::int32_t formNo);

} // namespace projectentries
