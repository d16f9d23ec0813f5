/*
 * Holds the shared steps of the note lists: filling their choice lists from the database and
 * acting on the two pictures of a row. A field id is first turned into a row by the list, and the
 * key in that row's field 620 then tells which note is meant. The functions keep no state; the
 * caller passes its form, its list and the refill to run.
 */
#include "reports/notes/NoteListRows.h"

#include "reports/NoteActions.h"

#include "db/CDataBase.h"

namespace notelists {

CMyADODataBase* hostDatabase() {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

void appendTexts(RWCStringDlist& list, const CTextList& texts, bool skipEmpty) {
    for (const RWCString* text : texts.list()) {
        if (!skipEmpty || !text->isNull()) {
            // The choice list gets its own copy, because the callers' text lists are local and end
            // with the call.
            list.append(new RWCString(*text));
        }
    }
}

void appendStaffChoices(RWCStringDlist& list, CMyADODataBase& database) {
    list.append(new RWCString(kAllStaff));
    list.append(new RWCString());
    CTextList texts;
    database.getHandlaggareTableList(texts);
    appendTexts(list, texts, false);
}

void appendClientChoices(RWCStringDlist& list, CMyADODataBase& database) {
    list.append(new RWCString(kAllClients));
    CTextList texts;
    CTextList* target = &texts;
    database.getNameList(target, 0, 0);
    appendTexts(list, texts, true);
}

RWCString staffMemberName(CMyADODataBase& database, const RWCString& initials) {
    RWCString name, telephone, mail, personalNo, member1, member2;
    // The call fills six texts, of which the name alone is wanted; it stays empty when nothing is
    // written to it.
    database.getNamnTelefon(initials, name, telephone, mail, personalNo, member1, member2);
    return name;
}

CNoteRowClick clickNoteRow(CRvForm& form, const CPagedList& list, CMyADODataBase& database,
                           std::int32_t fieldId, const std::function<void()>& refill) {
    if (const std::int32_t row = list.rowOfField(fieldId, kEditPicture); row >= 0) {
        const RWCString key = form.getXField(list.fieldId(kNoteKey, row));
        // Rows past the last note have no key, so their pictures open no dialog, yet the click
        // counts as handled.
        if (!key.isNull()) {
            if (editNoteInDialog(form, database, key, "Noteringen är sparad!"_cp,
                                 "Noteringen är sparad och skrivs ut!"_cp)) {
                markNoteListsChanged(form);
            }
            // The list is read again even when the edit was not saved; the other lists are marked
            // just after a save.
            refill();
        }
        return CNoteRowClick::Handled;
    }
    if (const std::int32_t row = list.rowOfField(fieldId, kDeletePicture); row >= 0) {
        if (askAndDeleteNote(database, form.getXField(list.fieldId(kNoteKey, row)))) {
            markNoteListsChanged(form);
            refill();
            return CNoteRowClick::Deleted;
        }
        return CNoteRowClick::Handled;
    }
    return CNoteRowClick::None;
}

RWCString noteRowPictureHelp(CRvForm& form, const CPagedList& list, std::int32_t fieldId) {
    // The edit picture is tried first, and its row decides both the key looked up and the text
    // returned. Hover and help text build on this result, so they agree.
    const std::int32_t edit = list.rowOfField(fieldId, kEditPicture);
    const std::int32_t row = edit >= 0 ? edit : list.rowOfField(fieldId, kDeletePicture);
    if (row < 0 || form.getXField(list.fieldId(kNoteKey, row)).isNull()) {
        return RWCString();
    }
    return edit >= 0 ? "Ändra notering"_cp : "Ta bort notering";
}

std::int32_t noteRowPictureHover(CRvForm& form, const CPagedList& list, std::int32_t fieldId,
                                 std::int32_t answer) {
    return noteRowPictureHelp(form, list, fieldId).isNull() ? answer : 1;
}

std::int32_t noteRowPictureHelpText(CRvForm& form, const CPagedList& list, std::int32_t fieldId,
                                    RWCString* text, std::int32_t answer) {
    const RWCString help = noteRowPictureHelp(form, list, fieldId);
    if (help.isNull()) {
        return answer;
    }
    if (text) {
        *text = help;
    }
    return 1;
}

} // namespace notelists
