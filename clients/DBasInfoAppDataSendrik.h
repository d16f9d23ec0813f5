#pragma once
// The closing-of-accounts page of the client data notebook (resource 755, "Bokslut"): the
// client's row of the closing program, its staff member, the current and previous fiscal years,
// the status with its dates, the layout of the income statement, the comment, the program and the
// document.

#include "clients/CProgramPage.h"

class DBasInfoAppDataSendrik : public CProgramPage {
    Q_OBJECT
public:
    DBasInfoAppDataSendrik(zPageHost* notebook, int resourceId = 755);

    // Shows the program row of the client; the changed flag starts at 0.
    void showRow(const CAppDataRec& row, const CBasinfoRec& client, const std::vector<RWCString>& staff,
                 const std::vector<RWCString>& programs);
    // The row as the page holds it, over the loaded row; nothing when a field's content does not
    // fit it. Sets the status text and status date for the callers.
    std::optional<CAppDataRec> collectRow(const CAppDataRec& loaded, const RWCString& key);

    RWCString getHandlaggare() const { return handlaggare_; }
    RWCString getForegaendeRakenskapsar() const { return foregaendeRakenskapsar_; }
    RWCString getDatumPaborjad() const { return datumPaborjad_; }
    RWCString getDatumFardig() const { return datumFardig_; }
    RWCString getDatumLamnadTillSKM() const { return datumLamnadTillSKM_; }
    void setDocumentButtonDisabled(bool disabled);

    int fieldExit(int id) override;

private:
    RWCString foregaendeRakenskapsar_;
    RWCString datumPaborjad_, datumFardig_, datumLamnadTillSKM_;
    int layout_ = 281;
};
