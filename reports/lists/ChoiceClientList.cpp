/*
 * Runs a client list whose form number, columns, choice texts and print field come from a CKind,
 * so that one class can serve several forms. setChoiceDefaults() settles the four choices, and a
 * change to one of them rereads the list through refill(). Clicks on a row link or the print field
 * are sorted out in fieldClicked(), and runCommand() then uses the field number to tell an edit
 * from a printout.
 */
#include "reports/lists/ChoiceClientList.h"

#include "reports/ReportSettings.h"

#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <utility>

using namespace clientlists;

namespace {

// Serves both as the text list_ gets for the row links and as the text fieldClicked() looks for,
// so the two cannot drift apart.
constexpr const char* kChange = "Ändra"_cp;

CPagedListLayout layoutOf(std::int32_t formNo, std::vector<std::int32_t> rowFields) {
    CPagedListLayout l;
    l.formNo = formNo;
    l.rowsPerCopy = 33;
    l.rowFields = std::move(rowFields);
    l.countField = 500;
    l.sharedFields = {600, 601, 602};
    l.linkField = 4;
    l.keyField = 6;
    l.linkText = kChange;
    return l;
}

// Appends copies of the texts to a choice list, whose owner takes them over.
void appendAll(RWCStringDlist* list, const std::vector<const char*>& texts) {
    if (!list) {
        return;
    }
    for (const char* text : texts) {
        list->append(new RWCString(text));
    }
}

} // namespace

// Members are initialised in the order the class declares them, so list_ must be declared before
// kind_: layoutOf() copies from kind, whose contents std::move then hands to kind_.
CChoiceClientList::CChoiceClientList(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo,
                                     CKind kind)
    : CRvForm(collection, formKey, copyNo), list_(*this, layoutOf(kind.formNo, kind.rowFields)),
      kind_(std::move(kind)) {}

std::int32_t CChoiceClientList::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CRvForm::fillList(fieldId, list);
    // The first choice and the sort order differ by kind, while the staff and status choices are
    // the same for every kind.
    if (fieldId == field(kFirstChoice)) {
        appendAll(list, kind_.firstChoices);
    } else if (fieldId == field(kStaffChoice)) {
        appendStaffChoices(list);
    } else if (fieldId == field(kStatusChoice)) {
        appendStatusChoices(list);
    } else if (fieldId == field(kSortChoice)) {
        appendAll(list, kind_.sortChoices);
    }
    return answer;
}

void CChoiceClientList::setChoiceDefaults() {
    if (CReportHost* host = reportHost()) {
        host->enableCommand(kExportToExcelCommand, true);
    }
    const std::int32_t first = field(kFirstChoice);
    const std::int32_t staff = field(kStaffChoice);
    const std::int32_t status = field(kStatusChoice);
    const std::int32_t sort = field(kSortChoice);
    // The choices can be edited on copy 1 only; the other copies show them disabled.
    enableFields(getCopyNo() == 1 ? 1 : 0, {first, staff, status, sort});
    if (getXField(first).isNull()) {
        // front() requires the kind to bring at least one first choice; an empty vector would be
        // undefined behaviour.
        setField(first, kind_.firstChoices.front());
    }
    if (getXField(sort).isNull()) {
        setField(sort, kByKey);
    }
    // The empty staff choice lists the clients without a staff member where it was chosen: in this
    // window, or for the list as last read. A list opened other than by its menu command (which writes
    // the workstation's default staff member into the choice) has had no staff member chosen and
    // shows every staff member's clients.
    const bool emptyChosen = staffChosen_ || list_.isComputed() || getCopyNo() != 1;
    // Without a default staff member in the settings, an empty choice becomes all staff in every
    // case. With one, copy 1 of a list not yet computed still becomes all staff, but once the user
    // has changed the staff choice an empty field stays empty.
    if (getXField(staff).isNull() &&
        (reportSettings().getSettingBasuppgifterDefaulthandlaggare().isNull() || !emptyChosen)) {
        setField(staff, kAllStaff);
    }
    if (getXField(status).isNull()) {
        setField(status, kAllDeclarations);
    }
}

std::int32_t CChoiceClientList::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    if (fieldId != field(kFirstChoice) && fieldId != field(kStaffChoice) && fieldId != field(kStatusChoice) &&
        fieldId != field(kSortChoice)) {
        return answer;
    }
    if (fieldId == field(kStaffChoice)) {
        // Set before refill(), so that an emptied staff choice already counts as chosen when the
        // defaults are next settled.
        staffChosen_ = true;
    }
    // The list is read anew under the wait cursor.
    const CServicesBusy waiting;
    setStatusText("Uppdaterar rapport. Var god dröj..."_cp);
    refill();
    setStatusText(RWCString());
    notifyFieldChanged(field(1), 1);
    return answer;
}

std::int32_t CChoiceClientList::fieldHover(std::int32_t fieldId) {
    return list_.rowOfField(fieldId, kRowLink) >= 0 ? 1 : CRvForm::fieldHover(fieldId);
}

std::int32_t CChoiceClientList::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    if (list_.rowOfField(fieldId, kRowLink) >= 0) {
        // A link field without the link text does nothing, yet the click still counts as handled.
        if (getXField(fieldId) == kChange) {
            runCommand(kLinkCommand, fieldId);
        }
        return 1;
    }
    if (fieldId == field(kind_.printField)) {
        // Both branches can end in printForms(); the first passes through runCommand(), so the
        // printout also reaches CRvForm::runCommand().
        if (kind_.printsByCommand) {
            runCommand(kLinkCommand, fieldId);
        } else if (CReportHost* host = reportHost()) {
            host->printForms(0, RWCString());
        }
        return 1;
    }
    return answer;
}

// Gives a result only if the notebook returned a client with a number. A row without a key, or an
// edit that opened a form instead, yields nullopt, so the caller has no client to write back.
std::optional<CClientNotebookResult> CChoiceClientList::editRowClient(std::int32_t row, std::int32_t page) {
    const RWCString key = getXField(list_.fieldId(kRowKey, row));
    if (key.isNull()) {
        return std::nullopt;
    }
    bool openedForm = false;
    CClientNotebookResult client =
        editClientInNotebook(key, page, "Läser in information från databas. Var god dröj..."_cp, openedForm);
    if (openedForm || client.personalNo.isNull()) {
        return std::nullopt;
    }
    return client;
}

std::int32_t CChoiceClientList::runCommand(std::int32_t command, std::int32_t fieldId) {
    CRvForm::runCommand(command, fieldId);
    // Links and printing share one command, so the field decides. The row test comes first, and
    // the print field counts only for kinds that print by command; for others fieldClicked()
    // prints directly.
    if (const std::int32_t row = list_.rowOfField(fieldId, kRowLink); row >= 0) {
        editRow(row);
    } else if (kind_.printsByCommand && fieldId == field(kind_.printField)) {
        if (CReportHost* host = reportHost()) {
            host->printForms(0, RWCString());
        }
    }
    return 0;
}
