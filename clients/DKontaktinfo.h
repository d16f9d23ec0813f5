#pragma once
// "Lägg till notering för klient": one note, its date and staff member, the client it belongs to
// (chosen by name or by number), its text, whether it is internal, and a reminder (date, time,
// matter) that puts it on the to-do list, with a done mark and date. The callers store the note
// themselves as a row of HISTORIK; the dialog only looks up a client's number by name and a name
// by number.

#include "clients/CKlientDialog.h"
#include "data/dialogs/DialogControls.h"

#include <cstdint>

class CMyADODataBase;
class CTextList;
struct CNoteDialogRequest;
struct CNoteDialogResult;

class DKontaktinfo : public CKlientDialog {
    Q_OBJECT
public:
    enum : int {
        kNoteringsdatum = dlg715::kNoteringsdatum,
        kPaminnelsedatum = dlg715::kPaminnelsedatum,
        kKlockan = dlg715::kKlockan,
        kArende = dlg715::kArende,
        kDatumKlar = dlg715::kDatumKlar,
        kNotering = dlg715::kNotering,
        kKlientniva = dlg715::kKlientniva,
        kAttGora = dlg715::kAttGora,
        kKlarmarkerad = dlg715::kKlarmarkerad,
        kIntern = dlg715::kIntern,
        kHandlaggare = dlg715::kHandlaggare,
        kKlient = dlg715::kKlient,
        kPersonalNo = dlg715::kPersonalNo,
        kSkrivUt = dlg715::kSkrivUt,
    };

    explicit DKontaktinfo(QWidget* parent, int resourceId = 715);

    // The database the names and numbers are looked up in; not owned.
    void setDataBase(CMyADODataBase* database) { database_ = database; }

    // Each list is emptied, then given an empty entry and the list's texts (none without a list).
    // The staff list chooses the first entry that begins with this computer's default staff
    // member (basuppgifter\defaulthandlaggare of the database's settings, ignoring case); the
    // other two their empty entry.
    void setHandlaggareList(const CTextList* list);
    void setPersonalNoList(const CTextList* list);
    void setKlientList(const CTextList* list);

    // The setters show their text at once.
    void setNoteringsdatum(const RWCString& date);
    RWCString getNoteringsdatum() const { return noteringsdatum_; }
    void setPersonalNo(const RWCString& key);
    RWCString getPersonalNo() const { return personalNo_; }
    void setHandlaggare(const RWCString& initials);
    RWCString getHandlaggare() const { return handlaggare_; }
    void setNoteText(const RWCString& text);
    RWCString getNotering() const { return notering_; }
    RWCString getDatumKlar() const { return datumKlar_; }
    void setDatumKlar(const RWCString& date);

    // Read and preset by the callers; OK brings every control's value into them first.
    RWCString paminnelsedatum;
    RWCString klockan;
    RWCString arende;
    int klientniva = 0;
    int attGora = 1;
    int klarmarkerad = 0;
    int internNotering = 0;
    std::uint8_t printRequest = 0;

    // Without an event: the staff list's first entry and an empty staff member. As the list's own
    // handler (with an event) it does nothing.
    void clearHandlaggare(int event = 0);
    // The number list's choice (also called by callers after setPersonalNo): the client's name
    // chosen beside it and the client-level box ticked, or both emptied and the box cleared.
    void onPersonalNoChanged();
    // The client list's choice: the mirror of onPersonalNoChanged.
    void onKlientChanged();
    // The client-level box (also called by callers after setting klientniva): both lists usable
    // and shown in the fields, or emptied and disabled.
    void onKlientnivaChanged();
    void onKlarmarkeradClicked();
    // False disables and hides "Skriv ut"; true changes nothing.
    void setPrintButtonShown(bool shown);
    // Disables the client and number lists; only callers call it.
    void initControls();

    // The checks of OK and "Skriv ut": 0 accepts, 1 keeps the dialog open.
    int validate();
    void onPrint();
    void onCancel();

    // The three dates are checked when they are left; 1.
    int fieldExit(int id) override;

private:
    RWCString noteringsdatum_;
    RWCString datumKlar_;
    RWCString notering_;
    RWCString handlaggare_;
    RWCString klient_;
    RWCString personalNo_;
    CMyADODataBase* database_ = nullptr;
};

// The note dialog as the reports and the main window's note command open it over `parent`: the
// lists and presets of the request, a modal run, and after OK or "Skriv ut" the note as the user
// left it. True when the note is to be stored.
bool runNoteDialog(QWidget* parent, CMyADODataBase* database, const CNoteDialogRequest& request,
                   CNoteDialogResult& note);
