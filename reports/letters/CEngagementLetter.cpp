/*
 * Runs the two engagement letters, each with two sheets, between the form's fields and the
 * client's stored row. recalculate calls loadReko when the form is not up to date; fieldChanged
 * marks edits and keeps dependent ticks in step; saveReko stores them on a quiet recalculation, on
 * a change of client and on closing. The row as last read or stored is kept with the host, so that
 * saveReko can tell which columns changed. The key field names the current client, while
 * kLoadedKey names the one whose letter the fields show, and the two differ during a change of
 * client. Templates fill the same fields or are stored from them.
 */
#include "reports/letters/CEngagementLetter.h"

#include "reports/ReportSettings.h"
#include "reports/letters/EngagementLetterColumns.h"
#include "reports/letters/LetterTexts.h"

#include "core/CTextList.h"
#include "core/FilesAndPaths.h"
#include "core/ProgramYear.h"
#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "db/CRekoMallRec.h"
#include "db/CRekoRec.h"
#include "db/CSkatteDekRec.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <any>
#include <array>
#include <string>

namespace {

// The client's row as the letter read or last stored it.
struct CLetterReading {
    // The key goes with the row so that readingOf can turn down a reading that belongs to another
    // client.
    RWCString key;
    CRekoRec row;
};

// The fields of the first sheet that show the letter's wording, and of the second.
constexpr std::int32_t kWordingFields[] = {2, 2};

// The services the second letter chooses from in its service fields.
const std::array<RWCString, 22>& serviceChoices() {
    // The empty first choice lets the user blank a service field again.
    static const std::array<RWCString, 22> choices = {
        RWCString(),
        "Löpande bokföring"_cp,
        "Momsredovisning"_cp,
        "Månadsmoms"_cp,
        "Kvartalsmoms"_cp,
        "Årsmoms"_cp,
        "Periodisk sammanställning"_cp,
        "Månadsvis"_cp,
        "Kvartalsvis"_cp,
        "Kundfakturor"_cp,
        "Leverantörsfakturor"_cp,
        "Ekonomiska rapporter"_cp,
        "Bokslut"_cp,
        "Deklaration"_cp,
        "Löneadministration"_cp,
        "Skatter"_cp,
        "Ekonomisk rådgivning"_cp,
        "Arkivering av räkenskapsinformation"_cp,
        "Påminnelse och krav"_cp,
        "Även betalning"_cp,
        "Skattedeklaration skatt o arbetsgivaravgift"_cp,
        "Årsredovisning"_cp,
    };
    return choices;
}

// Takes the field number without the form's part. The caller must check for letter 2 first,
// because in letter 1 the fields 41, 51 and 61 are the VAT period ticks.
bool isServiceField(std::int32_t field) {
    return (field >= 20 && field <= 30) || field == 41 || field == 42 || field == 43 || field == 47 ||
           field == 51 || field == 61;
}

CDataBase* hostDatabase() {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

int box(const RWCString& text, unsigned style) {
    return services().messageBox(text, kBoxCaption, style);
}

constexpr const char* kTick = "X";

} // namespace

CEngagementLetter::CEngagementLetter(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo,
                                     std::int32_t letter, std::int32_t sheet)
    : CRvForm(collection, formKey, copyNo), letter_(letter), sheet_(sheet) {}

// A later test overrides an earlier one, so yearly wins over quarterly and quarterly over monthly:
// monthly and yearly together give 0. With none ticked the code is 3.
std::int32_t CEngagementLetter::vatCodeOf(bool monthly, bool quarterly, bool yearly) {
    std::int32_t code = 3;
    if (monthly) {
        code = 1;
    }
    if (quarterly) {
        code = 2;
    }
    if (yearly) {
        code = 0;
    }
    return code;
}

// The file must lie directly in one of the two folders, as a file in a subfolder has another
// folder path. Both sides are normalized before they are compared. An empty path is refused, and
// an allowed folder that is empty is passed over.
bool CEngagementLetter::isInOutputFolder(const RWCString& path, const RWCString& clientFolder,
                                         const RWCString& dataFolder) {
    if (path.isNull()) {
        return false;
    }
    const RWCString folder = normalizePath(folderOfPath(normalizePath(path)));
    for (const RWCString& allowed : {clientFolder, dataFolder}) {
        if (!allowed.isNull() && normalizePath(allowed) == folder) {
            return true;
        }
    }
    return false;
}

std::int32_t CEngagementLetter::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CRvForm::fillList(fieldId, list);
    if (!list || sheet_ != 1) {
        return answer;
    }
    // The list owns what it is given: every entry is a copy.
    if (fieldId == id(kTemplateName)) {
        CTextList names;
        if (CDataBase* database = hostDatabase()) {
            CTextList* fetched = &names;
            database->getRekoMallList(fetched, kind());
        }
        list->clearAndDestroy();
        // The empty entry comes first, so the list offers "no template" even when there is no
        // database to fetch names from.
        list->append(new RWCString());
        for (const RWCString* name : names.list()) {
            list->append(new RWCString(*name));
        }
    } else if (letter_ == 2 && isServiceField(fieldId - id(0))) {
        list->clearAndDestroy();
        for (const RWCString& choice : serviceChoices()) {
            list->append(new RWCString(choice));
        }
    }
    return answer;
}

