/*
 * Fills form 120 from the database's staff summary and handles the clicks on it. recalculate()
 * calls fill() only while the list is not computed; fill() hands the rows to list_ and then writes
 * the sums under each copy. A click on a row's link text carries the name in that row to field 600
 * of form 121, so column 1 doubles as the filter of the list that opens.
 */
#include "reports/lists/CSAMHAND_1.h"

#include "reports/lists/CLISTAKLIENTER_1.h"

#include "db/CDataBase.h"
#include "db/CHandlaggareList.h"

namespace {

constexpr std::int32_t kForm = 120;

// The form number stands above the last six digits: field 332 of form 120 is 120000332.
constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

constexpr std::int32_t kRows = 22;
constexpr std::int32_t kRowStep = 15;
constexpr std::int32_t kCounters = 8;
// The sums take consecutive fields, 332 to 339, in the order of the counters in columns 2 to 9.
constexpr std::int32_t kFirstSum = 332;
constexpr std::int32_t kPrint = 950;
constexpr const char* kShowList = "Visa lista";

CPagedListLayout layout() {
    CPagedListLayout l;
    l.formNo = kForm;
    l.rowsPerCopy = kRows;
    l.rowStep = kRowStep;
    l.rowFields = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    l.linkField = 400;
    l.linkStep = 1;
    l.keyField = 1;
    l.linkText = kShowList;
    return l;
}

} // namespace

CSAMHAND_1::CSAMHAND_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CClientListForm(collection, formKey, copyNo, layout()) {}

std::int32_t CSAMHAND_1::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    if (CReportHost* host = reportHost()) {
        host->enableCommand(kExportToExcelCommand, true);
    }
    if (!list_.isComputed()) {
        fill();
    }
    return answer;
}

void CSAMHAND_1::fill() {
    const CHandlaggareList* summary = nullptr;
    if (CDataBase* db = database()) {
        db->setHandlaggareList();
        summary = db->getHandlaggareList();
    }
    // The count is 0 without a database or a summary; the callback below relies on this, since it
    // uses summary unchecked.
    const std::int32_t count = summary ? summary->entries() : 0;
    if (list_.copiesFor(count) < getNoOfCopies(kForm)) {
        requestShowField(id(1), 1);
    }
    list_.fill(count, [&](std::int32_t index, std::int32_t copyNo, std::int32_t row) {
        // The list counts from 0 and the summary from 1, so index 0 reads item 1.
        const CHandlaggareListItem* item = summary->itemAt(index + 1);
        if (!item) {
            return;
        }
        setField(list_.fieldId(1, row),
                 item->name.isNull() ? RWCString(CLISTAKLIENTER_1::kNoStaff) : item->name, copyNo);
        // The order here decides the column: notStarted lands in column 2 and total in column 9.
        const int counters[kCounters] = {item->notStarted, item->started, item->ready,    item->atClient,
                                         item->signed_,    item->filed,   item->sruFiled, item->total};
        for (std::int32_t k = 0; k < kCounters; ++k) {
            setField(list_.fieldId(2 + k, row), static_cast<double>(counters[k]), copyNo);
        }
    });
    // Each copy sums its own rows.
    for (std::int32_t c = getFirstCopy(kForm); c != 0; c = getNextCopy(kForm, c)) {
        for (std::int32_t k = 0; k < kCounters; ++k) {
            // For k = 0 this adds column 2 from row 0 to row 21, 15 field numbers apart, and
            // writes field 332 of the same copy.
            setField(id(kFirstSum + k),
                     sumFieldRange(list_.fieldId(2 + k, 0), list_.fieldId(2 + k, kRows - 1), kRowStep, c), c);
        }
    }
    requestShowField(list_.linkFieldId(0), 1);
}

std::int32_t CSAMHAND_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    const std::int32_t row = list_.rowOfLink(fieldId);
    if (row >= 0 && getXField(fieldId) == kShowList) {
        constexpr std::int32_t kClients = 121;
        const RWCString staff = getXField(list_.fieldId(1, row));
        CReportHost* host = reportHost();
        if (!formExists(kClients, 1) && host) {
            host->addForm(kClients, 1);
        }
        // Asked again because the form is still absent if there was no host or the host did not
        // add it.
        if (formExists(kClients, 1)) {
            setFormUpToDate(kClients, 1, 0);
            setField(121000600, staff, 1);
            requestShowField(121000600, 1);
        }
        return 1;
    }
    if (fieldId == id(kPrint)) {
        if (CReportHost* host = reportHost()) {
            host->printForms(0, RWCString());
        }
        return 1;
    }
    return answer;
}

// Answers 1 for the same fields that fieldClicked() acts on, so the two conditions must change
// together.
std::int32_t CSAMHAND_1::fieldHover(std::int32_t fieldId) {
    const std::int32_t row = list_.rowOfLink(fieldId);
    if ((row >= 0 && getXField(fieldId) == kShowList) || fieldId == id(kPrint)) {
        return 1;
    }
    return CRvForm::fieldHover(fieldId);
}
