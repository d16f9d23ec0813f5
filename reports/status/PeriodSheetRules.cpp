/*
 * Turns a client's agreed services, a period row and the fiscal year into show and edit rules for
 * the VAT and payroll sheets, and reads and writes the rows behind them. The rule functions touch
 * no database: a caller reads the services and rows first and passes them in. Reads go through one
 * column list and one row mapper, while a write changes a single column of a single period.
 */
#include "reports/status/PeriodSheetRules.h"

#include "db/CMyADODataBase.h"
#include "db/TableOps.h"
#include "platform/rw/cp1252Literal.h"
#include "reports/PagedList.h"

namespace {

// The order must match the field array in rowOf, which assigns by position; a column added to one
// alone shifts values into the wrong fields.
const char* kColumns = "Period, Momstyp, Aktuellmoms, UnderlagBok, FardigBok, LamnadBok, KommentarMoms, "
                       "UnderlagLon, FardigLon, LamnadLon, Kommentar";

CPeriodRow rowOf(const std::vector<RWCString>& t) {
    CPeriodRow row;
    RWCString* fields[] = {&row.period,    &row.momstyp,   &row.aktuellmoms,   &row.underlagBok,
                           &row.fardigBok, &row.lamnadBok, &row.kommentarMoms, &row.underlagLon,
                           &row.fardigLon, &row.lamnadLon, &row.kommentar};
    // Stops at the shorter of the two, so missing trailing columns leave their fields empty and
    // extra ones are ignored.
    for (std::size_t i = 0; i < t.size() && i < std::size(fields); ++i) {
        *fields[i] = t[i];
    }
    return row;
}

// A column name can't be bound as a parameter, so writePeriodCell joins it into the statement;
// only these fixed names can get there.
const char* columnName(CPeriodColumn column) {
    switch (column) {
    case CPeriodColumn::UnderlagBok:
        return "UnderlagBok";
    case CPeriodColumn::FardigBok:
        return "FardigBok";
    case CPeriodColumn::LamnadBok:
        return "LamnadBok";
    case CPeriodColumn::KommentarMoms:
        return "KommentarMoms";
    case CPeriodColumn::UnderlagLon:
        return "UnderlagLon";
    case CPeriodColumn::FardigLon:
        return "FardigLon";
    case CPeriodColumn::LamnadLon:
        return "LamnadLon";
    case CPeriodColumn::Kommentar:
        return "Kommentar";
    }
    return "Kommentar";
}

} // namespace

CVatRowRules vatRowRules(const CPeriodServices& services, const CPeriodRow& row,
                         const RWCString& fiscalYear) {
    CVatRowRules rules;
    const bool b = services.bookkeeping;
    const bool v = services.vatReturn;
    // The cells keep their defaults here, neither shown nor editable.
    if (!b && !v) {
        rules.monthShown = false;
        return rules;
    }
    // With the VAT return alone, a row without a VAT kind still shows its dates and comment but
    // locks them; bookkeeping unlocks them regardless of kind.
    const bool workable = b || (v && !row.momstyp.isNull());
    rules.basisAndReady = {true, workable};
    rules.comment = {true, workable};

    // The end of the fiscal year: no end for a short text; the end date's period of a whole range
    // YYYYMMDD-YYYYMMDD; a known end without a period for any other longer text.
    const bool endKnown = fiscalYear.length() > 7;
    // For 20230701-20240630, nine characters are skipped and six taken, giving 202406, comparable
    // with row.period.
    const RWCString endPeriod = fiscalYear.length() == 17 ? fiscalYear(9, 6) : RWCString();
    const RWCString month = row.period.length() == 6 ? row.period(4, 2) : RWCString();
    const CCellRule open{true, true}, closed{false, false}, locked{true, false};
    // A kind and code that disagree, or another kind, leave the filed date empty and closed.
    if (row.momstyp == "Kv" && row.aktuellmoms == "2") {
        if (v) {
            rules.filed = month == "03" || month == "06" || month == "09" || month == "12" ? open : closed;
        }
    } else if (row.momstyp == "År"_cp && row.aktuellmoms == "0") {
        // Without a known end the year is taken to close in December, so 202312 opens. With the
        // end period 202406 only that row opens; the others show the date locked, as they do
        // without the VAT return service.
        if (v && !endKnown && month == "12") {
            rules.filed = open;
        } else if (v && !endPeriod.isNull() && row.period == endPeriod) {
            rules.filed = open;
        } else {
            rules.filed = locked;
        }
    } else if (row.momstyp == "Mån"_cp && row.aktuellmoms == "1") {
        rules.filed = v ? open : closed;
    }
    return rules;
}

// With payroll but no declarations, the basis and ready dates can be edited while the filed date
// is shown locked.
CPayrollRowRules payrollRowRules(const CPeriodServices& services) {
    CPayrollRowRules rules;
    const bool work = services.payroll || services.declarations;
    // The dates show for every row, also where no payroll service is agreed; they change only
    // with the service.
    rules.basisAndReady = {true, work};
    rules.filed = {true, services.declarations};
    rules.monthShown = work;
    rules.comment = {work, work};
    return rules;
}

std::optional<std::vector<CPeriodRow>> readPeriodRows(CMyADODataBase& database, const RWCString& key,
                                                      bool ranged, const RWCString& firstPeriod,
                                                      const RWCString& lastPeriod) {
    RWCString statement =
        RWCString("SELECT ") + kColumns + " FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = ?";
    // Values are bound by position, so they must be added in the order of the question marks.
    BoundValues values{_variant_t(key)};
    if (ranged) {
        statement += " AND Period >= ? AND Period <= ?";
        values.emplace_back(firstPeriod);
        values.emplace_back(lastPeriod);
    }
    statement += " ORDER BY Period";
    const std::optional<CListRows> rows = readListRows(database, "fillPeriodTable", statement, values);
    // A failed read gives nullopt, whereas a client without rows gives an empty vector.
    if (!rows) {
        return std::nullopt;
    }
    std::vector<CPeriodRow> result;
    result.reserve(rows->size());
    for (const std::vector<RWCString>& texts : *rows) {
        result.push_back(rowOf(texts));
    }
    return result;
}

std::optional<CPeriodRow> readPeriodRow(CMyADODataBase& database, const RWCString& key,
                                        const RWCString& period) {
    const std::optional<CListRows> rows = readListRows(
        database, "readPeriodRow",
        RWCString("SELECT ") + kColumns + " FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = ? AND Period = ?",
        {_variant_t(key), _variant_t(period)});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    return rowOf(rows->front());
}

bool writePeriodCell(CMyADODataBase& database, const RWCString& key, const RWCString& period,
                     CPeriodColumn column, const RWCString& value) {
    return database.runOperation("updatePeriodCell", false, [&] {
        COwnConnection db(database);
        // Zero changed rows counts as failure, since an UPDATE never creates a missing period.
        return db.isOpen() && db.execute(RWCString("UPDATE REDOVISNINGSKATTEDEKL SET ") + columnName(column) +
                                             " = ? WHERE PersonalNo = ? AND Period = ?",
                                         {_variant_t(value), _variant_t(key), _variant_t(period)}) > 0;
    });
}

CPeriodServices readPeriodServices(CMyADODataBase& database, const RWCString& key) {
    CPeriodServices services;
    database.getBokforingAndLonExist(key, services.bookkeeping, services.vatReturn, services.payroll,
                                     services.declarations);
    return services;
}
