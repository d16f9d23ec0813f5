#pragma once
// The controller of form 145, the address list: the active clients of one program, narrowed by staff
// member and status and in the chosen order, 33 a copy, each row's client opened in the notebook
// from its link, and the list printed.

#include "reports/lists/ChoiceClientList.h"

class CADRESSLISTA_1 : public CChoiceClientList {
public:
    CADRESSLISTA_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    // The defaults of the choices and, unless copy 1 is marked computed, the list read anew.
    std::int32_t recalculate() override;

    // The statement of the list for the choices of copy 1, its sort choice included, so that a
    // later copy that reads the list reads it in the order copy 1 shows.
    clientlists::CListStatement statement() const override;

private:
    // Any copy reads the list anew.
    void refill() override;
    // The row's client in the notebook on the page of the chosen program; the row then shows what
    // the notebook stored and keeps its place.
    void editRow(std::int32_t row) override;
};
