#pragma once
// The reading and filling of a long list under the program's progress dialog: a list of at least
// longListRows() rows says what it does and how far it has come, keeps the windows painting and
// offers Avbryt, after which the list shows no row. A list only reads, so Avbryt changes nothing in
// the database.

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <functional>

// Told the number of rows done, reports how far the work has come; false once Avbryt was chosen.
using CListStep = std::function<bool(std::int32_t done)>;

// Runs work(step) over `rows` rows, under the progress dialog titled `title` with `cancelNote` when
// the rows reach longListRows() and no long list work runs already (else its steps report nothing
// and never stop it). The work answers false when a step stopped it; so does this.
bool runListWork(const RWCString& title, const RWCString& cancelNote, std::int32_t rows,
                 const std::function<bool(const CListStep& step)>& work);

// What Avbryt leaves of a list, for the dialog of its reading and of its filling.
RWCString longListCancelNote();

// The least number of rows worked on under the dialog: about a second's work on a slow workstation.
std::int32_t longListRows();
// Sets it (tests try the dialog on a few rows) and returns the one it replaces.
std::int32_t setLongListRows(std::int32_t rows);
