/*
 * Edits one recorded deferral through a copy: setValues keeps the record and fills the fields,
 * checkDate rewrites the new date when its field is left or OK is pressed, and values merges the
 * two editable fields into the kept copy. setValues has to run first, since values takes
 * everything but the new date and mark from that copy.
 */
#include "reports/view/DAndraAnstand.h"

#include "reports/deferral/DeferralDate.h"

#include "data/dialogs/DialogControls.h"
#include "forms/view/DialogLayouts.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

DAndraAnstand::DAndraAnstand(QWidget* parent) : CDialog(parent, withProgramLayouts(kResource)) {
    onButton(dlg714::kOk, [this](int) {
        // A date typed and not left yet is checked before it is taken.
        return checkDate() ? 0 : 1;
    });
}

void DAndraAnstand::setValues(const CDeferralChange& change) {
    change_ = change;
    setField(dlg714::kPersonalNo, change.personalNo);
    setField(dlg714::kName, change.name);
    setField(dlg714::kCurrentDate, change.currentDate);
    setCField(dlg714::kCurrentExported, change.currentExported ? 1 : 0);
    setCField(dlg714::kNewExported, change.currentExported ? 1 : 0);
    setField(dlg714::kNewDate, RWCString());
}

CDeferralChange DAndraAnstand::values() {
    CDeferralChange change = change_;
    RWCString date;
    // Normalised again, without a message, so a date that does not pass comes out as no change.
    change.newDate = normalizeDeferralDate(getXField(dlg714::kNewDate), date) ? date : RWCString();
    change.newExported = getCField(dlg714::kNewExported) != 0;
    return change;
}

bool DAndraAnstand::checkDate() {
    RWCString date;
    const bool valid = normalizeDeferralDate(getXField(dlg714::kNewDate), date);
    if (!valid) {
        services().messageBox("Felaktigt datum.", "Dizoro", MB_OK | MB_ICONWARNING);
    }
    setField(dlg714::kNewDate, date);
    return valid;
}

int DAndraAnstand::onControl(int id) {
    if (id == dlg714::kNewDate) {
        checkDate();
    }
    return 1;
}
