#pragma once
// The controller of form 151, the staff list: the staff register's rows on the form's second page,
// 33 a copy, a click on the list opening the staff register and the list read anew when it closes.

#include "reports/CRvForm.h"
#include "reports/PagedList.h"

class CHANDLAGGARE_1 : public CRvForm {
public:
    CHANDLAGGARE_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    // Reads the list anew at every recalculation.
    std::int32_t recalculate() override;
    // The print field prints; any other field opens the staff register. Answers 1.
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;

private:
    CPagedList list_;
};
