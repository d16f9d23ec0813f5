#include "clients/DBasInfoAppDataMorlit.h"

#include "clients/DBasInfoAppDataBasInfo.h"
#include "clients/KlientNotebookHost.h"
#include "clients/TextListEntries.h"
#include "core/CTextList.h"
#include "core/NumberText.h"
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
    bindText(236, &personalNo_);
    bindText(148, &companyName_);
    bindText(276, &name_);
    bindText(154, &comments_);
    bindNumber(258, &shares_);
    bindNumber(259, &totalShares_);
    limitToColumn(236, "BASINFO", "PersonalNo");
    limitToColumn(148, "FAAB", "FtgNamn");
    limitToColumn(276, "BASINFO", "Name");
    limitToColumn(154, "FAAB", "Kommentar");
    if (zComboBox* companies = list(175)) {
        connect(companies, &QComboBox::activated, this, [this] { onCompanyChosen(); });
    }
    onButton(278, [this](int) {
        onNewCompany();
        return 1;
    });
    onButton(279, [this](int) {
        onDeleteCompany();
        return 1;
    });
    prepareControls();
    setFieldLook(276, true);
    setFieldLook(236, true);
    clearCompany();
}

CKlientNotebookStore* DBasInfoAppDataMorlit::store() const {
    return basInfo_ ? basInfo_->store() : nullptr;
}

CDataBase* DBasInfoAppDataMorlit::database() const {
    return basInfo_ ? basInfo_->getDataBase() : nullptr;
}

void DBasInfoAppDataMorlit::clearCompany() {
    setField(148, RWCString());
    setField(154, RWCString());
    setField(258, 0.0);
    setField(259, 0.0);
    selectedCompany_ = storedName_ = storedComment_ = storedShares_ = storedTotalShares_ = RWCString();
}

void DBasInfoAppDataMorlit::showCompanies(const CBasinfoRec& client,
                                          const std::vector<RWCString>& companies) {
    changed_ = 0;
    setField(276, client.text(CBasinfoRec::Name));
    setField(236, client.text(CBasinfoRec::PersonalNo));
    fillList(175, {}, true);
    for (const RWCString& company : companies) {
        list(175)->addString(company);
    }
    // A client without companies shows none, not the fields of the client shown before.
    clearCompany();
    if (companies.empty()) {
        list(175)->setSelection(-1);
        return;
    }
    // The company shown is as stored: only an edit marks the page changed.
    list(175)->setSelection(1);
    loadSelectedCompany();
}

void DBasInfoAppDataMorlit::takeStoredFromControls() {
    storedName_ = getXField(148);
    selectedCompany_ = listText(175);
    storedShares_ = shareText(getField(258));
    storedTotalShares_ = shareText(getField(259));
    storedComment_ = getXField(154);
}

void DBasInfoAppDataMorlit::loadSelectedCompany() {
    selectedCompany_ = listText(175);
    storedName_ = storedShares_ = storedTotalShares_ = storedComment_ = RWCString();
    if (CDataBase* db = database()) {
        db->getFaabFtg(getXField(236), selectedCompany_, storedName_, storedShares_, storedTotalShares_,
                       storedComment_);
    }
    setField(148, storedName_);
    setField(258, stringToDouble(storedShares_));
    setField(259, stringToDouble(storedTotalShares_));
    setField(154, storedComment_);
    takeStoredFromControls();
}

std::optional<CKlientCompany> DBasInfoAppDataMorlit::shownCompany() {
    const RWCString owner = getXField(236);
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

int DBasInfoAppDataMorlit::fieldExit(int id) {
    switch (id) {
    case 148:
    case 154:
    case 258:
    case 259:
        changed_ = 1;
        break;
    default:
        break;
    }
    return 1;
}

void DBasInfoAppDataMorlit::onCompanyChosen() {
    if (!selectedCompany_.isNull()) {
        saveSelectedCompany();
    }
    loadSelectedCompany();
}

void DBasInfoAppDataMorlit::onNewCompany() {
    if (getXField(236).isNull()) {
        services().messageBox("Organisationsnummer saknas!", kBoxCaption, MB_ICONWARNING);
        return;
    }
    CKlientNotebookHost* host = basInfo_ ? basInfo_->host() : nullptr;
    const std::optional<CNewCompany> company = host ? host->newCompany() : std::nullopt;
    if (!company || company->orgNo.isNull() || !database()) {
        return;
    }
    zComboBox* companies = list(175);
    if (!database()->faabFtgExist(getXField(236), company->orgNo)) {
        companies->addString(company->orgNo);
    }
    chooseInList(175, company->orgNo);
    setField(148, company->name);
    setField(258, company->shares);
    setField(259, company->totalShares);
    // The field shows what its column can hold, which is what is stored.
    const std::size_t room = columnWidth("FAAB", "Kommentar");
    setField(154, company->comment(0, std::min(company->comment.length(), room)));
    takeStoredFromControls();
    saveSelectedCompany();
    changed_ = 1;
}

void DBasInfoAppDataMorlit::onDeleteCompany() {
    const RWCString question = RWCString("Vill du ta bort följande företag?\n\n"_cp) + getXField(148);
    if (services().messageBox(question, kBoxCaption, MB_YESNO | MB_ICONINFORMATION) != IDYES || !database()) {
        return;
    }
    const RWCString owner = getXField(236);
    if (store()) {
        store()->deleteCompany(owner, selectedCompany_);
    }
    fillList(175, textsOf(database()->getFaabList(owner)), false);
    clearCompany();
}
