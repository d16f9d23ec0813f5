#pragma once
// What the client dialogs share over the dialog base: the field exit of a control that is left or
// of a button, check box or radio button that is clicked; showing, hiding and enabling controls and
// the look of fields that cannot be edited; the drop-down lists filled and chosen in; the focus
// kept in a refused field; and an OK that stays open with its checks still on.

#include "forms/view/CDialog.h"

#include <functional>
#include <vector>

class zComboBox;

class CKlientDialog : public CDialog {
    Q_OBJECT
public:
    CKlientDialog(QWidget* parent, int resourceId);

    // The dialog's checks and automatic fills when a control is left or clicked; 1.
    virtual int fieldExit(int id);

    void setControlShown(int id, bool shown);
    void setControlEnabled(int id, bool enabled);
    // Disabled, on the button face's colour.
    void setReadOnlyLook(int id);
    // On the button face's colour, as fields that show without being typed in.
    void setButtonFace(int id);
    // The text limit of an edit line or a multi-line edit.
    void limitText(int id, int characters);

    zComboBox* list(int id) const;
    // Empties the drop-down list and fills it with the entries in their order (a sorted list sorts
    // them), an empty entry first when `emptyFirst` is set.
    void fillList(int id, const std::vector<RWCString>& entries, bool emptyFirst);
    // Chooses the first entry that begins with the text, ignoring case; the first entry for the
    // empty text. Answers the entry's index, -1 (nothing chosen) when none begins with it.
    int chooseByPrefix(int id, const RWCString& text);
    // Chooses the entry that equals the text, ignoring case; a text the list lacks is added first,
    // so that showing and storing a stored value never changes it. The empty text chooses the empty
    // entry.
    void chooseExactly(int id, const RWCString& text);
    // The chosen entry's text; the empty text when none is chosen.
    RWCString listText(int id) const;

    // Stores the text in the field's bound member and shows it in the field.
    void showValue(int id, RWCString& member, const RWCString& text);

    // Gives the field the focus back once the focus change under way has ended.
    void keepFocusIn(int id);

protected:
    // OK's own handler answers this to keep the dialog open: the field exits, which the OK button
    // switched off, are on again. 1.
    int stayOpen();
    // OK's handler: the dialog ends confirmed when `passes` answers true and stays open otherwise.
    void okWhen(std::function<bool()> passes);

    int onControl(int id) override { return fieldExit(id); }
};

// The date check of a dialog's date field (the dialogs' twin of the pages' check): an empty text
// stays empty; "D" (either case) is today; a six-digit date gets its century; the result is
// YYYY-MM-DD, written back into the field. Any other text shows "Felaktigt datum" with the stop
// icon over the dialog and stays in the field, which gets the focus back. True when the text was
// accepted.
bool checkDialogDateField(CDialog& dialog, int id);
// The same on a text: the checked text, and `refused` set when it was no date.
RWCString checkedDialogDate(const RWCString& text, bool& refused);
