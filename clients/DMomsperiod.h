#pragma once
// "Ange momstyp och period": a client's VAT reporting type and the range of months it applies to,
// shown beside the fiscal year the tax-return program holds for the client. The engagement
// services dialog opens it and writes the choice into the client's periods; this dialog writes
// nothing, and only warns when the chosen type differs from the client's engagement letter 1.

#include "clients/CKlientDialog.h"
#include "data/dialogs/DialogControls.h"

#include <vector>

class CMyADODataBase;

class DMomsperiod : public CKlientDialog {
    Q_OBJECT
public:
    enum : int {
        kManad = dlg746::kManad,
        kKvartals = dlg746::kKvartals,
        kEttars = dlg746::kEttars,
        kEjMoms = dlg746::kEjMoms,
        kRakenskapsar = dlg746::kRakenskapsar,
        kFran = dlg746::kFran,
        kTill = dlg746::kTill,
    };

    explicit DMomsperiod(QWidget* parent, int resourceId = 746);

    void setDataBase(CMyADODataBase* database) { database_ = database; }
    void setPersonalNo(const RWCString& key) { personalNo_ = key; }
    // The chosen radio button's id; the radio group shows a preset at once.
    int typeId() const { return typeId_; }
    void setTypeId(int id);
    // The chosen start and end periods (YYYYMM; the end may be "Tillsvidare").
    RWCString fran() const { return fran_; }
    RWCString till() const { return till_; }

    // The tax program's fiscal year of the client, and both lists anew: the months of the previous
    // year when the client's stored range starts in it, the program's three years, and after the
    // end list's months "Tillsvidare"; the first start month and "Tillsvidare" chosen.
    void fillPeriodLists();
    // Before OK ends the dialog: the warning when the client's engagement letter 1 holds another
    // VAT type than the one chosen.
    void onOk();

    // The radio button ids and the type texts the periods carry: 560 "Mån", 561 "Kv", 562 "År",
    // 563 "Ingen"; and the preset of a type's name ("Månad", "Kvartals", "Ettårs", "Ej moms").
    static RWCString typeTextOf(int typeId);
    static int typeIdOfName(const RWCString& name);
    static RWCString typeNameOf(int typeId);
    // The months YYYYMM of the program's three years, with the previous year's before them.
    static std::vector<RWCString> periods(bool withPreviousYear);
    // A period as a number; "Tillsvidare" is the month after the program's three years.
    static int periodNumber(const RWCString& period);

private:
    int typeId_ = kManad;
    RWCString fran_;
    RWCString till_;
    RWCString personalNo_;
    CMyADODataBase* database_ = nullptr;
};
