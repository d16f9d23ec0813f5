/*
 * Lists the notes that have a text in ExtraText1 up to a date bound, filtered by the choices on
 * copy 1. recalculate fills the list while it is not computed, and a changed choice goes through
 * refill. Both end in fillReport, which turns the choices into a statement with bound values and
 * lets list_ hand the records to a callback that writes the row's fields. Clicks on the row
 * pictures go to clickNoteRow, which gets refill as its way back into the list.
 */
#include "reports/notes/CATTGORALISTA_1.h"

#include "reports/notes/NoteListRows.h"

#include "core/CTextList.h"
#include "core/DateArithmetic.h"
#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

using namespace notelists;

namespace {

constexpr std::int32_t kForm = 451;
constexpr const char* kChooseClient = "Välj klient"_cp;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

CPagedListLayout layout() {
    CPagedListLayout layout;
    layout.formNo = kForm;
    layout.rowsPerCopy = 33;
    layout.rowFields = {10, 11, 12, 13, 14, 15, 16, 17, 18, 614, 620};
    // The fill writes every one of them on each row it writes.
    layout.rowsWrittenWhole = true;
    layout.sharedFields = {1, 2, 3, 4, 5, 7};
    return layout;
}

// Field 4's number of days, cut to a whole number; a comma counts as the decimal point.
int lookAheadDays(const RWCString& text) {
    std::string s(text.data(), text.length());
    for (char& c : s) {
        if (c == ',') {
            c = '.';
        }
    }
    // strtod reads the number at the start of the text and gives 0 when there is none, so "3,7"
    // becomes 3.7 and then 3, and an empty field means 0 days.
    const double days = std::strtod(s.c_str(), nullptr);
    // The range is tested before the cast because casting a double that does not fit an int is
    // undefined.
    return std::isfinite(days) && days > 0 && days < 100000 ? static_cast<int>(days) : 0;
}

} // namespace

CATTGORALISTA_1::CATTGORALISTA_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo), list_(*this, layout()) {}

CMyADODataBase* CATTGORALISTA_1::database() const {
    return hostDatabase();
}

std::int32_t CATTGORALISTA_1::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CRvForm::fillList(fieldId, list);
    CMyADODataBase* db = database();
    if (!list || !db) {
        return answer;
    }
    if (fieldId == id(1)) {
        appendStaffChoices(*list, *db);
    } else if (fieldId == id(2)) {
        appendClientChoices(*list, *db);
    }
    return answer;
}

void CATTGORALISTA_1::showStaffName() {
    CMyADODataBase* db = database();
    const RWCString staff = getXField(id(1));
    if (!db || staff == kAllStaff) {
        return;
    }
    setField(id(7), staffMemberName(*db, staff));
}

std::int32_t CATTGORALISTA_1::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    if (CReportHost* host = reportHost()) {
        host->enableCommand(kExportToExcelCommand, true);
    }
    enableFields(getCopyNo() == 1 ? 1 : 0, {id(1), id(2), id(3), id(4), id(5)});
    showStaffName();
    if (!list_.isComputed()) {
        fillReport();
    }
    return answer;
}

// The mark goes first, so that a fill that returns early for want of a database is taken up again
// by the next recalculate.
void CATTGORALISTA_1::refill() {
    list_.clearComputed();
    fillReport();
}

std::int32_t CATTGORALISTA_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    if (fieldId == id(1)) {
        showStaffName();
        refill();
    } else if (fieldId == id(2) || fieldId == id(4) || fieldId == id(5)) {
        // While the client field still says "Välj klient", a change of field 2, 4 or 5 reads
        // nothing.
        if (getXField(id(2), 1) != kChooseClient) {
            refill();
        }
    } else if (fieldId == id(3) && getXField(id(3), 1).isNull()) {
        setField(id(4), RWCString("0"), 1);
    }
    return answer;
}

