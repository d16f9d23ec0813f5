/*
 * Keeps the company list and the four editable fields in step with the FAAB rows of one client.
 * selectedCompany_ names the company whose values the fields hold; just after the user picks
 * another entry it still names the former one. A choice in the list saves that company and loads
 * the next, and shownCompany gathers the fields for each save. Database access goes through the
 * basic-data page, so setBasInfoPage has to be called before companies can be read or written.
 */
#include "clients/DBasInfoAppDataMorlit.h"

#include "clients/DBasInfoAppDataBasInfo.h"
#include "clients/KlientNotebookHost.h"
#include "clients/TextListEntries.h"
#include "core/CTextList.h"
#include "core/NumberText.h"
#include "data/dialogs/DialogControls.h"
#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "platform/kit/qt/zEditControls.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <algorithm>

namespace {

// A company's share count as its column holds it: the plain number text, whatever the field shows.
RWCString shareText(double value) {
    return doubleToString(value, 1);
}

} // namespace

DBasInfoAppDataMorlit::DBasInfoAppDataMorlit(zPageHost* notebook, int resourceId)
    : CKlientPage(notebook, resourceId) {
    bindText(dlg754::kPersonOrgNr, &personalNo_);
    bindText(dlg754::kForetagsnamn, &companyName_);
    bindText(dlg754::kNamn, &name_);
    bindText(dlg754::kKommentar, &comments_);
    bindNumber(dlg754::kMittAntalAktier, &shares_);
    bindNumber(dlg754::kTotaltAntalAktier, &totalShares_);
    limitToColumn(dlg754::kPersonOrgNr, "BASINFO", "PersonalNo");
    limitToColumn(dlg754::kForetagsnamn, "FAAB", "FtgNamn");
    limitToColumn(dlg754::kNamn, "BASINFO", "Name");
    limitToColumn(dlg754::kKommentar, "FAAB", "Kommentar");
    if (zComboBox* companies = list(dlg754::kOrganisationsnr)) {
        // Qt sends activated only for a choice made by the user, so code that sets the selection
        // itself, as showCompanies does, also has to load the company.
        connect(companies, &QComboBox::activated, this, [this] { onCompanyChosen(); });
    }
    onButton(dlg754::kNy, [this](int) {
        onNewCompany();
        return 1;
    });
    onButton(dlg754::kTaBort, [this](int) {
        onDeleteCompany();
        return 1;
    });
    prepareControls();
    setFieldLook(dlg754::kNamn, true);
    setFieldLook(dlg754::kPersonOrgNr, true);
    clearCompany();
}

CKlientNotebookStore* DBasInfoAppDataMorlit::store() const {
    return basInfo_ ? basInfo_->store() : nullptr;
}

CDataBase* DBasInfoAppDataMorlit::database() const {
    return basInfo_ ? basInfo_->getDataBase() : nullptr;
}

// Runs at each showing, so a name or number changed on the basic-data page in between is picked
// up. onNewCompany takes the owner of the new row from this number field.
void DBasInfoAppDataMorlit::showEvent(QShowEvent* event) {
    CKlientPage::showEvent(event);
    if (basInfo_ && basInfo_->showsUnstoredKlient()) {
        setField(dlg754::kNamn, basInfo_->getXField(dlg752::kNamn));
        setField(dlg754::kPersonOrgNr, basInfo_->getXField(dlg752::kPersonOrgNr));
    }
}

void DBasInfoAppDataMorlit::clearCompany() {
    setField(dlg754::kForetagsnamn, RWCString());
    setField(dlg754::kKommentar, RWCString());
    setField(dlg754::kMittAntalAktier, 0.0);
    setField(dlg754::kTotaltAntalAktier, 0.0);
    // An empty selectedCompany_ is the mark for no company shown: shownCompany then gives nothing
    // and saveSelectedCompany writes no row.
    selectedCompany_ = storedName_ = storedComment_ = storedShares_ = storedTotalShares_ = RWCString();
}

void DBasInfoAppDataMorlit::showCompanies(const CBasinfoRec& client,
                                          const std::vector<RWCString>& companies) {
    changed_ = 0;
    setField(dlg754::kNamn, client.text(CBasinfoRec::Name));
    // The number has to be in its field before loadSelectedCompany runs, which reads the owner
    // from there.
    setField(dlg754::kPersonOrgNr, client.text(CBasinfoRec::PersonalNo));
    fillList(dlg754::kOrganisationsnr, {}, true);
    for (const RWCString& company : companies) {
        list(dlg754::kOrganisationsnr)->addString(company);
    }
    // A client without companies shows none, not the fields of the client shown before.
    clearCompany();
    if (companies.empty()) {
        list(dlg754::kOrganisationsnr)->setSelection(-1);
        return;
    }
    // The company shown is as stored: only an edit marks the page changed.
    list(dlg754::kOrganisationsnr)->setSelection(1);
    loadSelectedCompany();
}

