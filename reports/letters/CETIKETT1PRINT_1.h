#pragma once
// The controller of form 201, the printed page of the address labels that form 200 writes.

#include "reports/CRvForm.h"

class CETIKETT1PRINT_1 : public CRvForm {
public:
    CETIKETT1PRINT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t recalculate() override;
};
