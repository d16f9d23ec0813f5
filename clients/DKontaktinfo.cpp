/*
 * Runs the note dialog: its controls are tied to fields, the client name and client number lists
 * keep each other and the client-level box in step, and validate decides whether OK or print may
 * end it. runNoteDialog shows the order the steps need: database, lists, presets that choose in
 * those lists, the modal run, then the fields copied to the caller's result. The choice handlers
 * update control and field together. validate stores the controls once more before it tests the
 * fields.
 */
#include "clients/DKontaktinfo.h"

#include "clients/TextListEntries.h"
#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "core/Dates.h"
#include "core/ProgramYear.h"
#include "db/CMyADODataBase.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "reports/CReportHost.h"

namespace {

// Counts by exact equality, so that onKlientChanged can tell a unique name from a shared one. A
// name listed twice gives 2, and no number is then looked up from it; a missing box gives 0.
int countEntries(const zComboBox* box, const RWCString& text) {
    int count = 0;
    for (int i = 0; box && i < box->entryCount(); ++i) {
        if (box->entryText(i) == text) {
            ++count;
        }
    }
    return count;
}

} // namespace

DKontaktinfo::DKontaktinfo(QWidget* parent, int resourceId) : CKlientDialog(parent, resourceId) {
    // storeData, called in validate, fills these members from their controls, and the tests after
    // it read the members. A control left out here would be tested and returned with its old
    // value.
    bindText(kNoteringsdatum, &noteringsdatum_);
    bindText(kPaminnelsedatum, &paminnelsedatum);
    bindText(kKlockan, &klockan);
    bindText(kArende, &arende);
    bindText(kDatumKlar, &datumKlar_);
    bindText(kNotering, &notering_);
    bindCheck(kKlientniva, &klientniva);
    bindCheck(kAttGora, &attGora);
    bindCheck(kKlarmarkerad, &klarmarkerad);
    bindCheck(kIntern, &internNotering);
    bindChoice(kHandlaggare, &handlaggare_);
    bindChoice(kKlient, &klient_);
    bindChoice(kPersonalNo, &personalNo_);

    if (zComboBox* staff = list(kHandlaggare)) {
        connect(staff, &QComboBox::activated, this, [this](int) { clearHandlaggare(1); });
    }
    // Qt emits activated for the user's choices, not for a selection made in code. The two
    // handlers can therefore choose in each other's list without calling one another in a loop.
    if (zComboBox* clients = list(kKlient)) {
        connect(clients, &QComboBox::activated, this, [this](int) { onKlientChanged(); });
    }
    if (zComboBox* numbers = list(kPersonalNo)) {
        connect(numbers, &QComboBox::activated, this, [this](int) { onPersonalNoChanged(); });
    }
    onButton(kKlientniva, [this](int) {
        onKlientnivaChanged();
        return 0;
    });
    onButton(kKlarmarkerad, [this](int) {
        onKlarmarkeradClicked();
        return 0;
    });
    // A validate result of 0 lets OK go on; otherwise the value of stayOpen keeps the dialog up
    // with what the user typed.
    onButton(IDOK, [this](int) { return validate() == 0 ? 0 : stayOpen(); });
    onButton(IDCANCEL, [this](int) {
        onCancel();
        return 0;
    });
    onButton(kSkrivUt, [this](int) {
        onPrint();
        return 1;
    });
}

void DKontaktinfo::setHandlaggareList(const CTextList* staff) {
    fillList(kHandlaggare, textsOf(staff), staff != nullptr);
    if (!staff) {
        return;
    }
    // Without a database the default staff member comes from settings built for the program year
    // alone, so setDataBase has to be called before this method.
    CProgramSettings settings = database_ ? database_->makeSettings() : CProgramSettings(kProgramYear);
    chooseByPrefix(kHandlaggare, settings.getSettingBasuppgifterDefaulthandlaggare());
    // Read back from the list because the choice is by prefix: the field gets the whole entry
    // chosen, not the setting that led to it.
    handlaggare_ = listText(kHandlaggare);
}

void DKontaktinfo::setPersonalNoList(const CTextList* numbers) {
    fillList(kPersonalNo, textsOf(numbers), numbers != nullptr);
    // Entry 0 is the empty entry; -1 leaves nothing chosen when there is no list.
    list(kPersonalNo)->setSelection(numbers ? 0 : -1);
}

void DKontaktinfo::setKlientList(const CTextList* names) {
    fillList(kKlient, textsOf(names), names != nullptr);
    list(kKlient)->setSelection(names ? 0 : -1);
}

void DKontaktinfo::setNoteringsdatum(const RWCString& date) {
    showValue(kNoteringsdatum, noteringsdatum_, date);
}

// Chooses in the number list only. The name and the client-level box follow when
// onPersonalNoChanged is called afterwards, and that takes the number from the list, not from this
// field.
void DKontaktinfo::setPersonalNo(const RWCString& key) {
    personalNo_ = key;
    chooseByPrefix(kPersonalNo, key);
}

