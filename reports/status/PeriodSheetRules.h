#pragma once
// What a row of a client's VAT or payroll work sheet (forms 816 and 817) shows and lets the user
// change, by the services of the client's engagement letter, the period's VAT kind and the
// client's fiscal year; and the reading and writing of the rows of REDOVISNINGSKATTEDEKL.

#include "platform/rw/RWCString.h"

#include <optional>
#include <vector>

class CMyADODataBase;

// The ticked services of the client's REKO1 row.
struct CPeriodServices {
    bool bookkeeping = false;  // Lopande
    bool vatReturn = false;    // Momsredovisning
    bool payroll = false;      // Loneadmin
    bool declarations = false; // Skattedek
};

// A client's row of one period, the columns the sheets use.
struct CPeriodRow {
    RWCString period, momstyp, aktuellmoms;
    RWCString underlagBok, fardigBok, lamnadBok, kommentarMoms;
    RWCString underlagLon, fardigLon, lamnadLon, kommentar;
};

// A cell: whether the row shows its value, and whether the user may change it.
struct CCellRule {
    bool shown = false;
    bool editable = false;
};

// The row of the VAT sheet: the month and kind, the basis and ready dates, the comment and the
// filed date. `fiscalYear` is the tax-return program's Rakenskapsar without blanks.
struct CVatRowRules {
    bool monthShown = true;
    CCellRule basisAndReady, comment, filed;
};
CVatRowRules vatRowRules(const CPeriodServices& services, const CPeriodRow& row, const RWCString& fiscalYear);

// The row of the payroll sheet: the basis and ready dates, the filed date, the month and comment.
struct CPayrollRowRules {
    bool monthShown = false;
    CCellRule basisAndReady, comment, filed;
};
CPayrollRowRules payrollRowRules(const CPeriodServices& services);

// The client's rows, with `ranged` those from the first to the last period (as texts: an empty
// first period takes every period up to the last, an empty last one none), in period order;
// nullopt after the database object's error box.
std::optional<std::vector<CPeriodRow>> readPeriodRows(CMyADODataBase& database, const RWCString& key,
                                                      bool ranged, const RWCString& firstPeriod,
                                                      const RWCString& lastPeriod);
// The client's row of the period, or none (also after the error box).
std::optional<CPeriodRow> readPeriodRow(CMyADODataBase& database, const RWCString& key,
                                        const RWCString& period);
// Writes one column of the client's row of the period; false after the error box or when no row
// was there to change.
enum class CPeriodColumn {
    UnderlagBok,
    FardigBok,
    LamnadBok,
    KommentarMoms,
    UnderlagLon,
    FardigLon,
    LamnadLon,
    Kommentar
};
bool writePeriodCell(CMyADODataBase& database, const RWCString& key, const RWCString& period,
                     CPeriodColumn column, const RWCString& value);
// The services of the client's REKO1 row.
CPeriodServices readPeriodServices(CMyADODataBase& database, const RWCString& key);
