/*
 * Turns the clients of one client-list tab into address labels. recalculate takes the tab's client
 * keys from the host, looks the clients up in BASINFO, builds four lines for each one found that
 * has a name, and fills the copies of form 200 and then those of form 201 with the same lines. A
 * computed mark on the labels of form 200 ends a later run early, so fieldChanged has to clear it
 * before it recalculates for the other tab.
 */
#include "reports/letters/CETIKETT1_1.h"

#include "reports/PagedList.h"

#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

#include <unordered_map>

namespace {

constexpr std::int32_t kForm = 200;
constexpr std::int32_t kPrintForm = 201;
constexpr std::int32_t kLabelsPerCopy = 24;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

enum : std::int32_t {
    F_TAB_1 = id(901),
    F_TAB_2 = id(902),
    F_PRINT = id(950),
};

// Label k of a copy holds its lines in fields 10k + 1 ... 10k + 4.
CPagedListLayout labelLayout(std::int32_t formNo) {
    // k counts from 0: the last label of a copy, k = 23, stands in fields 231 ... 234, below the
    // tick fields 901 and 902.
    CPagedListLayout layout;
    layout.formNo = formNo;
    layout.rowsPerCopy = kLabelsPerCopy;
    layout.rowStep = 10;
    layout.rowFields = {1, 2, 3, 4};
    layout.exportable = false;
    return layout;
}

// The label columns of every client that is not archived, by key.
constexpr const char* kLabelStatement =
    "SELECT PersonalNo, Name, ExtraText8, StreetAddress, ZipCode, City, Country FROM BASINFO "
    "WHERE Arkiverad = 0 OR Arkiverad IS NULL";

} // namespace

CETIKETT1_1::CETIKETT1_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

// The result has four lines either way, to match the four row fields of the layout. A care-of line
// moves street and town down one line and takes the place of the country.
std::vector<RWCString> CETIKETT1_1::labelLines(const RWCString& name, const RWCString& careOf,
                                               const RWCString& street, const RWCString& zipCode,
                                               const RWCString& city, const RWCString& country) {
    const RWCString town = zipCode + " " + city;
    if (!careOf.isNull()) {
        return {name, careOf, street, town};
    }
    return {name, street, town, country};
}

std::int32_t CETIKETT1_1::recalculate() {
    const std::int32_t answer = recalculateWithoutExport();
    if (getCopyNo() != 1) {
        enableFields(0, {F_TAB_1, F_TAB_2});
    }
    CPagedList labels(*this, labelLayout(kForm));
    if (labels.isComputed()) {
        return answer;
    }
    CReportHost* host = reportHost();
    CDataBase* database = host ? host->database() : nullptr;
    if (!database) {
        return answer;
    }
    // The ticks are read from copy 1, whichever copy recalculates. Tab 2 is also the choice when
    // neither field is ticked.
    const std::int32_t tab = isXSet(F_TAB_1, 1) ? 1 : 2;
    const std::vector<RWCString> keys = host->tabClientKeys(tab);

    CListRows lines;
    if (!keys.empty()) {
        const std::optional<CListRows> clients = readListRows(*database, "CETIKETT1_1", kLabelStatement);
        if (!clients) {
            // The box has been shown; the mark stays clear, so the next recalculation tries again.
            return answer;
        }
        // The map points into the rows of `clients`, which must therefore outlive it and stay
        // unchanged. If a key came twice, emplace would keep the first row.
        std::unordered_map<RWCString, const std::vector<RWCString>*> byKey;
        for (const std::vector<RWCString>& client : *clients) {
            byKey.emplace(client[0], &client);
        }
        // Walking the keys and not the rows gives the labels the order of the tab, as the
        // statement sets none.
        for (const RWCString& key : keys) {
            const auto found = byKey.find(key);
            // A client without a name has no label.
            if (found == byKey.end() || (*found->second)[1].isNull()) {
                continue;
            }
            const std::vector<RWCString>& c = *found->second;
            lines.push_back(labelLines(c[1], c[2], c[3], c[4], c[5], c[6]));
        }
    }

    setStatusText("Läser in klienter. Var god dröj..."_cp);
    if (!labels.fill(lines, {1, 2, 3, 4})) {
        // Avbryt: no label, and none to print either.
        lines.clear();
    }
    if (lines.empty()) {
        // No label: nothing to print.
        std::vector<std::int32_t> copies;
        // The copies are collected before the first is removed, because getNextCopy finds its way
        // from the copy before.
        for (std::int32_t c = getFirstCopy(kPrintForm); c != 0; c = getNextCopy(kPrintForm, c)) {
            copies.push_back(c);
        }
        for (std::int32_t c : copies) {
            removeForm(kPrintForm, c);
        }
    } else {
        CPagedList(*this, labelLayout(kPrintForm)).fill(lines, {1, 2, 3, 4});
    }
    setStatusText(RWCString());
    return answer;
}

std::int32_t CETIKETT1_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    if (fieldId == F_TAB_1 || fieldId == F_TAB_2) {
        setXGroup(fieldId, {fieldId == F_TAB_1 ? F_TAB_2 : F_TAB_1});
        CPagedList(*this, labelLayout(kForm)).clearComputed();
        recalculate();
    }
    return answer;
}

std::int32_t CETIKETT1_1::fieldClicked(std::int32_t fieldId, std::int32_t, std::int32_t) {
    if (fieldId != F_PRINT) {
        return 0;
    }
    if (CReportHost* host = reportHost()) {
        host->printForms(0, RWCString());
    }
    // The click counts as handled even when there is no host to print.
    return 1;
}
