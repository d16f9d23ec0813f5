/*
 * Recalculates the printed label page through the base form, without export, and adds no content
 * itself.
 */
#include "reports/letters/CETIKETT1PRINT_1.h"

CETIKETT1PRINT_1::CETIKETT1PRINT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

std::int32_t CETIKETT1PRINT_1::recalculate() {
    return recalculateWithoutExport();
}
