/*
 * Reads, edits and stores named client checklists for several forms that differ only in their
 * CChecklistKind. recalculate() takes over the client and calls loadChecklist() to fill the
 * fields; fieldChanged() clears the up-to-date mark on an edit, and saveChecklist() writes the
 * fields back and sets the mark again. Loading and saving both return at once while the mark is
 * set, so callers clear it first when they need a read or a store to happen. currentName_ holds
 * the name the shown answers belong to, while the name field may already hold a newly chosen one.
 */
#include "reports/checklists/CChecklistForm.h"

#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

// The firm-routines form and its field with the chosen client; the overview of the client's
// checklists and the field it is shown at.
constexpr std::int32_t kFirmRoutinesForm = 701;
constexpr std::int32_t kFirmRoutinesClient = 701000021;
constexpr std::int32_t kOverviewForm = 805;
constexpr std::int32_t kOverviewField = 10;

CDataBase* hostDatabase() {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

int box(const RWCString& text, unsigned style) {
    return services().messageBox(text, kBoxCaption, style);
}

bool askUpdateExisting() {
    return box("Angivet brev existerar redan i databasen. Vill du uppdatera det?",
               MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

// Field 20 is stored in column s20 and field 300 in s300, so changing a field number in
// checklistFields() also changes the column it is read from and written to.
RWCString columnOf(std::int32_t field) {
    return RWCString("s" + std::to_string(field));
}

// The checklist last shown of each form and client, per database, for the next time the form
// opens in this run (also after the document was closed).
std::map<std::string, RWCString>& lastShownChecklists() {
    static std::map<std::string, RWCString> shown;
    return shown;
}

// Joins the connection string, the form number (802, say) and the client key with line breaks, so
// that the same client in another database or on another form has its own entry.
std::string lastShownKey(std::int32_t formNo, const RWCString& client) {
    const RWCString database = CRvForm::getConnectionString();
    return std::string(database.data(), database.length()) + '\n' + std::to_string(formNo) + '\n' +
           std::string(client.data(), client.length());
}

} // namespace

// The kind is copied because the subclasses pass a temporary built in their constructor call,
// which is gone once the constructor returns.
CChecklistForm::CChecklistForm(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo,
                               const CChecklistKind& kind)
    : CRvForm(collection, formKey, copyNo), kind_(kind) {}

// The order is a contract: loadChecklist() and saveChecklist() pair columns with values by
// position, and answersRead_ keeps that order between them. With 14 rows this gives answers 20 to
// 150, initials 25 to 155 and texts 300 to 340, 33 fields; with 16 rows the first two runs end at
// 170 and 175, 37 fields.
std::vector<std::int32_t> CChecklistForm::checklistFields() const {
    std::vector<std::int32_t> fields;
    for (std::int32_t k = 0; k < kind_.rows; ++k) {
        fields.push_back(20 + 10 * k);
    }
    for (std::int32_t k = 0; k < kind_.rows; ++k) {
        fields.push_back(25 + 10 * k);
    }
    for (std::int32_t field = 300; field <= 340; field += 10) {
        fields.push_back(field);
    }
    return fields;
}

std::int32_t CChecklistForm::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CRvForm::fillList(fieldId, list);
    // With 14 rows the initials are fields 25, 35 and so on to 155: 35 passes since 35 - 25
    // divides by 10, while 30 is an answer field and 165 lies past the last row.
    const std::int32_t field = fieldId - id(0);
    const bool staffField = field >= 25 && field <= 25 + 10 * (kind_.rows - 1) && (field - 25) % 10 == 0;
    if (!list || (fieldId != id(kName) && !staffField)) {
        return answer;
    }
    CTextList texts;
    if (CDataBase* database = hostDatabase()) {
        if (fieldId == id(kName)) {
            CTextList* names = &texts;
            // A window just opened asks before the form has taken over the firm-routines form's
            // client: the list is that client's.
            const RWCString client = !clientKey().isNull() || !formExists(kFirmRoutinesForm, 1)
                                         ? clientKey()
                                         : getXField(kFirmRoutinesClient, 1);
            database->getNamnList(names, kind_.table, client);
        } else {
            database->getHandlaggareTableList(texts);
        }
    }
    // The list owns its texts and deletes them with itself.
    list->clear();
    list->append(new RWCString());
    for (const RWCString* text : texts.list()) {
        list->append(new RWCString(*text));
    }
    return answer;
}

std::int32_t CChecklistForm::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    enableFields(0, {id(kNewChecklist), id(kRename), id(kDelete), id(kPrintPdf), id(kPrint)});
    enableField(id(kOpenPdf), 0);
    const RWCString client =
        formExists(kFirmRoutinesForm, 1) ? getXField(kFirmRoutinesClient, 1) : RWCString();
    // A form that held no client yet is opening: it shows the client's stored checklist.
    const bool opening = clientKey().isNull() && !client.isNull();
    // Another client: what the form showed was the previous client's. Edits not yet stored are
    // offered for storing under that client before the form empties.
    if (clientKey() != client) {
        // The order matters: the key field still holds the previous client here, and
        // saveChecklist() stores under that key. clearChecklist() then drops edits the user
        // declined to store, and the name goes so that it is not looked up under the new client.
        offerToStoreEdits();
        clearChecklist();
        setField(id(kName), RWCString());
    }
    setField(id(kClientKey), client);
    CDataBase* database = hostDatabase();
    setField(id(kClientName),
             database && !client.isNull() ? database->getNameFromPersonalNo(client) : RWCString());
    // chooseStoredChecklist() reads the client from the key field, so it runs after that field is
    // set; when it picks a name it clears the mark, which makes loadChecklist() below read that
    // checklist.
    if (opening && getXField(id(kName)).isNull()) {
        chooseStoredChecklist();
    }
    currentName_ = getXField(id(kName));
    loadChecklist();
    return answer;
}