void CATTGORALISTA_1::fillReport() {
    CMyADODataBase* db = database();
    if (!db) {
        return;
    }
    // The client's name is read with the note (notes on staff level have none): no look-up a row.
    RWCString statement =
        "SELECT h.ExtraText1, h.ExtraText2, h.Kommentar, h.ExtraText3, b.Name, h.DatumKlar, h.Handlaggare, "
        "h.Timestamp FROM HISTORIK h LEFT JOIN BASINFO b ON b.PersonalNo = h.PersonalNo "
        "WHERE (COALESCE(h.PersonalNo, '') = '' OR b.Arkiverad = 0) AND COALESCE(h.ExtraText1, '') <> ''";
    // Each condition below that adds a question mark adds its value in the same step, because
    // values and marks are matched by position.
    BoundValues values;
    const RWCString clientName = getXField(id(2), 1);
    if (!clientName.isNull() && clientName != kAllClients && clientName != kChooseClient) {
        // A name no client bears lists no client's notes.
        statement += " AND h.PersonalNo = ?";
        values.emplace_back(db->getPersonalNoFromName(clientName));
    }
    const RWCString staff = getXField(id(1), 1);
    // The empty entry among the staff choices is not "Alla handläggare", so it adds the condition
    // too; COALESCE turns a null Handlaggare into the empty text it is compared with.
    if (staff != kAllStaff) {
        statement += " AND UPPER(COALESCE(h.Handlaggare, '')) = UPPER(?)";
        values.emplace_back(staff);
    }
    const RWCString today = formatTodayYmd();
    if (!getXField(id(3), 1).isNull()) {
        statement += " AND h.ExtraText1 < ?";
        // The bound lies one day past the last day wanted and is compared with <, so a text with
        // more after the date still counts on that day. On the 10th with 7 in field 4 the bound is
        // 7 + 1 = 8 days on, the 18th, and notes through the 17th are listed.
        values.emplace_back(ymdToDashed(addDaysToDate(today, lookAheadDays(getXField(id(4), 1)) + 1)));
    } else {
        statement += " AND h.ExtraText1 <= ?";
        values.emplace_back(ymdToDashed(today));
    }
    // A filled field 5 drops this condition and lets notes with another ExtraNum3 in as well.
    if (getXField(id(5), 1).isNull()) {
        statement += " AND h.ExtraNum3 = 0";
    }
    statement += " ORDER BY h.ExtraText1 DESC, h.Timestamp ASC";
    const RWCString open = getProgramFolder() + "/gul_refresh.bmp";
    const RWCString remove = getProgramFolder() + "/gul_delete.bmp";
    // The rows go from the record set straight into their fields, each text copied once.
    const bool read =
        list_.fillRead(*db, "fillReport", statement, values,
                       [&](const CListRecord& note, std::int32_t copyNo, std::int32_t row) {
                           const auto field = [&](std::int32_t n) { return list_.fieldId(n, row); };
                           setField(field(10), open, copyNo);
                           setField(field(11), remove, copyNo);
                           setField(field(12), note.text(0), copyNo);
                           setField(field(13), note.text(1), copyNo);
                           RWCString comment = note.text(2);
                           setField(field(14), replaceLineBreaks(comment), copyNo);
                           // The move has to come after replaceLineBreaks has read the text, since
                           // comment cannot be relied on afterwards.
                           setField(field(614), std::move(comment), copyNo);
                           // The note's Timestamp goes into 620, the field from which clickNoteRow
                           // learns which note a picture belongs to.
                           setField(field(620), note.text(7), copyNo);
                           setField(field(15), note.text(3), copyNo);
                           setField(field(16), note.text(4), copyNo);
                           setField(field(17), note.text(5), copyNo);
                           setField(field(18), note.text(6), copyNo);
                       });
    if (!read) {
        // The box has told it; the list shows empty and is read again at the next recalculation.
        list_.clear();
        list_.clearComputed();
    }
}

std::int32_t CATTGORALISTA_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    CMyADODataBase* db = database();
    if (!db) {
        return answer;
    }
    const CNoteRowClick click = clickNoteRow(*this, list_, *db, fieldId, [this] { refill(); });
    // The row clicked no longer holds the deleted note after the refill, so the first row of copy
    // 1 is asked for.
    if (click == CNoteRowClick::Deleted) {
        requestShowField(id(10), 1);
    }
    return click == CNoteRowClick::None ? answer : 1;
}

std::int32_t CATTGORALISTA_1::fieldHover(std::int32_t fieldId) {
    return notelists::noteRowPictureHover(*this, list_, fieldId, CRvForm::fieldHover(fieldId));
}

std::int32_t CATTGORALISTA_1::getFieldHelpText(std::int32_t fieldId, RWCString* text) {
    return notelists::noteRowPictureHelpText(*this, list_, fieldId, text,
                                             CRvForm::getFieldHelpText(fieldId, text));
}
