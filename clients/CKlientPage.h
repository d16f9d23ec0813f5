#pragma once
// What the four pages of the client data notebook share over the dialog page base: the field
// exit of a control that is left or of a button, check box or radio button that is clicked, the
// page's changed flag, the limits of the fields from the widths of their columns, the look of
// read-only fields, the drop-down lists, and the date check of the pages' date fields.

#include "forms/view/CDialogPage.h"

#include <span>
#include <string_view>
#include <vector>

class zComboBox;

// The characters a text column holds (0 for a column that is no text or not there).
std::size_t columnWidth(std::string_view table, std::string_view column);

class CKlientPage : public CDialogPage {
    Q_OBJECT
public:
    CKlientPage(zPageHost* host, int resourceId);

    // The page's checks and automatic fills when a control is left or clicked; 1.
    virtual int fieldExit(int id);

    int getChanged() const { return changed_; }
    void setChanged(int changed) { changed_ = changed; }

    // The field takes at most as many characters as its column holds, and at most `limit` when
    // that is given.
    void limitToColumn(int id, std::string_view table, std::string_view column, int limit = 0);
    // The look of a field that cannot be edited (the button face) or of one that can (white).
    void setFieldLook(int id, bool readOnly);
    void setControlShown(int id, bool shown);
    // Gives the field the focus back once the focus change under way has ended: a refused value
    // keeps the user in its field.
    void keepFocusIn(int id);
    void setControlEnabled(int id, bool enabled);
    // Stores the text in the field's bound member and shows it in the field.
    void showValue(int id, RWCString& member, const RWCString& text);

    // The field's text; the empty text for a field that shows only its picture's fixed characters
    // (an empty fiscal year shows its dash).
    RWCString fieldText(int id);

    zComboBox* list(int id) const;
    // Empties the drop-down list and fills it with the entries in their order, an empty entry
    // first when `emptyFirst` is set and none of the entries is empty.
    void fillList(int id, const std::vector<RWCString>& entries, bool emptyFirst);
    // Chooses the entry that equals the text (ignoring case); a text the list lacks is added
    // first, so that showing and storing a value never changes it. The empty text chooses the empty
    // entry when there is one, else nothing.
    void chooseInList(int id, const RWCString& text);
    // The chosen entry's text; `kept` when no entry is chosen.
    RWCString listText(int id, const RWCString& kept = RWCString()) const;

protected:
    // Focus left an edit or a list.
    int onControl(int id) override;
    // A button, check box or radio button of the page was clicked: its field exit, then its handler.
    void buttonPressed(int id) override;

    int changed_ = 0;
};

// The date check of a page's date field: an empty text stays empty; "D" (any case) is today;
// a six-digit date gets its century; the result, YYYY-MM-DD, is written back into the field.
// Another text shows "Felaktigt datum" and stays in the field with the focus; false then.
bool checkPageDateField(CKlientPage& page, int id);
// The same check of each of the fields, until the first that is refused; false then. A save runs
// it, so that a refused text is never stored.
bool checkPageDateFields(CKlientPage& page, std::span<const int> ids);
// The fiscal-year check of the pages: a text that is no range YYYYMMDD-YYYYMMDD shows
// "Felaktigt datum (ÅÅÅÅMMDD-ÅÅÅÅMMDD)", a range that ends before it starts says so; either
// empties the field. The empty text and "-" (a year not yet set) pass.
void checkFiscalYearField(CKlientPage& page, int id);

// A status button of a program's page: its code in APPDATA.Status, the text the page keeps for
// its callers (the same after a load and after a save), and the date field beside it (0: none).
struct CStatusChoice {
    int button;
    double code;
    const char* text;
    int dateField;
};
// The button of a stored status code, with its text; the first choice for a code the page cannot
// show.
int statusButtonOf(std::span<const CStatusChoice> choices, double code, RWCString* text);
// The choice of the pressed button, or the first choice.
const CStatusChoice& chosenStatus(std::span<const CStatusChoice> choices, int button);
// The code a save stores: a code the page cannot show stays as it was read unless the user chose a
// status.
double storedStatusCode(std::span<const CStatusChoice> choices, const CStatusChoice& chosen,
                        bool chosenByUser, double loadedCode);
