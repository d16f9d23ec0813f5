/*
 * Runs two forms with one class: formNo_ decides whether the list shows the notes of all clients
 * (452) or those of the client in field 3 (453). recalculate prepares copy 1's choices and fills
 * the list while it is not computed; fieldChanged keeps the client fields in step and then
 * refills, or moves to the other form when the client choice no longer fits this one. fillNotes
 * builds the statement from copy 1 and writes the rows. New notes come from addNote, while edits
 * and deletions go through clickNoteRow.
 */
#include "reports/notes/CNOTERINGSLISTA_1.h"

#include "reports/NoteActions.h"
#include "reports/notes/NoteListRows.h"

#include "core/CTextList.h"
#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <utility>

using namespace notelists;

namespace {

constexpr const char* kAllNotes = "Alla noteringar";
constexpr const char* kInternalNotes = "Interna noteringar";
constexpr std::int32_t kRows = 33;

// Field 16 is a row field on form 452 alone, and fillNotes writes it under the matching test
// !isClientList(). The two conditions must agree, since rowsWrittenWhole promises that no row
// field is left unwritten.
CPagedListLayout layoutOf(std::int32_t formNo) {
    CPagedListLayout layout;
    layout.formNo = formNo;
    layout.rowsPerCopy = kRows;
    layout.rowFields = {10, 11, 12, 14, 18, 614, 620};
    if (formNo == 452) {
        layout.rowFields.push_back(16);
    }
    // The fill writes every one of them on each row it writes (16, the client, on the list of all).
    layout.rowsWrittenWhole = true;
    layout.sharedFields = {1, 2, 3, 4, 7, 600, 601, 798};
    return layout;
}

// A date filter of eight digits is taken as YYYYMMDD; any other text is compared as typed.
RWCString dateBound(const RWCString& text) {
    // The length alone decides: a date already dashed has ten characters and passes unchanged, as
    // does a shorter beginning such as a year, which the statement compares as text.
    return text.length() == 8 ? ymdToDashed(text) : text;
}

} // namespace

// Integer division takes the form number out of the key: any key from 453000 to 453999 gives 453.
CNOTERINGSLISTA_1::CNOTERINGSLISTA_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo), formNo_(formKey / 1000), list_(*this, layoutOf(formKey / 1000)) {}

CMyADODataBase* CNOTERINGSLISTA_1::database() const {
    return hostDatabase();
}

std::int32_t CNOTERINGSLISTA_1::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CRvForm::fillList(fieldId, list);
    CMyADODataBase* db = database();
    if (!list || !db) {
        return answer;
    }
    CTextList texts;
    CTextList* target = &texts;
    if (fieldId == id(798)) {
        for (const char* kind : {kAllNotes, kInternalNotes, "Externa noteringar"}) {
            list->append(new RWCString(kind));
        }
    } else if (fieldId == id(1)) {
        appendStaffChoices(*list, *db);
    } else if (fieldId == id(2)) {
        appendClientChoices(*list, *db);
    } else if (fieldId == id(3)) {
        db->getOrgList(target, 0, 0);
        appendTexts(*list, texts, true);
    } else if (fieldId == id(4)) {
        db->getCustomNoList(target, 0, 0);
        appendTexts(*list, texts, true);
    }
    return answer;
}

std::int32_t CNOTERINGSLISTA_1::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    if (CReportHost* host = reportHost()) {
        host->enableCommand(kExportToExcelCommand, true);
    }
    const std::int32_t onFirst = getCopyNo() == 1 ? 1 : 0;
    // The default is set before the fill, so that the field names the choice in force: fillNotes
    // treats an empty kind and "Alla noteringar" alike and adds no condition.
    if (getXField(id(798), 1).isNull()) {
        setField(id(798), kAllNotes, 1);
    }
    if (isClientList()) {
        enableFields(onFirst, {id(1), id(2), id(3), id(4), id(600), id(601)});
        // The client is the one of field 3: its name and customer number follow the key, so that
        // two clients of one name are never taken for each other.
        if (CMyADODataBase* db = database(); db && onFirst) {
            const RWCString key = getXField(id(3), 1);
            setField(id(2), key.isNull() ? RWCString() : db->getNameFromPersonalNo(key), 1);
            setField(id(4), key.isNull() ? RWCString() : db->getCustomNoFromPersonalNo(key), 1);
        }
    } else {
        enableFields(onFirst, {id(1), id(2), id(798), id(600), id(601)});
        enableFields(0, {id(3), id(4)});
        // Field 3 must be empty on the list of all clients, because addNote takes a key found
        // there as the client of the new note.
        if (onFirst) {
            clearFields(1, {id(3), id(4)});
        }
    }
    if (!list_.isComputed()) {
        fillNotes();
    }
    return answer;
}

