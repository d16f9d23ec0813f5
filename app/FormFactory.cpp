/*
 * Turns page keys into form keys and form keys into report classes, over one table built from the
 * reports' rows on first use. Lookups by page go through formKeyOfPage first and then search the
 * table; only a key found there reaches createReportForm.
 */
#include "app/FormFactory.h"

#include "forms/model/CFormCollection.h"
#include "reports/ReportFactory.h"

#include <algorithm>
#include <vector>

namespace {

// The factory's keys and classes, read off the reports' table: a key a form, and one more for
// each second sheet, in ascending order.
const std::vector<CFormClassEntry>& formClasses() {
    static const std::vector<CFormClassEntry> table = [] {
        std::vector<CFormClassEntry> rows;
        // The rows are not sorted here, so the reports' table must itself ascend by form number
        // for the binary search in find to work. Form 220 gives 220000 and then 220005.
        for (const CReportFormEntry& form : reportFormTable()) {
            rows.push_back({form.formNo * 1000, form.className});
            if (form.secondSheetClassName) {
                rows.push_back({form.formNo * 1000 + kSecondSheetPage, form.secondSheetClassName});
            }
        }
        return rows;
    }();
    return table;
}

const CFormClassEntry* find(std::int32_t formKey) {
    const std::vector<CFormClassEntry>& table = formClasses();
    const auto it =
        std::lower_bound(table.begin(), table.end(), formKey,
                         [](const CFormClassEntry& e, std::int32_t key) { return e.formKey < key; });
    // lower_bound stops at the first key not below the one sought, which may be a later form's,
    // hence the test for equality.
    return it != table.end() && it->formKey == formKey ? &*it : nullptr;
}

} // namespace

std::span<const CFormClassEntry> formClassTable() {
    return formClasses();
}

std::int32_t formKeyOfPage(std::int32_t pageKey) {
    const std::int32_t formNo = pageKey / 1000;
    const CReportFormEntry* form = reportFormEntry(formNo);
    // 220005 stays as it is, while 220003 becomes 220000. An unknown form number still yields a
    // key, which find then rejects.
    if (form && form->secondSheetClassName && pageKey % 1000 == kSecondSheetPage) {
        return pageKey;
    }
    return formNo * 1000;
}

const char* formClassName(std::int32_t formKey) {
    const CFormClassEntry* entry = find(formKeyOfPage(formKey));
    return entry ? entry->className : nullptr;
}

std::unique_ptr<CFormControl> createFormController(CFormCollection& collection, std::int32_t pageKey,
                                                   std::int32_t copyNo) {
    const std::int32_t key = formKeyOfPage(pageKey);
    if (!find(key)) {
        return nullptr;
    }
    return createReportForm(collection, key, copyNo);
}

bool isFormClassMissing(std::int32_t formNo) {
    if (!find(formNo * 1000)) {
        return false;
    }
    CFormCollection scratch;
    // The only test is to make the form's main sheet. The trial object is destroyed before the
    // scratch collection it was made with.
    return createReportForm(scratch, formNo * 1000, 1) == nullptr;
}