void DKontaktinfo::setHandlaggare(const RWCString& initials) {
    handlaggare_ = initials;
    chooseByPrefix(kHandlaggare, initials);
}

void DKontaktinfo::setNoteText(const RWCString& text) {
    showValue(kNotering, notering_, text);
}

void DKontaktinfo::setDatumKlar(const RWCString& date) {
    showValue(kDatumKlar, datumKlar_, date);
}

void DKontaktinfo::clearHandlaggare(int event) {
    if (event != 0) {
        return;
    }
    list(kHandlaggare)->setSelection(0);
    // Choosing in code raises no activated signal, so the field has to be emptied here as well.
    handlaggare_ = RWCString();
}

void DKontaktinfo::onKlientnivaChanged() {
    // The box decides, not the field: a klientniva set beforehand is overwritten here. A caller
    // must tick the box first, as runNoteDialog does.
    klientniva = getCField(kKlientniva);
    if (!klientniva) {
        // The lists are emptied as well as disabled, so that no client stays chosen in a list the
        // user can no longer change.
        list(kPersonalNo)->setSelection(0);
        list(kKlient)->setSelection(0);
        setControlEnabled(kPersonalNo, false);
        setControlEnabled(kKlient, false);
        personalNo_ = RWCString();
        klient_ = RWCString();
        return;
    }
    setControlEnabled(kPersonalNo, true);
    setControlEnabled(kKlient, true);
    personalNo_ = listText(kPersonalNo);
    klient_ = listText(kKlient);
}

void DKontaktinfo::onKlientChanged() {
    const RWCString name = listText(kKlient);
    if (name.isNull()) {
        // This branch disables neither list, unlike unticking the client-level box, so the user
        // can choose another client at once.
        list(kPersonalNo)->setSelection(0);
        setCField(kKlientniva, 0);
        klientniva = 0;
        personalNo_ = RWCString();
        klient_ = RWCString();
        return;
    }
    // Two clients of one name cannot be told apart by it: the user then picks the number.
    const RWCString key = database_ && countEntries(list(kKlient), name) == 1
                              ? database_->getPersonalNoFromName(name)
                              : RWCString();
    // With a shared name the key is empty and no number gets proposed. The box is still ticked
    // below, so validate refuses the note until a number is chosen too.
    chooseByPrefix(kPersonalNo, key);
    setCField(kKlientniva, 1);
    klientniva = 1;
    personalNo_ = listText(kPersonalNo);
    klient_ = name;
}

void DKontaktinfo::onPersonalNoChanged() {
    const RWCString key = listText(kPersonalNo);
    if (key.isNull()) {
        list(kKlient)->setSelection(0);
        setCField(kKlientniva, 0);
        klientniva = 0;
        personalNo_ = RWCString();
        klient_ = RWCString();
        return;
    }
    // The mirror lookup needs no count of entries, since it starts from the number. The chosen key
    // is kept as it is, while klient_ takes the entry the name list ends up showing.
    const RWCString name = database_ ? database_->getNameFromPersonalNo(key) : RWCString();
    chooseByPrefix(kKlient, name);
    setCField(kKlientniva, 1);
    klientniva = 1;
    personalNo_ = key;
    klient_ = listText(kKlient);
}

void DKontaktinfo::onKlarmarkeradClicked() {
    klarmarkerad = getCField(kKlarmarkerad);
    // Ticking replaces a done date already entered with today's; unticking empties it.
    showValue(kDatumKlar, datumKlar_, klarmarkerad ? todayDashed() : RWCString());
}

void DKontaktinfo::setPrintButtonShown(bool shown) {
    if (!shown) {
        setControlEnabled(kSkrivUt, false);
        setControlShown(kSkrivUt, false);
    }
}

void DKontaktinfo::initControls() {
    setControlEnabled(kKlient, false);
    setControlEnabled(kPersonalNo, false);
}

int DKontaktinfo::fieldExit(int id) {
    if (id == kNoteringsdatum || id == kPaminnelsedatum || id == kDatumKlar) {
        // The result is ignored, so a refused date does not hold the user in the field. It is
        // validate that stops the dialog from being accepted.
        checkDialogDateField(*this, id);
    }
    return 1;
}

