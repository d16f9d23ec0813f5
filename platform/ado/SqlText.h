#pragma once
// Reading statement texts inside the layer: how many statements a text holds, which single table
// a SELECT reads (so that its rows can be written back), and which names are plain identifiers.

#include "platform/rw/RWCString.h"

#include <string>
#include <string_view>

namespace ado {

// True when the text holds at most one statement (a trailing ';' and comments allowed). Quoted
// texts, quoted names, comments and dollar quotes are skipped.
bool isSingleStatement(std::string_view sql);

// The '?' marks of bound values outside quoted texts, names and comments.
std::size_t countPlaceholders(std::string_view sql);

// The text with those marks numbered as PostgreSQL's own protocol takes them: $1, $2, ...
std::string numberedPlaceholders(std::string_view sql);

// The table of "SELECT ... FROM table [WHERE|ORDER BY ...]", or empty when the statement reads
// several tables, aggregates, or is no plain SELECT.
RWCString singleTableOf(std::string_view sql);

// A name that may stand unquoted in a statement: a letter or '_', then letters, digits or '_'.
bool isPlainIdentifier(std::string_view name);

// The name between double quotes, with each '"' doubled.
RWCString quoteIdentifier(std::string_view name);

} // namespace ado
