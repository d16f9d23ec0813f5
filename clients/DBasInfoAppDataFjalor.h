#pragma once
// The tax-return page of the client data notebook (resource 753, "Skatt"): the client's row of
// the tax-return program, its staff member, municipality and rates, fiscal year, status with its
// dates, SRU flags, deferral, comment, program and document.

#include "clients/CKlientPage.h"
#include "db/CAppDataRec.h"

#include <optional>
#include <vector>

class CBasinfoRec;
class CKlientNotebookHost;
class DBasInfoAppDataBasInfo;

class DBasInfoAppDataFjalor : public CKlientPage {
    Q_OBJECT
public:
    DBasInfoAppDataFjalor(zPageHost* notebook, int resourceId = 753);

    void setBasInfoPage(DBasInfoAppDataBasInfo* page) { basInfo_ = page; }

    // Shows the program row of the client; the changed flag starts at 0.
    void showRow(const CAppDataRec& row, const CBasinfoRec& client, const RWCString& deferralDate,
                 const std::vector<RWCString>& staff, const std::vector<RWCString>& programs);
    // The row as the page holds it: the columns the page does not carry keep the loaded row's
    // values. Also sets the status, deferral and status-date texts for the callers.
    // Nothing when a field's content does not fit it (the field then has the focus).
    std::optional<CAppDataRec> collectRow(const CAppDataRec& loaded, const RWCString& key);

    RWCString getPersonalNo() const { return personalNo_; }
    RWCString getName() const { return name_; }
    RWCString getHandlaggare();
    RWCString getProgramText();
    RWCString getKommun() const { return kommun_; }
    RWCString getForsamling() const { return forsamling_; }
    RWCString getLfkKod() const { return lfkKod_; }
    RWCString getComments() const { return comments_; }
    RWCString getRakenskapsar() const { return rakenskapsar_; }
    RWCString getAnstandsDatumEnligtPlan() const { return anstandsDatumEnligtPlan_; }
    RWCString getAnstandsDatumIndividuellt() const { return anstandsDatumIndividuellt_; }
    RWCString getDatumEjPaborjad() const { return datumEjPaborjad_; }
    RWCString getDatumPaborjad() const { return datumPaborjad_; }
    RWCString getDatumFardig() const { return datumFardig_; }
    RWCString getDatumHosKlient() const { return datumHosKlient_; }
    RWCString getDatumUnderskriven() const { return datumUnderskriven_; }
    RWCString getDatumLamnadTillSKM() const { return datumLamnadTillSKM_; }
    RWCString getDatumSRULamnad() const { return datumSRULamnad_; }
    RWCString getFilNamn() const { return filNamn_; }
    void setFilNamn(const RWCString& file);
    RWCString getStatus() const { return statusText_; }
    RWCString getAnstand() const { return anstandText_; }
    RWCString getStatusDatum() const { return statusDatum_; }
    void setStatus(const RWCString& text) { statusText_ = text; }
    void setAnstand(const RWCString& text) { anstandText_ = text; }
    void setStatusDatum(const RWCString& date) { statusDatum_ = date; }

    // The planned deferral's date and choice locked (true) or open (false).
    void setFieldsLocked(bool locked);
    // The person-type rule on the page's own number; 1.
    int applyPersonTypeRule();
    // The defaults of a coordination number: its county, municipality, parish, rates and church.
    void setCoordinationDefaults();

    int fieldExit(int id) override;

    void onFirstKlient();
    void onPreviousKlient();
    void onNextKlient();
    void onLastKlient();

private:
    CKlientNotebookHost* host() const;
    const CAppDataRec& loadedRow() const;
    void updateTotal();
    void onKommun();
    void onSruLamnadClicked();
    void onProgramChosen();
    void onNewHandlaggare();
    void onOpenInProgram();

    DBasInfoAppDataBasInfo* basInfo_ = nullptr;

    RWCString personalNo_, filNamn_, name_, comments_, lfkKod_, forsamling_, kommun_, rakenskapsar_;
    RWCString datumEjPaborjad_, datumPaborjad_, datumFardig_, datumHosKlient_, datumUnderskriven_,
        datumLamnadTillSKM_, datumSRULamnad_, anstandsDatumEnligtPlan_, anstandsDatumIndividuellt_,
        anstandSokt_;
    double kommunSkatt_ = 0, forsamlSkatt_ = 0, begravSkatt_ = 0, totalSkatt_ = 0;
    int status_ = 246, anstand_ = 254;
    int lamnasViaSRU_ = 0, sruLamnad_ = 0, noterasIRovanta_ = 0, okToExport_ = 0, deklarationsombud_ = 0;
    int medlemISvenskaKyrkan_ = 1, egenKommunalSkatt_ = 0;
    RWCString handlaggare_, programText_;
    RWCString statusText_, anstandText_, statusDatum_;
    // The status as read, kept when it is none the page shows and the user chose no other.
    double loadedStatus_ = 32;
    bool statusChosen_ = false;
};

// The status radio button of a stored status code on the tax page, and the page's text for it.
int taxStatusButton(double status, RWCString* text = nullptr);
