#pragma once
// The controller of form 805, the overview of a client's checklists: for the client chosen on the
// firm-routines form, a mark beside each kind of checklist the client has stored; a click on a
// row opens that checklist form, read again from its table.

#include "reports/CRvForm.h"

class CCHECKKLIENTNIVA_1 : public CRvForm {
public:
    CCHECKKLIENTNIVA_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    // The client's key and name into field 1; the mark (the picture "green.bmp" of the program
    // folder) into the indicator of every kind the client has a checklist of, "" into the others.
    std::int32_t recalculate() override;
    // A row: its checklist form, marked not up to date, added to the document when missing and
    // shown at its field 10; 1. Any other field: the base's answer.
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    // A row's link says which checklist it opens: "Öppna" and the checklist's title; 1. Any other
    // field: the base's answer.
    std::int32_t getFieldHelpText(std::int32_t fieldId, RWCString* text) override;
};
