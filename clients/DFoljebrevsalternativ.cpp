/*
 * Turns the radio button chosen when OK ends the dialog into a form number, and any other ending
 * into 0.
 */
#include "clients/DFoljebrevsalternativ.h"

#include "forms/view/DialogLayouts.h"

DFoljebrevsalternativ::DFoljebrevsalternativ(QWidget* parent, int resourceId)
    : zFormDialog(parent, withProgramLayouts(resourceId)) {
    bindRadioGroup(kGruppurval, &choice_);
}

int DFoljebrevsalternativ::formOfChoice(int choice) {
    switch (choice) {
    case kEnstaka:
        return 213;
    case kMall:
        return 210;
    // kGruppurval, the choice at the start, also comes here.
    default:
        return 212;
    }
}

int chooseCoverLetterForm(QWidget* parent) {
    DFoljebrevsalternativ dialog(parent);
    if (dialog.runModal() != IDOK) {
        return 0;
    }
    return DFoljebrevsalternativ::formOfChoice(dialog.choice());
}
