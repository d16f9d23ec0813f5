#pragma once
// The controller of form 160, the main forms: the clients of the tax-return program with the main
// tax form their number implies, their staff member and status, narrowed by recorded main form,
// staff member and status and in the chosen order, 33 a copy; a row's link opens the client in the
// notebook's tax-return page, and the list prints and exports.

#include "reports/lists/ChoiceClientList.h"

class CHUVUDBLANKETT_1 : public CChoiceClientList {
public:
    CHUVUDBLANKETT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    // The defaults of the choices and, when copy 1 runs it and is not marked computed, the list read
    // anew.
    std::int32_t recalculate() override;

    clientlists::CListStatement statement() const override;

private:
    // Only copy 1 reads the list; from a later copy, copy 1 reads it when it is shown next (the
    // callers ask for that).
    void refill() override;
    // The row's client in the notebook's tax-return page; the list is then read anew, so that the
    // row shows the client's number, name, staff member and status as stored, and the client leaves
    // the list when it no longer matches the choices.
    void editRow(std::int32_t row) override;
};
