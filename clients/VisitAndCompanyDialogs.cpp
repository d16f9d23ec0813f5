/*
 * Runs two modal dialogs that check a field when the user leaves it and hand their values back
 * only after OK. Controls are bound to members in the constructors, so the getters and the ask
 * functions read members, not controls. A refused time or number is reported and its field
 * emptied, but that alone does not stop OK from being accepted here.
 */
#include "clients/VisitAndCompanyDialogs.h"

#include "core/Dates.h"
#include "core/PersonalNo.h"
#include "platform/kit/qt/zEditControls.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "reports/CRvForm.h"

DBesokstid::DBesokstid(QWidget* parent, int resourceId) : CKlientDialog(parent, resourceId) {
    bindText(kDatum, &datum_);
    bindText(kTid, &tid_);
    onButton(kHjalp, [](int) { return 1; });
}

void DBesokstid::setKundnrText(const RWCString& text) {
    setField(kKundnr, text);
}

void DBesokstid::setNamnText(const RWCString& text) {
    setField(kNamn, text);
}

// The time field has a picture with fixed characters. A text made of nothing but those counts as
// empty, so callers never see a lone colon as a time.
RWCString DBesokstid::getTid() const {
    const auto* time = controlAs<zStringEdit>(kTid);
    return time && time->picture().onlyFixed(tid_) ? RWCString() : tid_;
}

int DBesokstid::fieldExit(int id) {
    if (id == kDatum) {
        const RWCString date = getXField(kDatum);
        if (date == "D" || date == "d") {
            setField(kDatum, todayDashed());
        }
    } else if (id == kTid) {
        // The return value is not used: the check below takes its text from getTid(), which reads
        // tid_.
        getXField(kTid);
        // Every text the check refuses, the empty field included, is reported and emptied.
        RWCString time = getTid();
        if (CRvForm::normalizeTime(time)) {
            setField(kTid, time);
        } else {
            showMessage("Felaktig tid (TT:MM).", MB_ICONWARNING);
            setField(kTid, RWCString());
        }
    }
    return 1;
}

DNyFaabFtg::DNyFaabFtg(QWidget* parent, int resourceId) : CKlientDialog(parent, resourceId) {
    bindText(kOrgNo, &orgNo_);
    bindText(kFtgNamn, &ftgNamn_);
    bindNumber(kAntal, &antalAktier);
    bindNumber(kTotalt, &totaltAntalAktier);
    bindText(kKommentar, &kommentar_);
    limitText(kFtgNamn, 30);
    limitText(kKommentar, 253);
}

int DNyFaabFtg::fieldExit(int id) {
    if (id != kOrgNo) {
        return 1;
    }
    const RWCString number = getXField(kOrgNo);
    // An empty number passes without a message, so the user can leave the field.
    if (number.isNull()) {
        return 1;
    }
    if (!isValidPersonalNo(number)) {
        services().messageBox("Felaktigt person/organisationsnummer.", kBoxCaption, MB_ICONWARNING);
        setField(kOrgNo, RWCString());
        keepFocusIn(kOrgNo);
        return 1;
    }
    setField(kOrgNo, formatPersonalNo(number));
    return 1;
}

std::optional<CBesokstid> askBesokstid(QWidget* parent, const RWCString& customNo, const RWCString& name) {
    DBesokstid dialog(parent);
    dialog.setKundnrText("Kundnr: " + customNo);
    dialog.setNamnText("Namn: " + name);
    // Cancelling gives nullopt, which the caller can tell apart from an OK with empty fields.
    if (dialog.runModal() != IDOK) {
        return std::nullopt;
    }
    return CBesokstid{dialog.getDatum(), dialog.getTid()};
}

std::optional<CNyttForetag> askNyttForetag(QWidget* parent) {
    DNyFaabFtg dialog(parent);
    if (dialog.runModal() != IDOK) {
        return std::nullopt;
    }
    return CNyttForetag{dialog.getOrgNo(), dialog.getFtgNamn(), dialog.getKommentar(), dialog.antalAktier,
                        dialog.totaltAntalAktier};
}
