#pragma once
// "Följebrevsalternativ": how the user wants to work with cover letters: for a group selection of
// clients, for single clients, or with a cover-letter template. The main window's cover-letter
// command opens the form of the choice.

#include "data/dialogs/DialogControls.h"
#include "platform/kit/qt/zFormDialog.h"

class DFoljebrevsalternativ : public zFormDialog {
    Q_OBJECT
public:
    enum : int {
        kGruppurval = dlg718::kGruppurval,
        kEnstaka = dlg718::kEnstaka,
        kMall = dlg718::kMall,
        kHjalp = dlg718::kHjalp
    };

    explicit DFoljebrevsalternativ(QWidget* parent, int resourceId = 718);

    // The chosen radio button's id (344 at first); stored when OK ends the dialog.
    int choice() const { return choice_; }
    // The form of a choice: 212 the group letter, 213 single letters, 210 the template editor.
    static int formOfChoice(int choice);

private:
    int choice_ = kGruppurval;
};

// The cover-letter command over `parent` (the main window), up to the form it opens: the form
// number of the user's choice, or 0 after Avbryt. The main window then opens that form's copy 1.
int chooseCoverLetterForm(QWidget* parent);
