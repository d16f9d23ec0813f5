// The commands of the engagement letters' first sheets: print to PDF and link the document,
// templates, delete (and hand the client to the other letter), the firm's and the client's data,
// store and print, the VAT period of the first letter and the services of the second.

#include "reports/letters/CEngagementLetter.h"

#include "reports/ReportSettings.h"
#include "reports/letters/EngagementLetterColumns.h"

#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "core/ProgramYear.h"
#include "core/SettingsKeys.h"
#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "db/CRekoMallRec.h"
#include "db/CRekoRec.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <cstdlib>
#include <unistd.h>

namespace {

// The staff member chosen on the firm-routines form.
constexpr std::int32_t kFirmRoutinesForm = 701;
// Serves two purposes: printToPdf reads the staff member from it, and deleteLetter notifies it to
// leave the emptied letter.
constexpr std::int32_t kFirmRoutinesStaff = 701000035;
// The VAT return form and its range fields.
constexpr std::int32_t kVatForm = 816;
constexpr std::int32_t kVatRangeFrom = 816000613;
constexpr std::int32_t kVatRangeTo = 816000614;

CDataBase* hostDatabase() {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

int box(const RWCString& text, unsigned style) {
    return services().messageBox(text, kBoxCaption, style);
}

// The result is compared with year * 100 + month, so a period text has to begin with its six
// digits: 202403 gives the number 202403. With a program year of 2024, "Tillsvidare" gives 202701,
// later than December 2026.
int periodNumber(const RWCString& period) {
    // "Tillsvidare" is the month after the program's three years.
    if (period == "Tillsvidare") {
        return (std::atoi(kProgramYear) + 3) * 100 + 1;
    }
    return std::atoi(period.data());
}

} // namespace

std::int32_t CEngagementLetter::runCommand(std::int32_t, std::int32_t fieldId) {
    CReportHost* host = reportHost();
    // Second sheets have no commands. The host is checked here once, and saveTemplate,
    // deleteLetter, vatPeriod and runServices use it without a check of their own.
    if (sheet_ != 1 || !host) {
        return 0;
    }
    // Taking the form number off the id lets the same cases serve both letters.
    switch (fieldId - id(0)) {
    case kPrintPdf:
        printToPdf();
        break;
    case kSaveTemplate:
        saveTemplate();
        break;
    case kLoadTemplate:
        loadTemplate();
        break;
    case kFirmData:
        host->postCommand(cmd::kByrauppgifter, 0);
        break;
    case kDeleteAndSwitch:
        deleteLetter(true);
        break;
    case kDelete:
        deleteLetter(false);
        break;
    case kClientData:
        // The main window opens the notebook on the letter's client and brings the letter back.
        if (hasChanges()) {
            // Changes are stored before the notebook takes over, since the letter is left at this
            // point.
            saveReko();
        }
        host->postCommand(cmd::kNyKlient, letter_ == 1 ? 5 : 6);
        break;
    case kRemoveTemplate:
        removeRekoMall(kind());
        notifyFieldChanged(id(kTemplateName));
        break;
    case kStoreAndPrint:
        // Stored first, so that the row in the database is written from the same page that is then
        // printed.
        saveReko();
        host->printForms(0, clientKey());
        break;
    case kServices:
        // The command does something only on the second letter, just as the VAT period does only
        // on the first.
        if (letter_ == 2) {
            runServices();
        }
        break;
    case kVatPeriod:
        if (letter_ == 1) {
            vatPeriod();
        }
        break;
    default:
        break;
    }
    return 0;
}

void CEngagementLetter::printToPdf() {
    CReportHost* host = reportHost();
    CDataBase* database = hostDatabase();
    const RWCString key = clientKey();
    if (!host || !database || key.isNull()) {
        return;
    }
    if (letter_ == 2) {
        // Emptied before the PDF is written, so the second letter is printed without a template
        // name.
        setField(id(kTemplateName), RWCString());
    }
    // Asked before the file is written but acted on last, after the letter has been stored and the
    // document perhaps linked.
    const bool open = box("Vill du öppna PDF-filen som skapas?"_cp, MB_YESNO | MB_ICONINFORMATION) == IDYES;
    const RWCString path = host->printFormToPdf("Uppdragsbrev " + key, key);
    // Nothing written: the letter keeps the PDF it had.
    if (path.isNull()) {
        return;
    }
    // The path goes into the letter whether or not the user links the document to the client
    // below.
    saveReko(path);
    if (box("Vill du koppla dokumentet : " + fileTitleOfPath(path) + extensionOfPath(path) + " till kunden?",
            MB_YESNO | MB_ICONINFORMATION) == IDYES) {
        // Without an open firm-routines form the staff member is empty, and the document is looked
        // up and linked with that empty value.
        const RWCString staff =
            formExists(kFirmRoutinesForm, 1) ? getXField(kFirmRoutinesStaff, 1) : RWCString();
        RWCString text, date, oldText, oldDate;
        RWCString offeredText, offeredDate;
        if (database->dokumentFileExist(key, staff, path, text, date)) {
            // The description and date found are kept apart from the offered ones, because
            // updateDokument gets both the earlier pair and the pair the user typed.
            oldText = text;
            oldDate = date;
            offeredText = text.isNull() ? "Uppdragsbrev för "_cp + key : text;
            offeredDate = date.isNull() ? todayDashed() : date;
        }
        // 1: an internal engagement letter. Avbryt leaves the document unlinked.
        if (const auto typed = host->askDocumentDescription(1, offeredText, offeredDate)) {
            database->updateDokument(key, path, typed->text, staff, typed->date, false, oldText, oldDate,
                                     false);
        }
    }
    if (open && isPdfDocument(path)) {
        openDocumentOrTell(path);
    }
}

void CEngagementLetter::saveTemplate() {
    CReportHost* host = reportHost();
    const std::optional<RWCString> typed = host->askTemplateName();
    if (!typed) {
        return;
    }
    // The stripped name is both stored and shown, so a later load from the field asks for exactly
    // the stored name.
    const RWCString name = typed->strip(RWCString::both);
    saveRekoMall(name);
    setField(id(kTemplateName), name);
}

void CEngagementLetter::loadTemplate() {
    CDataBase* database = hostDatabase();
    const RWCString name = getXField(id(kTemplateName));
    if (name.isNull() || !database) {
        return;
    }
    setRekoMall(database->getRekoMallRecord(name, kind()));
    // The filled page is stored at once: loading a template replaces the client's stored letter
    // without a separate save.
    saveReko();
    box("Inläst mall: "_cp + name, MB_OK | MB_ICONINFORMATION);
}

void CEngagementLetter::deleteLetter(bool switchLetter) {
    CReportHost* host = reportHost();
    CDataBase* database = hostDatabase();
    if (!database) {
        return;
    }
    const RWCString key = clientKey();
    if (box("Om du väljer \"Ja\" så kommer nuvarande brev att raderas i databasen.\n"_cp,
            MB_YESNO | MB_ICONWARNING) != IDYES) {
        return;
    }
    // The path of the PDF must be read before the letter is deleted, because it is kept in that
    // same row.
    const RWCString stored = database->getRekoRecord(key, kind()).text(CRekoRec::Rekomall);
    bool unlink =
        box("Om koppling till PDF dokument finns vill du ta bort den ur dokumentlistan för kunden?"_cp,
            MB_YESNO | MB_ICONWARNING) == IDYES;
    bool keepServices = false;
    if (letter_ == 1) {
        // The question asks whether to remove the ticked services while the flag says to keep
        // them, hence the comparison with !=. The second letter is not asked about and passes
        // false.
        keepServices =
            box("Vill du även ta bort eventuellt ikryssade uppdrag?"_cp, MB_YESNO | MB_ICONWARNING) != IDYES;
    }
    // When the deletion fails, the page, the document link and the PDF are all left as they were.
    if (!database->deleteRekoLetter(key, kind(), keepServices)) {
        return;
    }
    unlink = unlink && !stored.isNull();
    // The file itself is offered for removal only after its link is gone, so a failed unlinking
    // never leaves a link to a deleted file.
    if (unlink && database->deleteDokumentPath(key, stored)) {
        removePdfOf(stored);
    }
    if (switchLetter) {
        const std::int32_t other = letter_ == 1 ? 230 : 220;
        const std::int32_t otherKey = other * 1000000 + kKey;
        // The other letter's form must exist before its key field can be set. The key then carries
        // the client over, and the notification comes after it.
        if (!formExists(other, 1)) {
            host->addForm(other, 1);
        }
        setField(otherKey, key, 1);
        setFormUpToDate(other, 1, 0);
        notifyFieldChanged(otherKey, 1);
    } else {
        box("Brevet är raderat i databasen!"_cp, MB_OK | MB_ICONWARNING);
        notifyFieldChanged(kFirmRoutinesStaff, 1);
    }
    // The first sheet is emptied; nothing is left to store at closing.
    for (const CLetterColumn& c : letterColumns()) {
        // The first letter keeps its firm fields 10 to 16, while the second has them emptied too:
        // field 12 stays on form 220 and is cleared on 230. Fields from 5000 up, on the second
        // sheet, are not touched.
        const bool firmField = c.field >= 10 && c.field <= 16 && letter_ == 1;
        if (c.field < 5000 && letterfields::belongsTo(c, letter_) && !firmField) {
            setField(id(c.field), RWCString());
        }
    }
    setField(id(kLoadedKey), RWCString(), 1);
    // Comes after the emptying, so a change mark set by those writes does not survive.
    setChanged(false);
}

void CEngagementLetter::removePdfOf(const RWCString& stored) {
    // The user's answer is tested first and the file type second, so a path that is not a PDF
    // leaves the file in place even after a yes.
    if (box("Vill du även radera PDF-dokumentet?\n"_cp + stored, MB_YESNO | MB_ICONWARNING) != IDYES ||
        !isPdfDocument(stored)) {
        return;
    }
    CDataBase* database = hostDatabase();
    const RWCString clientFolder =
        database ? database->getRecord(_bstr_t(clientKey())).text(CBasinfoRec::ExtraText1) : RWCString();
    const RWCString dataFolder = reportSettings().getSettingString(keys::kMapparData);
    // Only a file the program wrote itself is removed, and only that one file.
    if (!isInOutputFolder(stored, clientFolder, dataFolder)) {
        box("PDF-dokumentet ligger utanför programmets mappar och raderas inte: "_cp + stored,
            MB_OK | MB_ICONWARNING);
        return;
    }
    ::unlink(winSystemPath(stored).c_str());
}

void CEngagementLetter::vatPeriod() {
    CReportHost* host = reportHost();
    CDataBase* database = hostDatabase();
    if (!database) {
        return;
    }
    const RWCString key = clientKey();
    // The first ticked box wins in the order month, quarter, year: with both 41 and 51 filled the
    // dialog opens on 560. With none filled it opens on 563.
    const std::int32_t typeId = !isFieldEmpty(id(41), 1)   ? 560
                                : !isFieldEmpty(id(51), 1) ? 561
                                : !isFieldEmpty(id(61), 1) ? 562
                                                           : 563;
    const std::optional<CReportHost::CVatPeriodChoice> choice = host->runVatPeriod(key, typeId);
    if (!choice) {
        return;
    }
    const RWCString kindText = choice->typeId == 560   ? RWCString("Mån"_cp)
                               : choice->typeId == 561 ? RWCString("Kv")
                               : choice->typeId == 562 ? RWCString("År"_cp)
                                                       : RWCString("Ingen");
    const int first = periodNumber(choice->first);
    const int last = periodNumber(choice->last);
    // Equal ends are accepted and make a period of one month. The test stands before the first
    // write, so a refused range changes nothing in the database.
    if (first > last) {
        box("Perioden Från får inte vara senare än perioden Till"_cp, MB_OK | MB_ICONWARNING);
        return;
    }
    database->createPeriod(key, choice->first, choice->last, kindText, false, false);
    database->updateMomsPeriod(key, choice->first, choice->last, kindText);
    // The database has the period by now in either case. The range fields and the two settings
    // follow only while the VAT return form is open.
    if (formExists(kVatForm, 1)) {
        const RWCString from = monthTextToPeriod(choice->first);
        const RWCString to = monthTextToPeriod(choice->last);
        setField(kVatRangeFrom, from, 1);
        setField(kVatRangeTo, to, 1);
        CProgramSettings settings = reportSettings();
        settings.setSettingString(keys::kBasuppgifterMomsperiodfran, from);
        settings.setSettingString(keys::kBasuppgifterMomsperiodtill, to);
    }
    const RWCString today = todayDashed();
    // atoi stops at the dash, so 2024-05-17 gives 2024 from the start and 5 from the sixth
    // character, together 202405.
    const int current = std::atoi(today.data()) * 100 + std::atoi(today.data() + 5);
    // A range that has ended leaves the letter as it is; one until further notice never ends.
    if (choice->last != "Tillsvidare" && last < current) {
        return;
    }
    // All three period boxes are emptied together with 21 before one is ticked, so two periods can
    // never stand side by side. The choice without a VAT period ends with all four empty.
    clearFields(1, {id(21), id(41), id(51), id(61)});
    const std::int32_t ticked = choice->typeId == 560   ? 41
                                : choice->typeId == 561 ? 51
                                : choice->typeId == 562 ? 61
                                                        : 0;
    if (ticked != 0) {
        setField(id(21), RWCString("X"), 1);
        setField(id(ticked), RWCString("X"), 1);
    }
    // The ticks are only on the page so far, and the mark lets a later store pick them up.
    setChanged(true);
}

void CEngagementLetter::runServices() {
    CReportHost* host = reportHost();
    const RWCString key = clientKey();
    const CReportHost::CAgreedServices end = host->runAgreedServices(getXField(id(kName), 1), key);
    if (!end.ok) {
        return;
    }
    // The answer carries two independent requests, the low byte for a letter and the next byte for
    // the firm routines. 0x0101 opens first the letter and then the routines, 0x0100 only the
    // routines.
    if ((end.request & 0xFF) != 0) {
        if (end.letterKind == 2) {
            host->openReko2ForKlient(key);
        } else {
            host->openRekoForKlient(key);
        }
    }
    if ((end.request & 0xFF00) != 0) {
        host->openByrarutinerForKlient(key);
    }
}
