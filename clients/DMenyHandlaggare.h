#pragma once
// "Handläggare": the firm's staff register. Staff members are added, changed, deleted and put in
// one another's place in all clients, each at once by its own "Verkställ", and the default staff
// member of this computer is chosen (basuppgifter\defaulthandlaggare).

#include "data/dialogs/DialogControls.h"
#include "db/CHandlaggareRec.h"
#include "forms/view/CDialog.h"
#include "platform/services/CServices.h"

#include <functional>

class CDataBase;
class CMyADODataBase;

class DMenyHandlaggare : public CDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 722;
    enum Control : int {
        kDefaultInitials = dlg722::kDefaultInitials,
        kDefaultName = dlg722::kDefaultName,
        kNewInitials = dlg722::kNewInitials,
        kNewDefault = dlg722::kNewDefault,
        kNewName = dlg722::kNewName,
        kNewPhone = dlg722::kNewPhone,
        kNewMail = dlg722::kNewMail,
        kNewNumber = dlg722::kNewNumber,
        kNewFar = dlg722::kNewFar,
        kNewSrf = dlg722::kNewSrf,
        kAdd = dlg722::kAdd,
        kChangeList = dlg722::kChangeList,
        kChangeDefault = dlg722::kChangeDefault,
        kChangeName = dlg722::kChangeName,
        kChangePhone = dlg722::kChangePhone,
        kChangeMail = dlg722::kChangeMail,
        kChangeNumber = dlg722::kChangeNumber,
        kChangeFar = dlg722::kChangeFar,
        kChangeSrf = dlg722::kChangeSrf,
        kChange = dlg722::kChange,
        kDeleteList = dlg722::kDeleteList,
        kDelete = dlg722::kDelete,
        kReplaceList = dlg722::kReplaceList,
        kReplaceWithList = dlg722::kReplaceWithList,
        kReplace = dlg722::kReplace,
        kClose = dlg722::kClose,
        kHelp = dlg722::kHelp,
    };

    // Works on `database` (the main window's; not owned).
    DMenyHandlaggare(QWidget* parent, CMyADODataBase* database);

    // Disables (true) or enables the close button "Stäng".
    void setCloseDisabled(bool disabled);
    // Called after each "Verkställ" with the form, copy and mode of the staff summary (form 120,
    // copy 1, 0: no longer up to date); the main window passes it to the open document.
    void setFormMarker(std::function<void(int form, int copy, int mode)> marker) {
        marker_ = std::move(marker);
    }
    // True when the dialog was closed with its close button (not with the window's close box).
    bool closedByButton() const { return closedByButton_; }

    // The staff lists from the register: an empty entry and every staff member's initials.
    void loadStaffLists();
    void onChangeChosen();
    void onAddStaff();
    void onChangeStaff();
    void onDeleteStaff();
    void onReplaceStaff();

protected:
    // Leaving a person or organisation number checks and formats it.
    int onControl(int id) override;

private:
    void markStaffSummary();
    void message(const RWCString& text, unsigned icon = MB_ICONINFORMATION);
    void showDefault(const RWCString& initials, const RWCString& name);
    RWCString defaultStaff();
    void setDefaultStaff(const RWCString& initials);

    CMyADODataBase* database_;
    // The staff member to change as shown when chosen: a change writes only what differs from it.
    CHandlaggareRec shown_;
    std::function<void(int, int, int)> marker_;
    bool closedByButton_ = false;
    bool filling_ = false;
};

// The start-up's staff dialog: over `parent` with its close button disabled and the default shown
// empty, so that the user adds or chooses a default staff member. True when the user closed it
// with "Stäng"; false when the window was closed otherwise.
bool runDefaultStaffDialog(QWidget* parent, CDataBase& database,
                           std::function<void(int form, int copy, int mode)> marker = {});
