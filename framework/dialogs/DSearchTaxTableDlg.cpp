#include "framework/dialogs/DSearchTaxTableDlg.h"

#include "forms/view/DialogLayouts.h"

DSearchTaxTableDlg::DSearchTaxTableDlg(QWidget* parent, int resourceId)
    : CDialog(parent, withProgramLayouts(resourceId)) {
    bindText(324, &municipality);
    bindText(325, &parish);
    bindText(326, &code);
}

void DSearchTaxTableDlg::initDialog() {
    CDialog::initDialog();
    if (QWidget* over = parentWidget()) {
        move(over->geometry().center() - rect().center());
    }
    if (zControl* field = control(324)) {
        field->widget()->setFocus();
    }
}
