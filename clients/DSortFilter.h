#pragma once
// "Begränsa vad som visas för denna flik": the selection of the register's current tab. It shows
// what the tab's FLIKINST row holds, checks the periods and the person-number range as they are
// left and again before OK writes anything, and on OK writes the selection back into the row.

#include "clients/CKlientDialog.h"
#include "data/dialogs/DialogControls.h"

class CDataBase;
class CTextList;

class DSortFilter : public CKlientDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 699;
    enum Control : int {
        kTabCaption = dlg699::kTabCaption,
        kTabNumber = dlg699::kTabNumber,
        kTabStaff = dlg699::kTabStaff,
        kProgram = dlg699::kProgram,
        kStaff = dlg699::kStaff,
        kExclude = dlg699::kExclude,
        kStatus = dlg699::kStatus,
        kStatusSwitch = dlg699::kStatusSwitch,
        kStatusPeriod = dlg699::kStatusPeriod,
        kRange = dlg699::kRange,
        kCity = dlg699::kCity,
        kMainForm = dlg699::kMainForm,
        kViaSru = dlg699::kViaSru,
        kDeclarationPeriod = dlg699::kDeclarationPeriod,
        kDeferral = dlg699::kDeferral,
        kDeferralSwitch = dlg699::kDeferralSwitch,
        kDeferralPeriod = dlg699::kDeferralPeriod,
        kSruFiled = dlg699::kSruFiled,
        kSruSwitch = dlg699::kSruSwitch,
        kSruPeriod = dlg699::kSruPeriod,
        kHelp = dlg699::kHelp,
    };

    explicit DSortFilter(QWidget* parent);

    // The staff initials and the database (the caller's; not owned).
    void setStaffList(CTextList* staff) { staff_ = staff; }
    void setDataBase(CDataBase* database) { database_ = database; }
    void setTabNumber(int tab);
    void setTabCaption(const RWCString& caption);
    void setTabStaff(const RWCString& staff);

    // Fills the lists and shows the tab's stored selection.
    void fillFromTab();
    // OK: the checks, then the selection into the tab's row; false (the dialog stays) when a
    // period or the range is refused or the row could not be written.
    bool saveToTab();
    int fieldExit(int id) override;

private:
    // The period field follows its switch: editable unless "Alla inlämningsdatum".
    void applySwitch(int switchId, int fieldId);
    bool checkPeriod(int id);
    bool checkRange();

    CTextList* staff_ = nullptr;
    CDataBase* database_ = nullptr;
    RWCString caption_, tabStaff_, range_, city_;
    RWCString statusPeriod_, deferralPeriod_, sruPeriod_;
    double tabNumber_ = 0;
    int exclude_ = 0;
};
