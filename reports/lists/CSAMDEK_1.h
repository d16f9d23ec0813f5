#pragma once
// The controller of form 125 "Anståndsfördelning": how the clients of the tax-return program with
// deferral by plan spread over the Tax Agency's four hand-in dates, on paper and as files, planned
// against handed in, for the whole firm or one staff member.

#include "reports/CRvForm.h"

#include <vector>

class CSAMDEK_1 : public CRvForm {
public:
    CSAMDEK_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    // Stores the filter and the percentages; percentages of a medium that do not sum to 100 are
    // refused with a message, and the window stays open (1).
    std::int32_t closing() override;

    // Computes and writes every field but the filter and the two file-plan boxes, by the plan's
    // hand-in dates of the year's table. Without them the dates and counts stay empty (false).
    bool fillRows();

    // The planned counts of `total` returns by the percentages of the dates: each the floor of its
    // share, then a shortfall of exactly one goes to the first date with none, and what is still
    // missing to the dates in turn.
    static std::vector<int> plannedCounts(const std::vector<int>& percentages, int total);
};
