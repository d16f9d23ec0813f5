/*
 * Shows one client on a sheet and handles its three links. The key field 190000300 is the input:
 * recalculate empties the sheet, looks the client up by that key, writes the basic data and then
 * has fillBusinessInfo add the business texts from a second lookup. Field 190000011 holds the
 * number as stored, and both the second lookup and the editing rely on it, so the basic data must
 * be written first. Choosing and editing both end in a recalculation.
 */
#include "reports/lists/CKLIENT_1.h"

#include "reports/lists/ClientSheet.h"

#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

namespace {

constexpr std::int32_t kForm = 190;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

// F_CLIENT_NO is the same field as the first row of kBasicFields, so it is filled and emptied
// through that table.
enum : std::int32_t {
    F_CIVIL_STATUS = id(10),
    F_CLIENT_NO = id(11),
    F_KEY = id(300),
    F_KEY_KIND = id(301),
    F_HEADING = id(400),
    F_CHOOSE_CLIENT = id(900),
    F_EDIT = id(903),
    F_PRINT = id(950),
};

// The fields of the basic data and the business information, with their columns.
struct CSheetField {
    std::int32_t fieldId;
    TextColumn column;
};

// The table drives both the emptying and the filling in recalculate, so a row added here takes
// part in both. The civil status is kept out because its number is turned into a text first.
const CSheetField kBasicFields[] = {
    {id(11), CBasinfoRec::PersonalNo},   {id(2), CBasinfoRec::Name},
    {id(3), CBasinfoRec::StreetAddress}, {id(4), CBasinfoRec::ZipCode},
    {id(5), CBasinfoRec::City},          {id(6), CBasinfoRec::Country},
    {id(7), CBasinfoRec::TelephoneNo},   {id(8), CBasinfoRec::TelephoneNoArb},
    {id(9), CBasinfoRec::CustomNo},      {id(15), CBasinfoRec::Comments},
    {id(20), CBasinfoRec::ExtraText8},   {id(21), CBasinfoRec::Sate},
    {id(22), CBasinfoRec::ExtraText11},  {id(23), CBasinfoRec::ExtraText12},
    {id(24), CBasinfoRec::ExtraText10},
};

const CSheetField kBusinessFields[] = {
    {id(30), CBasinfoRec::beskrivningavverksamhet},
    {id(31), CBasinfoRec::branch},
    {id(40), CBasinfoRec::speciellalagar},
    {id(50), CBasinfoRec::ovrigviktiginfo},
    {id(51), CBasinfoRec::foretagetsregdatum},
    {id(52), CBasinfoRec::uppdragsavtalunderskrivet},
    {id(53), CBasinfoRec::evreviderat},
    {id(60), CBasinfoRec::infoomverksamhetenkommentar},
};

} // namespace

CKLIENT_1::CKLIENT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

// Works through a temporary controller on copy 1, whose form key is 190 * 1000 = 190000; the
// values stay in the collection's fields after it is gone.
void CKLIENT_1::fill(CFormCollection& collection, const RWCString& clientKey) {
    CKLIENT_1 sheet(collection, kForm * 1000, 1);
    if (!sheet.formExists(kForm, 1)) {
        if (CReportHost* host = reportHost()) {
            host->addForm(kForm, 1);
        }
    }
    // Looked up again because the form may still be missing, either for want of a host or because
    // adding it failed; nothing is written then.
    if (!sheet.formExists(kForm, 1)) {
        return;
    }
    // The key must be in its field before the recalculation, which takes the client from there.
    sheet.setField(F_KEY, clientKey);
    sheet.recalculate();
}

