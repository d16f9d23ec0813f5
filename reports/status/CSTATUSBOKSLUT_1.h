#pragma once
// The controller of the closing-of-accounts status report (form 137): the shared list of CYearStatusList.

#include "reports/status/CYearStatusList.h"

class CSTATUSBOKSLUT_1 : public CYearStatusList {
public:
    CSTATUSBOKSLUT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
        : CYearStatusList(collection, formKey, copyNo, Kind::Closing) {}
};
