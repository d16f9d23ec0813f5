/*
 * Lists the archived clients and lets the marked ones be restored. A recalculation brings the sort
 * choice in line with copy 1, empties the marks, reads the list if copy 1 needs it, and then
 * enables the marks by what the rows hold. A change of sort or a click on the restore field clears
 * the computed mark and recalculates. A restore must update the database before that, because the
 * recalculation wipes the marks it works from.
 */
#include "reports/lists/CARKIVERADE_1.h"

#include "reports/lists/ClientListChoices.h"

#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

using namespace clientlists;

namespace {

constexpr std::int32_t kForm = 133;
constexpr std::int32_t kRows = 35;

// For example, id(910) is 133000910, the restore field.
constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

// Row 0's fields: the restore mark, customer number, key and name.
enum : std::int32_t { R_MARK = 4, R_CUSTOM_NO = 5, R_KEY = 6, R_NAME = 7 };
enum : std::int32_t { F_SORT = id(690), F_RESTORE = id(910) };

// The layout takes bare field numbers; 690 is the sort field that F_SORT names with the form
// number added.
CPagedListLayout layout() {
    CPagedListLayout l;
    l.formNo = kForm;
    l.rowsPerCopy = kRows;
    l.rowFields = {R_MARK, R_CUSTOM_NO, R_KEY, R_NAME};
    l.countField = 500;
    l.sharedFields = {690};
    return l;
}

} // namespace

CARKIVERADE_1::CARKIVERADE_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo), list_(*this, layout()) {}

std::int32_t CARKIVERADE_1::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CRvForm::fillList(fieldId, list);
    if (fieldId == F_SORT) {
        appendChoices(list, {kByKey, "Namn", "Kundnummer som siffror", "Kundnummer som text"});
    }
    return answer;
}

std::int32_t CARKIVERADE_1::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    CReportHost* host = reportHost();
    if (host) {
        host->enableCommand(kExportToExcelCommand, true);
    }
    const bool first = getCopyNo() == 1;
    // The sort can be chosen on copy 1 only; a later copy shows copy 1's choice in a disabled
    // field.
    enableField(F_SORT, first ? 1 : 0);
    if (!first) {
        setField(F_SORT, getXField(F_SORT, 1));
    }
    if (getXField(F_SORT).isNull()) {
        setField(F_SORT, kByKey);
    }
    // Marks belong to the clients shown until now; left in place, they could point at other
    // clients once the rows are filled again.
    for (std::int32_t row = 0; row < kRows; ++row) {
        setField(list_.fieldId(R_MARK, row), RWCString());
    }

    CDataBase* database = host ? host->database() : nullptr;
    if (first && !list_.isComputed() && database) {
        RWCString statement = "SELECT BASINFO.PersonalNo, BASINFO.CustomNo, BASINFO.Name FROM BASINFO "
                              "WHERE BASINFO.Arkiverad = 1";
        const RWCString order = getOrderBy(getXField(F_SORT), 8);
        if (!order.isNull()) {
            statement += " " + order;
        }
        setProgress(0);
        database->reportStatusText("Läser in klienter. Var god dröj..."_cp);
        const std::optional<CListRows> rows = readListRows(*database, "Arkiverade klienter", statement);
        setProgress(100);
        database->reportStatusText(RWCString());
        setProgress(0);
        if (rows) {
            // The fields are listed in the order of the selected columns: PersonalNo, CustomNo,
            // Name.
            list_.fill(*rows, {R_KEY, R_CUSTOM_NO, R_NAME});
        } else {
            list_.clear();
            list_.clearComputed();
        }
    }
    // Comes after the fill, since the key fields tell which rows hold a client now. With 3 clients
    // on the page, rows 0 to 2 can be marked and rows 3 to 34 cannot.
    for (std::int32_t row = 0; row < kRows; ++row) {
        const bool holdsClient = isFieldEmpty(list_.fieldId(R_KEY, row)) == 0;
        enableField(list_.fieldId(R_MARK, row), holdsClient ? 1 : 0);
    }
    return answer;
}

std::int32_t CARKIVERADE_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    if (fieldId == F_SORT) {
        setStatusText("Uppdaterar rapport. Var god dröj..."_cp);
        list_.clearComputed();
        recalculate();
        setStatusText(RWCString());
        notifyFieldChanged(id(R_MARK), 1);
    } else if (fieldId == F_RESTORE) {
        // The marks are read here, so this must precede recalculate().
        resetArkiverad();
        list_.clearComputed();
        recalculate();
        notifyFieldChanged(id(R_MARK), 1);
    }
    return answer;
}

std::int32_t CARKIVERADE_1::fieldHover(std::int32_t fieldId) {
    return fieldId == F_RESTORE ? 1 : CRvForm::fieldHover(fieldId);
}

void CARKIVERADE_1::resetArkiverad() {
    CReportHost* host = reportHost();
    CDataBase* database = host ? host->database() : nullptr;
    if (!database) {
        return;
    }
    database->runOperation("resetArkiverad", [&] {
        COwnConnection db(*database);
        if (!db.isOpen()) {
            return;
        }
        // Covers the 35 rows of this copy only. A row needs both a mark and a key, so a mark on an
        // empty row updates nothing.
        for (std::int32_t row = 0; row < kRows; ++row) {
            const RWCString key = getXField(list_.fieldId(R_KEY, row));
            if (isXSet(list_.fieldId(R_MARK, row)) && !key.isNull()) {
                db.execute("UPDATE BASINFO SET Arkiverad = 0 WHERE PersonalNo = ?", {_variant_t(key)});
            }
        }
    });
}
