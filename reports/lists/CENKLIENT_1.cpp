/*
 * Shows one client on a sheet and starts the work that can be done from it. The client key field
 * is the input: a recalculation empties the shown fields, looks the client up by that key and
 * writes the basic data, the program rows, the twelve months and the document pictures. Clicks on
 * the links pass through runCommand(), which checks for a database and picks the method to run.
 * Editing, choosing a client and adding a note end in a new recalculation, so the sheet again
 * shows what the database holds. The client number field, empty when no client is shown, tells the
 * other methods whether there is one.
 */
#include "reports/lists/CENKLIENT_1.h"

#include "reports/ReportSettings.h"
#include "reports/lists/ClientSheet.h"

#include "core/CTextList.h"
#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "core/PersonalNo.h"
#include "core/ProgramYear.h"
#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/CContactRec.h"
#include "db/CDataBase.h"
#include "db/CSkatteDekRec.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

namespace {

constexpr std::int32_t kForm = 180;

// id(60) is 180000060, and the row offsets are added to that: F_CLOSING_ROW + ROW_STAFF is
// 180000064.
constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

// The fields of the sheet.
enum : std::int32_t {
    F_NAME = id(2),
    F_STREET = id(3),
    F_ZIP = id(4),
    F_CITY = id(5),
    F_COUNTRY = id(6),
    F_PHONE = id(7),
    F_PHONE_WORK = id(8),
    F_CUSTOM_NO = id(9),
    F_CIVIL_STATUS = id(10),
    F_CLIENT_NO = id(11),
    F_EXTRA_TEXT_10 = id(12),
    F_COMMENTS = id(15),
    // Each document field is followed directly by its picture field, 18 by 19 and 58 by 59.
    // openDocument() relies on this when it looks at the field after the file.
    F_TAX_FILE = id(18),
    F_TAX_OPEN = id(19),
    F_TAX_ROW = id(20), // 20 ... 24, the tax-return program's row
    F_COMPANIES_FILE = id(38),
    F_CLOSING_FILE = id(58),
    F_CLOSING_OPEN = id(59),
    F_CLOSING_ROW = id(60), // 60 ... 64, the closing-of-accounts program's row
    F_VAT_MONTH = id(110),
    F_VAT_YEAR = id(111),
    F_VAT_QUARTER = id(112),
    // The first of twelve fields in a row, as is the note field below: December is 126 here and
    // 226 there.
    F_SIGNED_JANUARY = id(115),
    F_NOTE_JANUARY = id(215),
    F_KEY = id(300),
    F_KEY_KIND = id(301),
    F_HEADING = id(400),
    F_EDIT_CLIENT = id(401),
    F_EDIT_TAX_ROW = id(402),
    F_EDIT_CLOSING_ROW = id(406),
    F_VAT_REPORT = id(409),
    F_CHOOSE_CLIENT = id(900),
    F_NOTES_LIST = id(901),
    F_NEW_NOTE = id(902),
    F_PRINT = id(950),
};

// A program row's fields, counted from its first: not started, started, latest status, fiscal
// year, staff member.
constexpr std::int32_t ROW_NOT_STARTED = 0, ROW_STARTED = 1, ROW_LATEST = 2, ROW_FISCAL_YEAR = 3,
                       ROW_STAFF = 4;

// What the client notebook shows for a client without a document file.
constexpr const char* kNoFile = "Ingen fil kan hittas eller är upprättad"_cp;
constexpr const char* kAllStaff = "Alla handläggare"_cp;
// The staff choice "all" as the note dialog has long been preset with; never stored as a staff member.
constexpr const char* kAllStaffMisspelt = "Alla hamdläggare"_cp;
// The later of the status dates: the last of ready, at the client, signed and filed that is set.
template <class Dates> void writeLatestStatus(CRvForm& form, std::int32_t fieldId, const Dates& dates) {
    // The order of the list decides, not a comparison of the dates: with ready and signed both
    // set, signed is shown even if ready holds a later day. When no date is set the field is not
    // written and keeps its content, so the caller has to empty it beforehand if that matters.
    for (const RWCString& date : dates) {
        if (!date.isNull()) {
            form.setField(fieldId, date);
        }
    }
}

} // namespace

