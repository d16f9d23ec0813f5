#pragma once
// The catalogue of the system's numbered forms as one table: key, titles, group, print choices,
// numbered copies, tab kind and the names the print dialog accepts. Plain data without the system's
// text class, so that the program and the family's shared library carry the same table.

#include <cstdint>
#include <span>

// What a form's first page is to the tab-row rule of the form windows.
enum class CTabKind : std::uint8_t {
    None,           // no effect (the rule answers 1)
    Routine,        // a page of the firm's routines
    Register,       // a register page
    Hidden,         // the rule answers 0
    HiddenRegister, // the rule answers 0, yet the page counts as a register page when it is shown
};

struct CFormEntry {
    std::int32_t formNo;
    // The key: an upper-case word that also names most report classes (C + key + _1).
    const char* key;
    // The title by form number; "" when there is none.
    const char* title;
    // The title by the first page's key (form number × 1000): nullptr when it is the title above, ""
    // when there is none.
    const char* pageTitle;
    std::int32_t group;
    // The print-menu choices that print the form, one bit each.
    std::uint32_t printChoices;
    // The form may carry numbered copies.
    bool copies;
    CTabKind tabs;
    // The text the name lookup accepts when it is not the key (nullptr: the key), and a second one.
    const char* name;
    const char* otherName;
};

// A page key other than a first page that has a title.
struct CPageTitle {
    std::int32_t pageKey;
    const char* title;
};

// How the main window titles a form in the document's tree and its window.
enum class CWindowTitleKind : std::uint8_t {
    Fixed,       // the text
    Paged,       // the text and the copy's number
    Detailed,    // the text and the detail
    ClientSheet, // the text, the way the client was chosen ("persnr: ", "kundnr: ", "namn: ") and the detail
    Program,     // the program's caption
};

// A form whose title is not the frame's (its caption, the detail after a colon, and on later copies
// only what follows the first dash). The detail is the text of the first field, or of the second when
// the first is empty, or both joined by a comma; 0 names no field.
struct CWindowTitle {
    std::int32_t formNo;
    CWindowTitleKind kind;
    const char* text;
    std::int32_t detailField;
    std::int32_t secondDetailField;
};

// A group (series of forms in a document) and the title of its tab; "" when it has none.
struct CGroupTitle {
    std::int32_t group;
    const char* title;
};

// A choice of the print dialog: its value, its text in the dialog and the text of the print job.
struct CPrintChoice {
    std::uint32_t value;
    const char* dialogText;
    const char* jobText;
};

// Every catalogue form in ascending number.
std::span<const CFormEntry> formCatalogue();
std::span<const CPageTitle> cataloguePageTitles();
std::span<const CGroupTitle> catalogueGroups();
std::span<const CPrintChoice> cataloguePrintChoices();
std::span<const CWindowTitle> catalogueWindowTitles();

// The entry of a form number, or nullptr.
const CFormEntry* catalogueEntry(std::int32_t formNo);
// The window title of a form number, or nullptr for a form titled as the frame titles it.
const CWindowTitle* catalogueWindowTitle(std::int32_t formNo);
// The form's key, or "" for a number outside the catalogue; never null.
const char* catalogueKey(std::int32_t formNo);
