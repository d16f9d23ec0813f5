/*
 * Routes the first page's resource id through withProgramLayouts, so the layout folder is set
 * before the kit base is constructed.
 */
#include "forms/view/CWizardDialog.h"

#include "forms/view/DialogLayouts.h"
#include "platform/rw/cp1252.h"

CWizardDialog::CWizardDialog(QWidget* parent, int firstPageResource, unsigned style, const RWCString& caption)
    : zWizardDialog(parent, withProgramLayouts(firstPageResource), style, caption) {
    // "Avbryt" is plain ASCII and needs no conversion.
    setButtonTexts(utf8ToCp1252("Slutför"), "Avbryt", utf8ToCp1252("< Bakåt"), utf8ToCp1252("Nästa >"),
                   utf8ToCp1252("Hjälp"));
}

int CWizardDialog::onFinish() {
    finished_ = 1;
    return 0;
}
