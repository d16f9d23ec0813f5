#pragma once
// The controller of the status-report menu (form 812): links that bring the status reports forward
// on their first page.

#include "reports/CRvForm.h"

class CSTATUSRAPPORTER_1 : public CRvForm {
public:
    CSTATUSRAPPORTER_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t fieldHover(std::int32_t fieldId) override;
};
