#pragma once
// The check of a table name that a caller of the letter, template, document, checklist and
// notification operations passes.

#include "platform/ado/Ado.h"
#include "platform/rw/RWCString.h"

#include <span>

namespace lettertables {

// The table's name as the schema spells it when `name` is one of `allowed` (letter case ignored);
// otherwise raises the COM error, so that a name from a caller never reaches a statement unchecked.
const char* checkedTable(const RWCString& name, std::span<const char* const> allowed);

} // namespace lettertables
