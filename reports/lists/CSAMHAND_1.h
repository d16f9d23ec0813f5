#pragma once
// The controller of form 120, the summary of the tax returns by staff member: for each staff
// member the returns at each status, those whose SRU file is filed and the total, 22 a copy with
// the sums of each copy; "Visa lista" opens the staff member's clients (form 121).

#include "reports/lists/ClientListForm.h"

class CSAMHAND_1 : public CClientListForm {
public:
    CSAMHAND_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    // The summary while copy 1 is not computed.
    std::int32_t recalculate() override;
    // "Visa lista" and "Skriv ut".
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t fieldHover(std::int32_t fieldId) override;

private:
    void fill();
    void rewriteRow(const RWCString&, std::int32_t, std::int32_t) override {}
};
