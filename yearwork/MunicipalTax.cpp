/*
 * Finds a client's municipal tax, parish tax and burial fee in the year's two reference tables,
 * and hands them back as loose rates or stores them in a client record. Both ways try the code
 * first and turn to the names of municipality and parish only when the code gives no row. Moving a
 * record on one year empties its marks of the old year and ends with the same refresh.
 */
#include "yearwork/MunicipalTax.h"

#include "core/Dates.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "core/ReferenceTablesTaxRates.h"
#include "core/SwedishText.h"
#include "forms/model/CPrivatePart.h"

#include <optional>

namespace {

// The look-ups open a table with its six columns and at most this many rows.
constexpr int kColumns = 6;
constexpr int kRowLimit = 2600;
// The kinds of return that pay neither parish tax nor burial fee.
bool withoutChurchFees(int kind) {
    return kind == 2 || kind == 4;
}

// One table row copied out, texts without trailing blanks and rates as numbers, so that it
// outlives the table model local to the look-up.
struct CTaxRow {
    RWCString kommun;
    RWCString forsamling;
    RWCString code;
    double kommunSkatt = 0;
    double forsamlSkatt = 0;
    double begravSkatt = 0;
};

// The comma becomes a point before the conversion: "31,25" is read as 31.25.
double rate(const RWCString& cell) {
    return stringToDouble(commaToPoint(cell));
}

// A template because the two look-ups use different model types; both must give the same six
// columns, counted from 1.
template <class Model> CTaxRow rowOf(Model& model, int row) {
    CTaxRow r;
    r.kommun = model.cellText(1, row).strip(RWCString::trailing);
    r.forsamling = model.cellText(2, row).strip(RWCString::trailing);
    r.kommunSkatt = rate(model.cellText(3, row));
    r.forsamlSkatt = rate(model.cellText(4, row));
    r.begravSkatt = rate(model.cellText(5, row));
    r.code = model.cellText(6, row).strip(RWCString::trailing);
    return r;
}

std::optional<CTaxRow> findByCode(const RWCString& code) {
    // A code of any other length is never looked up, so an empty or half-typed one sends the
    // caller on to the names.
    if (code.length() != 6) {
        return std::nullopt;
    }
    KodListVRowModel table(kColumns, kRowLimit, municipalTaxCodeTable());
    int row = 0;
    // A table that does not open counts as no match, just like a code without a row; `row` is used
    // only after a find.
    if (!table.isOpen() || !table.findRow(row, code)) {
        return std::nullopt;
    }
    return rowOf(table, row);
}

std::optional<CTaxRow> findByName(const RWCString& kommun, const RWCString& forsamling) {
    KommunListVRowModel table(kColumns, kRowLimit, municipalTaxNameTable());
    int row = 0;
    if (!table.isOpen() || !table.findRow(row, kommun, forsamling)) {
        return std::nullopt;
    }
    return rowOf(table, row);
}

void applyRates(const CTaxRow& row, int member, int kind, double& kommunSkatt, double& forsamlSkatt,
                double& begravSkatt) {
    kommunSkatt = row.kommunSkatt;
    // Member 1 with kind 2 pays neither fee; member 0 with kind 1 pays no parish tax but still the
    // burial fee.
    forsamlSkatt = member != 0 && !withoutChurchFees(kind) ? row.forsamlSkatt : 0;
    begravSkatt = withoutChurchFees(kind) ? 0 : row.begravSkatt;
}

// The record takes the row's names and code too, so a row found by its names fills in the code,
// and a later refresh can go by that.
void applyRow(CPrivatePart& record, const CTaxRow& row) {
    record.Kommun = row.kommun;
    record.Forsamling = row.forsamling;
    record.LfkKod = row.code;
    record.KommunSkatt = row.kommunSkatt;
    record.setForsamlingsSkatt(record.MedlemISvenskaKyrkan == 0 ? 0 : row.forsamlSkatt);
    record.setBegravSkatt(row.begravSkatt);
}

RWCString tableName(const char* kind) {
    const RWCString year(kProgramYear);
    return "KOMM" + year(2, 2) + kind + ".ARR";
}

} // namespace

RWCString municipalTaxCodeTable() {
    return tableName("02");
}

RWCString municipalTaxNameTable() {
    return tableName("01");
}

void getKommunalskatt(const RWCString& code, const RWCString& kommun, const RWCString& forsamling, int member,
                      int kind, double& kommunSkatt, double& forsamlSkatt, double& begravSkatt) {
    if (const auto row = findByCode(code)) {
        applyRates(*row, member, kind, kommunSkatt, forsamlSkatt, begravSkatt);
        return;
    }
    // Tested only after the code has failed: a good code gives its rates even when a name is
    // empty.
    if (kommun.isNull() || forsamling.isNull()) {
        kommunSkatt = forsamlSkatt = begravSkatt = 0;
        return;
    }
    if (const auto row = findByName(kommun, forsamling)) {
        applyRates(*row, member, kind, kommunSkatt, forsamlSkatt, begravSkatt);
    }
}

void refreshKommunalskatt(CPrivatePart& record) {
    if (const auto row = findByCode(record.LfkKod)) {
        applyRow(record, *row);
        return;
    }
    if (record.Kommun.isNull() || record.Forsamling.isNull()) {
        record.Forsamling = RWCString();
        record.LfkKod = RWCString();
        record.KommunSkatt = 0;
        record.setForsamlingsSkatt(0);
        record.EgenKommunalSkatt = 0;
        record.EgenForsamlingsSkatt = 0;
        return;
    }
    if (const auto row = findByName(record.Kommun, record.Forsamling)) {
        applyRow(record, *row);
    }
}

void rollKlientToNextYear(CPrivatePart& record) {
    // A fiscal year of short dates gets its century by the window of this year, so that 120101
    // means 2012 and not 1912; then both ends move on one year.
    record.setRakenAr(nextYearDate(completeCentury(record.getRakenAr(), 1)).strip(RWCString::both));
    record.ExportedSRUDate = RWCString();
    record.setAnstandsDatumEnligtPlan(RWCString());
    record.setAnstandsDatumIndividuellt(RWCString());
    record.setStatus(32);
    // The setters share one signature, so a further date to be emptied only needs a place in this
    // list.
    for (auto setter : {&CPrivatePart::setDatumPoborjad, &CPrivatePart::setDatumFardig,
                        &CPrivatePart::setDatumHosKlient, &CPrivatePart::setDatumUnderskriven,
                        &CPrivatePart::setDatumLamnadTillSKM, &CPrivatePart::setDatumSRULamnad}) {
        (record.*setter)(RWCString());
    }
    record.setSruLamnad(0);
    // None of the fields emptied above takes part in the look-up, which goes by the code and names
    // the record already has.
    refreshKommunalskatt(record);
}
