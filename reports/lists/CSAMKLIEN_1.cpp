/*
 * Turns the choices at the top of form 130 into one SQL statement and writes the rows it returns.
 * recalculate() settles the choices and their defaults and then calls fill(), which reads them
 * back from the fields, appends a condition for each one that restricts the list and reads the
 * rows. A changed choice or an accepted range goes through refresh(), which marks the copy out of
 * date and recalculates. The sort order lives in the settings rather than in the field, so it has
 * to be stored before each refresh.
 */
#include "reports/lists/CSAMKLIEN_1.h"

#include "reports/ReportSettings.h"
#include "reports/lists/CLISTAKLIENTER_1.h"

#include "core/Dates.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

namespace {

constexpr std::int32_t kForm = 130;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

using T = CLISTAKLIENTER_1;

// Choices are compared as text, so the strings offered by fillList(), the defaults and the tests
// in fill() have to be identical.
constexpr const char* kAllDates = "Alla datum";
constexpr const char* kBetween = "Datum mellan";
constexpr const char* kAllStatuses = "Alla deklarationer";
constexpr const char* kAllDeferrals = "Alla";
constexpr const char* kNoDeferral = "Inget anstånd"_cp;
constexpr const char* kDefaultSort = "Organisationsnummer";
constexpr const char* kReading = "Läser in klienter. Var god dröj..."_cp;

enum : std::int32_t {
    F_STAFF = id(600),
    F_STATUS = id(601),
    F_STATUS_DATES = id(602),
    F_STATUS_RANGE = id(603),
    F_DEFERRAL = id(604),
    F_DEFERRAL_DATES = id(605),
    F_DEFERRAL_RANGE = id(606),
    F_SORT = id(690),
    F_FIRST_ROW = id(5),
};

CPagedListLayout layout() {
    CPagedListLayout l;
    l.formNo = kForm;
    l.rowsPerCopy = 33;
    // Columns 5 to 11 are the ones writeRow() fills; a column added here needs a line there as
    // well.
    l.rowFields = {5, 6, 7, 8, 9, 10, 11};
    l.countField = 500;
    l.sharedFields = {600, 601, 602, 603, 604, 605, 606, 690};
    l.linkField = 4;
    l.keyField = 6;
    l.linkText = CClientListForm::kLinkText;
    l.exportable = false;
    return l;
}

// The condition of a status choice, and whether it has one.
bool statusCondition(const RWCString& choice, RWCString& condition) {
    if (choice == "Klara deklarationer") {
        // This choice covers four status codes at once, so it is caught before statusTextToCode(),
        // which gives a single code. COALESCE makes a row without a status count as status 0, here
        // and in the last branch.
        condition = "COALESCE(APPDATA.Status, 0) IN (1, 2, 4, 8)";
    } else if (choice == "SRU lämnad"_cp) {
        // The two SRU choices test columns of their own and leave Status out of the condition.
        condition = "COALESCE(APPDATA.SruLamnad, 0) = 1";
    } else if (choice == "Lämnas via SRU"_cp) {
        condition = "COALESCE(APPDATA.LamnasViaSRU, 0) = 1";
    } else {
        const std::int32_t code = CRvForm::statusTextToCode(choice);
        // Code 63 is the answer for a choice that restricts nothing: condition stays untouched and
        // fill() adds no text.
        if (code == 63) {
            return false;
        }
        condition = "COALESCE(APPDATA.Status, 0) = " + std::to_string(code);
    }
    return true;
}

// The date column of a status choice: none for "Alla deklarationer" and "Lämnas via SRU".
RWCString statusRangeColumn(const RWCString& choice) {
    // The choice tests a flag, which has no day to compare; the empty column makes addRange()
    // leave the statement alone.
    if (choice == "Lämnas via SRU"_cp) {
        return RWCString();
    }
    return CRvForm::statusDateColumn(CRvForm::statusTextToCode(choice));
}

// "column between the range's days, both included", the days as parameters; nothing for an empty
// range or a column of none.
void addRange(RWCString& statement, BoundValues& values, const RWCString& column, const RWCString& range) {
    if (column.isNull() || range.isNull()) {
        return;
    }
    RWCString first, last;
    splitDateRange(range, first, last);
    // The placeholders are matched by position, so the first day must be appended before the last,
    // and text and values must grow together.
    statement += " AND " + column + " >= ? AND " + column + " <= ?";
    values.emplace_back(first);
    values.emplace_back(last);
}

} // namespace

