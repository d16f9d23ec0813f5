#pragma once
// Helpers shared by the layer's connection, command and record set objects.

#include "platform/ado/Ado.h"
#include "platform/ado/AdoEngine.h"

#include <vector>

namespace ado {

bool wantsTable(long options);
bool wantsNoRecords(long options);
// The statement of a command text: a table name (adCmdTable) becomes the reading of the whole
// table; a text of more than one statement is refused.
RWCString statementOf(const _bstr_t& text, long options, const char* source);
std::vector<Param> commandParams(_Command& command);
// The type a value is bound as for a column of that type.
DataTypeEnum bindingTypeOf(DataTypeEnum columnType);

} // namespace ado