CENKLIENT_1::CENKLIENT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

std::int32_t CENKLIENT_1::recalculate() {
    const std::int32_t answer = recalculateWithoutExport();
    // Everything the sheet shows of a client is emptied first, so that no field keeps a value of
    // the client shown before when this one cannot be shown.
    clearFields(0,
                {F_EDIT_CLIENT, F_EDIT_TAX_ROW, F_VAT_REPORT, F_HEADING, F_TAX_FILE, F_TAX_OPEN,
                 F_COMPANIES_FILE, F_CLOSING_FILE, F_CLOSING_OPEN, F_VAT_MONTH, F_VAT_YEAR, F_VAT_QUARTER});
    // Runs over the numbers 2 to 12 without a gap, so a field given a number in that range is
    // emptied too. The client number is among them, which is how an empty sheet is recognised
    // later.
    for (std::int32_t field = F_NAME; field <= F_EXTRA_TEXT_10; ++field) {
        clearFields(0, {field});
    }
    clearFields(0, {F_COMMENTS, id(16), id(17)});
    for (std::int32_t k = 0; k <= ROW_STAFF; ++k) {
        clearFields(0, {F_TAX_ROW + k, F_CLOSING_ROW + k});
    }
    for (std::int32_t m = 0; m < 12; ++m) {
        clearFields(0, {F_SIGNED_JANUARY + m, F_NOTE_JANUARY + m});
    }

    CDataBase* database = clientsheet::hostDatabase();
    if (!database) {
        return answer;
    }
    // The key field is the one thing the clearing above leaves alone, since the lookup starts from
    // it.
    const RWCString key = getXField(F_KEY);
    // The record set stays open while the sheet reads the client's other rows.
    if (key.isNull() || !clientsheet::openClient(*this, *database, key)) {
        return answer;
    }

    // The link texts are written only once a client is open, so an empty sheet does not offer
    // them.
    for (const std::int32_t field : {F_EDIT_CLIENT, F_EDIT_TAX_ROW, F_VAT_REPORT}) {
        setField(field, "Ändra"_cp);
    }
    const CBasinfoRec client = database->getBasRecord();
    // The number from the record, not the key as entered, is used for the lookups that follow.
    const RWCString clientNo = client.text(CBasinfoRec::PersonalNo);
    setField(F_CLIENT_NO, clientNo);
    setField(F_NAME, client.text(CBasinfoRec::Name));
    setField(F_STREET, client.text(CBasinfoRec::StreetAddress));
    setField(F_ZIP, client.text(CBasinfoRec::ZipCode));
    setField(F_CITY, client.text(CBasinfoRec::City));
    setField(F_COUNTRY, client.text(CBasinfoRec::Country));
    setField(F_PHONE, client.text(CBasinfoRec::TelephoneNo));
    setField(F_PHONE_WORK, client.text(CBasinfoRec::TelephoneNoArb));
    setField(F_CUSTOM_NO, client.text(CBasinfoRec::CustomNo));
    setField(F_COMMENTS, client.text(CBasinfoRec::Comments));
    setField(F_EXTRA_TEXT_10, client.text(CBasinfoRec::ExtraText10));

    clientsheet::writeHeading(*this, F_HEADING, clientNo, client.text(CBasinfoRec::Name));
    setField(F_CIVIL_STATUS, clientsheet::civilStatusText(client.number(CBasinfoRec::Civilstand)));

    // One row per program. "morlit" gives only its file name; the other two also fill a row of
    // five fields. A program without a row for the client is skipped and its fields stay empty
    // from the clearing.
    for (const char* program : {"fjalor", "morlit", "sendk"}) {
        const CAppDataRec row = database->getAppDataRec(_bstr_t(clientNo), program);
        if (row.text(CAppDataRec::PersonalNo).isNull()) {
            continue;
        }
        const RWCString name = program;
        if (name == "morlit") {
            setField(F_COMPANIES_FILE, row.text(CAppDataRec::FilNamn));
            continue;
        }
        const bool tax = name == "fjalor";
        // The first field of the program's row; the ROW_ offsets count from it, so the same lines
        // serve both programs.
        const std::int32_t first = tax ? F_TAX_ROW : F_CLOSING_ROW;
        setField(tax ? F_TAX_FILE : F_CLOSING_FILE, row.text(CAppDataRec::FilNamn));
        setField(first + ROW_FISCAL_YEAR, row.text(CAppDataRec::Rakenskapsar));
        setField(first + ROW_STAFF, row.text(CAppDataRec::Handlaggare));
        setField(first + ROW_NOT_STARTED, row.text(CAppDataRec::DatumEjPaborjad));
        setField(first + ROW_STARTED, row.text(CAppDataRec::DatumPaborjad));
        writeLatestStatus(*this, first + ROW_LATEST,
                          std::initializer_list<RWCString>{row.text(CAppDataRec::DatumFardig),
                                                           row.text(CAppDataRec::DatumHosKlient),
                                                           row.text(CAppDataRec::DatumUnderskriven),
                                                           row.text(CAppDataRec::DatumLamnadTillSKM)});
    }

    // Declared outside the loop because the last row read, December's, is used after it for the
    // VAT period.
    CSkatteDekRec month;
    for (std::int32_t m = 0; m < 12; ++m) {
        month = database->getSkatteDek(clientNo, monthAbbreviation(m + 1), kProgramYear);
        setField(F_SIGNED_JANUARY + m, month.text(CSkatteDekRec::DatumUnderskriven));
        setField(F_NOTE_JANUARY + m, month.text(CSkatteDekRec::ExtraText1));
    }
    // The VAT period of the year's December row; a client without one shows none.
    if (!month.text(CSkatteDekRec::PersonalNo).isNull()) {
        // Exactly one of the three boxes is marked for a stored 1, 0 or 2: month, year or quarter.
        // Another value marks none.
        switch (static_cast<int>(month.number(CSkatteDekRec::MomsMonth))) {
        case 1:
            setField(F_VAT_MONTH, "X");
            break;
        case 0:
            setField(F_VAT_YEAR, "X");
            break;
        case 2:
            setField(F_VAT_QUARTER, "X");
            break;
        default:
            break;
        }
    }

    // Needs the file fields filled by the program loop. The picture is more than decoration:
    // openDocument() opens a document only if the picture field holds something, so emptying it
    // here also blocks the click.
    for (const auto& [file, picture] :
         {std::pair{F_TAX_FILE, F_TAX_OPEN}, std::pair{F_CLOSING_FILE, F_CLOSING_OPEN}}) {
        const RWCString path = getXField(file);
        setField(picture, !path.isNull() && path != kNoFile ? getProgramFolder() + "/open.bmp" : RWCString());
    }
    // The client's record set is closed only now, after the last of the reads that need it open.
    database->closeRecordSet();
    return answer;
}

