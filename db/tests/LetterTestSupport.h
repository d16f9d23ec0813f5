#pragma once
// Helpers for the tests of the letter, template, document, checklist and notification tables, on
// top of the shared database fixture (and insertRow of the staff tests): whole records put in by bound
// statements, writes the database refuses, and the operation names of the error boxes shown.

#include "DbTestSupport.h"
#include "StaffTestSupport.h"

#include "core/CTextList.h"

#include <utility>

namespace dbtest {

// From now on the database refuses every INSERT, UPDATE and DELETE on the table (or only those
// named, "INSERT" for example), as a full disk or a lost server would.
void refuseWrites(const Environment& env, const char* table,
                  const char* events = "INSERT OR UPDATE OR DELETE");

// The operation names of the error boxes shown ("Det har gått fel i funktionen 'name'"), in order;
// a box of another kind gives its whole text.
std::vector<RWCString> errorBoxNames(const CRecordingServices& boxes);

} // namespace dbtest
