#pragma once
// The controller of form 295, the feedback sheet: its heading, today's date, the address this
// program's firm has the sheet sent to (the firm's own text, empty until it writes one), and on
// request the sender details of the user information.

#include "reports/CRvForm.h"

class CFAX_1 : public CRvForm {
public:
    CFAX_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t recalculate() override;
    // Field 900 fetches the sender details.
    std::int32_t fieldChanged(std::int32_t fieldId) override;
};
