#pragma once
// The controller of the client's monthly tax-return calendar (form 820): the twelve months of one
// year of SKATTEDEK for the client chosen on the firm-routines page, with its staff members and
// its VAT period marked. The form only reads the database.

#include "reports/CRvForm.h"

class CREDOVISNING_1 : public CRvForm {
public:
    CREDOVISNING_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t recalculate() override;
    // Field 200 prints the form.
    std::int32_t fieldChanged(std::int32_t fieldId) override;
};
