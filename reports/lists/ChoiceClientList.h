#pragma once
// What the address list (form 145) and the main-forms list (form 160) do alike: four choices made on
// copy 1 (a first choice in field 600, the staff member in 601, the status in 602, the order in 690)
// over the clients' rows, 33 a copy, the row count in field 500, and the link "Ändra" in field 4 of
// every row whose key (field 6) is set, which opens the row's client in the client notebook. The two
// differ in their first choice, their orders, their columns and what a row shows after the notebook.

#include "reports/CRvForm.h"
#include "reports/PagedList.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace clientlists {

// The numbers of the choices on the form's page, and of a row's link and key in row 0.
inline constexpr std::int32_t kFirstChoice = 600;
inline constexpr std::int32_t kStaffChoice = 601;
inline constexpr std::int32_t kStatusChoice = 602;
inline constexpr std::int32_t kSortChoice = 690;
inline constexpr std::int32_t kRowLink = 4;
inline constexpr std::int32_t kRowKey = 6;

// The layout of such a list of the form, with the row fields it shows (numbers of row 0).
CPagedListLayout choiceListLayout(std::int32_t formNo, std::vector<std::int32_t> rowFields);

// Whether the field is one of the four choices of the form.
bool isListChoice(std::int32_t formNo, std::int32_t fieldId);

// The entries of a choice's list: `firstChoices` for the first choice, the staff members and the
// status choices, `sortChoices` for the order; nothing for any other field.
void appendListChoices(std::int32_t formNo, std::int32_t fieldId, RWCStringDlist* list,
                       std::initializer_list<const char*> firstChoices,
                       std::initializer_list<const char*> sortChoices);

// The spreadsheet export enabled, the four choices enabled on copy 1 only (later copies show copy
// 1's), and each empty choice of the own copy set to its default: the first to `firstDefault`, the
// order by key, the status to all declarations, the staff member to all unless the workstation has
// a default staff member (then the empty choice stays: its clients are those without one).
void setChoiceDefaults(CRvForm& form, std::int32_t formNo, const char* firstDefault);

// A click on a row's link runs the form's link command when the link shows "Ändra" (an empty row's
// link does nothing); true when the field is a row's link.
bool clickRowLink(CRvForm& form, const CPagedList& list, std::int32_t fieldId);

// The row's client in the notebook at `page`. The notebook's values when it ran on a client and
// opened no other form (a letter or the firm routines); nothing for a row without a key, without
// a database or when another form was opened, so that the row stays as it is.
std::optional<CClientNotebookResult> editRowClient(CRvForm& form, const CPagedList& list, std::int32_t row,
                                                   std::int32_t page);

} // namespace clientlists
