/*
 * Runs the client lists that are filtered by program, staff member and status, in two kinds told
 * apart by kind_.comments. Copy 1 owns the choices: recalculate sets their defaults and then calls
 * fill, which turns them into one statement and spreads the rows over the copies through list_. A
 * changed choice marks the form out of date and recalculates it. A click goes through runCommand,
 * which prints or edits the row's client, and rewriteRow then refreshes that single row. With the
 * program choice kBasicData, the kind with comments filters on BASINFO instead of APPDATA.
 */
#include "reports/lists/ProgramClientList.h"

#include "reports/ReportSettings.h"

#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::int32_t kRows = 33;
constexpr std::int32_t kProgram = 600, kStaff = 601, kStatus = 602, kSort = 690, kCommentsOnly = 700,
                       kCommentsOnlyLabel = 701, kPrint = 910;
constexpr const char* kAllStatuses = "Alla deklarationer";
constexpr const char* kDefaultSort = "Organisationsnummer";
constexpr const char* kCommentsOnlyText = "Visa endast om kommentar finns";
constexpr const char* kUpdating = "Uppdaterar rapport. Var god dröj..."_cp;
constexpr const char* kReading = "Läser in klienter. Var god dröj..."_cp;

constexpr const char* kStatusChoices[] = {kAllStatuses,
                                          "Ej påbörjade deklarationer"_cp,
                                          "Påbörjade deklarationer"_cp,
                                          "Klara deklarationer",
                                          "Klara deklarationer hos klient",
                                          "Klara underskrivna deklarationer",
                                          "Klara lämnade till skattemyndighet"_cp,
                                          "SRU lämnad"_cp};

// The order field is not among the shared fields; recalculate copies it to later copies itself,
// for the kind with comments.
CPagedListLayout layoutOf(std::int32_t formNo, const std::vector<std::int32_t>& columns) {
    CPagedListLayout l;
    l.formNo = formNo;
    l.rowsPerCopy = kRows;
    l.rowFields = columns;
    l.countField = 500;
    l.sharedFields = {kProgram, kStaff, kStatus};
    l.linkField = 4;
    l.keyField = 6;
    l.linkText = CClientListForm::kLinkText;
    return l;
}

} // namespace

// The base is initialised before kind_, so layoutOf still reads a complete kind; it is moved from
// only afterwards.
CProgramClientList::CProgramClientList(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo,
                                       CKind kind)
    : CClientListForm(collection, formKey, copyNo, layoutOf(kind.formNo, kind.columns)),
      kind_(std::move(kind)) {}

// Asks copy 1, whose choices decide the whole list. A kind without comments is never in this mode,
// whatever its program choice says.
bool CProgramClientList::basicMode() const {
    return kind_.comments && getXField(field(kProgram), 1) == kBasicData;
}

std::int32_t CProgramClientList::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CRvForm::fillList(fieldId, list);
    if (!list) {
        return answer;
    }
    if (fieldId == field(kProgram)) {
        for (const char* program : kind_.programs) {
            list->append(new RWCString(program));
        }
    } else if (fieldId == field(kStaff)) {
        appendStaffChoices(list);
    } else if (fieldId == field(kStatus)) {
        for (const char* status : kStatusChoices) {
            list->append(new RWCString(status));
        }
    } else if (fieldId == field(kSort)) {
        appendChoices(list, {kDefaultSort, "Namn", "Kundnummer som siffror", "Kundnummer som text"});
    }
    return answer;
}

