#pragma once
// "Ändra anstånd": one value of the program rows of many clients changed at once, in three
// sections each with its own "Verkställ": a deferral kind replaced by another in the tax-return
// rows, a status by another in the rows of one or every program, and the mark that the return is
// filed via SRU set or cleared; each for every staff member or one. Every change is all or nothing
// and says how many rows it changed.

#include "clients/CKlientDialog.h"
#include "data/dialogs/DialogControls.h"

class CDataBase;

class DErsatt : public CKlientDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 705;
    enum Control : int {
        kOldDeferral = dlg705::kOldDeferral,
        kNewDeferral = dlg705::kNewDeferral,
        kDeferralStaff = dlg705::kDeferralStaff,
        kReplaceDeferral = dlg705::kReplaceDeferral,
        kOldStatus = dlg705::kOldStatus,
        kNewStatus = dlg705::kNewStatus,
        kStatusStaff = dlg705::kStatusStaff,
        kStatusProgram = dlg705::kStatusProgram,
        kReplaceStatus = dlg705::kReplaceStatus,
        kViaSru = dlg705::kViaSru,
        kNotViaSru = dlg705::kNotViaSru,
        kSruStaff = dlg705::kSruStaff,
        kSetSru = dlg705::kSetSru,
        kHelp = dlg705::kHelp,
    };

    // The staff lists come from `database` (the main window's; not owned).
    DErsatt(QWidget* parent, CDataBase* database);

    void setTabNumber(int tab) { tabNumber_ = tab; }
    int tabNumber() const { return tabNumber_; }

    // The three "Verkställ" buttons.
    void onReplaceDeferral();
    void onReplaceStatus();
    void onSetSru();

    // The status and deferral codes of the lists' texts: any other status text is 32, any other
    // deferral text 0.
    static int statusCode(const RWCString& text);
    static int deferralCode(const RWCString& text);

private:
    void fillStaffLists();
    // "Åtgärden är utförd!" with the count, when the change was made.
    void reportDone(long changed);

    CDataBase* database_;
    int tabNumber_ = 0;
    RWCString oldDeferral_, newDeferral_, deferralStaff_;
    RWCString oldStatus_, newStatus_, statusStaff_, statusProgram_;
    RWCString sruStaff_;
    int sruChoice_ = kViaSru;
};

// The main window's round of the dialog: built over the database, the register's tab (1 to 9, or
// 0) given, run modally.
void runBulkChangeDialog(QWidget* owner, CDataBase& database, int tab);
