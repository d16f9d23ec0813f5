#pragma once
// The controller of form 500, the statistics of the year's work: the clients that are not
// archived in each status of the tax-return program, of the closing-of-accounts program and of
// both, as three chart tables, counted anew at every recalculation.

#include "reports/CRvForm.h"

class CSTATISTIK_1 : public CRvForm {
public:
    CSTATISTIK_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t recalculate() override;
};
