/*
 * Recalculates the printed tax-office page through the base form, without export, and adds no
 * content itself.
 */
#include "reports/letters/CETIKETTSKMPRINT_1.h"

CETIKETTSKMPRINT_1::CETIKETTSKMPRINT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

std::int32_t CETIKETTSKMPRINT_1::recalculate() {
    return recalculateWithoutExport();
}
