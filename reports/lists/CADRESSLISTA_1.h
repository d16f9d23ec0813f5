#pragma once
// The controller of form 145, the address list: the active clients of one program, narrowed by staff
// member and status and in the chosen order, 33 a copy, each row's client opened in the notebook
// from its link, and the list printed.

#include "reports/CRvForm.h"
#include "reports/PagedList.h"
#include "reports/lists/ClientListChoices.h"

class CADRESSLISTA_1 : public CRvForm {
public:
    CADRESSLISTA_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    // The defaults of the choices and, unless copy 1 is marked computed, the list read anew.
    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t fieldHover(std::int32_t fieldId) override;
    // A row link opens the row's client, the print field prints; the command is not examined.
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override;

    // The statement of the list for the choices of copy 1, its sort choice included, so that a
    // later copy that reads the list reads it in the order copy 1 shows.
    clientlists::CListStatement statement() const;

private:
    void editClient(std::int32_t row);

    CPagedList list_;
};