std::int32_t CEngagementLetter::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    // A quiet recalculation stores what was typed; it never reads.
    if (busy() != 0) {
        if (hasChanges()) {
            saveReko();
        }
        return answer;
    }
    // This is the client whose letter the fields show, which may no longer be the client in the
    // key field.
    const RWCString loaded = getXField(id(kLoadedKey), 1);
    if (isFormUpToDate(formNo(), 1) == 0 && hasChanges() && loaded == clientKey()) {
        // What was typed is newer than what is stored: the letter is not read over it.
        setFormUpToDate(formNo(), 1, 1);
    }
    if (isFormUpToDate(formNo(), 1) == 0) {
        // The main window put another client into field 1: the letter shown so far keeps its edits.
        if (hasChanges() && !loaded.isNull() && loaded != clientKey()) {
            // saveReko stores under the key in the key field. If the fields show client A and the
            // main window has put in B, A goes back for the save and B is restored before loadReko
            // reads.
            const RWCString key = clientKey();
            setField(id(kKey), loaded, 1);
            saveReko();
            setField(id(kKey), key, 1);
        }
        loadReko();
    } else if (CReportHost* host = reportHost(); host && !clientKey().isNull()) {
        // The client's and the firm's data as the register holds them now.
        host->fillKlientFields(clientKey(), kind());
    }
    fillWording();
    if (sheet_ != 1) {
        return answer;
    }
    // These are push buttons and the template list's helpers, handled in fieldClicked, so none of
    // them takes typed input.
    enableFields(0, {id(kPrintPdf), id(kSaveTemplate), id(kLoadTemplate), id(kFirmData), id(kDeleteAndSwitch),
                     id(kDelete), id(kClientData), id(kRemoveTemplate), id(kStoreAndPrint)});
    if (letter_ == 1) {
        // This comes after loadReko, which may have enabled the three period fields through
        // setVatAndPeriodicStates, so they end up disabled here. kVatPeriod is open as long as
        // field 21 is filled.
        enableFields(0, {id(41), id(51), id(61)});
        enableField(id(kVatPeriod), isFieldEmpty(id(21), 1) ? 0 : 1);
    }
    const RWCString picture = getProgramFolder() + "/open.bmp";
    setField(id(kFirmData), picture);
    setField(id(kClientData), picture);
    return answer;
}

void CEngagementLetter::fillWording() {
    // sheet_ must be 1 or 2, since it indexes a table of two entries.
    const std::int32_t count = kWordingFields[sheet_ - 1];
    for (std::int32_t n = 0; n < count; ++n) {
        // Letter 1, sheet 2, n = 0 asks for the text "uppdragsbrev1.sida2.stycke1". The fields of
        // sheet 2 lie 5000 higher than those of sheet 1.
        const std::string name = "uppdragsbrev" + std::to_string(letter_) + ".sida" + std::to_string(sheet_) +
                                 ".stycke" + std::to_string(n + 1);
        setField(id((sheet_ == 2 ? 5000 : 0) + kFirstWording + n), letterText(name.c_str()));
    }
}

std::int32_t CEngagementLetter::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    const std::int32_t field = fieldId - id(0);
    // The template name, the buttons and the form's own bookkeeping fields are not part of the
    // letter, so a change in them must not mark it as edited.
    if (field == kTemplateName || (field >= kPrintPdf && field <= kVatPeriod) || field == kLoadedKey ||
        field == kChanged) {
        return answer;
    }
    setChanged(true);
    if (sheet_ != 1) {
        return answer;
    }
    const auto ticked = [this](std::int32_t n) { return getXField(id(n), 1) == kTick; };
    if (letter_ == 1 && field == 21) {
        // Ticking 21 starts from monthly (41), whatever period was set before; unticking it leaves
        // no period at all.
        clearFields(0, {id(41), id(51), id(61)});
        if (ticked(21)) {
            setField(id(41), RWCString(kTick));
        }
        enableField(id(kVatPeriod), ticked(21) ? 1 : 0);
    } else if (letter_ == 1 && field == 34) {
        // Field 34 governs 44 and 54 in the same way, with 44 as the first choice.
        clearFields(0, {id(44), id(54)});
        if (ticked(34)) {
            setField(id(44), RWCString(kTick));
        }
        enableFields(ticked(34) ? 1 : 0, {id(44), id(54)});
    } else if (letter_ == 1 && (field == 44 || field == 54)) {
        // The changed field is ticked again even if the user has just cleared it, so one of the
        // pair stays ticked.
        setField(id(field), RWCString(kTick));
        setField(id(field == 44 ? 54 : 44), RWCString());
    } else if (field == 111 || field == 120) {
        // The two fields are opposites: clearing one ticks the other.
        setField(id(field == 111 ? 120 : 111), RWCString(ticked(field) ? "" : kTick));
    }
    return answer;
}

