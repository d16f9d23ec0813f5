#pragma once
// The controller of form 190, the client sheet: one client's basic data, civil status and business
// information; its links choose another client, edit the business information and print the sheet.
// Other parts fill copy 1 for a client without a window (fill) before they print it.

#include "reports/CRvForm.h"

class CKLIENT_1 : public CRvForm {
public:
    CKLIENT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    // Shows the client whose person or organisation number field 190000300 holds; everything the
    // sheet shows of a client is emptied first, so that a key that finds no client (or none at all)
    // shows an empty sheet, never the client shown before.
    std::int32_t recalculate() override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t fieldHover(std::int32_t fieldId) override;
    // The link's action by the field; the command is not examined.
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override;

    // The eight texts of the business information of the client of field 190000300.
    void fillBusinessInfo();

    // Copy 1 of form 190 in the document (added when missing) filled for the client.
    static void fill(CFormCollection& collection, const RWCString& clientKey);

private:
    void chooseClient();
    void editBusinessInfo();
};
