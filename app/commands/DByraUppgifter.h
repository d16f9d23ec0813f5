#pragma once
// The firm data dialogs "Byråuppgifter": the firm row of BYRAUPPGIFTER (name, organisation number,
// telephone, address, contact person, e-mail) and the three marks that have the engagement letters
// take the name, telephone and e-mail of the client's main responsible staff member instead of the
// firm's. DGenerellByraUppgifter is the plain one; DByraUppgifter also shows, greyed beside each
// mark, what the letter would take from the responsible staff member of one client.

#include "data/dialogs/DialogControls.h"
#include "forms/view/CDialog.h"

#include "db/CByraRec.h"

class CMyADODataBase;

// What both dialogs share: the fields, the checks when a field is left and the OK that stores the
// row.
class CFirmDataDialog : public CDialog {
    Q_OBJECT
public:
    enum Control : int {
        kNamn = dlg747::kNamn,
        kOrgNr = dlg747::kOrgNr,
        kTelefon = dlg747::kTelefon,
        kAdress = dlg747::kAdress,
        kPostnummer = dlg747::kPostnummer,
        kPostort = dlg747::kPostort,
        kKontaktperson = dlg747::kKontaktperson,
        kEpost = dlg747::kEpost,
        kNamnHand = dlg747::kNamnHand,
        kTelHand = dlg747::kTelHand,
        kMailHand = dlg747::kMailHand,
        kHelp = dlg747::kHelp,
    };
    static_assert(kNamn == dlg729::kNamn && kOrgNr == dlg729::kOrgNr && kTelefon == dlg729::kTelefon &&
                  kAdress == dlg729::kAdress && kPostnummer == dlg729::kPostnummer &&
                  kPostort == dlg729::kPostort && kKontaktperson == dlg729::kKontaktperson &&
                  kEpost == dlg729::kEpost && kNamnHand == dlg729::kNamnHand &&
                  kTelHand == dlg729::kTelHand && kMailHand == dlg729::kMailHand && kHelp == dlg729::kHelp);

    // Reads the firm row (a cleared one when the table has none) into the fields.
    CFirmDataDialog(QWidget* parent, int resourceId, CMyADODataBase* database);
    ~CFirmDataDialog() override;

    // Stores the fields as the firm row, added when the table has none. 0 ends the dialog; 1 keeps
    // it open when the row could not be stored (the database object said why).
    int onOK();
    const CByraRec& firmRow() const { return firm_; }

protected:
    // Leaving the organisation number checks and formats it; leaving the postcode fills the town.
    int onControl(int id) override;

    CMyADODataBase* database_;

private:
    CByraRec firm_;
    RWCString texts_[8];
    int marks_[3] = {0, 0, 0};
};

class DGenerellByraUppgifter : public CFirmDataDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 747;
    DGenerellByraUppgifter(QWidget* parent, CMyADODataBase* database);
    ~DGenerellByraUppgifter() override;
};

class DByraUppgifter : public CFirmDataDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 729;
    enum StaffControl : int {
        kStaffName = dlg729::kStaffName,
        kStaffPhone = dlg729::kStaffPhone,
        kStaffMail = dlg729::kStaffMail
    };

    DByraUppgifter(QWidget* parent, CMyADODataBase* database);
    ~DByraUppgifter() override;

    void setPersonalNo(const RWCString& key) { personalNo_ = key; }
    const RWCString& getPersonalNo() const { return personalNo_; }
    // The client's main responsible staff member (BASINFO.ExtraText11) into the greyed fields:
    // name, telephone and e-mail; empty for a client or staff member that is not found.
    void fillHuvudansvarig();

private:
    RWCString personalNo_;
};
