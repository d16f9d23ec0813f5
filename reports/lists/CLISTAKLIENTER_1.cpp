/*
 * Lists the active clients' tax-return rows for the staff member named on copy 1. The statement,
 * its values and the texts for status and deferral are static, so that another list can show the
 * same rows. recalculate first settles the sort order and the shared fields, then lets copy 1 fill
 * the whole list if it is not computed. Later copies take their choices from copy 1 and read
 * nothing.
 */
#include "reports/lists/CLISTAKLIENTER_1.h"

#include "reports/StatusTexts.h"

#include "core/Dates.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

#include <iterator>

namespace {

constexpr std::int32_t kForm = 121;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

constexpr std::int32_t kRows = 33;
// Must be one of the texts fillList offers, as it is written to the sort field and handed to
// getOrderBy like a chosen one.
constexpr const char* kDefaultSort = "Kundnummer som siffror";
constexpr const char* kReading = "Läser in klienter. Var god dröj..."_cp;

// The date columns of the statuses, in the statement's order.
constexpr const char* kStatusDates[] = {"DatumPaborjad",     "DatumFardig",        "DatumHosKlient",
                                        "DatumUnderskriven", "DatumLamnadTillSKM", "DatumKontrollerad",
                                        "DatumSRULamnad"};

// fill writes exactly these six row fields; number 8 is not among them.
CPagedListLayout layout() {
    CPagedListLayout l;
    l.formNo = kForm;
    l.rowsPerCopy = kRows;
    l.rowFields = {5, 6, 7, 9, 10, 11};
    l.countField = 500;
    l.sharedFields = {600, 690};
    l.exportable = false;
    return l;
}

} // namespace

CLISTAKLIENTER_1::CLISTAKLIENTER_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CClientListForm(collection, formKey, copyNo, layout()) {}

// The fixed columns follow TaxColumn, and the dates are appended from kStatusDates, starting at
// kFirstDate. The text ends inside its WHERE clause, so a caller can go on with " AND " or a sort
// order.
RWCString CLISTAKLIENTER_1::taxRowsStatement() {
    RWCString statement = "SELECT BASINFO.CustomNo, BASINFO.PersonalNo, BASINFO.Name, APPDATA.Handlaggare, "
                          "APPDATA.Status, APPDATA.Anstand, APPDATA.LamnasViaSRU";
    for (const char* column : kStatusDates) {
        statement += RWCString(", APPDATA.") + column;
    }
    return statement +
           " FROM BASINFO, APPDATA WHERE BASINFO.PersonalNo = APPDATA.PersonalNo AND BASINFO.Arkiverad = 0 "
           "AND " +
           programEquals();
}

// Holds the value for programEquals, which stands first in the statement; values of later
// conditions have to be appended after it.
BoundValues CLISTAKLIENTER_1::taxRowsValues() {
    return {_variant_t("fjalor")};
}

RWCString CLISTAKLIENTER_1::statusText(const std::vector<RWCString>& row) {
    // A full row has 7 fixed columns and 7 dates, 14 in all; a shorter one gives the empty text
    // instead of reading past its end.
    if (row.size() < kFirstDate + std::size(kStatusDates)) {
        return RWCString();
    }
    // The status decides which date column is asked for, and the lambda finds its place in the
    // row: DatumHosKlient is index 2 of kStatusDates, so its value is row[7 + 2].
    return statusWithDate(wholeNumber(row[kStatus]), [&row](const RWCString& column) {
        for (std::size_t i = 0; i < std::size(kStatusDates); ++i) {
            if (column == kStatusDates[i]) {
                return row[kFirstDate + i];
            }
        }
        return RWCString();
    });
}

RWCString CLISTAKLIENTER_1::anstandText(const RWCString& kind) {
    switch (wholeNumber(kind)) {
    case 0:
        return "Inget anstånd"_cp;
    case 1:
        return "Enligt plan";
    case 2:
        return "Individuellt";
    default:
        return RWCString();
    }
}

std::int32_t CLISTAKLIENTER_1::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CRvForm::fillList(fieldId, list);
    if (fieldId == id(690)) {
        appendChoices(list, {"Kundnummer som siffror", "Kundnummer som text", "Organisationsnummer", "Namn",
                             "Status", "Anstånd"_cp, "Lämnas via sru"_cp});
    }
    return answer;
}

std::int32_t CLISTAKLIENTER_1::recalculate() {
    const std::int32_t answer = recalculateWithoutExport();
    const bool firstCopy = getCopyNo() == 1;
    // Only copy 1 accepts a sort order, and it gets the default before fill reads the field. The
    // other copies show copy 1's sort order and staff member.
    if (firstCopy) {
        enableField(id(690), 1);
        if (getXField(id(690)).isNull()) {
            setField(id(690), RWCString(kDefaultSort));
        }
    } else {
        enableField(id(690), 0);
        setField(id(690), getXField(id(690), 1));
        setField(id(600), getXField(id(600), 1));
    }
    setField(id(1), todayDashed());
    if (firstCopy && !list_.isComputed()) {
        fill();
    }
    return answer;
}

std::int32_t CLISTAKLIENTER_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    if (fieldId == id(690)) {
        // The mark is taken down first, because recalculate leaves a computed list alone.
        setFormUpToDate(kForm, getCopyNo(), 0);
        recalculate();
        requestShowField(id(1), 1);
    }
    return answer;
}

void CLISTAKLIENTER_1::fill() {
    RWCString statement = taxRowsStatement();
    BoundValues values = taxRowsValues();
    const RWCString staff = getXField(id(600), 1);
    // The choice of all staff adds no condition. kNoStaff is bound as the empty text, any other
    // choice as itself, and the value is added together with its condition to keep the order of
    // the parameters.
    if (staff != kAllStaff) {
        statement += " AND " + staffEquals("APPDATA.Handlaggare");
        values.emplace_back(staff == kNoStaff ? RWCString() : staff);
    }
    // Added after the staff condition, since ORDER BY has to close the statement.
    const RWCString order = getOrderBy(getXField(id(690), 1), 8);
    if (!order.isNull()) {
        statement += " " + order;
    }
    CDataBase* db = database();
    if (db) {
        db->reportStatusText(kReading);
    }
    const CListRows rows = readRows("CLISTAKLIENTER_1::recalculate", statement, values);
    const auto count = static_cast<std::int32_t>(rows.size());
    // Copy 1 is asked for before the list shrinks: 40 rows at 33 a copy need two copies, so with
    // three present the view moves to the first.
    if (list_.copiesFor(count) < getNoOfCopies(kForm)) {
        requestShowField(id(1), 1);
    }
    list_.fill(count, [&](std::int32_t index, std::int32_t copyNo, std::int32_t row) {
        const std::vector<RWCString>& r = rows[static_cast<std::size_t>(index)];
        setField(list_.fieldId(5, row), r[kCustomNo], copyNo);
        setField(list_.fieldId(6, row), r[kPersonalNo], copyNo);
        setField(list_.fieldId(7, row), r[kName], copyNo);
        setField(list_.fieldId(9, row), statusText(r), copyNo);
        setField(list_.fieldId(10, row), anstandText(r[kAnstand]), copyNo);
        setField(list_.fieldId(11, row), yesNoText(wholeNumber(r[kLamnasViaSRU])), copyNo);
    });
    // Emptied only after the rows are written, so the message stands through both the reading and
    // the filling.
    if (db) {
        db->reportStatusText(RWCString());
    }
}
