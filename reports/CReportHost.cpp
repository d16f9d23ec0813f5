/*
 * Gives access to the one installed report host, turns a finished note dialog into a contact
 * record, and supplies the answers of a host that has no letter dialogs or PDF printing.
 */
#include "reports/CReportHost.h"

#include "platform/services/InstalledObject.h"

#include "db/CContactRec.h"

CReportHost* reportHost() {
    return InstalledObject<CReportHost>::get();
}

CReportHost* setReportHost(CReportHost* host) {
    return InstalledObject<CReportHost>::install(host);
}

// The reminder, matter and boxes go into the record's numbered extra columns, with the boxes
// stored as 1 or 0. printRequested is not stored, so a caller must read it from the note itself.
CContactRec contactRecOf(const CNoteDialogResult& note) {
    CContactRec rec;
    rec.setText(CContactRec::PersonalNo, note.personalNo);
    rec.setText(CContactRec::Datum, note.noteDate);
    rec.setText(CContactRec::Kommentar, note.noteText);
    rec.setText(CContactRec::Handlaggare, note.handlaggare);
    rec.setText(CContactRec::ExtraText1, note.reminderDate);
    rec.setText(CContactRec::ExtraText2, note.reminderTime);
    rec.setText(CContactRec::ExtraText3, note.matter);
    rec.setNumber(CContactRec::ExtraNum1, note.clientLevel ? 1 : 0);
    rec.setNumber(CContactRec::ExtraNum2, note.toDoList ? 1 : 0);
    rec.setNumber(CContactRec::ExtraNum3, note.done ? 1 : 0);
    rec.setText(CContactRec::DatumKlar, note.doneDate);
    rec.setNumber(CContactRec::InternNotering, note.internalOnly ? 1 : 0);
    return rec;
}

// No value means cancelled, which callers must keep apart from an empty string, the picked empty
// entry.
std::optional<RWCString> CReportHost::chooseLetterToDelete(const CTextList&) {
    return std::nullopt;
}

std::optional<RWCString> CReportHost::chooseTemplateToDelete(const CTextList&) {
    return std::nullopt;
}

std::optional<std::pair<RWCString, RWCString>> CReportHost::askLetterRename(const CTextList&) {
    return std::nullopt;
}

std::optional<RWCString> CReportHost::askLetterName(const RWCString&) {
    return std::nullopt;
}

// Here the empty string itself means that no file was made.
RWCString CReportHost::printFormToPdf(const RWCString&, const RWCString&) {
    return RWCString();
}
