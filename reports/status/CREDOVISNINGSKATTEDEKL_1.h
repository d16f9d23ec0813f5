#pragma once
// The controller of the employer-declaration periods of one client (form 817): the shared work sheet of
// CPeriodSheet.

#include "reports/status/CPeriodSheet.h"

class CREDOVISNINGSKATTEDEKL_1 : public CPeriodSheet {
public:
    CREDOVISNINGSKATTEDEKL_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
        : CPeriodSheet(collection, formKey, copyNo, Kind::Payroll) {}
};
