#pragma once
// The new year of the client database: the municipal taxes of the tax-return rows refreshed from
// the year's tables, those rows reset for the new year's work after an import of the previous
// year, and the server database rolled over to the new year in place.
//
// Each runs in one transaction on the connection it is given: it changes every row it should or,
// after a failure, none. A NULL in a column read counts as the empty text or 0. A table of rates
// that is missing or malformed changes nothing.

#include "platform/ado/Ado.h"
#include "platform/rw/RWCString.h"

#include <functional>

namespace newyear {

struct CRunResult {
    enum Outcome { Done, TablesUnusable, NoRight, AlreadyRolled, Failed };
    Outcome outcome = Failed;
    long rows = 0;
    // The deferrals deleted by the server's roll-over.
    long deferrals = 0;
    // What went wrong, in the program's words; empty after Done.
    RWCString message;
};

// The role whose members may roll the server database over; the database grants it, not a setting.
inline constexpr const char kRollOverRole[] = "rovantak_arsskifte";

// The empty text when both municipal tax tables of the program folder can be read; otherwise the
// message that names the table.
RWCString municipalTaxTablesProblem();

// The three rates of every tax-return row whose client has a base row (a row with its own
// municipal tax keeps its rates), in one transaction; `progress` is told the rows done of all.
// The program rows are locked against other writers for the run, as for the roll-over: another
// workstation's change of a rate or a municipality meanwhile waits for it and is stored after it.
CRunResult updateKommunalskatter(const _ConnectionPtr& connection,
                                 const std::function<void(long done, long total)>& progress = {});
// The rates refreshed and the row ready for the new year: status 32, the status, deferral and SRU
// dates empty, the SRU mark cleared; the fiscal year and everything else stay. `progress` as above.
CRunResult resetTaxProgramDataForNewYear(const _ConnectionPtr& connection,
                                         const std::function<void(long done, long total)>& progress = {});

// True when the server lets the connection's user roll the database over: a member of
// kRollOverRole or a superuser.
bool serverGrantsRollOver(const _ConnectionPtr& connection);
// Rows handled so far of the total; called once with 0 before the first row is written.
using CRowProgress = std::function<void(long done, long total)>;

// True when the server database has been rolled over to `year`; asked before the user confirms.
bool serverRolledOverTo(const _ConnectionPtr& connection, const RWCString& year);
// The refusal of a second roll-over to `year`.
RWCString alreadyRolledOverText(const RWCString& year);
// The municipality's name without the stray diaeresis characters (0xA8) an old import left in it.
RWCString withoutDiaeresis(const RWCString& name);

// The server database rolled over to `year` ("2014"): every program row's municipality cleaned
// of its diaeresis, its rates refreshed, the deferral kind of a non-person reset unless it is
// individual, the tax-return rows' fiscal years moved one year on, status, dates and SRU mark
// reset and the document file name cleared; every deferral deleted; and the year recorded, so that
// a second run for the same year is refused. All of it or nothing. The program rows and the
// deferrals are locked against changes for the run: another workstation's change waits for it and
// is stored after it, never written over; a second roll-over at once waits and is then refused.
CRunResult rollServerToNewYear(const _ConnectionPtr& connection, const RWCString& year,
                               const CRowProgress& progress = {});

// What the user is told after a roll-over to `year` that carried `vatKinds` clients' VAT kinds over.
RWCString rollOverSummary(const RWCString& year, const CRunResult& result, long vatKinds);

// The fiscal year one year on: YYYYMMDD and ranges of two, the short forms given their century
// by the window of the current year; any other text kept as it is.
RWCString nextFiscalYear(const RWCString& stored);

} // namespace newyear
