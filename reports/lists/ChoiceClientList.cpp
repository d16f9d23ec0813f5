#include "reports/lists/ChoiceClientList.h"

#include "reports/ReportSettings.h"
#include "reports/lists/ClientListChoices.h"

#include "platform/rw/cp1252Literal.h"

#include <utility>

namespace clientlists {

namespace {

constexpr const char* kChange = "Ändra"_cp;

constexpr std::int32_t fieldOf(std::int32_t formNo, std::int32_t number) {
    return formNo * 1000000 + number;
}

} // namespace

CPagedListLayout choiceListLayout(std::int32_t formNo, std::vector<std::int32_t> rowFields) {
    CPagedListLayout l;
    l.formNo = formNo;
    l.rowsPerCopy = 33;
    l.rowFields = std::move(rowFields);
    l.countField = 500;
    l.sharedFields = {kFirstChoice, kStaffChoice, kStatusChoice};
    l.linkField = kRowLink;
    l.keyField = kRowKey;
    l.linkText = kChange;
    return l;
}

bool isListChoice(std::int32_t formNo, std::int32_t fieldId) {
    for (const std::int32_t number : {kFirstChoice, kStaffChoice, kStatusChoice, kSortChoice}) {
        if (fieldId == fieldOf(formNo, number)) {
            return true;
        }
    }
    return false;
}

void appendListChoices(std::int32_t formNo, std::int32_t fieldId, RWCStringDlist* list,
                       std::initializer_list<const char*> firstChoices,
                       std::initializer_list<const char*> sortChoices) {
    if (fieldId == fieldOf(formNo, kFirstChoice)) {
        appendChoices(list, firstChoices);
    } else if (fieldId == fieldOf(formNo, kStaffChoice)) {
        appendStaffChoices(list);
    } else if (fieldId == fieldOf(formNo, kStatusChoice)) {
        appendStatusChoices(list);
    } else if (fieldId == fieldOf(formNo, kSortChoice)) {
        appendChoices(list, sortChoices);
    }
}

void setChoiceDefaults(CRvForm& form, std::int32_t formNo, const char* firstDefault) {
    if (CReportHost* host = reportHost()) {
        host->enableCommand(kExportToExcelCommand, true);
    }
    const std::int32_t first = fieldOf(formNo, kFirstChoice);
    const std::int32_t staff = fieldOf(formNo, kStaffChoice);
    const std::int32_t status = fieldOf(formNo, kStatusChoice);
    const std::int32_t sort = fieldOf(formNo, kSortChoice);
    form.enableFields(form.getCopyNo() == 1 ? 1 : 0, {first, staff, status, sort});
    if (form.getXField(first).isNull()) {
        form.setField(first, firstDefault);
    }
    if (form.getXField(sort).isNull()) {
        form.setField(sort, kByKey);
    }
    if (form.getXField(staff).isNull() &&
        reportSettings().getSettingBasuppgifterDefaulthandlaggare().isNull()) {
        form.setField(staff, kAllStaff);
    }
    if (form.getXField(status).isNull()) {
        form.setField(status, kAllDeclarations);
    }
}

bool clickRowLink(CRvForm& form, const CPagedList& list, std::int32_t fieldId) {
    if (list.rowOfField(fieldId, kRowLink) < 0) {
        return false;
    }
    if (form.getXField(fieldId) == kChange) {
        form.runCommand(CRvForm::kLinkCommand, fieldId);
    }
    return true;
}

std::optional<CClientNotebookResult> editRowClient(CRvForm& form, const CPagedList& list, std::int32_t row,
                                                   std::int32_t page) {
    const RWCString key = form.getXField(list.fieldId(kRowKey, row));
    if (key.isNull()) {
        return std::nullopt;
    }
    bool openedForm = false;
    CClientNotebookResult client = form.editClientInNotebook(
        key, page, "Läser in information från databas. Var god dröj..."_cp, openedForm);
    if (openedForm || client.personalNo.isNull()) {
        return std::nullopt;
    }
    return client;
}

} // namespace clientlists