CSAMKLIEN_1::CSAMKLIEN_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CClientListForm(collection, formKey, copyNo, layout()) {}

std::int32_t CSAMKLIEN_1::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CRvForm::fillList(fieldId, list);
    switch (fieldId) {
    case F_STAFF:
        appendStaffChoices(list);
        break;
    case F_STATUS:
        // statusCondition() and statusRangeColumn() compare these texts letter by letter; one
        // reworded here alone would miss its branch there.
        appendChoices(list, {kAllStatuses, "Ej påbörjade deklarationer"_cp, "Påbörjade deklarationer"_cp,
                             "Klara deklarationer", "Klara deklarationer hos klient",
                             "Klara underskrivna deklarationer", "Klara lämnade till skattemyndighet"_cp,
                             "SRU lämnad"_cp, "Lämnas via SRU"_cp});
        break;
    case F_STATUS_DATES:
    case F_DEFERRAL_DATES:
        appendChoices(list, {kAllDates, kBetween});
        break;
    case F_DEFERRAL:
        appendChoices(list, {kAllDeferrals, kNoDeferral, "Enligt plan", "Individuellt"});
        break;
    case F_SORT:
        appendChoices(list, {"Kundnummer som siffror", "Kundnummer som text", kDefaultSort, "Namn",
                             "Handläggare"_cp, "Status", "Anstånd"_cp, "Lämnas via sru"_cp});
        break;
    default:
        break;
    }
    return answer;
}

std::int32_t CSAMKLIEN_1::recalculate() {
    const std::int32_t answer = recalculateWithoutExport();
    CProgramSettings settings = reportSettings();
    // Copy 1 owns the choices. Only there are they enabled, while the other copies take status,
    // deferral and sort order from it.
    if (getCopyNo() == 1) {
        enableFields(1, {F_STAFF, F_STATUS, F_STATUS_DATES, F_DEFERRAL, F_DEFERRAL_DATES, F_SORT});
        for (const auto& [choice, range] :
             {std::pair{F_STATUS_DATES, F_STATUS_RANGE}, std::pair{F_DEFERRAL_DATES, F_DEFERRAL_RANGE}}) {
            // A range can be typed only while its choice is "Datum mellan". Under any other choice
            // it is emptied, so that an old range does not come back when the choice is switched
            // again.
            const bool between = getXField(choice) == kBetween;
            enableField(range, between ? 1 : 0);
            if (!between) {
                setField(range, RWCString());
            }
        }
    } else {
        // On the later copies an empty staff choice becomes all staff only when the settings name
        // no default staff member; otherwise the field stays empty.
        if (settings.getSettingBasuppgifterDefaulthandlaggare().isNull() && getXField(F_STAFF).isNull()) {
            setField(F_STAFF, RWCString(kAllStaff));
        }
        for (const std::int32_t field : {F_STATUS, F_DEFERRAL, F_SORT}) {
            setField(field, getXField(field, 1));
        }
    }
    // Fills empty fields only, so a choice already made survives the recalculation.
    const auto defaultFor = [this](std::int32_t field, const char* text) {
        if (getXField(field).isNull()) {
            setField(field, RWCString(text));
        }
    };
    defaultFor(F_STATUS, kAllStatuses);
    defaultFor(F_STATUS_DATES, kAllDates);
    defaultFor(F_DEFERRAL, kAllDeferrals);
    defaultFor(F_DEFERRAL_DATES, kAllDates);
    // The stored order overwrites whatever the field shows. A newly picked order would be lost
    // here if fieldChanged() did not call storeSort() before refresh().
    const RWCString sort = settings.getSettingBasuppgifterAnstandsortering();
    setField(F_SORT, sort.isNull() ? RWCString(kDefaultSort) : sort);
    // Comes after the defaults because fill() reads the choices from the fields.
    if (!list_.isComputed()) {
        fill();
    }
    return answer;
}

