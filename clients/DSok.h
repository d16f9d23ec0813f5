#pragma once
// "Sök": the search of the client register. The user types a text and chooses whether it is
// looked for in the customer number, the person or organisation number or the name, and whether
// the search starts anew ("Sök") or goes on from the last hit ("Sök igen"). The register's search
// command presets it, runs it and searches itself.

#include "data/dialogs/DialogControls.h"
#include "platform/kit/qt/zFormDialog.h"

class DSok : public zFormDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 697;
    enum Control : int {
        kSearchText = dlg697::kSearchText,
        kCustomNo = dlg697::kCustomNo,
        kPersonalNo = dlg697::kPersonalNo,
        kName = dlg697::kName,
        kSearchAgain = dlg697::kSearchAgain,
        kHelp = dlg697::kHelp,
    };

    explicit DSok(QWidget* parent);

    // 0 chooses "Namn", 1 "Organisationsnummer", any other "Kundnummer"; every control shows its
    // value.
    void setSearchMode(int mode);
    // Takes the controls' values: 0 for "Namn", 1 "Organisationsnummer", 2 "Kundnummer" (and 2 for
    // none chosen).
    int getSearchMode();

    void setSearchText(const RWCString& text);
    const RWCString& searchText() const { return searchText_; }
    // 0 after "Sök", 1 after "Sök igen".
    int searchAgain() const { return searchAgain_; }

private:
    RWCString searchText_;
    int searchField_ = kCustomNo;
    int searchAgain_ = 0;
};
