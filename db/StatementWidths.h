#pragma once
// The widths of the schema's text columns kept by the statements that write rows, as the record
// set keeps them for the rows it writes: a text longer than its column is refused, never stored
// whole (SQLite would) nor cut.

#include "platform/ado/Ado.h"
#include "platform/rw/RWCString.h"

#include <vector>

// Raises DB_E_DATAOVERFLOW, the record set's error for a text too long for its column, when the
// statement would put a text longer than its column's width (in bytes of the code page, as the
// binding counts) into a text column of the schema: a bound value or a text literal in the
// VALUES of an INSERT INTO or the SET of an UPDATE. Other statements and other values pass.
void checkTextWidths(const RWCString& statement, const std::vector<_variant_t>& values);