void CSAMKLIEN_1::fill() {
    // Each condition begins with " AND ", which relies on the base statement already having a
    // WHERE clause. Where a condition holds a placeholder, its value is appended in the same step,
    // so that the two stay in the same order.
    RWCString statement = T::taxRowsStatement();
    BoundValues values = T::taxRowsValues();
    const RWCString staff = getXField(F_STAFF);
    if (staff != kAllStaff) {
        statement += " AND " + staffEquals("APPDATA.Handlaggare");
        values.emplace_back(staff);
    }
    const RWCString status = getXField(F_STATUS);
    RWCString condition;
    if (statusCondition(status, condition)) {
        statement += " AND " + condition;
    }
    const RWCString deferral = getXField(F_DEFERRAL);
    const std::int32_t deferralCode = anstandTextToCode(deferral);
    // Both "Alla" and a text whose code is 4 leave the deferral unrestricted. A row without a
    // stored deferral counts as 0.
    if (deferral != kAllDeferrals && deferralCode != 4) {
        statement += " AND COALESCE(APPDATA.Anstand, 0) = " + std::to_string(deferralCode);
    }
    // A range of a status without a date of its own restricts nothing.
    if (getXField(F_STATUS_DATES) != kAllDates) {
        addRange(statement, values, statusRangeColumn(status), getXField(F_STATUS_RANGE));
    }
    // A deferral range needs a kind of deferral that has a date column, so it is skipped for
    // "Alla" and "Inget anstånd" even if a range is filled in.
    if (getXField(F_DEFERRAL_DATES) != kAllDates && deferral != kAllDeferrals && deferral != kNoDeferral) {
        addRange(statement, values, anstandDateColumn(deferralCode), getXField(F_DEFERRAL_RANGE));
    }
    // The order has to be the last piece, since a condition after it would not be valid SQL.
    const RWCString order = getOrderBy(getXField(F_SORT), 8);
    if (!order.isNull()) {
        statement += " " + order;
    }
    CDataBase* db = database();
    if (db) {
        db->reportStatusText(kReading);
    }
    const CListRows rows = readRows("CSAMKLIEN_1::recalculate", statement, values);
    const auto count = static_cast<std::int32_t>(rows.size());
    // When the new list needs fewer copies than the form now has, the first row of copy 1 is
    // requested, as the copy on display may be one that the shorter list does not need.
    if (list_.copiesFor(count) < getNoOfCopies(kForm)) {
        requestShowField(F_FIRST_ROW, 1);
    }
    list_.fill(count, [&](std::int32_t index, std::int32_t copyNo, std::int32_t row) {
        writeRow(rows[static_cast<std::size_t>(index)], copyNo, row);
    });
    if (db) {
        db->reportStatusText(RWCString());
    }
}

// Used by fill() and rewriteRow() alike, so a row looks the same after an edit as after a full
// read. The indexes belong to the columns of taxRowsStatement(); a row from another statement
// would not fit.
void CSAMKLIEN_1::writeRow(const std::vector<RWCString>& r, std::int32_t copyNo, std::int32_t row) {
    setField(list_.fieldId(5, row), r[T::kCustomNo], copyNo);
    setField(list_.fieldId(6, row), r[T::kPersonalNo], copyNo);
    setField(list_.fieldId(7, row), r[T::kName], copyNo);
    setField(list_.fieldId(8, row), r[T::kHandlaggare], copyNo);
    setField(list_.fieldId(9, row), T::statusText(r), copyNo);
    setField(list_.fieldId(10, row), T::anstandText(r[T::kAnstand]), copyNo);
    setField(list_.fieldId(11, row), yesNoText(wholeNumber(r[T::kLamnasViaSRU])), copyNo);
}