std::int32_t CKLIENT_1::recalculate() {
    const std::int32_t answer = recalculateWithoutExport();
    for (const CSheetField& f : kBasicFields) {
        clearFields(0, {f.fieldId});
    }
    for (const CSheetField& f : kBusinessFields) {
        clearFields(0, {f.fieldId});
    }
    clearFields(0, {F_CIVIL_STATUS, F_HEADING});
    setField(F_EDIT, "Ändra"_cp);
    setField(F_PRINT, "Skriv ut");

    CDataBase* database = clientsheet::hostDatabase();
    const RWCString key = getXField(F_KEY);
    // No database, an empty key and a client that is not found all stop here, with the sheet
    // emptied and the link texts in place.
    if (!database || key.isNull() || !clientsheet::openClient(*this, *database, key)) {
        return answer;
    }
    // The record is taken into a local copy before the record set is closed, and everything below
    // reads the copy.
    const CBasinfoRec client = database->getBasRecord();
    database->closeRecordSet();
    for (const CSheetField& f : kBasicFields) {
        setField(f.fieldId, client.text(f.column));
    }
    setField(F_CIVIL_STATUS, clientsheet::civilStatusText(client.number(CBasinfoRec::Civilstand)));
    clientsheet::writeHeading(*this, F_HEADING, client.text(CBasinfoRec::PersonalNo),
                              client.text(CBasinfoRec::Name));
    // Comes after the basic fields, since it looks the client up by the number they have just
    // shown.
    fillBusinessInfo();
    return answer;
}

// Writes only the business fields and empties nothing beforehand. With field 190000011 empty, it
// falls back on the key as typed.
void CKLIENT_1::fillBusinessInfo() {
    CDataBase* database = clientsheet::hostDatabase();
    const RWCString key = getXField(F_KEY);
    if (!database || key.isNull()) {
        return;
    }
    // The key as the basic data found it, so that a key typed without its hyphen finds the texts
    // of the same client.
    const RWCString shown = getXField(F_CLIENT_NO);
    const CBasinfoRec client = database->getRecord(_bstr_t(shown.isNull() ? key : shown));
    for (const CSheetField& f : kBusinessFields) {
        setField(f.fieldId, client.text(f.column));
    }
}

// The three links answer 1 whatever the base class answered. The same three fields are named in
// fieldHover and runCommand, so a new link has to be added in all three.
std::int32_t CKLIENT_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    if (fieldId == F_CHOOSE_CLIENT || fieldId == F_EDIT || fieldId == F_PRINT) {
        runCommand(kLinkCommand, fieldId);
        return 1;
    }
    return answer;
}

std::int32_t CKLIENT_1::fieldHover(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldHover(fieldId);
    return fieldId == F_CHOOSE_CLIENT || fieldId == F_EDIT || fieldId == F_PRINT ? 1 : answer;
}

std::int32_t CKLIENT_1::runCommand(std::int32_t command, std::int32_t fieldId) {
    CRvForm::runCommand(command, fieldId);
    switch (fieldId) {
    case F_CHOOSE_CLIENT:
        chooseClient();
        break;
    case F_EDIT:
        editBusinessInfo();
        break;
    case F_PRINT:
        if (CReportHost* host = reportHost()) {
            host->printForms(0, RWCString());
        }
        break;
    default:
        break;
    }
    return 0;
}

void CKLIENT_1::chooseClient() {
    CDataBase* database = clientsheet::hostDatabase();
    // When no client is chosen the sheet is left as it stands.
    if (database && clientsheet::chooseClient(*this, *database, F_KEY, F_KEY_KIND)) {
        recalculate();
    }
}

void CKLIENT_1::editBusinessInfo() {
    CReportHost* host = reportHost();
    CDataBase* database = clientsheet::hostDatabase();
    // Taken from the shown number, not the typed key, so an empty sheet has nothing to edit.
    const RWCString key = getXField(F_CLIENT_NO);
    if (!database || key.isNull()) {
        return;
    }
    // Two copies are kept: the dialog works on client, while read stays as it was fetched, and
    // storing takes both.
    const CBasinfoRec read = database->getRecord(_bstr_t(key));
    CBasinfoRec client = read;
    const CBusinessInfoEnd end = host->runBusinessInfo(client.text(CBasinfoRec::Name), key, client);
    if (end == CBusinessInfoEnd::Cancelled) {
        return;
    }
    // The record kept the texts cut to its columns' widths (399 characters, 10 of the dates).
    database->storeBusinessInfo(client, read);
    recalculate();
    // The print choice also stores and recalculates first, so the printed sheet carries the new
    // texts.
    if (end == CBusinessInfoEnd::Print) {
        host->printForms(kForm * 1000, RWCString());
    }
}
