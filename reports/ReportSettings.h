#pragma once
// The settings as the reports read them: this program's per-year keys of the edition's year, the
// same object the database object reads its own settings through. Read afresh at every use.

#include "core/CProgramSettings.h"

CProgramSettings reportSettings();
// `databas\typ` as the database object takes it: true for the file database (1; an unset 0 is
// written as 1 by the database object), false for the server database.
bool reportsUseFileDatabase();
