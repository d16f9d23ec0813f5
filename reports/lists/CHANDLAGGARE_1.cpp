#include "reports/lists/CHANDLAGGARE_1.h"

#include "reports/ReportSettings.h"

#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

namespace {

constexpr std::int32_t kForm = 151;
constexpr std::int32_t kRows = 33;

// The rows stand on the second page (page key 151001): its field numbers as the list counts them.
enum : std::int32_t { R_CHANGE = 1028, R_INITIALS = 1029, R_NAME = 1030, R_PHONE = 1031, R_MAIL = 1032 };
constexpr std::int32_t kPrintField = 151000910;

CPagedListLayout layout() {
    CPagedListLayout l;
    l.formNo = kForm;
    l.rowsPerCopy = kRows;
    l.rowFields = {R_INITIALS, R_NAME, R_PHONE, R_MAIL};
    l.linkField = R_CHANGE;
    l.keyField = R_INITIALS;
    l.linkText = "Ändra"_cp;
    l.exportable = false;
    return l;
}

} // namespace

CHANDLAGGARE_1::CHANDLAGGARE_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo), list_(*this, layout()) {}

std::int32_t CHANDLAGGARE_1::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    CReportHost* host = reportHost();
    CDataBase* database = host ? host->database() : nullptr;
    if (!database) {
        return answer;
    }
    // In the order of the initials, so that the list reads the same on both engines.
    const RWCString statement = RWCString("SELECT Handlaggare, Namn, Telefon, ExtraText1 FROM HANDLAGGARE "
                                          "ORDER BY Handlaggare COLLATE SWEDISH, ") +
                                (reportsUseFileDatabase() ? "Handlaggare" : "Handlaggare COLLATE \"C\"");
    const std::optional<CListRows> rows = readListRows(*database, "HANDLÄGGARE"_cp, statement);
    if (rows) {
        list_.fill(*rows, {R_INITIALS, R_NAME, R_PHONE, R_MAIL});
    } else {
        list_.clear();
    }
    // The change text shows that a row opens the register; its field takes no input.
    for (std::int32_t row = 0; row < kRows; ++row) {
        enableField(list_.fieldId(R_CHANGE, row), 0);
    }
    return answer;
}

std::int32_t CHANDLAGGARE_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    CRvForm::fieldClicked(fieldId, x, y);
    CReportHost* host = reportHost();
    if (!host) {
        return 1;
    }
    if (fieldId == kPrintField) {
        host->printForms(0, RWCString());
        return 1;
    }
    host->runStaffRegister();
    recalculate();
    return 1;
}