// Reads the values back from the controls, so they have the form the fields give them. The list's
// choice has to be made first, since selectedCompany_ is taken from it.
void DBasInfoAppDataMorlit::takeStoredFromControls() {
    storedName_ = getXField(dlg754::kForetagsnamn);
    selectedCompany_ = listText(dlg754::kOrganisationsnr);
    storedShares_ = shareText(getField(dlg754::kMittAntalAktier));
    storedTotalShares_ = shareText(getField(dlg754::kTotaltAntalAktier));
    storedComment_ = getXField(dlg754::kKommentar);
}

void DBasInfoAppDataMorlit::loadSelectedCompany() {
    selectedCompany_ = listText(dlg754::kOrganisationsnr);
    // getFaabFtg fills these four through its arguments. They are emptied first, so without a
    // database the fields show nothing left from the previous company.
    storedName_ = storedShares_ = storedTotalShares_ = storedComment_ = RWCString();
    if (CDataBase* db = database()) {
        db->getFaabFtg(getXField(dlg754::kPersonOrgNr), selectedCompany_, storedName_, storedShares_,
                       storedTotalShares_, storedComment_);
    }
    setField(dlg754::kForetagsnamn, storedName_);
    setField(dlg754::kMittAntalAktier, stringToDouble(storedShares_));
    setField(dlg754::kTotaltAntalAktier, stringToDouble(storedTotalShares_));
    setField(dlg754::kKommentar, storedComment_);
    takeStoredFromControls();
}

std::optional<CKlientCompany> DBasInfoAppDataMorlit::shownCompany() {
    const RWCString owner = getXField(dlg754::kPersonOrgNr);
    // The key uses selectedCompany_ and not the list's text, because during a switch the list
    // already shows the next company. storeData is tested last, so it runs only when both parts of
    // the key are there; it copies the controls into the bound members the record is built from.
    if (selectedCompany_.isNull() || owner.isNull() || !storeData()) {
        return std::nullopt;
    }
    return CKlientCompany{
        owner, selectedCompany_, companyName_, shareText(shares_), shareText(totalShares_), comments_};
}

void DBasInfoAppDataMorlit::saveSelectedCompany() {
    if (const std::optional<CKlientCompany> c = shownCompany(); c && database()) {
        database()->setFaabFtg(c->owner, c->company, c->name, c->shares, c->totalShares, c->comment);
    }
    changed_ = 0;
}

// The company list is absent here because onCompanyChosen writes the outgoing company itself.
int DBasInfoAppDataMorlit::fieldExit(int id) {
    switch (id) {
    case dlg754::kForetagsnamn:
    case dlg754::kKommentar:
    case dlg754::kMittAntalAktier:
    case dlg754::kTotaltAntalAktier:
        changed_ = 1;
        break;
    default:
        break;
    }
    return 1;
}

void DBasInfoAppDataMorlit::onCompanyChosen() {
    if (!selectedCompany_.isNull()) {
        // The save has to come before the load: the fields still hold the former company, and
        // loadSelectedCompany overwrites both them and selectedCompany_.
        saveSelectedCompany();
    }
    loadSelectedCompany();
}

void DBasInfoAppDataMorlit::onNewCompany() {
    if (getXField(dlg754::kPersonOrgNr).isNull()) {
        services().messageBox("Organisationsnummer saknas!", kBoxCaption, MB_ICONWARNING);
        return;
    }
    CKlientNotebookHost* host = basInfo_ ? basInfo_->host() : nullptr;
    const std::optional<CNewCompany> company = host ? host->newCompany() : std::nullopt;
    if (!company || company->orgNo.isNull() || !database()) {
        return;
    }
    zComboBox* companies = list(dlg754::kOrganisationsnr);
    // A company the client already has is not listed twice; it is chosen, and its row is written
    // with the dialog's values.
    if (!database()->faabFtgExist(getXField(dlg754::kPersonOrgNr), company->orgNo)) {
        companies->addString(company->orgNo);
    }
    chooseInList(dlg754::kOrganisationsnr, company->orgNo);
    setField(dlg754::kForetagsnamn, company->name);
    setField(dlg754::kMittAntalAktier, company->shares);
    setField(dlg754::kTotaltAntalAktier, company->totalShares);
    // The field shows what its column can hold, which is what is stored.
    const std::size_t room = columnWidth("FAAB", "Kommentar");
    // With room for 50 characters, a comment of 60 is cut to its first 50, while one of 20 stays
    // whole.
    setField(dlg754::kKommentar, company->comment(0, std::min(company->comment.length(), room)));
    takeStoredFromControls();
    saveSelectedCompany();
    // Set after the save, which puts the flag to 0.
    changed_ = 1;
}

void DBasInfoAppDataMorlit::onDeleteCompany() {
    const RWCString question =
        RWCString("Vill du ta bort följande företag?\n\n"_cp) + getXField(dlg754::kForetagsnamn);
    if (services().messageBox(question, kBoxCaption, MB_YESNO | MB_ICONINFORMATION) != IDYES || !database()) {
        return;
    }
    const RWCString owner = getXField(dlg754::kPersonOrgNr);
    if (store()) {
        store()->deleteCompany(owner, selectedCompany_);
    }
    fillList(dlg754::kOrganisationsnr, textsOf(database()->getFaabList(owner)), false);
    // Without this, the next choice in the list would save the fields under the removed company's
    // number and bring it back.
    clearCompany();
}
