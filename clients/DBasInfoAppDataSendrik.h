#pragma once
// The closing-of-accounts page of the client data notebook (resource 755, "Bokslut"): the
// client's row of the closing program, its staff member, the current and previous fiscal years,
// the status with its dates, the layout of the income statement, the comment, the program and the
// document.

#include "clients/CKlientPage.h"
#include "db/CAppDataRec.h"

#include <optional>
#include <vector>

class CBasinfoRec;
class CKlientNotebookHost;
class DBasInfoAppDataBasInfo;

class DBasInfoAppDataSendrik : public CKlientPage {
    Q_OBJECT
public:
    DBasInfoAppDataSendrik(zPageHost* notebook, int resourceId = 755);

    void setBasInfoPage(DBasInfoAppDataBasInfo* page) { basInfo_ = page; }

    // Shows the program row of the client; the changed flag starts at 0.
    void showRow(const CAppDataRec& row, const CBasinfoRec& client, const std::vector<RWCString>& staff,
                 const std::vector<RWCString>& programs);
    // The row as the page holds it, over the loaded row; nothing when a field's content does not
    // fit it. Sets the status text and status date for the callers.
    std::optional<CAppDataRec> collectRow(const CAppDataRec& loaded, const RWCString& key);

    RWCString getPersonalNo() const { return personalNo_; }
    RWCString getHandlaggare() const { return handlaggare_; }
    RWCString getProgramText();
    RWCString getRakenskapsar() const { return rakenskapsar_; }
    RWCString getForegaendeRakenskapsar() const { return foregaendeRakenskapsar_; }
    RWCString getComments() const { return comments_; }
    RWCString getDatumPaborjad() const { return datumPaborjad_; }
    RWCString getDatumFardig() const { return datumFardig_; }
    RWCString getDatumLamnadTillSKM() const { return datumLamnadTillSKM_; }
    RWCString getFilNamn() const { return filNamn_; }
    RWCString getStatus() const { return statusText_; }
    RWCString getStatusDatum() const { return statusDatum_; }
    void setStatus(const RWCString& text) { statusText_ = text; }
    void setStatusDatum(const RWCString& date) { statusDatum_ = date; }
    void setDocumentButtonDisabled(bool disabled);

    int fieldExit(int id) override;

private:
    CKlientNotebookHost* host() const;
    void onProgramChosen();
    void onOpenInProgram();

    DBasInfoAppDataBasInfo* basInfo_ = nullptr;

    RWCString personalNo_, filNamn_, name_, comments_, rakenskapsar_, foregaendeRakenskapsar_;
    RWCString datumPaborjad_, datumFardig_, datumLamnadTillSKM_;
    int status_ = 246, layout_ = 281, noterasIRovanta_ = 0;
    RWCString handlaggare_, programText_;
    RWCString statusText_, statusDatum_;
    double loadedStatus_ = 32;
    bool statusChosen_ = false;
};

// The status radio button of a stored status code on the closing page, and the page's text for it.
int closingStatusButton(double status, RWCString* text = nullptr);