// A field handled here answers 1 whatever the base class answered; the others pass the base's
// answer on. The links go through runCommand() and so share its database check, while the pictures
// and the print field act directly.
std::int32_t CENKLIENT_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    switch (fieldId) {
    case F_TAX_OPEN:
        openDocument(F_TAX_FILE, "fjalor");
        return 1;
    case F_CLOSING_OPEN:
        openDocument(F_CLOSING_FILE, "sendk");
        return 1;
    case F_EDIT_CLIENT:
    case F_EDIT_TAX_ROW:
    case F_EDIT_CLOSING_ROW:
    case F_VAT_REPORT:
    case F_CHOOSE_CLIENT:
    case F_NOTES_LIST:
    case F_NEW_NOTE:
        runCommand(kLinkCommand, fieldId);
        return 1;
    case F_PRINT:
        if (CReportHost* host = reportHost()) {
            host->printForms(0, RWCString());
        }
        return 1;
    default:
        return answer;
    }
}

std::int32_t CENKLIENT_1::fieldHover(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldHover(fieldId);
    switch (fieldId) {
    case F_TAX_OPEN:
    case F_CLOSING_OPEN:
    case F_EDIT_CLIENT:
    case F_EDIT_TAX_ROW:
    case F_CHOOSE_CLIENT:
    case F_NOTES_LIST:
        return 1;
    default:
        return answer;
    }
}

