/*
 * Builds a paged address list from BASINFO and APPDATA. A recalculation first writes the defaults
 * of the choices, then stops if the list is marked computed; otherwise the statement made from
 * copy 1's choices is read and each record is written to one row. Reading anew therefore starts by
 * clearing that mark. Editing a row writes the notebook's values straight into it and leaves the
 * list unread.
 */
#include "reports/lists/CADRESSLISTA_1.h"

#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

using namespace clientlists;

namespace {

constexpr std::int32_t kForm = 145;

// The form number stands in the millions: id(690) is 145000690.
constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

// Row 0's fields: link, customer number, key, name, street, postcode and city.
enum : std::int32_t { R_LINK = 4, R_CUSTOM_NO = 5, R_KEY = 6, R_NAME = 7, R_STREET = 8, R_ZIP_CITY = 9 };
enum : std::int32_t {
    F_PROGRAM = id(600),
    F_STAFF = id(601),
    F_STATUS = id(602),
    F_SORT = id(690),
};
constexpr std::int32_t kPrintField = 910;

// The statement's columns, in order.
enum : std::size_t { C_KEY, C_CUSTOM_NO, C_NAME, C_STREET, C_ZIP, C_CITY };

// The row fields and the print field are given as bare numbers, without the form number that id()
// adds to the choice fields.
CChoiceClientList::CKind kind() {
    return {kForm,
            {R_CUSTOM_NO, R_KEY, R_NAME, R_STREET, R_ZIP_CITY},
            {"Kelmo Skatt", "Kelmo Bokslut"},
            {kByKey, "Namn", "Kundnummer som siffror", "Kundnummer som text"},
            kPrintField,
            true};
}

} // namespace

CADRESSLISTA_1::CADRESSLISTA_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CChoiceClientList(collection, formKey, copyNo, kind()) {}

clientlists::CListStatement CADRESSLISTA_1::statement() const {
    CListStatement s;
    // The selected columns must keep the order of the C_ enum, which the row writer uses as
    // indexes. A missing Arkiverad counts as 0, so such a client is listed. The inner join leaves
    // out a client without an APPDATA row.
    s.text = "SELECT BASINFO.PersonalNo, BASINFO.CustomNo, BASINFO.Name, BASINFO.StreetAddress, "
             "BASINFO.ZipCode, BASINFO.City FROM BASINFO INNER JOIN APPDATA ON BASINFO.PersonalNo = "
             "APPDATA.PersonalNo WHERE COALESCE(BASINFO.Arkiverad, 0) = 0";
    addProgramCondition(s, getXField(F_PROGRAM, 1));
    addStaffCondition(s, getXField(F_STAFF, 1));
    addStatusCondition(s, getXField(F_STATUS, 1));
    // The order clause has to follow the conditions, so it is appended last; without a sort choice
    // or clause the statement stays unsorted.
    const RWCString sort = getXField(F_SORT, 1);
    if (!sort.isNull()) {
        const RWCString order = getOrderBy(sort, 8);
        if (!order.isNull()) {
            s.text += " " + order;
        }
    }
    return s;
}

std::int32_t CADRESSLISTA_1::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    // Runs before the computed check, so the choices get their defaults even when nothing is read,
    // and before statement(), which reads them.
    setChoiceDefaults();
    if (list_.isComputed()) {
        return answer;
    }
    CReportHost* host = reportHost();
    CDataBase* database = host ? host->database() : nullptr;
    if (!database) {
        return answer;
    }
    setProgress(0);
    database->reportStatusText("Läser in klienter. Var god dröj..."_cp);
    const CListStatement s = statement();
    const bool read =
        list_.fillRead(*database, "Adresslista", s.text, s.values,
                       [&](const CListRecord& r, std::int32_t copyNo, std::int32_t row) {
                           list_.setRowText(R_CUSTOM_NO, row, copyNo, r.text(C_CUSTOM_NO));
                           list_.setRowText(R_KEY, row, copyNo, r.text(C_KEY));
                           list_.setRowText(R_NAME, row, copyNo, r.text(C_NAME));
                           list_.setRowText(R_STREET, row, copyNo, r.text(C_STREET));
                           // Postcode and city share one field: "111 22" and "Lund" become "111 22
                           // Lund".
                           list_.setRowText(R_ZIP_CITY, row, copyNo, r.text(C_ZIP) + " " + r.text(C_CITY));
                       });
    // Progress and status text are reset before the outcome is looked at, so a failed read leaves
    // no waiting text behind.
    setProgress(100);
    database->reportStatusText(RWCString());
    setProgress(0);
    if (!read) {
        // The error was shown; the list is empty and is read again at the next recalculation.
        list_.clear();
        list_.clearComputed();
    }
    return answer;
}

void CADRESSLISTA_1::refill() {
    // With the mark still set, recalculate() would return before reading.
    list_.clearComputed();
    recalculate();
}

void CADRESSLISTA_1::editRow(std::int32_t row) {
    const std::optional<CClientNotebookResult> client =
        editRowClient(row, programChoiceToDialogPage(getXField(F_PROGRAM)));
    if (!client) {
        return;
    }
    setField(list_.fieldId(R_CUSTOM_NO, row), client->customNo);
    setField(list_.fieldId(R_NAME, row), client->name);
    setField(list_.fieldId(R_STREET, row), client->streetAddress);
    setField(list_.fieldId(R_ZIP_CITY, row), client->zipCode + " " + client->city);
}
