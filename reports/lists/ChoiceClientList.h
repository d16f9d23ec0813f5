#pragma once
// What the address list (form 145) and the main-forms list (form 160) share: four choices made on
// copy 1 (a first choice in field 600, the staff member in 601, the status in 602, the order in 690)
// over the clients' rows, 33 a copy, the row count in field 500, and the link "Ändra" in field 4 of
// every row whose key (field 6) is set, which opens the row's client in the client notebook. The two
// differ in their first choice, their orders, their columns, how their print field prints and what a
// row shows after the notebook.

#include "reports/CRvForm.h"
#include "reports/PagedList.h"
#include "reports/lists/ClientListChoices.h"

#include <cstdint>
#include <optional>
#include <vector>

class CChoiceClientList : public CRvForm {
public:
    // The entries of a choice's list: the list's first choices, the staff members, the status
    // choices, the list's orders.
    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    // A change of a choice reads the list anew under the wait cursor ("Uppdaterar rapport. Var god
    // dröj..." meanwhile).
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    // A row's link runs the link command when it shows "Ändra" (an empty row's link does nothing);
    // the print field prints.
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t fieldHover(std::int32_t fieldId) override;
    // A row's link opens the row's client (and, where the print field prints by the command, the
    // print field prints); the command is not examined.
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override;

    // The statement of the list for the choices of copy 1.
    virtual clientlists::CListStatement statement() const = 0;

    // The list's own rules.
    struct CKind {
        std::int32_t formNo;
        // The fields a row shows (numbers of row 0).
        std::vector<std::int32_t> rowFields;
        // The first choice's entries; the first of them is its default.
        std::vector<const char*> firstChoices;
        std::vector<const char*> sortChoices;
        std::int32_t printField;
        // Whether a click on the print field prints through runCommand.
        bool printsByCommand;
    };

protected:
    CChoiceClientList(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo, CKind kind);

    // The choices' numbers on the page, and a row's link and key (numbers of row 0).
    enum : std::int32_t { kFirstChoice = 600, kStaffChoice = 601, kStatusChoice = 602, kSortChoice = 690 };
    enum : std::int32_t { kRowLink = 4, kRowKey = 6 };

    std::int32_t field(std::int32_t number) const { return kind_.formNo * 1000000 + number; }

    // The spreadsheet export enabled, the four choices enabled on copy 1 only (later copies show copy
    // 1's), and each empty choice of the own copy set to its default: the first to its first entry,
    // the order by key, the status to all declarations, the staff member to all unless the
    // workstation has a default staff member and the empty choice was made (its clients are then
    // those without one).
    void setChoiceDefaults();

    // The list read anew, after a change of a choice.
    virtual void refill() = 0;
    // What a click on the link of row `row` does.
    virtual void editRow(std::int32_t row) = 0;

    // The row's client in the notebook at `page`. The notebook's values when it ran on a client and
    // opened no other form (a letter or the firm routines); nothing for a row without a key, without
    // a database or when another form was opened, so that the row stays as it is.
    std::optional<CClientNotebookResult> editRowClient(std::int32_t row, std::int32_t page);

    CPagedList list_;

private:
    CKind kind_;
    // Whether the staff member was chosen in this window (the empty choice among them).
    bool staffChosen_ = false;
};
