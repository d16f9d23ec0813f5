/*
 * Lets the user edit eight texts of a client record and writes them back only after an accepted
 * end. The record's texts go into the fields before the dialog runs; OK and print both pass
 * through datesAccepted, which checks the three dates and stores the controls in the bound
 * members. Afterwards the caller learns from the print flag which of the two ended the dialog.
 */
#include "clients/DInfoOmVerksamheten.h"

#include "db/CBasinfoRec.h"

DInfoOmVerksamheten::DInfoOmVerksamheten(QWidget* parent, int resourceId)
    : CKlientDialog(parent, resourceId) {
    bindText(kBranch, &branch_);
    bindText(kRegDatum, &regDatum_);
    bindText(kUnderskrivet, &underskrivet_);
    bindText(kReviderat, &reviderat_);
    bindText(kNamn, &namn_);
    bindText(kOrgNr, &orgNr_);
    bindText(kBeskrivning, &beskrivning_);
    bindText(kSpeciellaLagar, &speciellaLagar_);
    bindText(kOvrigViktigInfo, &ovrigViktigInfo_);
    bindText(kKommentar, &kommentar_);
    setReadOnlyLook(kNamn);
    setReadOnlyLook(kOrgNr);
    onButton(kSkrivUt, [this](int) { return onPrint(); });
    // A refused date still in its field keeps the dialog open, so that no text that is no date
    // reaches the client.
    okWhen([this] { return datesAccepted(); });
    print_ = 0;
}

void DInfoOmVerksamheten::setNamn(const RWCString& text) {
    showValue(kNamn, namn_, text);
}
void DInfoOmVerksamheten::setOrgNr(const RWCString& text) {
    showValue(kOrgNr, orgNr_, text);
}
void DInfoOmVerksamheten::setBeskrivningAvVerksamhet(const RWCString& text) {
    showValue(kBeskrivning, beskrivning_, text);
}
void DInfoOmVerksamheten::setBranch(const RWCString& text) {
    showValue(kBranch, branch_, text);
}
void DInfoOmVerksamheten::setSpeciellaLagar(const RWCString& text) {
    showValue(kSpeciellaLagar, speciellaLagar_, text);
}
void DInfoOmVerksamheten::setOvrigViktigInfo(const RWCString& text) {
    showValue(kOvrigViktigInfo, ovrigViktigInfo_, text);
}
void DInfoOmVerksamheten::setForetagetsRegDatum(const RWCString& text) {
    showValue(kRegDatum, regDatum_, text);
}
void DInfoOmVerksamheten::setUppdragsavtalUnderskrivet(const RWCString& text) {
    showValue(kUnderskrivet, underskrivet_, text);
}
void DInfoOmVerksamheten::setEvReviderat(const RWCString& text) {
    showValue(kReviderat, reviderat_, text);
}
void DInfoOmVerksamheten::setKommentar(const RWCString& text) {
    showValue(kKommentar, kommentar_, text);
}

// Name and number are not set here; runInfoOmVerksamheten passes them in separately. The eight
// columns are the ones storeInClient writes, so a column added to one method belongs in the other
// as well.
void DInfoOmVerksamheten::setFromClient(const CBasinfoRec& client) {
    setBeskrivningAvVerksamhet(client.text(CBasinfoRec::beskrivningavverksamhet));
    setBranch(client.text(CBasinfoRec::branch));
    setSpeciellaLagar(client.text(CBasinfoRec::speciellalagar));
    setOvrigViktigInfo(client.text(CBasinfoRec::ovrigviktiginfo));
    setForetagetsRegDatum(client.text(CBasinfoRec::foretagetsregdatum));
    setUppdragsavtalUnderskrivet(client.text(CBasinfoRec::uppdragsavtalunderskrivet));
    setEvReviderat(client.text(CBasinfoRec::evreviderat));
    setKommentar(client.text(CBasinfoRec::infoomverksamhetenkommentar));
}

// Meant to be called after the dialog has ended with OK, when datesAccepted has stored the
// controls. The name and number are only shown and are not written back.
void DInfoOmVerksamheten::storeInClient(CBasinfoRec& client) const {
    // The record keeps what its columns hold: 399 characters of the long texts, 10 of the dates.
    client.setText(CBasinfoRec::beskrivningavverksamhet, getBeskrivningAvVerksamhet());
    client.setText(CBasinfoRec::branch, getBranch());
    client.setText(CBasinfoRec::speciellalagar, getSpeciellaLagar());
    client.setText(CBasinfoRec::ovrigviktiginfo, getOvrigViktigInfo());
    client.setText(CBasinfoRec::foretagetsregdatum, getForetagetsRegDatum());
    client.setText(CBasinfoRec::uppdragsavtalunderskrivet, getUppdragsavtalUnderskrivet());
    client.setText(CBasinfoRec::evreviderat, getEvReviderat());
    client.setText(CBasinfoRec::infoomverksamhetenkommentar, getKommentar());
}

int DInfoOmVerksamheten::fieldExit(int id) {
    if (id == kRegDatum || id == kUnderskrivet || id == kReviderat) {
        // The result is dropped, so a refused date does not hold the user in the field;
        // datesAccepted tests it again before the dialog may end.
        checkDialogDateField(*this, id);
    }
    return 1;
}

// Stops at the first refused date, and storeData is then not run, so the bound members keep their
// earlier values. A false from storeData also keeps the dialog open.
bool DInfoOmVerksamheten::datesAccepted() {
    for (const int id : {int(kRegDatum), int(kUnderskrivet), int(kReviderat)}) {
        if (!checkDialogDateField(*this, id)) {
            return false;
        }
    }
    return storeData();
}

int DInfoOmVerksamheten::onPrint() {
    // Set before confirm, since the caller reads the flag once the dialog has ended.
    print_ = 1;
    // A content that does not fit, or a refused date, keeps the dialog open; nothing is printed
    // then.
    if (!datesAccepted() || !confirm()) {
        // Taken back when the dialog stays open; otherwise a later plain OK would be reported as a
        // print.
        print_ = 0;
    }
    return 0;
}

CInfoOmVerksamhetenEnd runInfoOmVerksamheten(QWidget* parent, const RWCString& name, const RWCString& key,
                                             CBasinfoRec& client) {
    DInfoOmVerksamheten dialog(parent);
    dialog.setNamn(name);
    dialog.setOrgNr(key);
    dialog.setFromClient(client);
    // A cancelled dialog returns before storeInClient, so the client record is left as it was.
    if (dialog.runModal() != IDOK) {
        return CInfoOmVerksamhetenEnd::Cancelled;
    }
    dialog.storeInClient(client);
    // The texts are in the record by now for both results, so a caller that prints finds the
    // edited values there. The printing itself is left to the caller.
    return dialog.printRequested() ? CInfoOmVerksamhetenEnd::Print : CInfoOmVerksamhetenEnd::Ok;
}