// The field, not the command number, selects the action, and the answer is 0 in each case. The
// check for a database comes before the dispatch because editClient() and chooseClient() use
// hostDatabase() without asking again.
std::int32_t CENKLIENT_1::runCommand(std::int32_t command, std::int32_t fieldId) {
    CRvForm::runCommand(command, fieldId);
    if (!clientsheet::hostDatabase()) {
        return 0;
    }
    switch (fieldId) {
    case F_EDIT_CLIENT:
    case F_EDIT_TAX_ROW:
    case F_EDIT_CLOSING_ROW:
        editClient(fieldId);
        break;
    case F_VAT_REPORT:
        openVatReport();
        break;
    case F_CHOOSE_CLIENT:
        chooseClient();
        break;
    case F_NOTES_LIST:
        openNotesList();
        break;
    case F_NEW_NOTE:
        addNote();
        break;
    default:
        break;
    }
    return 0;
}

// The field after the file field is the picture: for 180000018 it is 180000019.
void CENKLIENT_1::openDocument(std::int32_t fileFieldId, const RWCString& program) {
    const RWCString document = getXField(fileFieldId);
    CReportHost* host = reportHost();
    // Only a document whose picture the sheet shows: no empty path, nor the notebook's text for a
    // client without a document file.
    if (!host || getXField(fileFieldId + 1).isNull()) {
        return;
    }
    host->startOrActivateProgram(reportSettings().getSiblingProgramExePath(program), document);
}

// Opens the client in the notebook on the page that belongs to the clicked link and refreshes the
// sheet from the result. Nothing happens when the sheet shows no client.
void CENKLIENT_1::editClient(std::int32_t fieldId) {
    const RWCString clientNo = getXField(F_CLIENT_NO);
    if (clientNo.isNull()) {
        return;
    }
    // Only the closing row uses the "sendk" file; the basic data and the tax row are both checked
    // against the "fjalor" file.
    const bool closing = fieldId == F_EDIT_CLOSING_ROW;
    const RWCString file = clientsheet::hostDatabase()->getFileName(closing ? "sendk" : "fjalor", clientNo);
    // A file that exists but cannot be opened for reading and writing is taken as in use by
    // someone else. A client without a file passes, so that the client can still be edited.
    if (fileExists(file) && isNotReadWritable(file)) {
        showMessage("Klienten redigeras av annan användare."_cp, MB_ICONINFORMATION, 0);
        return;
    }
    const bool basicData = fieldId == F_EDIT_CLIENT;
    const RWCString caption = basicData ? "Läser in information från databas. Var god dröj..."_cp
                                        : "Hämtar data för klient. Var god dröj..."_cp;
    // The basic data link opens page 0, the closing row 755 and the tax row 753.
    const std::int32_t page = basicData ? 0 : closing ? 755 : 753;
    bool openedForm = false;
    const CClientNotebookResult values = editClientInNotebook(clientNo, page, caption, openedForm);
    // When the call reports that it opened a form, the returned values are not used and the sheet
    // is left as it is.
    if (openedForm) {
        return;
    }
    if (basicData) {
        setField(F_CLIENT_NO, values.personalNo);
        setField(F_NAME, values.name);
        setField(F_STREET, values.streetAddress);
        setField(F_ZIP, values.zipCode);
        setField(F_CITY, values.city);
        setField(F_COUNTRY, values.country);
        setField(F_PHONE, values.telephoneNo);
        setField(F_PHONE_WORK, values.telephoneNoArb);
        setField(F_CUSTOM_NO, values.customNo);
    } else if (!closing && values.fjalor.changed) {
        // The program rows are taken over only when the notebook reports a change; without one the
        // method returns before the recalculation. The basic data branch does not ask.
        const CProgramPageValues& row = values.fjalor;
        setField(F_TAX_ROW + ROW_STAFF, row.handlaggare);
        setField(F_TAX_ROW + ROW_FISCAL_YEAR, row.rakenskapsar);
        setField(F_TAX_ROW + ROW_NOT_STARTED, row.datumEjPaborjad);
        setField(F_TAX_ROW + ROW_STARTED, row.datumPaborjad);
        writeLatestStatus(*this, F_TAX_ROW + ROW_LATEST,
                          std::initializer_list<RWCString>{row.datumFardig, row.datumHosKlient,
                                                           row.datumUnderskriven, row.datumLamnadTillSKM});
    } else if (closing && values.sendk.changed) {
        setField(F_CLOSING_ROW + ROW_STAFF, values.sendk.handlaggare);
        setField(F_CLOSING_ROW + ROW_STARTED, values.sendk.datumPaborjad);
        setField(F_CLOSING_ROW + ROW_LATEST, values.sendk.datumFardig);
    } else {
        return;
    }
    // Empties the sheet and reads it again by the key field, so that fields not set above, such as
    // the heading, follow the edit too.
    recalculate();
}

