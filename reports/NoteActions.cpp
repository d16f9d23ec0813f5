/*
 * Carries one note between its HISTORIK record, the note dialog and form 830. editNoteInDialog
 * joins the steps: it reads the record, shows it through noteValuesOf, merges the answer with
 * changedNote, stores what differs and prints on request. The Timestamp column is the note's key
 * throughout, for reading, changing and deleting. Each store picks its database call by
 * reportsUseFileDatabase(), and printing and editing need an installed report host.
 */
#include "reports/NoteActions.h"

#include "reports/ReportSettings.h"

#include "db/CMyADODataBase.h"
#include "db/TableOps.h"
#include "platform/ado/AdoEnums.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

namespace {

constexpr std::int32_t kNoteForm = 830;

} // namespace

CNoteChoices::CNoteChoices(CMyADODataBase& database) {
    database.getHandlaggareTableList(staff);
    CTextList* list = &personalNos;
    database.getOrgList(list, 0, 0);
    list = &names;
    database.getNameList(list, 0, 0);
}

CNoteDialogResult noteValuesOf(const CContactRec& note) {
    CNoteDialogResult values;
    values.personalNo = note.text(CContactRec::PersonalNo);
    values.noteDate = note.text(CContactRec::Datum);
    values.handlaggare = note.text(CContactRec::Handlaggare);
    values.noteText = note.text(CContactRec::Kommentar);
    // The extra columns hold dialog values: ExtraText1 and ExtraText2 the reminder's date and
    // time, ExtraText3 the matter, and the numbers flags, where any value but 0 counts as set.
    values.reminderDate = note.text(CContactRec::ExtraText1);
    values.reminderTime = note.text(CContactRec::ExtraText2);
    values.matter = note.text(CContactRec::ExtraText3);
    values.doneDate = note.text(CContactRec::DatumKlar);
    values.clientLevel = note.number(CContactRec::ExtraNum1) != 0;
    values.toDoList = note.number(CContactRec::ExtraNum2) != 0;
    values.done = note.number(CContactRec::ExtraNum3) != 0;
    values.internalOnly = note.number(CContactRec::InternNotering) != 0;
    return values;
}

CContactRec changedNote(const CContactRec& stored, const CNoteDialogResult& values) {
    CContactRec note = contactRecOf(values);
    // The record is built from the dialog's values, so the key and the Id that identify the row
    // are put back from the stored note.
    note.setText(CContactRec::Timestamp, stored.text(CContactRec::Timestamp));
    note.setNumber(CContactRec::Id, stored.number(CContactRec::Id));
    return note;
}

bool storeNewNote(CMyADODataBase& database, const CContactRec& note) {
    CContactRec fresh = note;
    // A note copied from a stored one would bring its old key and Id along, so both are cleared.
    // The file database uses the same call for new and changed notes; here it gets an empty key.
    fresh.setText(CContactRec::Timestamp, RWCString());
    fresh.setNumber(CContactRec::Id, 0);
    return reportsUseFileDatabase() ? database.updateNoteringTimestamp(fresh)
                                    : database.addNewContactInfoSQLServer(fresh);
}

bool storeChangedNote(CMyADODataBase& database, CContactRec note, const CContactRec& read) {
    // The key and the Id are never written; a column the dialog left as it was read is not
    // written either, so that what another program stored in it meanwhile stays.
    for (std::size_t i = 0; i < CContactRec::columnCount(); ++i) {
        const bool text = CContactRec::columns().columns[i].kind == ColumnKind::Text;
        // If the user changed only Kommentar, every other column is marked adFldDefault and
        // Kommentar alone is left to be written. `read` must therefore be the record as it was
        // before the dialog, and the marks go on this function's own copy of the note.
        const bool same = text ? note.textAt(i) == read.textAt(i) : note.numberAt(i) == read.numberAt(i);
        if (same || i == CContactRec::Timestamp.index || i == CContactRec::Id.index) {
            note.setStatusAt(i, static_cast<std::uint32_t>(adFldDefault));
        }
    }
    return reportsUseFileDatabase() ? database.updateNoteringTimestamp(note)
                                    : database.updateContactInfoSQLServer(note);
}

