#pragma once
// What the notes lists and the firm-routines page do alike with one note of HISTORIK: the
// choices of the note dialog, a stored note shown in the dialog and taken back from it, the
// note stored in one transaction, printed on form 830, and deleted by its key after a question.

#include "reports/CRvForm.h"

#include "core/CTextList.h"
#include "db/CContactRec.h"

class CMyADODataBase;

// The dialog's choices: every staff member's initials, the keys and the names of the clients
// that are not archived.
struct CNoteChoices {
    explicit CNoteChoices(CMyADODataBase& database);
    CTextList staff;
    CTextList personalNos;
    CTextList names;
};

// The dialog's values of a stored note.
CNoteDialogResult noteValuesOf(const CContactRec& note);
// The stored note with the dialog's values; its key and Id stay.
CContactRec changedNote(const CContactRec& stored, const CNoteDialogResult& values);

// A new note under a key of its own; true when stored.
bool storeNewNote(CMyADODataBase& database, const CContactRec& note);
// The stored note of its key changed where `note` differs from the note as it was `read`: the
// other columns keep what the row holds now. A note deleted meanwhile is stored again whole.
// True when stored (also when nothing differed).
bool storeChangedNote(CMyADODataBase& database, CContactRec note, const CContactRec& read);

// Form 830 (copy 1) with the note, added to the document when missing (a fresh copy when
// `freshCopy`), then printed; true when the print started.
bool printNoteForm(CRvForm& form, CMyADODataBase& database, const CContactRec& note, bool freshCopy);

// "Vill du ta bort denna notering?", then the note of the key deleted; true when it was. An
// empty key asks nothing and deletes nothing.
bool askAndDeleteNote(CMyADODataBase& database, const RWCString& key);

// After a note was added, changed or deleted: the lists of notes other than `form`'s own (the
// firm-routines page's grid, the to-do list, both notes lists) are marked not computed, so that
// each shows the change when it is next computed.
void markNoteListsChanged(CRvForm& form);

// Changes the note of the key in the dialog: shown, stored and, when asked, printed, with the
// messages of the list (`savedText` after a plain save, `printedText` before the print). True
// when the dialog was accepted; an empty key or a note that is gone does nothing.
bool editNoteInDialog(CRvForm& form, CMyADODataBase& database, const RWCString& key,
                      const RWCString& savedText, const RWCString& printedText);
