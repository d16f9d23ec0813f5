#pragma once
// Values as the connection strings of this layer carry them (ConnectionString.h reads them back).

#include "platform/rw/RWCString.h"

namespace ado {

// The value so that it reads back unchanged and cannot end its attribute or start another one: as
// it is, or between braces ('}' doubled inside) when it holds ';', '{' or '}', begins with a quote
// character, or begins or ends with a blank or a tab.
RWCString connectionStringValue(const RWCString& value);
// The value always between braces, '}' doubled inside.
RWCString bracedConnectionStringValue(const RWCString& value);

} // namespace ado
