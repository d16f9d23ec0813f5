#pragma once
// The schema work of the start-up's upgrades, on one open connection so that a batch of it can be
// one transaction: how a table of the database stands against this version's schema, and the
// changes that bring it there. Tables and columns are named as the schema names them (letter
// case aside); a name the schema does not have raises the COM error, as every failure here does.
//
// The record classes bind a row's columns by position, so a table is as in the schema only with
// the schema's columns in the schema's order; a column added at the end leaves the table to be
// built anew in that order.

#include "platform/ado/Ado.h"
#include "platform/rw/RWCString.h"

#include <string_view>
#include <vector>

namespace schemaupgrade {

bool tableExists(const _ConnectionPtr& connection, std::string_view table);
bool columnExists(const _ConnectionPtr& connection, std::string_view table, std::string_view column);
// The column is there with the type and width the schema declares.
bool columnAsInSchema(const _ConnectionPtr& connection, std::string_view table, std::string_view column);
bool hasPrimaryKey(const _ConnectionPtr& connection, std::string_view table);
// The table is there with exactly the schema's columns, in its order, of its types, and with its
// primary key.
bool tableAsInSchema(const _ConnectionPtr& connection, std::string_view table);
// The tables of the schema, in its order, that are missing or not as in the schema.
std::vector<const char*> tablesNotAsInSchema(const _ConnectionPtr& connection);
// Makes the texts the question above compares a file database's tables with, once in the process;
// from any thread, so that a caller can have them made on another thread before it asks.
void prepareTablesCheck();

// Adds the column at the end of the table with the schema's declaration (its default fills the
// rows there are).
void addColumn(const _ConnectionPtr& connection, std::string_view table, std::string_view column);
// Creates the table when it is missing; otherwise puts a new table of the schema's definition in
// its place that keeps the values of every column the two have in common. Columns the schema
// does not have go with the old table.
void rebuildTable(const _ConnectionPtr& connection, std::string_view table);
// Gives the rows whose column is NULL the value; the count of rows changed.
long fillNullColumn(const _ConnectionPtr& connection, std::string_view table, std::string_view column,
                    const _variant_t& value);

} // namespace schemaupgrade
