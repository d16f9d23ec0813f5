#pragma once
// The controller of form 180, the status of one client in every program: the client's basic data,
// its rows of the tax-return, closely-held-companies and closing-of-accounts programs, its VAT
// period and the monthly tax-return dates of the year, and the sheet's commands (change client,
// edit the client or a program's row, the VAT report, the notes list, a new note).

#include "reports/CRvForm.h"

class CENKLIENT_1 : public CRvForm {
public:
    CENKLIENT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    // Shows the client whose person or organisation number field 180000300 holds.
    std::int32_t recalculate() override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t fieldHover(std::int32_t fieldId) override;
    // The commands of the sheet by the clicked field; the command number is not examined.
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override;

private:
    void openDocument(std::int32_t fileFieldId, const RWCString& program);
    void editClient(std::int32_t fieldId);
    void openVatReport();
    void chooseClient();
    void openNotesList();
    void addNote();
};
