#pragma once
// The dialogs that define a tab of the client register: "Ny Flik" (a new tab, from scratch or
// copied from a defined one) and "Ändra flik" (the current tab renamed and its columns, headings
// and sort keys changed). Both write the definition into the tab's FLIKINST row on OK; a name the
// register has already, a reserved name or no name is refused and the dialog stays open.

#include "clients/CKlientDialog.h"
#include "clients/register/TabDefinition.h"
#include "data/dialogs/DialogControls.h"

#include <array>
#include <vector>

class CDataBase;
class CTextList;

// What the two dialogs share: the seven column lists with their headings, the three sort lists
// that offer the keys of the chosen columns, and the definition read from and written to a row.
class CTabDefinitionDialog : public CKlientDialog {
    Q_OBJECT
public:
    void setDataBase(CDataBase* database) { database_ = database; }
    // The captions of the register's other tabs, which the name may not take (letter case aside).
    void setTakenNames(std::vector<RWCString> names) { takenNames_ = std::move(names); }

    static int textToCode(int kind, const RWCString& text) { return tabdef::textToCode(kind, text); }
    static RWCString codeToText(int kind, int code) { return tabdef::codeToText(kind, code); }

    // The sort lists rebuilt from the column codes, "Ingen sortering" chosen in each.
    void fillSortChoices();
    // A column list's choice changed: the codes from the lists, then the sort lists anew.
    void onColumnChosen();

    int columnCode(int k) const { return codes_[static_cast<std::size_t>(k - 1)]; }
    RWCString getColumnText(int k) const { return headings_[static_cast<std::size_t>(k - 1)]; }
    const RWCString& getTabName() const { return name_; }

protected:
    // The ids of the name field, the first column list and heading and the first sort list; the
    // others follow them by one.
    CTabDefinitionDialog(QWidget* parent, int resourceId, int nameId, int firstColumn, int firstHeading,
                         int firstSort);

    int columnList(int k) const { return firstColumn_ + k - 1; }
    int headingField(int k) const { return firstHeading_ + k - 1; }
    int sortList(int k) const { return firstSort_ + k - 1; }
    // Chooses the entry that equals the text; a text the list lacks leaves the choice.
    void chooseIfPresent(int id, const RWCString& text);
    // The row's columns, headings and sort keys into the lists and fields.
    void showDefinition(const CFlikInstRec& row, bool emptyUnknownHeadings);
    // The definition the controls hold.
    tabdef::CTabDefinition definition() const;
    // "Du har angivit ett icke godkänt fliknamn!" for a reserved name (when `reservedRefused`) or
    // one of the taken names; false then.
    bool acceptName(const RWCString& name, bool reservedRefused);

    CDataBase* database_ = nullptr;
    RWCString name_;
    std::array<RWCString, tabdef::kColumns> headings_;
    std::array<int, tabdef::kColumns> codes_{};
    std::vector<RWCString> takenNames_;

private:
    int firstColumn_, firstHeading_, firstSort_;
};

class DNyFlik : public CTabDefinitionDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 708;
    enum Control : int {
        kCreatorFilter = dlg708::kCreatorFilter,
        kExistingTab = dlg708::kExistingTab,
        kCreator = dlg708::kCreator,
        kName = dlg708::kName,
        kFirstColumn = dlg708::kFirstColumn,
        kFirstHeading = dlg708::kFirstHeading,
        kFirstSort = dlg708::kFirstSort,
        kHelp = dlg708::kHelp,
    };

    explicit DNyFlik(QWidget* parent);

    // The headings of the seven columns as the dialog holds them.
    RWCString getColumn1Text() const { return getColumnText(1); }
    RWCString getColumn2Text() const { return getColumnText(2); }
    RWCString getColumn3Text() const { return getColumnText(3); }
    RWCString getColumn4Text() const { return getColumnText(4); }
    RWCString getColumn5Text() const { return getColumnText(5); }
    RWCString getColumn6Text() const { return getColumnText(6); }
    RWCString getColumn7Text() const { return getColumnText(7); }

    void setStaffChoices(const CTextList* staff);
    void presetCreator(const RWCString& initials);
    void setTabChoices(const CTextList* tabs);
    // List "1a" changed: the tabs of that creator in list "1b".
    void onCreatorFilterChosen();
    // List "1b" changed: the chosen tab's definition copied into the controls.
    void onExistingTabChosen();
    // OK: the checks, then the fresh definition written; false keeps the dialog open.
    bool onOk();

    RWCString getCreator() const { return listText(kCreator); }
};

class DAndraFlik : public CTabDefinitionDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 709;
    enum Control : int {
        kName = dlg709::kName,
        kStaff = dlg709::kStaff,
        kOldName = dlg709::kOldName,
        kFirstColumn = dlg709::kFirstColumn,
        kFirstHeading = dlg709::kFirstHeading,
        kFirstSort = dlg709::kFirstSort,
        kHelp = dlg709::kHelp,
    };

    explicit DAndraFlik(QWidget* parent);

    void setTabNumber(int tab) { tabNumber_ = tab; }
    // The tab's caption: the name it had and the name shown.
    void setOldTabName(const RWCString& name);
    void setTabStaff(const RWCString& staff);
    // The column lists of the basic data's tab or of the closing program's tab, none chosen.
    void setBasicColumnChoices();
    void setClosingColumnChoices();
    // Shows the stored definition of the tab.
    void loadTab();
    bool onOk();

    const RWCString& getOldTabName() const { return oldName_; }

private:
    void setColumnLists(const std::vector<RWCString>& entries, bool choose);

    int tabNumber_ = 1;
    RWCString oldName_, staff_;
};
