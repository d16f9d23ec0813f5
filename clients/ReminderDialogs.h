#pragma once
// The firm's fifteen reminder items of the reconciliation list (STATUS, five monthly, five
// quarterly, five yearly) and a client's active items (PAMINNELSESTATUS, one row per client, item
// and income year): "Infoga rubrik" keeps the texts and carries a changed or removed text to every
// client's rows; "Påminnelser för kund:" switches each item on or off for one client.
//
// Both show the items in the same screen rows: items 1-4 in rows 1-4, 5-8 in rows 6-9, 9-12 in
// rows 11-14, and 13, 14 and 15 in rows 5, 10 and 15, so that each interval's five items stand
// together.

#include "clients/CKlientDialog.h"

#include <array>
#include <memory>

class CMyADODataBase;

// The screen row (1 ... 15) of an item (its STATUS position, 1 ... 15).
int reminderScreenRow(int position);
// The interval of a screen row: "Månadsvis" for rows 1-5, "Kvartalsvis" 6-10, "Årsvis" 11-15.
RWCString reminderRowInterval(int screenRow);

class DPaminnelser : public CKlientDialog {
    Q_OBJECT
public:
    // Builds the dialog and fills it from STATUS through a database object of the program's year.
    explicit DPaminnelser(QWidget* parent, int resourceId = 735);
    ~DPaminnelser() override;

    // The text and interval fields of an item.
    static int textField(int position);
    static int intervalField(int position);

    // The texts of STATUS by their positions; a missing, empty or "NULL" text leaves its row empty.
    void loadTexts();
    // Every position's text and interval into STATUS, with each changed text carried to every
    // client's rows, all in one transaction. 0 when stored (the dialog then ends as accepted); 1
    // keeps the dialog open after a failure, which changed nothing.
    int onOk();

private:
    std::unique_ptr<CMyADODataBase> database_;
    // The text each position showed when it was loaded.
    std::array<RWCString, 15> loaded_;
};

class DPaminnKund : public CKlientDialog {
    Q_OBJECT
public:
    explicit DPaminnKund(QWidget* parent, int resourceId = 736);
    ~DPaminnKund() override;

    // The controls of an item's row.
    struct Row {
        int check;
        int text;
        int interval;
    };
    static Row rowOf(int position);

    // The client, set by the caller before loadRows.
    RWCString personalNo;
    RWCString getPersonalNo() const { return personalNo; }

    // The items into their rows, each box ticked when the client's row of the item for the
    // program's year is active; the client's number and name in the headings.
    void loadRows();
    // An item's box was clicked: its rows of the five income years around the program's year are
    // stored at once, active or removed.
    void onAktivToggled(int position);
    // Every item that is on gets its row of the program's year written again; every item that is
    // off loses its rows in every year. The dialog then ends as accepted.
    void onOk();

    // The five income years an item's box writes ("2011" ... "2015").
    static std::vector<RWCString> incomeYears();

private:
    std::unique_ptr<CMyADODataBase> database_;
};

// "Infoga rubrik" over `parent`, as the options dialog and the reconciliation form open it.
void runPaminnelser(QWidget* parent);
// "Påminnelser för kund:" for a client over `parent`, as the notebook's basic-data page and the
// reconciliation form open it; true when it ended with OK (the reconciliation form then computes
// itself again).
bool runPaminnKund(QWidget* parent, const RWCString& key);