// Brings up copy 1 of form 816 and fills in the shown client. An existing copy is reused.
void CENKLIENT_1::openVatReport() {
    constexpr std::int32_t kVat = 816;
    CReportHost* host = reportHost();
    CDataBase* database = host->database();
    setFormUpToDate(kVat, 1, 0);
    if (!formExists(kVat, 1)) {
        host->addForm(kVat, 1);
    }
    // Asked a second time because adding the form may have failed; without the form there is
    // nothing to fill in.
    if (!formExists(kVat, 1)) {
        return;
    }
    // The key as the sheet itself looks it up, so that the report finds the client the sheet shows.
    const RWCString key = formatPersonalNo(getXField(F_KEY));
    // A form object with number 0 on the same collection, used only to write fields of form 816 by
    // their full numbers in copy 1.
    CRvForm document(collection(), 0, 0);
    document.setField(816000610, database->getCustomNoFromPersonalNo(key), 1);
    document.setField(816000611, database->getNameFromPersonalNo(key), 1);
    document.setField(816000612, key, 1);
    document.setField(816000015, database->getBasInfoString("PersonalNo", key, "ExtraText14"), 1);
    // These two are emptied because a reused copy may still hold values from an earlier client.
    document.setField(816000613, RWCString(), 1);
    document.setField(816000614, RWCString(), 1);
    // Comes last, so that whatever reacts to the customer number finds the other fields already
    // set.
    document.notifyFieldChanged(816000610, 1);
}

void CENKLIENT_1::chooseClient() {
    // The choice is written through the two key fields; the sheet is read again only if the call
    // answers true, otherwise the shown client stays.
    if (clientsheet::chooseClient(*this, *clientsheet::hostDatabase(), F_KEY, F_KEY_KIND)) {
        recalculate();
    }
}

void CENKLIENT_1::openNotesList() {
    constexpr std::int32_t kRoutines = 701, kNotes = 453;
    constexpr std::int32_t kRoutinesStaff = 701000035;
    CReportHost* host = reportHost();
    // The staff choice of the notes list comes from a field on form 701, so that form is needed
    // first. "All" is preset only when the form was added just now; on a form that was already
    // there the user's choice is kept.
    if (!formExists(kRoutines, 1)) {
        host->addForm(kRoutines, 1);
        if (formExists(kRoutines, 1)) {
            setField(kRoutinesStaff, kAllStaff, 1);
        }
    }
    if (!formExists(kNotes, 1)) {
        host->addForm(kNotes, 1);
    }
    if (!formExists(kNotes, 1)) {
        return;
    }
    setField(453000001, getXField(kRoutinesStaff, 1), 1);
    setField(453000003, getXField(F_CLIENT_NO), 1);
    // Sent after both the staff member and the client number are in place, so that the list is not
    // asked for with half of its choices.
    notifyFieldChanged(453000001, 1);
}

