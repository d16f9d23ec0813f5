/*
 * Moves the user between the letters and records the mailing. recalculate sets the browse buttons
 * by the copy's place among the copies of the form, and fieldChanged turns each button into a
 * notification for a field of the copy or form to go to. registerLetterNotes asks for one note,
 * gathers the client keys from all copies and writes one record per key in a single transaction.
 */
#include "reports/letters/CFOLJEBREV_1.h"

#include "reports/ReportSettings.h"
#include "reports/letters/CCoverLetterMaker.h"

#include "core/CTextList.h"
#include "core/Dates.h"
#include "db/CContactRec.h"
#include "db/CDataBase.h"
#include "db/TableOps.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

namespace {

constexpr std::int32_t kForm = 211;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

enum : std::int32_t {
    F_FIRST_LINE = id(1),
    F_TEMPLATE_EDITOR = id(615),
    F_BACK = id(616),
    F_RECORD_NOTES = id(617),
    F_FIRST = id(903),
    F_PREVIOUS = id(904),
    F_NEXT = id(905),
    F_LAST = id(906),
};

} // namespace

CFOLJEBREV_1::CFOLJEBREV_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

std::int32_t CFOLJEBREV_1::recalculate() {
    const std::int32_t answer = recalculateWithoutExport();
    const std::int32_t first = getFirstCopy(kForm);
    const std::int32_t last = getLastCopy(kForm);
    const std::int32_t own = getCopyNo();
    // A single letter is both first and last, so all four buttons are off.
    enableFields(own == first ? 0 : 1, {F_FIRST, F_PREVIOUS});
    enableFields(own == last ? 0 : 1, {F_NEXT, F_LAST});
    return answer;
}

std::int32_t CFOLJEBREV_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    const std::int32_t own = getCopyNo();
    const std::int32_t first = getFirstCopy(kForm);
    const std::int32_t last = getLastCopy(kForm);
    switch (fieldId) {
    case F_TEMPLATE_EDITOR:
        notifyFieldChanged(210000001, 1);
        break;
    case F_BACK:
        // The group letter form is preferred when its copy 1 exists; otherwise the way back leads
        // to form 213.
        notifyFieldChanged(formExists(212, 1) ? 212000001 : 213000001, 1);
        break;
    case F_RECORD_NOTES:
        registerLetterNotes();
        break;
    case F_FIRST:
        notifyFieldChanged(F_FIRST_LINE, first);
        break;
    case F_PREVIOUS: {
        const std::int32_t previous = getPrevCopy(kForm, own);
        // Copy number 0 means that there is no earlier copy, and the first one is shown instead.
        notifyFieldChanged(F_FIRST_LINE, previous != 0 ? previous : first);
        break;
    }
    case F_NEXT: {
        const std::int32_t next = getNextCopy(kForm, own);
        notifyFieldChanged(F_FIRST_LINE, next != 0 ? next : own);
        break;
    }
    case F_LAST:
        notifyFieldChanged(F_FIRST_LINE, last);
        break;
    default:
        break;
    }
    return answer;
}

bool CFOLJEBREV_1::registerLetterNotes() {
    CReportHost* host = reportHost();
    CDataBase* database = host ? host->database() : nullptr;
    if (!database) {
        return false;
    }
    CTextList staff;
    database->getHandlaggareTableList(staff);
    const CTextList personalNos;
    CNoteDialogRequest request;
    // The request holds only pointers to the two lists, so both must stay alive until the dialog
    // has returned.
    request.staff = &staff;
    request.personalNos = &personalNos;
    request.personalNo = getXField(kLetterClientKeyField);
    request.noteText = "Namn på utskick: "_cp;
    request.noteDate = todayDashed();
    // The note goes to the client of every letter, not to one chosen in the dialog.
    request.clientChoicesEnabled = false;
    CNoteDialogResult note;
    if (!host->runNoteDialog(request, note)) {
        return false;
    }

    // Gathered before the transaction opens, so it spans only the writing. Copies without a client
    // key are passed over, and a client with two letters is listed twice.
    std::vector<RWCString> keys;
    for (std::int32_t c = getFirstCopy(kForm); c != 0; c = getNextCopy(kForm, c)) {
        const RWCString key = getXField(kLetterClientKeyField, c);
        if (!key.isNull()) {
            keys.push_back(key);
        }
    }
    setProgress(0);
    setStatusText("Läser in klienter. Var god dröj..."_cp);
    const bool fileDatabase = reportsUseFileDatabase();
    // A failed write returns false before the commit, so the notes written earlier in the loop are
    // given up as well. With no keys the loop is skipped and an empty transaction is committed.
    const bool stored = database->runOperation("registerLetterNotes", false, [&] {
        CDatabaseTransaction transaction(*database);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            CContactRec rec;
            rec.setText(CContactRec::PersonalNo, keys[i]);
            rec.setText(CContactRec::Datum, note.noteDate);
            rec.setText(CContactRec::Kommentar, note.noteText);
            rec.setText(CContactRec::Handlaggare, note.handlaggare);
            const bool written =
                fileDatabase ? database->updateContactInfo(rec) : database->addNewContactInfoSQLServer(rec);
            if (!written) {
                return false;
            }
            // Counted from i + 1 so that the last note reaches the full value: four keys give 25,
            // 50, 75 and 100. The divisor cannot be zero inside the loop.
            setProgress(static_cast<float>(i + 1) * 100.0f / static_cast<float>(keys.size()));
        }
        transaction.commit();
        return true;
    });
    // Reset before the outcome is looked at, so neither a success nor a failure leaves the bar and
    // the waiting text behind.
    setProgress(0);
    setStatusText(RWCString());
    if (!stored) {
        showMessage("Noteringarna kunde inte sparas. Ingen notering om utskicket har sparats."_cp,
                    MB_ICONWARNING, MB_OK);
    }
    return stored;
}
