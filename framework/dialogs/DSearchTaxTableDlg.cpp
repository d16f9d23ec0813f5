/*
 * Ties three input fields to public strings, which the caller reads once the dialog has been
 * confirmed, and centres the dialog over its parent.
 */
#include "framework/dialogs/DSearchTaxTableDlg.h"

#include "data/dialogs/DialogControls.h"
#include "forms/view/DialogLayouts.h"

DSearchTaxTableDlg::DSearchTaxTableDlg(QWidget* parent, int resourceId)
    : CDialog(parent, withProgramLayouts(resourceId)) {
    bindText(dlg316::kKommun, &municipality);
    bindText(dlg316::kForsamling, &parish);
    bindText(dlg316::kLansKommunForsamlingskod, &code);
}

void DSearchTaxTableDlg::initDialog() {
    CDialog::initDialog();
    // Without a parent the position is left as it is.
    if (QWidget* over = parentWidget()) {
        move(over->geometry().center() - rect().center());
    }
    if (zControl* field = control(dlg316::kKommun)) {
        field->widget()->setFocus();
    }
}