void CSAMKLIEN_1::rewriteRow(const RWCString& clientNo, std::int32_t copyNo, std::int32_t row) {
    // The row as the list shows it, from what the notebook stored; it keeps its place.
    BoundValues values = T::taxRowsValues();
    // The client number goes last because its placeholder is the last in the statement.
    values.emplace_back(clientNo);
    const CListRows rows =
        readRows("CSAMKLIEN_1::runCommand", T::taxRowsStatement() + " AND BASINFO.PersonalNo = ?", values);
    // The choices are not applied here: a client whose new status no longer matches them stays
    // listed until the next fill(). If the query returns nothing, the old row is left as it was.
    if (!rows.empty()) {
        writeRow(rows.front(), copyNo, row);
    }
}

void CSAMKLIEN_1::storeSort() {
    reportSettings().setSettingBasuppgifterAnstandsortering(getXField(F_SORT));
}

void CSAMKLIEN_1::refresh() {
    // The mark is cleared first because recalculate() skips fill() for a list that counts as
    // computed.
    setFormUpToDate(kForm, getCopyNo(), 0);
    recalculate();
    requestShowField(F_FIRST_ROW, getCopyNo());
}

std::int32_t CSAMKLIEN_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    switch (fieldId) {
    case F_STAFF:
    case F_STATUS:
    case F_DEFERRAL:
    case F_SORT:
        // Done for all four choices, since the recalculation in refresh() reloads the order from
        // the settings.
        storeSort();
        refresh();
        break;
    case F_STATUS_DATES:
    case F_DEFERRAL_DATES: {
        const std::int32_t range = fieldId == F_STATUS_DATES ? F_STATUS_RANGE : F_DEFERRAL_RANGE;
        const bool between = getXField(fieldId) == kBetween;
        enableField(range, between ? 1 : 0);
        if (!between) {
            setField(range, RWCString());
        }
        // "Datum mellan" waits for its range.
        if (getXField(fieldId) == kAllDates) {
            refresh();
        }
        break;
    }
    case F_STATUS_RANGE:
    case F_DEFERRAL_RANGE: {
        const RWCString range = getXField(fieldId);
        int endNotBefore = 0;
        // An emptied range is accepted and lifts the restriction. Otherwise the range must be
        // valid and the call must also set endNotBefore, which is read only after the call has
        // returned true. A range that fails either test is emptied without a refresh in this
        // branch.
        if (range.isNull() || (isValidDateRange(range, endNotBefore) && endNotBefore)) {
            refresh();
        } else {
            showMessage(kBadRange, MB_ICONERROR, 0);
            setField(fieldId, RWCString());
        }
        break;
    }
    default:
        break;
    }
    return answer;
}

std::int32_t CSAMKLIEN_1::closing() {
    const std::int32_t answer = CRvForm::closing();
    storeSort();
    return answer;
}

std::int32_t CSAMKLIEN_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    // A field that is not a row link keeps the base class's answer. A link answers 1 whatever
    // runCommand() returns.
    if (list_.rowOfLink(fieldId) < 0) {
        return answer;
    }
    runCommand(kLinkCommand, fieldId);
    return 1;
}

std::int32_t CSAMKLIEN_1::fieldHover(std::int32_t fieldId) {
    return list_.rowOfLink(fieldId) >= 0 ? 1 : CRvForm::fieldHover(fieldId);
}

std::int32_t CSAMKLIEN_1::runCommand(std::int32_t command, std::int32_t fieldId) {
    CRvForm::runCommand(command, fieldId);
    editRowClient(fieldId, 753);
    return 0;
}