// Runs the note dialog, stores the note and, if asked, prints it on form 830. The shown client, if
// there is one, is preset; without one the dialog opens with its client level and client choices
// off.
void CENKLIENT_1::addNote() {
    constexpr std::int32_t kPrintedNote = 830;
    CReportHost* host = reportHost();
    CDataBase* database = host->database();
    const bool showsClient = !getXField(F_CLIENT_NO).isNull();

    // The request below holds pointers to these three lists, so they must live until the dialog
    // has returned.
    CTextList staff, numbers, names;
    database->getHandlaggareTableList(staff);
    CTextList* list = &numbers;
    database->getOrgList(list, 0, 0);
    list = &names;
    database->getNameList(list, 0, 0);

    CNoteDialogRequest request;
    request.staff = &staff;
    request.personalNos = &numbers;
    request.names = &names;
    request.noteDate = todayDashed();
    // The workstation's default staff member (or none), never a pseudo staff member for "all".
    request.handlaggare = reportSettings().getSettingBasuppgifterDefaulthandlaggare();
    request.clientLevel = showsClient;
    request.clientChoicesEnabled = showsClient;
    request.personalNo = getXField(F_CLIENT_NO, 1);
    CNoteDialogResult note;
    // Leaving the dialog without a result ends here: nothing is stored and the sheet is not read
    // again.
    if (!host->runNoteDialog(request, note)) {
        return;
    }

    // The record keeps at most its columns' widths: 19 characters of the number, 400 of the text,
    // 49 of the others.
    CContactRec rec = contactRecOf(note);
    const bool allStaff = note.handlaggare == kAllStaff || note.handlaggare == kAllStaffMisspelt;
    // Either spelling of "all" becomes an empty staff member in the record.
    if (allStaff) {
        rec.setText(CContactRec::Handlaggare, RWCString());
    }
    // The file database and the SQL server each have their own call for storing; both answer
    // whether the note was stored, and the rest depends on that.
    const bool stored = reportsUseFileDatabase() ? database->updateNoteringTimestamp(rec)
                                                 : database->addNewContactInfoSQLServer(rec);
    // A note that could not be stored was reported by the database object; it is neither
    // confirmed nor printed.
    if (stored && note.printRequested) {
        if (!formExists(kPrintedNote, 1)) {
            host->addForm(kPrintedNote, 1);
        }
        // Stays false if form 830 could not be added, so the message then confirms only that the
        // note is registered.
        bool printed = false;
        if (formExists(kPrintedNote, 1)) {
            // The form is filled from the record and not from the dialog's result, so the print
            // shows what was stored, including shortened texts and the emptied staff member for
            // "all".
            const RWCString clientNo = rec.text(CContactRec::PersonalNo);
            setField(830000010, rec.text(CContactRec::Datum), 1);
            setField(830000011, rec.text(CContactRec::Handlaggare), 1);
            setField(830000012, database->getNameFromPersonalNo(clientNo), 1);
            setField(830000013, clientNo, 1);
            setField(830000014, rec.text(CContactRec::ExtraText1), 1);
            setField(830000015, rec.text(CContactRec::ExtraText2), 1);
            setField(830000016, rec.text(CContactRec::ExtraText3), 1);
            setField(830000017, rec.number(CContactRec::ExtraNum3) == 1 ? "X" : "", 1);
            setField(830000018, rec.text(CContactRec::DatumKlar), 1);
            setField(830000030, rec.text(CContactRec::Kommentar), 1);
            printed = host->printForms(kPrintedNote * 1000, RWCString());
        }
        // The note is said to be printed only when its print started; it is stored either way.
        services().messageBox(printed ? "Noteringen är sparad och skrivs ut!"_cp
                                      : "Noteringen är registrerad!"_cp,
                              kBoxCaption, MB_ICONINFORMATION);
    } else if (stored) {
        services().messageBox("Noteringen är registrerad!"_cp, kBoxCaption, MB_ICONINFORMATION);
    }
    // Reached after each note accepted in the dialog, stored or not; the form's up-to-date mark is
    // set to 0 before the sheet is read again.
    setFormUpToDate(kForm, 1, 0);
    recalculate();
}
