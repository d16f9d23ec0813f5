/*
 * Lists the clients of one program with their main tax form, staff member and status. The choices
 * on copy 1 become a statement with bound values, recalculate reads its rows once, and the paged
 * list spreads them over the copies. The list's computed mark decides whether a recalculation
 * reads again, so refill takes it down before it asks for a new read. An edit from a row ends in
 * the same path.
 */
#include "reports/lists/CHUVUDBLANKETT_1.h"

#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

using namespace clientlists;

namespace {

constexpr std::int32_t kForm = 160;
constexpr std::int32_t kTaxReturnPage = 753;

// Field numbers carry the form number in front: id(600) is 160 * 1000000 + 600 = 160000600.
constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

// Row 0's fields: link, customer number, key, name, main tax form, staff member, status.
enum : std::int32_t {
    R_LINK = 4,
    R_CUSTOM_NO = 5,
    R_KEY = 6,
    R_NAME = 7,
    R_MAIN_FORM = 8,
    R_STAFF = 9,
    R_STATUS = 10
};
enum : std::int32_t {
    F_MAIN_FORM = id(600),
    F_STAFF = id(601),
    F_STATUS = id(602),
    F_SORT = id(690),
};
constexpr std::int32_t kPrintField = 950;

// The statement's columns, in order.
enum : std::size_t { C_KEY, C_CUSTOM_NO, C_NAME, C_STAFF, C_STATUS };

// Serves both as the first choice and as the value that means no condition in statement, so both
// must use this one text.
constexpr const char* kAllMainForms = "Alla huvudblanketter";

CChoiceClientList::CKind kind() {
    return {kForm,
            {R_CUSTOM_NO, R_KEY, R_NAME, R_MAIN_FORM, R_STAFF, R_STATUS},
            {kAllMainForms, "INK1", "INK2", "INK3", "INK4", "Annan deklaration"},
            {kByKey, "Namn", "Kundnummer som siffror", "Kundnummer som text", "Handläggare"_cp, "Status",
             "Huvudblankett"},
            kPrintField,
            false};
}

} // namespace

CHUVUDBLANKETT_1::CHUVUDBLANKETT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CChoiceClientList(collection, formKey, copyNo, kind()) {}

// Every choice is read from copy 1, whichever copy runs this. Conditions are added together with
// their values, so the question marks and the values stay in the same order; the sort order
// carries no value and must come last.
clientlists::CListStatement CHUVUDBLANKETT_1::statement() const {
    CListStatement s;
    // The column order is the one C_KEY to C_STATUS index, so a column may only be added at the
    // end or together with the enum. A null Arkiverad counts as not archived.
    s.text = "SELECT BASINFO.PersonalNo, BASINFO.CustomNo, BASINFO.Name, APPDATA.Handlaggare, APPDATA.Status "
             "FROM BASINFO INNER JOIN APPDATA ON BASINFO.PersonalNo = APPDATA.PersonalNo WHERE "
             "COALESCE(BASINFO.Arkiverad, 0) = 0";
    addProgramCondition(s, "Kelmo Skatt");
    const RWCString mainForm = getXField(F_MAIN_FORM, 1);
    if (!mainForm.isNull() && mainForm != kAllMainForms) {
        // A row with no recorded main form compares as the empty text, so it matches none of the
        // named forms and shows only under the choice of all.
        s.add(" AND COALESCE(APPDATA.MainForm, '') = ?", mainForm);
    }
    addStaffCondition(s, getXField(F_STAFF, 1));
    addStatusCondition(s, getXField(F_STATUS, 1));
    const RWCString order = getOrderBy(getXField(F_SORT, 1), 8);
    if (!order.isNull()) {
        s.text += " " + order;
    }
    return s;
}

std::int32_t CHUVUDBLANKETT_1::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    // The defaults go in before the early return and before statement reads the choices.
    setChoiceDefaults();
    CReportHost* host = reportHost();
    CDataBase* database = host ? host->database() : nullptr;
    // Only copy 1 reads the list.
    if (getCopyNo() != 1 || list_.isComputed() || !database) {
        return answer;
    }
    setProgress(0);
    database->reportStatusText("Läser in klienter. Var god dröj..."_cp);
    const CListStatement s = statement();
    const std::optional<CListRows> rows = readListRows(*database, "Huvudblankett", s.text, s.values);
    setProgress(100);
    database->reportStatusText(RWCString());
    setProgress(0);
    // A failed read empties the list and leaves it not computed, so the next recalculation of copy
    // 1 tries again.
    if (!rows) {
        list_.clear();
        list_.clearComputed();
        return answer;
    }
    list_.fill(static_cast<std::int32_t>(rows->size()),
               [&](std::int32_t index, std::int32_t copyNo, std::int32_t row) {
                   const std::vector<RWCString>& r = (*rows)[static_cast<std::size_t>(index)];
                   list_.setRowText(R_CUSTOM_NO, row, copyNo, r[C_CUSTOM_NO]);
                   list_.setRowText(R_KEY, row, copyNo, r[C_KEY]);
                   list_.setRowText(R_NAME, row, copyNo, r[C_NAME]);
                   // Worked out from the client's key, whereas the filter compares the recorded
                   // MainForm, so the two can differ.
                   list_.setRowText(R_MAIN_FORM, row, copyNo, getMainTaxForm(r[C_KEY]));
                   list_.setRowText(R_STAFF, row, copyNo, r[C_STAFF]);
                   list_.setRowText(R_STATUS, row, copyNo,
                                    statusCodeToText(static_cast<std::int32_t>(numberOf(r[C_STATUS]))));
               });
    return answer;
}

void CHUVUDBLANKETT_1::refill() {
    list_.clearComputed();
    if (getCopyNo() == 1) {
        recalculate();
    }
}

void CHUVUDBLANKETT_1::editRow(std::int32_t row) {
    if (!editRowClient(row, kTaxReturnPage)) {
        return;
    }
    // The list is read anew, so that the row shows the client's number, name, staff member and
    // status as stored, and the client leaves the list when it no longer matches the choices.
    refill();
    // Copy 1 is told of a change even when the edit came from a later copy, where refill reads
    // nothing itself.
    notifyFieldChanged(id(1), 1);
}
