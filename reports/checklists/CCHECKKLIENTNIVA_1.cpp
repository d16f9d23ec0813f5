/*
 * Shows which checklists the chosen client has stored and opens the one whose row is clicked. The
 * client comes from form 701, and one table ties each row to its mark, its form and its database
 * table. Recalculation, clicks and help texts all walk that table, so a new kind of checklist
 * needs just a new entry there.
 */
#include "reports/checklists/CCHECKKLIENTNIVA_1.h"

#include "core/FilesAndPaths.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "reports/FormCatalogue.h"

namespace {

constexpr std::int32_t kForm = 805;
constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}
// The field that shows the client.
constexpr std::int32_t kClient = 1;
constexpr std::int32_t kFirmRoutinesForm = 701;
constexpr std::int32_t kFirmRoutinesClient = 701000021;

struct Checklist {
    // The row field that opens the form, and the field of its mark.
    std::int32_t row;
    // Cannot be worked out from the row: row 20 has mark 620, but row 30 has 640 and row 50 has
    // 630.
    std::int32_t indicator;
    std::int32_t formNo;
    const char* table;
};
constexpr Checklist kChecklists[] = {
    {10, 610, 802, "CHECKLISTAANTAGANDE"},    {20, 620, 804, "CHECKLISTABETALUPPDRAG"},
    {30, 640, 807, "CHECKLISTABOKSLUTSMOTE"}, {40, 650, 808, "CHECKLISTASTRUKTUR"},
    {50, 630, 809, "CHECKRAPPKUND"},          {60, 660, 810, "CHECKUTVARDUPPDRAG"},
};

} // namespace

CCHECKKLIENTNIVA_1::CCHECKKLIENTNIVA_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

std::int32_t CCHECKKLIENTNIVA_1::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    CReportHost* host = reportHost();
    CDataBase* database = host ? host->database() : nullptr;
    // Without form 701 the client is empty, which blanks field 1 and all the marks below.
    const RWCString client =
        formExists(kFirmRoutinesForm, 1) ? getXField(kFirmRoutinesClient, 1) : RWCString();
    setField(id(kClient),
             client.isNull() || !database ? client : client + "  " + database->getNameFromPersonalNo(client));
    for (const Checklist& checklist : kChecklists) {
        const bool stored =
            database && !client.isNull() && database->getChecklistaExist(client, checklist.table);
        // The empty text is written too, so that a mark left from the previous client disappears.
        setField(id(checklist.indicator),
                 stored ? joinFolderAndName(getProgramFolder(), "green", ".bmp") : RWCString());
    }
    return answer;
}

std::int32_t CCHECKKLIENTNIVA_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    for (const Checklist& checklist : kChecklists) {
        if (fieldId != id(checklist.row)) {
            continue;
        }
        if (CReportHost* host = reportHost()) {
            host->addForm(checklist.formNo, 1);
        }
        // The checklist is read again from its table when its form is computed.
        setFormUpToDate(checklist.formNo, 1, 0);
        // Row 10 gives 802 * 1000000 + 10 = 802000010. This comes last, when the form has been
        // added and marked for reading again.
        notifyFieldChanged(checklist.formNo * 1000000 + 10, 1);
        return 1;
    }
    return answer;
}

std::int32_t CCHECKKLIENTNIVA_1::getFieldHelpText(std::int32_t fieldId, RWCString* text) {
    for (const Checklist& checklist : kChecklists) {
        if (fieldId == id(checklist.row) && text) {
            *text = "Öppna "_cp + formNoToTitle(checklist.formNo);
            return 1;
        }
    }
    return CRvForm::getFieldHelpText(fieldId, text);
}
