#pragma once
// The controller of form 803, the checklist of a staff member: one unnamed checklist per staff
// member, kept in the member's own row of the staff table, for the staff member chosen on the
// firm-routines form. It is read when the form is not up to date and written back when the window
// closes after a change; a row is never added.

#include "reports/CRvForm.h"

#include <vector>

class CCHECKLISTAHANDLAGGAR_1 : public CRvForm {
public:
    CCHECKLISTAHANDLAGGAR_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    // Takes over the staff member of the firm-routines form and shows the name, then reads the
    // answers when the form is not up to date.
    std::int32_t recalculate() override;
    // Field 900 prints the form; any other change marks the answers as edited.
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    // Stores edited answers; for initials without a staff row it says that they cannot be stored.
    // The window closes.
    std::int32_t closing() override;

    // The answer fields' numbers: 20 ... 150, then 300 ... 340.
    static std::vector<std::int32_t> answerFields();

private:
    // Reads the answers when the form is not up to date. Answers that could not be read leave the
    // form without a staff member, so that what it shows is never stored over the row.
    void loadChecklist();
    void saveChecklist();

    // The staff member's answers as last read or stored: a store writes only those that differ.
    RWCString answersReadFor_;
    std::vector<RWCString> answersRead_;
};