std::int32_t CChecklistForm::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    if (fieldId == id(kName)) {
        const RWCString chosen = getXField(id(kName));
        if (chosen == currentName_) {
            return 1;
        }
        // The shown checklist is stored under the name it was shown with, then the chosen one read.
        setUpToDate(false);
        // saveChecklist() does nothing for an empty name, and sets the mark when it stores. The
        // mark is therefore cleared again below, or loadChecklist() would return early and leave
        // the previous answers under the new name.
        saveChecklist(currentName_);
        currentName_ = chosen;
        setUpToDate(false);
        enableField(id(kOpenPdf), 0);
        loadChecklist();
        notifyFieldChanged(id(20));
        return 1;
    }
    if (fieldId == id(kPrint)) {
        // The link's click runs the print menu; its change stores nothing.
        return 1;
    }
    if (fieldId == id(kOverview) || fieldId == id(kDelete)) {
        return answer;
    }
    setUpToDate(false);
    return answer;
}

std::int32_t CChecklistForm::closing() {
    const std::int32_t answer = CRvForm::closing();
    const RWCString name = getXField(id(kName));
    if (!name.isNull()) {
        saveChecklist(name);
        return answer;
    }
    if (isUpToDate()) {
        return answer;
    }
    if (box("Brevet saknar namn.\nFör att brevet skall sparas i databasen måste det anges.\nVill du göra det nu?"_cp,
            MB_YESNO | MB_ICONERROR) == IDYES) {
        nameOnClosing();
    }
    return answer;
}

void CChecklistForm::chooseStoredChecklist() {
    CDataBase* database = hostDatabase();
    if (!database || !isUpToDate()) {
        return;
    }
    CTextList texts;
    CTextList* names = &texts;
    database->getNamnList(names, kind_.table, clientKey());
    const RWCStringDlist& stored = texts.list();
    const auto last = lastShownChecklists().find(lastShownKey(kind_.formNo, clientKey()));
    RWCString chosen;
    // The remembered name counts only while it is still among the client's stored names; otherwise
    // the next rule applies. With A and B stored and nothing remembered, no name is chosen and the
    // form opens empty.
    if (last != lastShownChecklists().end() && stored.contains(&last->second)) {
        chosen = last->second;
    } else if (stored.entries() == 1) {
        chosen = *stored.first();
    }
    if (!chosen.isNull()) {
        setField(id(kName), chosen);
        // Read from the table when the form loads.
        setUpToDate(false);
    }
}

