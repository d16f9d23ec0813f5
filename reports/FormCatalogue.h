#pragma once
// The lookups of the form catalogue: keys, titles, groups, print choices, copies, names, the two
// menu commands that open forms, and the tab-row rule of the form windows. The table itself is
// reports/catalogue/FormTable.h.

#include "platform/rw/RWCString.h"

#include <cstdint>

// The form's key as a static text, "" for a number outside the catalogue (and for no number); the
// caller never frees it. Exported by the program as the family's shared library exports it; the
// form model reaches it through its environment (CFormModelEnvironment::formNoToString).
extern "C" const char* formNoToString(const std::int32_t* formNo);

RWCString formNoToKeyString(std::int32_t formNo);
// The title of a group number (1 ... 60), else of a form number, else of a page key; "" when none.
RWCString formNoToTitle(std::int32_t number);
// The form's group for selector 1 (every caller's); 1 for a number outside the catalogue, 0 for any
// other selector.
std::int32_t formNoToGroup(std::int32_t selector, std::int32_t formNo);
// True when the print-menu choice prints the form; 0 and values that are no choice print none.
bool formMatchesPrintChoice(std::uint32_t choice, std::int32_t formNo);
// The text of the print job of a choice: for a typed form, "blankett " and the designation typed
// ("Alla blanketter av 2604" for forms 110, 111 and 112); "" for a value that is no choice.
RWCString printChoiceJobText(std::uint32_t choice, const RWCString& designation = RWCString(),
                             std::int32_t typedFormNo = 0);
// True for the forms that may carry numbered copies.
bool formAllowsExtraPages(std::int32_t formNo);
bool isKelmoKlientForm(std::int32_t formNo);
bool isNotKelmoKlientForm(std::int32_t formNo);
// Every catalogue form but 190 and 300: added to a document without further checks.
bool isOrdinaryCatalogueForm(std::int32_t formNo);
// 0 for form 300 and for a form whose definition file "<form number>.ctl" in the program folder is
// empty; 1 otherwise (no such file included).
std::int32_t isFormDefinitionUsable(std::int32_t formNo);
// Menu command 818 opens form 100 and 845 form 295; 0 for any other command.
std::int32_t menuCommandToFormNo(std::int32_t command);
// The form whose name is exactly the text (the key, or the upper-cased title where the table gives
// one); 0 when none is.
std::int32_t formNameToNumber(const RWCString& name);
// The same look-up for a designation as a person types or the print menu presets it: both the text
// and the names are upper-cased the Swedish way (å ä ö included) before they are compared; a text
// that is no name may be the title of a form's first page.
std::int32_t formDesignationToNumber(const RWCString& text);

// The tab-row rule for a group number or a page key about to be shown in a form window: sets the
// active form window's series, form and number rows for a routine or a register page (closing the
// window of a register page before a routine page is shown). 1 when the page or group may be shown.
std::int32_t setTabRowsForPage(std::int32_t groupOrPageKey);