std::int32_t CEngagementLetter::closing() {
    const std::int32_t answer = CRvForm::closing();
    // Edits are saved whatever the base class answered, so they are stored even if the window
    // stays open.
    if (hasChanges()) {
        saveReko();
    }
    return answer;
}

std::int32_t CEngagementLetter::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    const std::int32_t field = fieldId - id(0);
    // The buttons have consecutive numbers from kPrintPdf to kVatPeriod. The template name is
    // excepted, because a click there is for its choice list.
    if (sheet_ != 1 || field < kPrintPdf || field > kVatPeriod || field == kTemplateName) {
        return answer;
    }
    runCommand(kLinkCommand, fieldId);
    return 1;
}

// Clears and locks the dependent ticks when their main tick is missing. It sets no default period,
// unlike fieldChanged, because its callers have just filled the fields from a row or a template.
void CEngagementLetter::setVatAndPeriodicStates(bool vatTicked, bool periodicTicked) {
    if (letter_ != 1) {
        return;
    }
    if (!vatTicked) {
        clearFields(0, {id(41), id(51), id(61)});
    }
    enableFields(vatTicked ? 1 : 0, {id(41), id(51), id(61)});
    if (!periodicTicked) {
        clearFields(0, {id(44), id(54)});
    }
    enableFields(periodicTicked ? 1 : 0, {id(44), id(54)});
}

void CEngagementLetter::loadReko() {
    const RWCString key = clientKey();
    CDataBase* database = hostDatabase();
    // Leaving here does not mark the form as up to date, so a later recalculation tries again.
    if (key.isNull() || !database) {
        return;
    }
    const RWCString name = database->getNameFromPersonalNo(key);
    const CRekoRec row = database->getRekoRecord(key, kind());
    // The row is kept as it was read, before any field is filled, to serve as the baseline that
    // saveReko compares with.
    keepReading(key, row);
    setField(id(kKey), key);
    setField(id(kName), name);
    if (CReportHost* host = reportHost()) {
        host->fillKlientFields(key, kind());
    }
    letterfields::rowToFields(*this, letter_, row);
    if (letter_ == 1) {
        // One VAT kind at most: the first ticked of monthly, quarterly, yearly.
        const bool vat = row.text(CRekoRec::Momsredovisning) == kTick;
        // If the row has both Manadsmoms and Arsmoms ticked, 41 gets the tick and 61 is cleared.
        // Without Momsredovisning all three are cleared.
        bool chosen = false;
        for (const auto& [field, column] :
             {std::pair{41, CRekoRec::Manadsmoms}, std::pair{51, CRekoRec::Kvartalsmoms},
              std::pair{61, CRekoRec::Arsmoms}}) {
            const bool tick = vat && !chosen && row.text(column) == kTick;
            chosen = chosen || tick;
            setField(id(field), RWCString(tick ? kTick : ""));
        }
        setVatAndPeriodicStates(vat, row.text(CRekoRec::Periodisk) == kTick);
    }
    // The marks are set last, when the fields hold the stored row. From here on a difference
    // between kLoadedKey and the key field means that the client was changed.
    setField(id(kLoadedKey), key, 1);
    setChanged(false);
    setFormUpToDate(formNo(), 1, 1);
}

