#pragma once
// "Handläggare": the firm's staff register. Staff members are added, changed, deleted and put in
// one another's place in all clients, each at once by its own "Verkställ", and the default staff
// member of this computer is chosen (basuppgifter\defaulthandlaggare).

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
        kDefaultInitials = 152,
        kDefaultName = 153,
        kNewInitials = 146,
        kNewDefault = 141,
        kNewName = 148,
        kNewPhone = 108,
        kNewMail = 351,
        kNewNumber = 352,
        kNewFar = 353,
        kNewSrf = 354,
        kAdd = 101,
        kChangeList = 100,
        kChangeDefault = 252,
        kChangeName = 149,
        kChangePhone = 150,
        kChangeMail = 350,
        kChangeNumber = 355,
        kChangeFar = 356,
        kChangeSrf = 357,
        kChange = 166,
        kDeleteList = 170,
        kDelete = 167,
        kReplaceList = 175,
        kReplaceWithList = 315,
        kReplace = 197,
        kClose = 2,
        kHelp = 144,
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
    std::function<void(int, int, int)> marker_;
    bool closedByButton_ = false;
    bool filling_ = false;
};

// The start-up's staff dialog: over `parent` with its close button disabled and the default shown
// empty, so that the user adds or chooses a default staff member. True when the user closed it
// with "Stäng"; false when the window was closed otherwise.
bool runDefaultStaffDialog(QWidget* parent, CDataBase& database,
                           std::function<void(int form, int copy, int mode)> marker = {});
