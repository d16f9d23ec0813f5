#pragma once
// The controller of form 700, the overview of the reports: a page of links that post the Reports
// menu's commands or show another report at a field.

#include "reports/CRvForm.h"

class COVERSIKTRAPP_1 : public CRvForm {
public:
    COVERSIKTRAPP_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t recalculate() override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t fieldHover(std::int32_t fieldId) override;
    // The action of the link field; the command number is not examined.
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override;

private:
    // The notes list (form 452) with all its filters open, and the firm routines' staff choice
    // reset to all staff.
    void openNotesList();
};
