/*
 * Fills the heading of a client's page and swaps two enclosure fields, so that one shows the
 * number from getEnclNo and the other is open for the user's own text.
 */
#include "reports/pages/CEGEN_1.h"

namespace {

constexpr std::int32_t kForm = 191;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

enum : std::int32_t {
    F_NAME = id(1),
    F_PERSONAL_NO = id(2),
    F_ENCLOSURE = id(4),
    F_OWN_ENCLOSURE = id(899),
};

} // namespace

CEGEN_1::CEGEN_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

std::int32_t CEGEN_1::recalculate() {
    const std::int32_t answer = recalculateWithoutExport();
    setField(F_NAME, getClientName());
    setField(F_PERSONAL_NO, getClientPersonNo());
    if (getClientExtra27() == 0) {
        setFieldHidden(F_ENCLOSURE, 0, 0);
        setFieldHidden(F_OWN_ENCLOSURE, 0, 1);
        // A text typed earlier is dropped here; the other branch leaves it alone, so recalculating
        // does not wipe it.
        setField(F_OWN_ENCLOSURE, RWCString());
        setField(F_ENCLOSURE, static_cast<double>(getEnclNo(kForm)));
    } else {
        setFieldHidden(F_ENCLOSURE, 0, 1);
        setFieldHidden(F_OWN_ENCLOSURE, 0, 0);
        enableField(F_OWN_ENCLOSURE, 1);
    }
    return answer;
}
