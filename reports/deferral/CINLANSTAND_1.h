#pragma once
// The controller of form 132 "Inlämnade anstånd": the clients whose deferral application was
// handed in (ANSTAND rows marked exported) within a date range, for one staff member of the
// tax-return program or all, 33 to a copy; each row's link "Ändra" opens the change-deferral
// dialog and stores what the user changed there.

#include "reports/CRvForm.h"

#include "db/TableOps.h"

class CINLANSTAND_1 : public CRvForm {
public:
    CINLANSTAND_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t fieldHover(std::int32_t fieldId) override;
    // The change of the row whose link field this is, whatever the command.
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override;

    // The statement of the list: the dates as YYYY-MM-DD bounds when set, the staff member's rows
    // of the tax-return program unless "Alla handläggare", in the order of the sort choice.
    static RWCString listStatement(const RWCString& from, const RWCString& to, const RWCString& staff,
                                   const RWCString& sort, BoundValues& values);

private:
    void readList();
    void changeRow(std::int32_t linkFieldId);
};
