#pragma once
// The controller of form 206, the printed page of the tax-office labels that form 205 writes.

#include "reports/CRvForm.h"

class CETIKETTSKMPRINT_1 : public CRvForm {
public:
    CETIKETTSKMPRINT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t recalculate() override;
};
