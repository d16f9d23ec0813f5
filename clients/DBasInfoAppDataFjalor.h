#pragma once
// The tax-return page of the client data notebook (resource 753, "Skatt"): the client's row of
// the tax-return program, its staff member, municipality and rates, fiscal year, status with its
// dates, SRU flags, deferral, comment, program and document.

#include "clients/CProgramPage.h"

class DBasInfoAppDataFjalor : public CProgramPage {
    Q_OBJECT
public:
    DBasInfoAppDataFjalor(zPageHost* notebook, int resourceId = 753);

    // Shows the program row of the client; the changed flag starts at 0.
    void showRow(const CAppDataRec& row, const CBasinfoRec& client, const RWCString& deferralDate,
                 const std::vector<RWCString>& staff, const std::vector<RWCString>& programs);
    // The row as the page holds it: the columns the page does not carry keep the loaded row's
    // values. Also sets the status, deferral and status-date texts for the callers.
    // Nothing when a field's content does not fit it (the field then has the focus).
    std::optional<CAppDataRec> collectRow(const CAppDataRec& loaded, const RWCString& key);

    RWCString getName() const { return name_; }
    RWCString getHandlaggare();
    RWCString getKommun() const { return kommun_; }
    RWCString getForsamling() const { return forsamling_; }
    RWCString getLfkKod() const { return lfkKod_; }
    RWCString getAnstandsDatumEnligtPlan() const { return anstandsDatumEnligtPlan_; }
    RWCString getAnstandsDatumIndividuellt() const { return anstandsDatumIndividuellt_; }
    RWCString getDatumEjPaborjad() const { return datumEjPaborjad_; }
    RWCString getDatumPaborjad() const { return datumPaborjad_; }
    RWCString getDatumFardig() const { return datumFardig_; }
    RWCString getDatumHosKlient() const { return datumHosKlient_; }
    RWCString getDatumUnderskriven() const { return datumUnderskriven_; }
    RWCString getDatumLamnadTillSKM() const { return datumLamnadTillSKM_; }
    RWCString getDatumSRULamnad() const { return datumSRULamnad_; }
    void setFilNamn(const RWCString& file);
    RWCString getAnstand() const { return anstandText_; }
    void setAnstand(const RWCString& text) { anstandText_ = text; }

    // The planned deferral's date and choice locked (true) or open (false).
    void setFieldsLocked(bool locked);
    // The person-type test: a person, a group-1 or group-3 organisation or a coordination number,
    // for whom the planned deferral is open.
    static bool isPersonForDeferral(const RWCString& number);
    // The person-type rule on the client's number; 1.
    int applyPersonTypeRule();
    // The defaults of a coordination number: its county, municipality, parish, rates and church.
    void setCoordinationDefaults();

    int fieldExit(int id) override;

    void onFirstKlient();
    void onPreviousKlient();
    void onNextKlient();
    void onLastKlient();

private:
    const CAppDataRec& loadedRow() const;
    void updateTotal();
    void onKommun();
    void onSruLamnadClicked();
    void onNewHandlaggare();

    RWCString lfkKod_, forsamling_, kommun_;
    RWCString datumEjPaborjad_, datumPaborjad_, datumFardig_, datumHosKlient_, datumUnderskriven_,
        datumLamnadTillSKM_, datumSRULamnad_, anstandsDatumEnligtPlan_, anstandsDatumIndividuellt_,
        anstandSokt_;
    double kommunSkatt_ = 0, forsamlSkatt_ = 0, begravSkatt_ = 0, totalSkatt_ = 0;
    int anstand_ = 254;
    int lamnasViaSRU_ = 0, sruLamnad_ = 0, okToExport_ = 0, deklarationsombud_ = 0;
    int medlemISvenskaKyrkan_ = 1, egenKommunalSkatt_ = 0;
    RWCString anstandText_;
};
