#pragma once
// The controller of the tax-return status report (form 136): the shared list of CYearStatusList.

#include "reports/status/CYearStatusList.h"

class CSTATUSDEKL_1 : public CYearStatusList {
public:
    CSTATUSDEKL_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
        : CYearStatusList(collection, formKey, copyNo, Kind::TaxReturns) {}
};