// The tests run in order and stop at the first that fails. The date fields come before storeData,
// and storeData before the rest, which read the members it fills.
int DKontaktinfo::validate() {
    // A refused date still in its field is shown again; no text that is no date is stored.
    for (const int id : {int(kNoteringsdatum), int(kPaminnelsedatum), int(kDatumKlar)}) {
        if (!checkDialogDateField(*this, id)) {
            return 1;
        }
    }
    if (!storeData()) {
        return 1;
    }
    if (noteringsdatum_.isNull() || notering_.isNull()) {
        services().messageBox(
            "Alla obligatoriska uppgifter är inte ifyllda. Fält med asterisker (*) är obligatoriska."_cp,
            kBoxCaption, MB_ICONERROR);
        return 1;
    }
    // A reminder date is required only for a note on the to-do list; otherwise it may stay empty
    // and the format test below is skipped.
    if (attGora && paminnelsedatum.isNull()) {
        services().messageBox(
            "När du har markerat \"Visa i Att-göra-listan\" så måste ett påminnelsedatum vara satt!"_cp,
            kBoxCaption, MB_ICONERROR);
        return 1;
    }
    // The length test admits only the full dashed form, 4+1+2+1+2 = 10 characters. A date written
    // without dashes has 8 and is refused even if isValidDate takes it.
    if (!paminnelsedatum.isNull() && (!isValidDate(paminnelsedatum) || paminnelsedatum.length() != 10)) {
        services().messageBox("Kontrollera att datumet har rätt format! Skall vara ÅÅÅÅ-MM-DD."_cp,
                              kBoxCaption, MB_ICONERROR);
        keepFocusIn(kPaminnelsedatum);
        return 1;
    }
    // Name and number must both be chosen; one of them alone counts as no client.
    const bool noClient = listText(kKlient).isNull() || listText(kPersonalNo).isNull();
    if (noClient && klientniva) {
        services().messageBox(
            "När du har markerat \"Spar noteringen även på klientnivå\" så måste du även välja en klient!"_cp,
            kBoxCaption, MB_ICONERROR);
        return 1;
    }
    if (klientniva) {
        return 0;
    }
    // Reached only with the client-level box unticked. Yes accepts the note without a client, and
    // any other answer returns 1 and leaves the dialog open.
    const int answer = services().messageBox(
        "Du har valt att spara noteringen utan koppling till kund. Vill du spara bara på handläggarnivå?"_cp,
        kBoxCaption, MB_YESNO | MB_ICONERROR);
    return answer == IDYES ? 0 : 1;
}

void DKontaktinfo::onPrint() {
    if (validate() != 0) {
        activateControls();
        return;
    }
    // Set after validate has accepted and before confirm ends the dialog, because runNoteDialog
    // reads it once the modal run is over.
    printRequest = 1;
    confirm();
}

void DKontaktinfo::onCancel() {
    printRequest = 0;
}

bool runNoteDialog(QWidget* parent, CMyADODataBase* database, const CNoteDialogRequest& request,
                   CNoteDialogResult& note) {
    DKontaktinfo dialog(parent);
    // The database goes in first, since the staff list reads its default from the database's
    // settings. The lists come before the presets, which can choose only among entries already
    // there.
    dialog.setDataBase(database);
    dialog.setHandlaggareList(request.staff);
    dialog.setPersonalNoList(request.personalNos);
    dialog.setKlientList(request.names);
    if (!request.noteDate.isNull()) {
        dialog.setNoteringsdatum(request.noteDate);
    }
    // A given staff member replaces the default chosen by setHandlaggareList. A new note without
    // one keeps that default.
    if (!request.handlaggare.isNull()) {
        dialog.setHandlaggare(request.handlaggare);
    } else if (request.stored) {
        // A stored note without a staff member shows none.
        dialog.clearHandlaggare();
    }
    if (const CNoteDialogResult* stored = request.stored) {
        dialog.paminnelsedatum = stored->reminderDate;
        dialog.klockan = stored->reminderTime;
        dialog.arende = stored->matter;
        dialog.attGora = stored->toDoList ? 1 : 0;
        dialog.klarmarkerad = stored->done ? 1 : 0;
        dialog.internNotering = stored->internalOnly ? 1 : 0;
        dialog.setDatumKlar(stored->doneDate);
        dialog.setNoteText(stored->noteText);
    }
    if (!request.personalNo.isNull()) {
        dialog.setPersonalNo(request.personalNo);
        // Completes the preset: the client's name is looked up and the client-level box ticked,
        // which setPersonalNo alone does not do.
        dialog.onPersonalNoChanged();
    }
    // Comes after the stored note, so a text in the request wins over the stored text.
    if (!request.noteText.isNull()) {
        dialog.setNoteText(request.noteText);
    }
    if (request.clientLevel) {
        dialog.setCField(DKontaktinfo::kKlientniva, 1);
        dialog.onKlientnivaChanged();
    }
    // Has to be the last preset: onKlientnivaChanged enables both lists again when the box is
    // ticked. Disabling them keeps the client already chosen.
    if (!request.clientChoicesEnabled) {
        dialog.initControls();
    }
    // On cancel the caller's note is left untouched, since it is written only below this point.
    if (dialog.runModal() != IDOK) {
        return false;
    }
    note.personalNo = dialog.getPersonalNo();
    note.noteDate = dialog.getNoteringsdatum();
    note.handlaggare = dialog.getHandlaggare();
    note.noteText = dialog.getNotering();
    note.reminderDate = dialog.paminnelsedatum;
    note.reminderTime = dialog.klockan;
    note.matter = dialog.arende;
    note.doneDate = dialog.getDatumKlar();
    note.clientLevel = dialog.klientniva != 0;
    note.toDoList = dialog.attGora != 0;
    note.done = dialog.klarmarkerad != 0;
    note.internalOnly = dialog.internNotering != 0;
    note.printRequested = dialog.printRequest != 0;
    return true;
}