void CChecklistForm::rememberShown(const RWCString& name) {
    if (!name.isNull() && !clientKey().isNull()) {
        lastShownChecklists()[lastShownKey(kind_.formNo, clientKey())] = name;
    }
}

void CChecklistForm::offerToStoreEdits() {
    if (isUpToDate() || clientKey().isNull()) {
        return;
    }
    if (box("Checklistan har ändrats. Vill du spara ändringarna?"_cp, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    const RWCString name = getXField(id(kName));
    if (name.isNull()) {
        nameOnClosing();
    } else {
        saveChecklist(name);
    }
}

void CChecklistForm::nameOnClosing() {
    CReportHost* host = reportHost();
    CDataBase* database = hostDatabase();
    if (!host || !database) {
        return;
    }
    const std::optional<RWCString> typed = host->askLetterName(RWCString());
    if (!typed) {
        return;
    }
    const RWCString name = typed->strip(RWCString::both);
    if (const RWCString refusal = letterNameRefusal(name); !refusal.isNull()) {
        box(refusal, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A stored checklist of that name is replaced only when the user says so.
    if (database->handlaggareExistInCheckLista(clientKey(), name, kind_.table) && !askUpdateExisting()) {
        return;
    }
    setUpToDate(false);
    saveChecklist(name);
}

std::int32_t CChecklistForm::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    const std::int32_t field = fieldId - id(0);
    // Lets through 900 and 910 to 916 without 913, the name field, which is a choice and not a
    // link. For form 802 a click on 802000912 gives field 912, the delete command.
    if (field != kOverview && (field < kNewChecklist || field > kOpenPdf || field == kName)) {
        return answer;
    }
    runCommand(kLinkCommand, fieldId);
    return 1;
}

std::int32_t CChecklistForm::runCommand(std::int32_t, std::int32_t fieldId) {
    if (fieldId == id(kOverview)) {
        if (CReportHost* host = reportHost()) {
            host->addForm(kOverviewForm, 1);
        }
        notifyFieldChanged(kOverviewForm * 1000000 + kOverviewField, 1);
    } else if (fieldId == id(kNewChecklist)) {
        newChecklist();
    } else if (fieldId == id(kRename)) {
        if (renameBrev(clientKey(), kind_.table, id(kName))) {
            // Follows the name field, so that a later fieldChanged() does not take the name for
            // another choice and store the answers under the old one.
            currentName_ = getXField(id(kName));
            loadChecklist();
            notifyFieldChanged(id(25));
        }
    } else if (fieldId == id(kDelete)) {
        if (deleteBrev(clientKey(), kind_.table, id(kName))) {
            currentName_ = getXField(id(kName));
            setUpToDate(false);
            notifyFieldChanged(id(25));
        }
    } else if (fieldId == id(kPrintPdf)) {
        printToPdf();
    } else if (fieldId == id(kPrint)) {
        if (CReportHost* host = reportHost()) {
            host->printForms(0, clientKey());
        }
    } else if (fieldId == id(kOpenPdf)) {
        linkPdfDocument(clientKey(), kind_.table, id(kName));
    }
    return 0;
}

void CChecklistForm::newChecklist() {
    CReportHost* host = reportHost();
    CDataBase* database = hostDatabase();
    if (!host || !database) {
        return;
    }
    const std::optional<RWCString> typed = host->askLetterName(RWCString());
    if (!typed) {
        return;
    }
    const RWCString name = typed->strip(RWCString::both);
    if (const RWCString refusal = letterNameRefusal(name); !refusal.isNull()) {
        box(refusal, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (database->handlaggareExistInCheckLista(clientKey(), name, kind_.table)) {
        if (!askUpdateExisting()) {
            return;
        }
        setUpToDate(false);
        saveChecklist(name);
        setField(id(kName), name);
        currentName_ = name;
        return;
    }
    // Another named checklist shown: it keeps its answers, and the new one starts empty.
    const RWCString shown = getXField(id(kName));
    // An unnamed form skips this, so answers filled in before naming go into the new checklist.
    // With A shown and B typed, A is stored, the fields are emptied and B is stored without
    // answers.
    if (!shown.isNull() && shown != name) {
        setUpToDate(false);
        saveChecklist(shown);
        clearChecklist();
    }
    setUpToDate(false);
    saveChecklist(name);
    setField(id(kName), name);
    currentName_ = name;
    notifyFieldChanged(id(kind_.shownAfterNew));
}

void CChecklistForm::printToPdf() {
    CReportHost* host = reportHost();
    if (!host) {
        return;
    }
    const bool open = box("Vill du öppna PDF-filen som skapas?"_cp, MB_YESNO | MB_ICONINFORMATION) == IDYES;
    const RWCString name = getXField(id(kName));
    const RWCString path = host->printFormToPdf(letterFileTitle(name), clientKey());
    if (path.isNull()) {
        return;
    }
    CDataBase* database = hostDatabase();
    // An unnamed checklist still gets its PDF, but there is no stored name to tie the path to, so
    // the open link is not enabled.
    if (!name.isNull() && database && database->updateNamePDF(clientKey(), kind_.table, name, path)) {
        enableField(id(kOpenPdf), 1);
    }
    if (open && isPdfDocument(path)) {
        openDocumentOrTell(path);
    }
}

// Leaves the name field and currentName_ alone, since loadChecklist() reads the name after calling
// this. Dropping the last-read answers together with the fields keeps a later store from comparing
// against them.
void CChecklistForm::clearChecklist() {
    for (const std::int32_t field : checklistFields()) {
        setField(id(field), RWCString());
    }
    answersReadName_ = RWCString();
    answersRead_.clear();
    setUpToDate(true);
}

void CChecklistForm::loadChecklist() {
    if (isUpToDate()) {
        return;
    }
    // Emptied first, so that an empty name or missing values leave no answers of the previous
    // checklist behind. This also sets the mark, and a failed read below therefore leaves nothing
    // to store.
    clearChecklist();
    const RWCString name = getXField(id(kName));
    CDataBase* database = hostDatabase();
    if (name.isNull() || !database) {
        return;
    }
    std::vector<RWCString> columns;
    const std::vector<std::int32_t> fields = checklistFields();
    for (const std::int32_t field : fields) {
        columns.push_back(columnOf(field));
    }
    std::vector<RWCString> values;
    RWCString pdf;
    bool found = false;
    if (!database->readChecklist(clientKey(), kind_.table, name, columns, values, pdf, found)) {
        // Shown unnamed, what could not be read is never stored over the stored checklist.
        box("Kontakta programvaruleverantören. Uppge felkod: 2001"_cp, MB_OK | MB_ICONERROR);
        setField(id(kName), RWCString());
        currentName_ = RWCString();
        return;
    }
    for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i) {
        setField(id(fields[i]), values[i]);
    }
    answersReadName_ = name;
    answersRead_ = values;
    enableField(id(kOpenPdf), pdf.isNull() ? 0 : 1);
    setUpToDate(true);
    rememberShown(name);
}

// Callers that must store clear the mark first. The last-read answers are passed along only when
// the name is the one they were read for: with A read and B stored, an empty list goes instead, as
// A's answers say nothing about B's row.
bool CChecklistForm::saveChecklist(const RWCString& name) {
    CDataBase* database = hostDatabase();
    if (isUpToDate() || name.isNull() || !database) {
        return false;
    }
    std::vector<RWCString> columns;
    std::vector<RWCString> values;
    for (const std::int32_t field : checklistFields()) {
        columns.push_back(columnOf(field));
        values.push_back(getXField(id(field)));
    }
    // After a failed store the edits are still the form's to store.
    if (!database->storeChecklist(clientKey(), kind_.table, name, columns, values,
                                  name == answersReadName_ ? answersRead_ : std::vector<RWCString>())) {
        return false;
    }
    // Only now do the stored answers become the basis for the next comparison; had they been taken
    // over before a failed store, the retry would find no differences to write.
    answersReadName_ = name;
    answersRead_ = values;
    setUpToDate(true);
    rememberShown(name);
    return true;
}
