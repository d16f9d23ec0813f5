#pragma once
// The dialogs of the engagement notification: "Välj Uppdragsanmälan", the saved notification to
// show or delete, and "Ange ett namn för Uppdragsanmälan", the name to save it under. They only
// collect values; the form checks them.

#include "clients/CKlientDialog.h"
#include "data/dialogs/DialogControls.h"

#include <optional>

class CTextList;

class DValjUppdragsanmalan : public CKlientDialog {
    Q_OBJECT
public:
    explicit DValjUppdragsanmalan(QWidget* parent, int resourceId = 750);
    // Empties the list and adds the names in their order, the first one chosen; for a deletion the
    // heading reads "Välj brev att ta bort".
    void setNamnList(const CTextList* names, bool forDeletion);
    // The chosen name; the empty text when none is chosen.
    RWCString getSelectedName() const { return listText(dlg750::kNamn); }
};

class DAngeUppdragsanmalanNamn : public CKlientDialog {
    Q_OBJECT
public:
    explicit DAngeUppdragsanmalanNamn(QWidget* parent, int resourceId = 751);
    // The text as typed.
    RWCString getName() const { return name_; }

private:
    RWCString name_;
};

// The rounds of these dialogs over `parent`: the chosen name, the typed name, nothing after Avbryt
// (or when no name was chosen).
std::optional<RWCString> chooseUppdragsanmalan(QWidget* parent, const CTextList& names, bool forDeletion);
std::optional<RWCString> askUppdragsanmalanNamn(QWidget* parent);