// The defaults have to be in place before fill, which reads the choices from copy 1. Later copies
// set up their own fields but never start a fill.
std::int32_t CProgramClientList::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    if (CReportHost* host = reportHost()) {
        host->enableCommand(kExportToExcelCommand, true);
    }
    const bool firstCopy = getCopyNo() == 1;
    if (kind_.comments) {
        enableFields(firstCopy ? 1 : 0,
                     {field(kProgram), field(kStaff), field(kStatus), field(kSort), field(kCommentsOnly)});
        setField(field(kCommentsOnlyLabel), firstCopy ? RWCString(kCommentsOnlyText) : RWCString());
        if (!firstCopy) {
            setField(field(kSort), getXField(field(kSort), 1));
        }
    } else if (firstCopy) {
        enableFields(1, {field(kProgram), field(kStaff), field(kStatus), field(kSort)});
    }
    // front() needs at least one entry, so a kind must name one or more programs.
    if (getXField(field(kProgram)).isNull()) {
        setField(field(kProgram), RWCString(kind_.programs.front()));
    }
    if (getXField(field(kSort)).isNull()) {
        setField(field(kSort), RWCString(kDefaultSort));
    }
    // When the settings name a default staff member, an empty choice stays empty, and fill then
    // lists the clients without a staff member.
    if (reportSettings().getSettingBasuppgifterDefaulthandlaggare().isNull() &&
        getXField(field(kStaff)).isNull()) {
        setField(field(kStaff), RWCString(kAllStaff));
    }
    // Status plays no part in basic mode: the choice is put back to all declarations, and on copy
    // 1 it is locked until another program is chosen.
    const bool basic = kind_.comments && getXField(field(kProgram)) == kBasicData;
    if (getXField(field(kStatus)).isNull() || basic) {
        setField(field(kStatus), RWCString(kAllStatuses));
    }
    if (kind_.comments && firstCopy) {
        enableField(field(kStatus), basic ? 0 : 1);
    }
    // Skipped while the list counts as computed, so an ordinary recalculation does not query the
    // database again.
    if (firstCopy && !list_.isComputed()) {
        fill();
    }
    return answer;
}

// Conditions and values grow side by side: the program first, as its mark stands in the
// statement's own text, then the staff member. Comments and status add text without a mark, so
// they do not disturb that order.
void CProgramClientList::fill() {
    const bool basic = basicMode();
    RWCString text = statement(basic);
    BoundValues values;
    if (!basic) {
        values.emplace_back(programTextToProgramName(getXField(field(kProgram), 1)));
    }
    if (kind_.comments && isXSet(field(kCommentsOnly), 1)) {
        text += basic ? " AND TRIM(COALESCE(BASINFO.Comments, '')) <> ''"
                      : " AND TRIM(COALESCE(APPDATA.Comments, '')) <> ''";
    }
    // Only the text for all staff lifts this condition; an empty choice is compared like any other
    // and finds the clients without a staff member.
    const RWCString staff = getXField(field(kStaff), 1);
    if (staff != kAllStaff) {
        text += " AND " + staffEquals(basic ? "BASINFO.ExtraText11" : "APPDATA.Handlaggare");
        values.emplace_back(staff);
    }
    const RWCString status = getXField(field(kStatus), 1);
    if (!basic && !status.isNull() && status != kAllStatuses) {
        const std::int32_t code = statusTextToCode(status);
        // Code 16 is looked up in SruLamnad instead of Status, and 63 adds no condition. Any other
        // code is written into the text as digits: 4 gives "= 4", and 0 also finds a NULL status.
        if (code == 16) {
            text += " AND COALESCE(APPDATA.SruLamnad, 0) = 1";
        } else if (code != 63) {
            text += " AND COALESCE(APPDATA.Status, 0) = " + std::to_string(code);
        }
    }
    // The order must come last, since an AND condition cannot follow it.
    const RWCString order = getOrderBy(getXField(field(kSort), 1), 8);
    if (!order.isNull()) {
        text += " " + order;
    }
    CDataBase* db = database();
    if (db) {
        db->reportStatusText(kReading);
    }
    const CListRows rows =
        readRows(kind_.comments ? "CKOMMENTAR_1::recalculate" : "CTELEFONLISTA_1::recalculate", text, values);
    // Asked before the fill, while the number of copies is still that of the previous list. If 5
    // copies exist and 70 rows need only 3 at 33 a copy, the view goes to field 1 of copy 1, as
    // the copy on show may be one no longer needed.
    if (list_.copiesFor(static_cast<std::int32_t>(rows.size())) < getNoOfCopies(kind_.formNo)) {
        requestShowField(field(1), 1);
    }
    list_.fill(rows, kind_.columns);
    // Reached after a failed read too, since readRows then gives no rows, so the reading message
    // does not stay behind.
    if (db) {
        db->reportStatusText(RWCString());
    }
}

