#pragma once
// "Välj klient": one client chosen by its person or organisation number, its customer number or
// its name; whichever list the user chooses from, the other two show the same client's values
// and the dialog keeps the client's key.

#include "data/dialogs/DialogControls.h"
#include "forms/view/CDialog.h"

class CMyADODataBase;
class CTextList;

class DValjKlient : public CDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 704;
    enum Control : int {
        kPersonalNoList = dlg704::kPersonalNoList,
        kCustomNoList = dlg704::kCustomNoList,
        kNameList = dlg704::kNameList,
        kKeyField = dlg704::kKeyField,
    };

    // The other values of a chosen client come from `database` (the main window's; not owned).
    DValjKlient(QWidget* parent, CMyADODataBase* database);

    // 1 the person numbers, 2 the customer numbers, 3 the names (the empty ones left out), each
    // after an empty entry and in text order; the caller keeps the list. Another number does
    // nothing; a null list leaves the list empty.
    void setKlientList(int which, const CTextList* list);
    void setPersonalNo(const RWCString& text);
    void setCustomNo(const RWCString& text);
    void setName(const RWCString& text);
    // Every control shows its value.
    void showValues();
    // A person number was chosen (or preset): the key and the other two lists follow it.
    void onPersonalNoChosen();
    void onCustomNoChosen();
    // A name that several clients that are not archived bear chooses none of them: the dialog
    // says so, and the user chooses by number.
    void onNameChosen();
    // The key of the client chosen; empty when none was.
    RWCString getPersonalNo() const { return key_; }
    // Takes the controls' values; 1: the key is a person number.
    int onOk();

private:
    // Shows the value in the list: the entry equal to it (letter case aside), else the first that
    // begins with it; an empty value leaves the list as it is.
    void showInList(int id, const RWCString& value);
    void choose(int id, int index);
    // Every list but the chosen one goes back to its empty entry.
    void clearOtherLists(int chosen);
    // The key is the chosen client's number, and every list but the chosen one shows its value.
    void showChosenClient(int chosen);
    RWCString lookUp(RWCString (CMyADODataBase::*reader)(RWCString), const RWCString& value);

    CMyADODataBase* database_;
    RWCString key_;
    RWCString personalNo_;
    RWCString customNo_;
    RWCString name_;
    bool filling_ = false;
};

// The callers' round of the chooser: the three lists of the clients that are not archived (with a
// status text while they are read), a preset client when one is given, the dialog run modally.
// True, with the key, when the user confirmed it.
bool chooseClient(QWidget* parent, CMyADODataBase& database, const RWCString& preset, RWCString& key);
