#pragma once
// The closely-held-companies page of the client data notebook (resource 754, "Fåab"): the
// companies in which the client holds qualified shares (FAAB), one shown at a time. Switching to
// another company, adding one and removing one are written at once; the shown company is written
// by the notebook's save.

#include "clients/CKlientPage.h"
#include "db/KlientNotebookStore.h"

#include <optional>
#include <vector>

class DBasInfoAppDataBasInfo;

class DBasInfoAppDataMorlit : public CKlientPage {
    Q_OBJECT
public:
    DBasInfoAppDataMorlit(zPageHost* notebook, int resourceId = 754);

    void setBasInfoPage(DBasInfoAppDataBasInfo* page) { basInfo_ = page; }

    // Shows the client and its companies, the first of them chosen; the changed flag is 1 when a
    // company is shown, else 0.
    void showCompanies(const CBasinfoRec& client, const std::vector<RWCString>& companies);
    void loadSelectedCompany();
    void saveSelectedCompany();
    // The shown company as the notebook's save writes it; nothing when none is shown.
    std::optional<CKlientCompany> shownCompany();
    RWCString getSelectedCompany() const { return selectedCompany_; }

    int fieldExit(int id) override;

protected:
    // A client not stored yet shows the name and number typed on the basic-data page, and "Ny"
    // takes that number.
    void showEvent(QShowEvent* event) override;

private:
    CKlientNotebookStore* store() const;
    CDataBase* database() const;
    void takeStoredFromControls();
    void clearCompany();
    void onCompanyChosen();
    void onNewCompany();
    void onDeleteCompany();

    DBasInfoAppDataBasInfo* basInfo_ = nullptr;

    RWCString personalNo_, companyName_, name_, comments_;
    double shares_ = 0, totalShares_ = 0;
    RWCString storedName_, selectedCompany_, storedComment_, storedShares_, storedTotalShares_;
};
