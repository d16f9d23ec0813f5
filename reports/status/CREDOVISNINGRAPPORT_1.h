#pragma once
// The controller of the payroll-return status report (form 811): the shared list of CDueDateStatusList.

#include "reports/status/CDueDateStatusList.h"

class CREDOVISNINGRAPPORT_1 : public CDueDateStatusList {
public:
    CREDOVISNINGRAPPORT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
        : CDueDateStatusList(collection, formKey, copyNo, Kind::Payroll) {}
};
