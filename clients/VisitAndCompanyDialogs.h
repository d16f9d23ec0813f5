#pragma once
// Two small dialogs that collect values for their callers and check them as the user leaves each
// field: "Besökstid", the date and time of a client's visit asked during a cover-letter merge, and
// "Nytt företag", a company in which the client holds shares. Neither reads or writes the database.

#include "clients/CKlientDialog.h"
#include "data/dialogs/DialogControls.h"

#include <optional>

class DBesokstid : public CKlientDialog {
    Q_OBJECT
public:
    enum : int {
        kKundnr = dlg719::kKundnr,
        kNamn = dlg719::kNamn,
        kDatum = dlg719::kDatum,
        kTid = dlg719::kTid,
        kHjalp = dlg719::kHjalp
    };
    explicit DBesokstid(QWidget* parent, int resourceId = 719);

    // The texts of the two labels ("Kundnr: " and the customer number, "Namn: " and the name).
    void setKundnrText(const RWCString& text);
    void setNamnText(const RWCString& text);
    RWCString getDatum() const { return datum_; }
    // The time; the empty text for a field that shows only its colon.
    RWCString getTid() const;

    // "D" in the date becomes today's date; the time is normalised or refused (the empty one too).
    int fieldExit(int id) override;

private:
    RWCString datum_;
    RWCString tid_;
};

class DNyFaabFtg : public CKlientDialog {
    Q_OBJECT
public:
    enum : int {
        kOrgNo = dlg744::kOrgNo,
        kFtgNamn = dlg744::kFtgNamn,
        kAntal = dlg744::kAntal,
        kTotalt = dlg744::kTotalt,
        kKommentar = dlg744::kKommentar
    };
    explicit DNyFaabFtg(QWidget* parent, int resourceId = 744);

    RWCString getOrgNo() const { return orgNo_; }
    RWCString getFtgNamn() const { return ftgNamn_; }
    RWCString getKommentar() const { return kommentar_; }
    // The client's and all shares, read directly.
    double antalAktier = 0;
    double totaltAntalAktier = 0;

    // A number that is no valid person or organisation number is refused and emptied, with the
    // focus kept in it; a valid one is written NNNNNN-NNNN.
    int fieldExit(int id) override;

private:
    RWCString orgNo_;
    RWCString ftgNamn_;
    RWCString kommentar_;
};

// What "Besökstid" gives after OK.
struct CBesokstid {
    RWCString datum;
    RWCString tid;
};
// The cover-letter merge's question for a client without a visiting time, over `parent`: nothing
// after Avbryt (the merge then asks no more).
std::optional<CBesokstid> askBesokstid(QWidget* parent, const RWCString& customNo, const RWCString& name);

// What "Nytt företag" gives after OK.
struct CNyttForetag {
    RWCString orgNo;
    RWCString namn;
    RWCString kommentar;
    double antalAktier = 0;
    double totaltAntalAktier = 0;
};
// The closely-held-companies page's new company, over `parent`; nothing after Avbryt. An empty
// number is the caller's to refuse.
std::optional<CNyttForetag> askNyttForetag(QWidget* parent);
