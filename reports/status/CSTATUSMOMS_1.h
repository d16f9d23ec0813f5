#pragma once
// The controller of the VAT-return status report (form 813): the shared list of CDueDateStatusList.

#include "reports/status/CDueDateStatusList.h"

class CSTATUSMOMS_1 : public CDueDateStatusList {
public:
    CSTATUSMOMS_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
        : CDueDateStatusList(collection, formKey, copyNo, Kind::Vat) {}
};
