#pragma once
// The controller of form 160, the main forms: the clients of the tax-return program with the main
// tax form their number implies, their staff member and status, narrowed by recorded main form,
// staff member and status and in the chosen order, 33 a copy; a row's link opens the client in the
// notebook's tax-return page, and the list prints and exports.

#include "reports/CRvForm.h"
#include "reports/PagedList.h"
#include "reports/lists/ClientListChoices.h"

class CHUVUDBLANKETT_1 : public CRvForm {
public:
    CHUVUDBLANKETT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    // The defaults of the choices and, when copy 1 runs it and is not marked computed, the list read
    // anew.
    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t fieldHover(std::int32_t fieldId) override;
    // A row link opens the row's client; the command is not examined.
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override;

    // The statement of the list for the choices of copy 1.
    clientlists::CListStatement statement() const;

private:
    void editClient(std::int32_t row);
    void refill();

    CPagedList list_;
};
