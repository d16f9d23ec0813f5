/*
 * Fills and runs two small modal dialogs, one to pick a saved name and one to type a new name.
 * Each helper function builds its dialog on the stack, runs it and returns the name by value, so
 * nothing of the dialog outlives the call.
 */
#include "app/NotificationDialogs.h"

#include "core/CTextList.h"
#include "platform/kit/qt/zControl.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"

DValjUppdragsanmalan::DValjUppdragsanmalan(QWidget* parent, int resourceId)
    : CKlientDialog(parent, resourceId) {}

void DValjUppdragsanmalan::setNamnList(const CTextList* names, bool forDeletion) {
    std::vector<RWCString> texts;
    if (names) {
        for (const RWCString* name : names->list()) {
            texts.push_back(*name);
        }
    }
    fillList(dlg750::kNamn, texts, false);
    // Without names, or with a null list, the selection is -1 and chooseUppdragsanmalan can return
    // nothing even after OK.
    if (zComboBox* box = list(dlg750::kNamn)) {
        box->setSelection(box->entryCount() > 0 ? 0 : -1);
    }
    if (forDeletion) {
        if (zControl* heading = control(dlg750::kRubrik)) {
            heading->setText("Välj brev att ta bort"_cp);
        }
    }
}

DAngeUppdragsanmalanNamn::DAngeUppdragsanmalanNamn(QWidget* parent, int resourceId)
    : CKlientDialog(parent, resourceId) {
    // The field is bound to the member that getName reads.
    bindText(dlg751::kNamn, &name_);
    limitText(dlg751::kNamn, 30);
}

std::optional<RWCString> chooseUppdragsanmalan(QWidget* parent, const CTextList& names, bool forDeletion) {
    DValjUppdragsanmalan dialog(parent);
    dialog.setNamnList(&names, forDeletion);
    if (dialog.runModal() != IDOK || dialog.getSelectedName().isNull()) {
        return std::nullopt;
    }
    return dialog.getSelectedName();
}

std::optional<RWCString> askUppdragsanmalanNamn(QWidget* parent) {
    DAngeUppdragsanmalanNamn dialog(parent);
    if (dialog.runModal() != IDOK) {
        return std::nullopt;
    }
    // The text is not checked here: an empty name after OK is still a value, unlike the nullopt of
    // a cancelled dialog.
    return dialog.getName();
}
