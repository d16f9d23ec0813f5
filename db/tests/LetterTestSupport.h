#pragma once
// Helpers for the tests of the letter, template, document, checklist and notification tables, on
// top of the shared database fixture (and insertRow of the staff tests): whole records put in by bound
// statements and the operation names of the error boxes shown.

#include "DbTestSupport.h"
#include "StaffTestSupport.h"

#include "core/CTextList.h"

#include <utility>

namespace dbtest {

// The operation names of the error boxes shown ("Det har gått fel i funktionen 'name'"), in order;
// a box of another kind gives its whole text.
std::vector<RWCString> errorBoxNames(const CRecordingServices& boxes);

} // namespace dbtest