void CNOTERINGSLISTA_1::fillNotes() {
    CMyADODataBase* db = database();
    if (!db) {
        return;
    }
    RWCString statement = "SELECT h.Datum, h.Kommentar, b.Name, h.Handlaggare, h.Timestamp FROM HISTORIK h "
                          "LEFT JOIN BASINFO b ON b.PersonalNo = h.PersonalNo "
                          "WHERE (COALESCE(h.PersonalNo, '') = '' OR b.Arkiverad = 0)";
    BoundValues values;
    const RWCString key = getXField(id(3), 1);
    if (isClientList() && !key.isNull()) {
        statement += " AND h.PersonalNo = ?";
        values.emplace_back(key);
    }
    const RWCString staff = getXField(id(1), 1);
    if (staff != kAllStaff) {
        statement += " AND UPPER(COALESCE(h.Handlaggare, '')) = UPPER(?)";
        values.emplace_back(staff);
    }
    const RWCString kind = getXField(id(798), 1);
    if (!kind.isNull() && kind != kAllNotes) {
        statement += " AND h.InternNotering = ?";
        // "Interna noteringar" asks for InternNotering 1; the other choice that gets here,
        // "Externa noteringar", asks for 0.
        values.emplace_back(kind == kInternalNotes ? 1.0 : 0.0);
    }
    if (const RWCString from = getXField(id(600), 1); !from.isNull()) {
        statement += " AND h.Datum >= ?";
        values.emplace_back(dateBound(from));
    }
    if (const RWCString to = getXField(id(601), 1); !to.isNull()) {
        statement += " AND h.Datum <= ?";
        values.emplace_back(dateBound(to));
    }
    // COALESCE gives a note without a date the empty text, the lowest value, so such notes come
    // last in the descending order.
    statement += " ORDER BY COALESCE(h.Datum, '') DESC, h.Timestamp DESC";
    const RWCString edit = getProgramFolder() + "/gul_refresh.bmp";
    const RWCString remove = getProgramFolder() + "/gul_delete.bmp";
    // The rows go from the record set straight into their fields, each text copied once.
    const bool read =
        list_.fillRead(*db, "fillNotes", statement, values,
                       [&](const CListRecord& note, std::int32_t copyNo, std::int32_t row) {
                           const auto field = [&](std::int32_t n) { return list_.fieldId(n, row); };
                           setField(field(10), edit, copyNo);
                           setField(field(11), remove, copyNo);
                           setField(field(12), note.text(0), copyNo);
                           RWCString comment = note.text(1);
                           setField(field(14), replaceLineBreaks(comment), copyNo);
                           setField(field(614), std::move(comment), copyNo);
                           setField(field(620), note.text(4), copyNo);
                           if (!isClientList()) {
                               setField(field(16), note.text(2), copyNo);
                           }
                           setField(field(18), note.text(3), copyNo);
                       });
    if (!read) {
        list_.clear();
    }
}

void CNOTERINGSLISTA_1::refill() {
    list_.clearComputed();
    fillNotes();
}

std::int32_t CNOTERINGSLISTA_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    CMyADODataBase* db = database();
    if (!db) {
        return answer;
    }
    const RWCString name = getXField(id(2), 1);
    if (fieldId == id(1)) {
        setField(id(7), staffMemberName(*db, getXField(id(1), 1)), 1);
        refill();
    } else if (fieldId == id(2)) {
        const bool allClients = name == kAllClients;
        // Equality means that the choice does not fit the form. "Alla klienter" on 453 gives true
        // == true and opens 452; a client's name on 452 gives false == false and opens 453. In the
        // other two cases the form stays and the key and customer number follow the name.
        if (allClients == isClientList()) {
            switchTo(isClientList() ? 452 : 453);
        } else {
            const RWCString key = db->getPersonalNoFromName(name);
            setField(id(3), key, 1);
            setField(id(4), key.isNull() ? RWCString() : db->getCustomNoFromPersonalNo(key), 1);
            refill();
        }
    } else if (fieldId == id(3)) {
        const RWCString key = getXField(id(3), 1);
        setField(id(2), db->getNameFromPersonalNo(key), 1);
        setField(id(4), db->getCustomNoFromPersonalNo(key), 1);
        refill();
    } else if (fieldId == id(4)) {
        // Fields 2, 3 and 4 name the same client in three ways. Whichever is changed, the others
        // are set before refill, since fillNotes reads the client from field 3.
        RWCString key, clientName;
        db->getPersonalNoAndNameFromCustomNo(getXField(id(4), 1), key, clientName);
        setField(id(3), key, 1);
        setField(id(2), clientName, 1);
        refill();
    } else if (fieldId == id(600) || fieldId == id(601) || fieldId == id(798)) {
        refill();
    }
    return answer;
}

