#pragma once
// The two shapes of connection string the system builds: the file database
// ("Provider='Microsoft.JET.OLEDB.4.0'; Data source = <file>") and the server database
// (" driver={...}; server=...; uid=...; pwd=...; database=..."). Values may be quoted with
// apostrophes or quotation marks (doubled inside) or braces ('}}' inside); keys ignore case and
// blanks around them. A server may carry its port after a comma ("host,5432") or in port=.

#include "platform/ado/AdoEngine.h"

#include <string>

namespace ado {

// Raises the COM error for an unknown provider or a string of neither shape.
ConnectionTarget parseConnectionString(const RWCString& text);

// Whether the server database goes through ODBC: when the driver named is not one of
// PostgreSQL's own ("PostgreSQL ANSI", "PostgreSQL Unicode": a name that begins with
// "PostgreSQL"), since only the ODBC driver manager knows the other drivers installed. The rest
// goes through libpq.
bool throughOdbc(const ConnectionTarget& target);

// One attribute of an ODBC connection string with its value between braces (the driver reads
// braces for the driver name, the password and the session settings).
std::string odbcAttribute(const char* key, const std::string& value);
// One attribute whose value the driver takes as it stands: a value with ';', '{' or '}' in it is
// refused (raises), so that it cannot add attributes.
std::string odbcPlainAttribute(const char* key, const std::string& value, const char* what);

} // namespace ado
