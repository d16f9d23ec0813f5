#pragma once
// The firm data dialogs "Byråuppgifter": the firm row of BYRAUPPGIFTER (name, organisation number,
// telephone, address, contact person, e-mail) and the three marks that have the engagement letters
// take the name, telephone and e-mail of the client's main responsible staff member instead of the
// firm's. DGenerellByraUppgifter is the plain one; DByraUppgifter also shows, greyed beside each
// mark, what the letter would take from the responsible staff member of one client.

#include "forms/view/CDialog.h"

#include "db/CByraRec.h"

class CMyADODataBase;

// What both dialogs share: the fields, the checks when a field is left and the OK that stores the
// row.
class CFirmDataDialog : public CDialog {
    Q_OBJECT
public:
    enum Control : int {
        kNamn = 401,
        kOrgNr = 402,
        kTelefon = 403,
        kAdress = 404,
        kPostnummer = 405,
        kPostort = 406,
        kKontaktperson = 407,
        kEpost = 408,
        kNamnHand = 409,
        kTelHand = 410,
        kMailHand = 411,
        kHelp = 129,
    };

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
    enum StaffControl : int { kStaffName = 412, kStaffPhone = 413, kStaffMail = 414 };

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
