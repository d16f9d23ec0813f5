#pragma once
// The small dialogs that name, pick and rename the stored letters of a client (checklists,
// engagement letters, documents) and the engagement-letter templates: a name typed, a stored name
// picked from a list that starts with an empty entry, a letter picked and renamed, and the
// description, date and kind of a registered letter. They only collect values; their callers read
// them after OK and check them.

#include "clients/CKlientDialog.h"
#include "data/dialogs/DialogControls.h"

#include <optional>
#include <utility>

class CTextList;

// "Ange ett namn": the name of a new checklist or letter (at most 30 characters).
class DChecklistaNamn : public CKlientDialog {
    Q_OBJECT
public:
    enum : int { kName = dlg727::kName };
    static_assert(kName == dlg741::kName);
    explicit DChecklistaNamn(QWidget* parent, int resourceId = 741);
    // The typed text.
    RWCString getName() const { return name_; }
    // Offers a name: the edit line shows it.
    void setName(const RWCString& name);

private:
    RWCString name_;
};

// "Ange ett mallnamn": the name of a new engagement-letter template; the caret starts in its line.
class DAngemallNamn : public DChecklistaNamn {
    Q_OBJECT
public:
    explicit DAngemallNamn(QWidget* parent, int resourceId = 727);
};

// "Välj brev att ta bort": the stored letter of a client to delete.
class DTaBortBrev : public CKlientDialog {
    Q_OBJECT
public:
    explicit DTaBortBrev(QWidget* parent, int resourceId = 742, int listId = 552);
    // Empties the list; with a list, an empty entry and then its texts in their order, the empty
    // entry chosen.
    void setNamnList(const CTextList* list);
    // The chosen entry's text; the empty text when none is chosen.
    RWCString getNamn() const;
    int listId() const { return listId_; }

private:
    int listId_;
};

// "Välj mall att ta bort": the engagement-letter template to delete.
class DTabortRekoMall : public DTaBortBrev {
    Q_OBJECT
public:
    explicit DTabortRekoMall(QWidget* parent, int resourceId = 732);
};

// "Ändra namn": a stored letter of a client and its new name (at most 30 characters).
class DAndranamn : public DTaBortBrev {
    Q_OBJECT
public:
    enum : int { kNyttNamn = dlg743::kNyttNamn };
    explicit DAndranamn(QWidget* parent, int resourceId = 743);
    RWCString getNyttNamn() const { return nyttNamn_; }

private:
    RWCString nyttNamn_;
};

// "Infoga en beskrivning": the description and date of a registered letter or document, and for an
// engagement letter whether it is an external one.
class DArendetext : public CKlientDialog {
    Q_OBJECT
public:
    enum : int {
        kBeskrivning = dlg728::kBeskrivning,
        kDatum = dlg728::kDatum,
        kExternBox = dlg728::kExternBox,
        kInternText = dlg728::kInternText
    };
    explicit DArendetext(QWidget* parent, int resourceId = 728);

    // 1 an internal engagement letter (the text, no box); 2 external, ticked; 3 external, not
    // ticked. Other kinds change nothing.
    void setBrevTyp(int kind);
    void setBeskrivning(const RWCString& text);
    void setDatum(const RWCString& date);
    RWCString getBeskrivning() const { return beskrivning_; }
    RWCString getDatum() const { return datum_; }
    // The box's state as the user left it (set by every click).
    bool isExtern() const { return extern_; }

    // The date is checked when it is left; 1.
    int fieldExit(int id) override;

private:
    RWCString beskrivning_;
    RWCString datum_;
    int box_ = 1;
    bool extern_ = false;
};

// The callers' rounds of these dialogs over `parent`: the typed name (an offered one shown first),
// the picked name, the picked letter with its new name, or nothing after Avbryt.
std::optional<RWCString> askChecklistaNamn(QWidget* parent, const RWCString& offered = RWCString());
std::optional<RWCString> askMallNamn(QWidget* parent);
std::optional<RWCString> chooseBrevToDelete(QWidget* parent, const CTextList* letters);
std::optional<RWCString> chooseRekoMallToDelete(QWidget* parent, const CTextList* templates);
std::optional<std::pair<RWCString, RWCString>> askAndraNamn(QWidget* parent, const CTextList* letters);

// What "Infoga en beskrivning" gives after OK.
struct CArendetext {
    RWCString beskrivning;
    RWCString datum;
    bool extern_ = false;
};
std::optional<CArendetext> askArendetext(QWidget* parent, int kind, const RWCString& beskrivning,
                                         const RWCString& datum);
