#pragma once
// "Info om verksamheten": what the firm knows of a client's business for its engagement, the eight
// business texts of the client's BASINFO row, under the client's name and number. The dialog reads
// and writes no table: its caller fills it from the client's record and takes the texts back.

#include "clients/CKlientDialog.h"
#include "data/dialogs/DialogControls.h"

#include <cstdint>

class CBasinfoRec;

class DInfoOmVerksamheten : public CKlientDialog {
    Q_OBJECT
public:
    enum : int {
        kNamn = dlg726::kNamn,
        kOrgNr = dlg726::kOrgNr,
        kBeskrivning = dlg726::kBeskrivning,
        kBranch = dlg726::kBranch,
        kSpeciellaLagar = dlg726::kSpeciellaLagar,
        kOvrigViktigInfo = dlg726::kOvrigViktigInfo,
        kRegDatum = dlg726::kRegDatum,
        kUnderskrivet = dlg726::kUnderskrivet,
        kReviderat = dlg726::kReviderat,
        kKommentar = dlg726::kKommentar,
        kSkrivUt = dlg726::kSkrivUt,
    };

    explicit DInfoOmVerksamheten(QWidget* parent, int resourceId = 726);

    // Each setter stores the text and shows it; each getter answers the stored text.
    void setNamn(const RWCString& text);
    void setOrgNr(const RWCString& text);
    void setBeskrivningAvVerksamhet(const RWCString& text);
    void setBranch(const RWCString& text);
    void setSpeciellaLagar(const RWCString& text);
    void setOvrigViktigInfo(const RWCString& text);
    void setForetagetsRegDatum(const RWCString& text);
    void setUppdragsavtalUnderskrivet(const RWCString& text);
    void setEvReviderat(const RWCString& text);
    void setKommentar(const RWCString& text);
    RWCString getNamn() const { return namn_; }
    RWCString getOrgNr() const { return orgNr_; }
    RWCString getBeskrivningAvVerksamhet() const { return beskrivning_; }
    RWCString getBranch() const { return branch_; }
    RWCString getSpeciellaLagar() const { return speciellaLagar_; }
    RWCString getOvrigViktigInfo() const { return ovrigViktigInfo_; }
    RWCString getForetagetsRegDatum() const { return regDatum_; }
    RWCString getUppdragsavtalUnderskrivet() const { return underskrivet_; }
    RWCString getEvReviderat() const { return reviderat_; }
    RWCString getKommentar() const { return kommentar_; }

    // Set by "Skriv ut", which ends the dialog as OK does; the caller then prints.
    std::uint8_t printRequested() const { return print_; }

    // The eight texts from the client's record, and back into it (each cut to its column).
    void setFromClient(const CBasinfoRec& client);
    void storeInClient(CBasinfoRec& client) const;

    // The dates 390, 391 and 392 are checked when they are left, and again on OK; 1.
    int fieldExit(int id) override;
    // "Skriv ut": print requested, then the dialog ends as with OK; 0.
    int onPrint();

private:
    // The three dates checked as when they are left, and the content stored; false at the first
    // date refused (its message shown) or a content that does not fit.
    bool datesAccepted();

    RWCString branch_, regDatum_, underskrivet_, reviderat_, namn_, orgNr_, beskrivning_, speciellaLagar_,
        ovrigViktigInfo_, kommentar_;
    std::uint8_t print_ = 0;
};

// How the business description ended: cancelled (the record untouched), OK, or "Skriv ut" (the
// texts taken back as after OK, and the caller prints the client sheet).
enum class CInfoOmVerksamhetenEnd { Cancelled, Ok, Print };

// The business description of a client over `parent` (the main window): the name and number shown,
// the eight texts from the record, a modal run, and after OK or "Skriv ut" the eight texts back in
// the record. The notebook's basic-data page, the client sheet and the firm routines open it so.
CInfoOmVerksamhetenEnd runInfoOmVerksamheten(QWidget* parent, const RWCString& name, const RWCString& key,
                                             CBasinfoRec& client);