bool CEngagementLetter::saveReko(const std::optional<RWCString>& pdfPath) {
    const RWCString key = clientKey();
    CDataBase* database = hostDatabase();
    if (key.isNull() || !database) {
        return false;
    }
    // The row keeps what the form has no field for (the PDF path, the day counts of earlier
    // versions). Only the columns that differ from the row as the letter read it are written, so
    // that what another workstation stored meanwhile in the others stays; without a reading of
    // this client's letter the stored row stands for it.
    const CRekoRec* reading = readingOf(key);
    // This is a copy, because keepReading below replaces what the pointer refers to. `read` then
    // stays untouched as the baseline, while `row` takes the changes.
    const CRekoRec read = reading ? *reading : database->getRekoRecord(key, kind());
    CRekoRec row = read;
    if (pdfPath) {
        row.setText(CRekoRec::Rekomall, *pdfPath);
    }
    letterfields::fieldsToRow(*this, letter_, row);
    // These columns are reset after fieldsToRow, so they end up empty and 0 whatever the row held
    // or the fields gave.
    row.setText(CRekoRec::Externtbrev, RWCString());
    row.setNumber(CRekoRec::Vitesbelopp, 0);
    // The second letter stores these columns empty, also when the row it started from had values
    // in them.
    if (letter_ == 2) {
        for (TextColumn c :
             {CRekoRec::Periodisk, CRekoRec::Manadsvis, CRekoRec::Kvartalsvis, CRekoRec::Arsredovisning,
              CRekoRec::Kontrolluppgifter, CRekoRec::Punktskatter, CRekoRec::Foraavrakning}) {
            row.setText(c, RWCString());
        }
    }
    // On failure the edit mark and the baseline stay as they were, so a later save can write the
    // same differences.
    if (!database->updateClientReko(row, kind(), read)) {
        return false;
    }
    // The next save compares with what has just been stored and not with the first reading.
    keepReading(key, row);
    if (letter_ == 1) {
        const auto ticked = [this](std::int32_t n) { return getXField(id(n), 1) == kTick; };
        // The December record is read first so that its other values go back with it. Its key
        // columns are then set here, so it belongs to this client and month even if no record was
        // found. A tick in 51 alone gives MomsMonth 2.
        CSkatteDekRec vat = database->getSkatteDek(key, "Dec", kProgramYear);
        vat.setText(CSkatteDekRec::PersonalNo, key);
        vat.setText(CSkatteDekRec::Month, "Dec");
        vat.setText(CSkatteDekRec::Year, kProgramYear);
        vat.setNumber(CSkatteDekRec::MomsMonth, vatCodeOf(ticked(41), ticked(51), ticked(61)));
        if (database->databaseKind() == 1) {
            database->updateSkatteDek(vat);
        } else {
            database->updateSkatteDekSQLServer(vat);
        }
    }
    setField(id(kLoadedKey), key, 1);
    setChanged(false);
    setFormUpToDate(formNo(), 1, 1);
    return true;
}

// The reading lies with the host under the collection and form number, not in this object, so
// another controller of the same form can use it. Without a host nothing is kept, and saveReko
// compares with the stored row.
void CEngagementLetter::keepReading(const RWCString& key, const CRekoRec& row) {
    if (CReportHost* host = reportHost()) {
        host->formReading(collection(), formNo()) = CLetterReading{key, row};
    }
}

const CRekoRec* CEngagementLetter::readingOf(const RWCString& key) const {
    CReportHost* host = reportHost();
    // any_cast on a pointer gives null when nothing, or something of another type, is stored. The
    // returned pointer leads into the host's storage and holds until keepReading replaces the
    // reading.
    const auto* reading =
        host ? std::any_cast<CLetterReading>(&host->formReading(collection(), formNo())) : nullptr;
    return reading && reading->key == key ? &reading->row : nullptr;
}

void CEngagementLetter::setRekoMall(const CRekoMallRec& mall) {
    letterfields::templateToFields(*this, letter_, mall);
    if (letter_ == 1) {
        // The two main ticks are taken from the template's columns, so the dependent fields are
        // locked or opened to match what was just filled in.
        setVatAndPeriodicStates(mall.text(CRekoMallRec::Fritext2) == kTick,
                                mall.text(CRekoMallRec::Fritext18) == kTick);
    }
}

void CEngagementLetter::saveRekoMall(const RWCString& name) {
    CDataBase* database = hostDatabase();
    if (!database) {
        return;
    }
    // The second letter's template can be stored only while its client is in the register; the
    // first letter has no such condition.
    if (letter_ == 2 && !database->personNoExist(clientKey())) {
        box("Angivet organisationsnummer finns inte i din klientlista!"_cp, MB_OK | MB_ICONERROR);
        return;
    }
    // The record starts blank, so nothing is carried over from a stored template of the same name.
    // Nr48 is emptied after fieldsToTemplate, which discards anything put there.
    CRekoMallRec mall;
    mall.setText(CRekoMallRec::MallNamn, name);
    mall.setText(CRekoMallRec::Malltyp, kind());
    letterfields::fieldsToTemplate(*this, letter_, mall);
    mall.setText(CRekoMallRec::Nr48, RWCString());
    database->updateClientRekoMall(mall);
}