void CNOTERINGSLISTA_1::switchTo(std::int32_t otherFormNo) {
    CReportHost* host = reportHost();
    CMyADODataBase* db = database();
    if (!host || !db) {
        return;
    }
    if (!formExists(otherFormNo, 1)) {
        host->addForm(otherFormNo, 1);
    }
    // The second test is needed because addForm may not have produced the form; nothing has been
    // written at that point.
    if (!formExists(otherFormNo, 1)) {
        return;
    }
    const std::int32_t other = otherFormNo * 1000000;
    const RWCString name = getXField(id(2), 1);
    setField(other + 1, getXField(id(1), 1), 1);
    setField(other + 2, name, 1);
    // Form 453 lists by key, so the chosen name is turned into one here; form 452 gets an empty
    // key, as it has no client condition.
    setField(other + 3, otherFormNo == 453 ? db->getPersonalNoFromName(name) : RWCString(), 1);
    setField(other + 600, getXField(id(600), 1), 1);
    setField(other + 601, getXField(id(601), 1), 1);
    // This form's own list loses its mark too, so that it is read again when the user comes back
    // to it.
    list_.clearComputed();
    // The list that opens fills with its new filters.
    setFormUpToDate(otherFormNo, 1, 0);
    requestShowField(other + 6, 1);
}

std::int32_t CNOTERINGSLISTA_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    CMyADODataBase* db = database();
    if (!db) {
        return answer;
    }
    if (fieldId == id(901)) {
        addNote();
        return answer;
    }
    return clickNoteRow(*this, list_, *db, fieldId, [this] { refill(); }) == CNoteRowClick::None ? answer : 1;
}

// The host and the database are used without a test here. fieldClicked has already returned when
// database() is null, and a database that is not null can only have come from a host.
void CNOTERINGSLISTA_1::addNote() {
    CReportHost* host = reportHost();
    CMyADODataBase* db = database();
    // The request holds pointers into choices, so choices has to live until the dialog has
    // returned.
    const CNoteChoices choices(*db);
    CNoteDialogRequest request;
    request.staff = &choices.staff;
    request.personalNos = &choices.personalNos;
    request.names = &choices.names;
    request.noteDate = todayDashed();
    if (const RWCString staff = getXField(id(1), 1); staff != kAllStaff) {
        request.handlaggare = staff;
    }
    const RWCString key = getXField(id(3), 1);
    // The key in field 3 settles the level of the note: with a key it belongs to that client,
    // without one it is a note on staff level.
    request.clientLevel = !key.isNull();
    request.clientChoicesEnabled = !key.isNull();
    request.personalNo = key;
    CNoteDialogResult answer;
    if (!host->runNoteDialog(request, answer)) {
        return;
    }
    const CContactRec note = contactRecOf(answer);
    if (storeNewNote(*db, note)) {
        markNoteListsChanged(*this);
        if (answer.printRequested) {
            services().messageBox("Noteringen är sparad och skrivs ut!"_cp, kBoxCaption, MB_ICONINFORMATION);
            printNoteForm(*this, *db, note, false);
        } else {
            services().messageBox("Noteringen är registrerad!"_cp, kBoxCaption, MB_ICONINFORMATION);
        }
    }
    // Runs after a failed store as well, so the rows show what the database holds; a dialog that
    // answers false has returned above and leaves the list as it was.
    refill();
}

std::int32_t CNOTERINGSLISTA_1::fieldHover(std::int32_t fieldId) {
    return notelists::noteRowPictureHover(*this, list_, fieldId, CRvForm::fieldHover(fieldId));
}

std::int32_t CNOTERINGSLISTA_1::getFieldHelpText(std::int32_t fieldId, RWCString* text) {
    return notelists::noteRowPictureHelpText(*this, list_, fieldId, text,
                                             CRvForm::getFieldHelpText(fieldId, text));
}