bool printNoteForm(CRvForm& form, CMyADODataBase& database, const CContactRec& note, bool freshCopy) {
    CReportHost* host = reportHost();
    if (!host) {
        return false;
    }
    // Removing the copy makes the step below add it anew. Without freshCopy an existing copy stays
    // and the fields set below are overwritten in place.
    if (freshCopy && form.formExists(kNoteForm, 1)) {
        form.removeForm(kNoteForm, 1);
    }
    if (!form.formExists(kNoteForm, 1)) {
        host->addForm(kNoteForm, 1);
    }
    // Adding may fail, so the document is asked again before any field is set.
    if (!form.formExists(kNoteForm, 1)) {
        return false;
    }
    const RWCString key = note.text(CContactRec::PersonalNo);
    // A field id is the form number times 1000000 plus the field number: 830000010 is field 10 of
    // form 830.
    form.setField(830000010, note.text(CContactRec::Datum), 1);
    form.setField(830000011, note.text(CContactRec::Handlaggare), 1);
    // A note without a client has an empty key; the name is then left empty without asking the
    // database.
    form.setField(830000012, key.isNull() ? RWCString() : database.getNameFromPersonalNo(key), 1);
    form.setField(830000013, key, 1);
    form.setField(830000014, note.text(CContactRec::ExtraText1), 1);
    form.setField(830000015, note.text(CContactRec::ExtraText2), 1);
    form.setField(830000016, note.text(CContactRec::ExtraText3), 1);
    form.setField(830000017, note.number(CContactRec::ExtraNum3) == 1 ? "X" : "", 1);
    form.setField(830000018, note.text(CContactRec::DatumKlar), 1);
    form.setField(830000030, note.text(CContactRec::Kommentar), 1);
    return host->printForms(kNoteForm * 1000, RWCString());
}

void markNoteListsChanged(CRvForm& form) {
    for (const std::int32_t formNo : {451, 452, 453, 701}) {
        // The form key is a page key: 451000 / 1000 gives 451, so a form 451 skips its own list
        // and marks the others that are in the document.
        if (formNo != form.getFormKey() / 1000 && form.formExists(formNo, 1)) {
            form.setFormUpToDate(formNo, 1, 0);
        }
    }
}

bool askAndDeleteNote(CMyADODataBase& database, const RWCString& key) {
    if (key.isNull()) {
        return false;
    }
    if (services().messageBox("Vill du ta bort denna notering?", kBoxCaption, MB_YESNO | MB_ICONQUESTION) !=
        IDYES) {
        return false;
    }
    return database.runOperation("deleteNote", false, [&] {
        COwnConnection db(database);
        // The key is bound as a parameter. A note that is already gone deletes 0 rows and so gives
        // false.
        return db.isOpen() && db.execute("DELETE FROM HISTORIK WHERE Timestamp = ?", {_variant_t(key)}) > 0;
    });
}

bool editNoteInDialog(CRvForm& form, CMyADODataBase& database, const RWCString& key,
                      const RWCString& savedText, const RWCString& printedText) {
    CReportHost* host = reportHost();
    if (!host || key.isNull()) {
        return false;
    }
    const CContactRec stored = database.getContactInfoTimestamp(key);
    if (stored.text(CContactRec::Timestamp).isNull()) {
        // Deleted elsewhere since the list was filled: nothing to change.
        return false;
    }
    const CNoteChoices choices(database);
    const CNoteDialogResult values = noteValuesOf(stored);
    CNoteDialogRequest request;
    request.staff = &choices.staff;
    request.personalNos = &choices.personalNos;
    request.names = &choices.names;
    request.noteDate = values.noteDate;
    request.handlaggare = values.handlaggare;
    request.personalNo = values.personalNo;
    // Both client settings follow from whether the note has a personal number; the stored
    // client-level flag reaches the dialog through `stored` below.
    request.clientLevel = !values.personalNo.isNull();
    request.clientChoicesEnabled = !values.personalNo.isNull();
    // The request borrows the lists and values from this function, so the host must not keep the
    // pointers after the dialog has closed.
    request.stored = &values;
    CNoteDialogResult answer;
    if (!host->runNoteDialog(request, answer)) {
        return false;
    }
    const CContactRec note = changedNote(stored, answer);
    // When storing fails, no text is shown and nothing is printed; the answer is still true
    // because it tells that the dialog was accepted.
    if (!storeChangedNote(database, note, stored)) {
        return true;
    }
    if (answer.printRequested) {
        services().messageBox(printedText, kBoxCaption, MB_ICONINFORMATION);
        // A fresh copy keeps an earlier note's form from being reused. Whether printing started
        // does not affect the result.
        printNoteForm(form, database, note, true);
    } else {
        services().messageBox(savedText, kBoxCaption, MB_ICONINFORMATION);
    }
    return true;
}