// Reads the client with the program choice alone. Staff, status and comment filters are left out,
// so the row is refreshed even if the edit means it no longer fits them; the next fill drops it.
void CProgramClientList::rewriteRow(const RWCString& clientNo, std::int32_t copyNo, std::int32_t row) {
    // The row as the list shows it, from what the notebook stored; it keeps its place.
    const bool basic = kind_.comments && getXField(field(kProgram), copyNo) == kBasicData;
    BoundValues values;
    if (!basic) {
        values.emplace_back(programTextToProgramName(getXField(field(kProgram), copyNo)));
    }
    // The client number is bound last because its mark is appended after the statement's own.
    values.emplace_back(clientNo);
    const CListRows rows =
        readRows(kind_.comments ? "CKOMMENTAR_1::runCommand" : "CTELEFONLISTA_1::runCommand",
                 statement(basic) + " AND BASINFO.PersonalNo = ?", values);
    // A client the statement no longer finds, or a failed read, leaves the old texts in the row.
    if (rows.empty()) {
        return;
    }
    const std::vector<RWCString>& texts = rows.front();
    // Texts and columns pair up by position, so the statement must select in the order of
    // kind_.columns. The shorter of the two sets the end.
    for (std::size_t i = 0; i < std::min(texts.size(), kind_.columns.size()); ++i) {
        setField(list_.fieldId(kind_.columns[i], row), texts[i], copyNo);
    }
}

std::int32_t CProgramClientList::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    const bool choice = fieldId == field(kProgram) || fieldId == field(kStaff) || fieldId == field(kStatus) ||
                        fieldId == field(kSort) || (kind_.comments && fieldId == field(kCommentsOnly));
    if (choice) {
        setStatusText(kUpdating);
        // Marking the form out of date has to come before recalculate, which fills only a list
        // that does not count as computed.
        setFormUpToDate(kind_.formNo, getCopyNo(), 0);
        recalculate();
        setStatusText(RWCString());
        requestShowField(field(1), 1);
    }
    return answer;
}

std::int32_t CProgramClientList::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    if (list_.rowOfLink(fieldId) >= 0) {
        // An empty row's link does nothing.
        if (getXField(fieldId) == list_.layout().linkText) {
            runCommand(kLinkCommand, fieldId);
        }
        // The click counts as handled for an empty row too, so the caller gets 1 and not the base
        // class's answer.
        return 1;
    }
    if (fieldId == field(kPrint)) {
        runCommand(kLinkCommand, fieldId);
        return 1;
    }
    return answer;
}

// Answers 1 for the link field of an empty row as well, though a click there does nothing.
std::int32_t CProgramClientList::fieldHover(std::int32_t fieldId) {
    if (list_.rowOfLink(fieldId) >= 0 || fieldId == field(kPrint)) {
        return 1;
    }
    return CRvForm::fieldHover(fieldId);
}

// The field alone decides what happens, as the command is only passed to the base class. The print
// field must be tested first, because everything else is treated as a row link.
std::int32_t CProgramClientList::runCommand(std::int32_t command, std::int32_t fieldId) {
    CRvForm::runCommand(command, fieldId);
    if (fieldId == field(kPrint)) {
        if (CReportHost* host = reportHost()) {
            host->printForms(0, RWCString());
        }
        return 0;
    }
    // The program choice picks the notebook page. afterRowEdit runs only when the row was handed
    // to rewriteRow, not when the link was empty or the notebook opened another form.
    if (editRowClient(fieldId, programChoiceToDialogPage(getXField(field(kProgram))))) {
        afterRowEdit();
    }
    return 0;
}
