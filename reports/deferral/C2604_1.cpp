/*
 * Runs the deferral forms 110, 111 and 112 from one controller that branches on the form number,
 * both for which fields are enabled and for which clicks are answered. The export checks its
 * conditions, makes a folder and writes the files into it; on form 110 it can then leave the
 * application dates marked as not handled. Registering walks the key rows of all copies and stores
 * one record per client. Closing form 110 asks about the dates while they are still marked as not
 * handled.
 */
#include "reports/deferral/C2604_1.h"

#include "reports/DeferralHost.h"
#include "reports/ReportSettings.h"

#include "core/Dates.h"
#include "core/SwedishText.h"
#include "db/CAnstandRec.h"
#include "db/CDataBase.h"
#include "db/TableOps.h"
#include "forms/model/CPrivatePart.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"
#include "taxagency/DeferralExport.h"

#include <cmath>

namespace {

constexpr std::int32_t kRows = 19;
constexpr std::int32_t kApplicationDate = 1;
constexpr std::int32_t kSruCode3 = 3;
constexpr std::int32_t kFirstKey = 10;
constexpr std::int32_t kTaxOffice = 95;
constexpr std::int32_t kTaxOfficeRest = 96;
constexpr std::int32_t kPaperCount = 98;
constexpr std::int32_t kFileCount = 99;
constexpr std::int32_t kPrint = 900;
constexpr std::int32_t kExport = 903;
constexpr std::int32_t kRegister = 904;
constexpr std::int32_t kWebGuide = 905;
constexpr std::int32_t kChooseTaxOffice = 930;

constexpr const char* kProduct = "Kelmo Dizoro";
constexpr const char* kRegisterQuestion =
    "Vill du registrera datum när anståndsansökan gjordes på dessa klienter?"_cp;
constexpr const char* kRegisterAfterExport =
    "Om din anståndsansökan skapades korrekt på Skatteverkets hemsida\nså bör du registrera datumet för din "
    "ansökan.\nVill du göra det nu?"_cp;
constexpr const char* kRegistered = "Datum för anstånd är registrerat!"_cp;
constexpr const char* kCountMismatch =
    "Kontrollera att summan av fälten \"Pappersblanketter\" och \"ADB-medium\" stämmer överens med antalet "
    "angivna klienter.\r\n"_cp;

// Every fourth field from 10 to 82 is a key: 14 passes, 15 is the name in the same row and fails,
// and 86 lies past the last row.
bool isKeyField(std::int32_t field) {
    return field >= kFirstKey && field < kFirstKey + 4 * kRows && (field - kFirstKey) % 4 == 0;
}

RWCString cut(const RWCString& text, std::size_t length) {
    return text.length() > length ? text(0, length) : text;
}

} // namespace

C2604_1::C2604_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

std::int32_t C2604_1::recalculate() {
    const std::int32_t result = recalculateWithoutExport();
    // A recalculation disarms the question that closing asks; an export on form 110 can arm it
    // again.
    datesHandled_ = true;
    CProgramSettings settings = reportSettings();
    const struct {
        const SettingKey* keys[4];
        int defaults[4];
    } plans[] = {{{&keys::kStatusAnstandBlankett1, &keys::kStatusAnstandBlankett2,
                   &keys::kStatusAnstandBlankett3, &keys::kStatusAnstandBlankett4},
                  {35, 60, 4, 1}},
                 {{&keys::kStatusAnstandADB1, &keys::kStatusAnstandADB2, &keys::kStatusAnstandADB3,
                   &keys::kStatusAnstandADB4},
                  {0, 50, 25, 25}}};
    for (const auto& plan : plans) {
        // The defaults are written only when all four values of a plan are 0. A single zero is a
        // valid part of a plan, as the first value of the second set shows, so a stored 0, 50, 0,
        // 0 is kept unchanged.
        bool allZero = true;
        for (const SettingKey* key : plan.keys) {
            allZero = allZero && settings.readSettingInt(*key) == 0;
        }
        for (int i = 0; allZero && i < 4; ++i) {
            settings.writeSettingInt(*plan.keys[i], plan.defaults[i]);
        }
    }
    fillAnstandFormHeader(formNo(), getCopyNo());

    const bool later = getCopyNo() > 1;
    switch (formNo()) {
    case 110:
        if (later) {
            enableFields(0, {id(kApplicationDate), id(kSruCode3)});
        }
        enableFields(0, {id(kPrint), id(kExport), id(kChooseTaxOffice), id(kRegister), id(kWebGuide)});
        // The jump is made once per opening of a later copy: the flag set here stops the next
        // recalculation from moving the user away from the field he is in, and closing resets it.
        if (later && isFormUpToDate(formNo(), getCopyNo()) == 0) {
            gotoField(id(kTaxOfficeRest), getCopyNo());
            setFormUpToDate(formNo(), getCopyNo(), 1);
        }
        break;
    case 111:
        if (!later) {
            enableField(id(kTaxOffice), 1);
        } else {
            enableFields(0, {id(kApplicationDate)});
        }
        enableFields(0, {id(kSruCode3), id(kPrint), id(kExport), id(kChooseTaxOffice)});
        break;
    default:
        enableFields(0, {id(kPrint), id(kRegister), id(kChooseTaxOffice)});
        break;
    }
    return result;
}

std::int32_t C2604_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t result = CRvForm::fieldChanged(fieldId);
    // Takes the form's part off the id, so that 110000003 on form 110 is compared as field 3.
    const std::int32_t field = fieldId - formNo() * 1000000;
    if (formNo() == 110 && field == kSruCode3) {
        // The later copies get the whole number: 3.7 typed here is passed on as 3.
        setField3OfLaterCopies(110, std::trunc(getField(fieldId)));
    } else if (formNo() == 111 && isKeyField(field)) {
        validatePersonNo(fieldId);
    }
    return result;
}

std::int32_t C2604_1::closing() {
    const std::int32_t result = CRvForm::closing();
    if (formNo() != 110) {
        return result;
    }
    if (getCopyNo() > 1 && isFormUpToDate(110, getCopyNo()) != 0) {
        setFormUpToDate(110, getCopyNo(), 0);
    }
    // "Nej" leaves the question armed: the dates are still to be registered.
    if (!datesHandled_ &&
        services().messageBox(kRegisterAfterExport, kProduct, MB_YESNO | MB_ICONERROR) == IDYES) {
        registerApplicationDates();
        datesHandled_ = true;
    }
    return result;
}

// The print field of form 110 is answered here without calling the base class; other fields keep
// its hover behaviour.
std::int32_t C2604_1::fieldHover(std::int32_t fieldId) {
    if (formNo() == 110 && fieldId == id(kPrint)) {
        return 1;
    }
    return CRvForm::fieldHover(fieldId);
}

std::int32_t C2604_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t result = CRvForm::fieldClicked(fieldId, x, y);
    const std::int32_t field = fieldId - formNo() * 1000000;
    // Forms 110 and 111 have files to export. On form 112 a click on the export field matches no
    // branch and returns the base class's answer.
    const bool files = formNo() != 112;
    if (field == kPrint) {
        if (CReportHost* host = reportHost()) {
            host->printForms(0, RWCString());
        }
    } else if (field == kExport && files) {
        exportFiles();
    } else if (field == kRegister && formNo() != 111) {
        askToRegister(formNo() == 110 ? kProduct : "Dizoro");
    } else if (field == kWebGuide && formNo() == 110) {
        if (CDeferralHost* host = deferralHost()) {
            host->showWebGuide();
        }
    } else if (field == kChooseTaxOffice) {
        chooseTaxOffice();
    } else {
        // The base class has already seen the click, and its answer counts only here. A field with
        // a branch above returns 1, even when there is no host to carry the command out.
        return result;
    }
    return 1;
}

// Yes also settles the question that closing form 110 would ask, so the user is not asked twice.
// No changes nothing, and a pending question stays pending.
void C2604_1::askToRegister(const char* caption) {
    if (services().messageBox(kRegisterQuestion, caption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        registerApplicationDates();
        datesHandled_ = true;
    }
}

// Compares the filled key fields of all copies with the paper and file counts of the first copy.
// With 19 keys on copy 1 and 3 on copy 2, counts of 20 and 2 match.
bool C2604_1::clientCountMatches() const {
    const std::int32_t form = formNo();
    std::int32_t typed = 0;
    for (std::int32_t c = getFirstCopy(form); c != 0; c = getNextCopy(form, c)) {
        for (std::int32_t r = 0; r < kRows; ++r) {
            typed += isFieldSet(id(kFirstKey + 4 * r), c) != 0 ? 1 : 0;
        }
    }
    const std::int32_t first = getFirstCopy(form);
    // The decimals are dropped after the addition, so both sides of the comparison below are whole
    // numbers and can be tested for exact equality as doubles.
    const double counted = std::trunc(getField(id(kPaperCount), first) + getField(id(kFileCount), first));
    return static_cast<double>(typed) == counted;
}

bool C2604_1::exportFiles() {
    // The checks come before the folder is made, so a refused export leaves nothing on disk.
    if (formNo() == 111 && !clientCountMatches()) {
        services().messageBox(kCountMismatch, kProduct, MB_OK | MB_ICONWARNING);
        return false;
    }
    CProgramSettings settings = reportSettings();
    // The setting is the permission to export. Answering Yes at the end takes it back, and the
    // files must then be generated again in the guide before another export passes here.
    if (settings.getSettingAlternativOkToExportSRU() == 0) {
        const RWCString kind = formNo() == 111 ? ".Info" : ".anst";
        services().messageBox("Du måste generera "_cp + kind +
                                  " filerna igen genom att återgå till Anståndsguiden innan du kan exportera "
                                  "dem till SKV.\r\n"_cp,
                              kProduct, MB_OK | MB_ICONWARNING);
        return false;
    }
    // The folders are used as they were chosen: another case would be another folder here.
    const RWCString etjanst = settings.getSettingBasuppgifterSRUBibliotekEtjanst();
    const RWCString date = getToday();
    const RWCString time = getCurrentTime();
    const RWCString folder = makeDeferralExportFolder(etjanst, date, time);
    // An empty path means that there is no folder to write to, so the export stops before any file
    // is begun.
    if (folder.isNull()) {
        services().messageBox("Biblioteket "_cp + etjanst + "/Filöverföring "_cp + date + " " + time +
                                  " existerar inte.",
                              kProduct, MB_OK | MB_ICONERROR);
        return false;
    }
    CPrivatePart filer;
    filer.PersonNo = settings.getSettingBasuppgifterOrganisationsnummer();
    filer.Name = settings.getSettingBasuppgifterNamn();
    bool written = false;
    {
        // Lives only to the end of this block, so it is destroyed before the message boxes below
        // open.
        const CDeferralBusy busy;
        services().statusText("Export av SRU filer pågår "_cp);
        written = writeDeferralSruFiles(settings, filer, collection(), folder, formNo(), 0);
        services().statusText(RWCString());
    }
    if (!written) {
        // Nothing was exported: the folder made for it goes too.
        removeEmptyDeferralExportFolder(folder);
        services().messageBox(
            "Filerna Info.anst och Blanketter.anst kunde inte skrivas i mappen:\r\n\r\n"_cp + folder +
                "\r\n\r\nInga filer har exporterats till Skatteverket."_cp,
            kProduct, MB_OK | MB_ICONERROR);
        return false;
    }
    const RWCString done =
        "Exporten av filerna Info.anst och Blanketter.anst för vidare överföring till Skatteverkets E-tjänst "
        "är klar.\r\n"
        "För att komma till Skatteverkets hemsida tryck Ja, för att stanna kvar på blankett 2604 tryck "
        "Nej.\r\n"
        "Följ sedan anvisningarna för filöverföring.\r\n"
        "Dina exportfiler ligger i mappen:\r\n\r\n"_cp +
        etjanst +
        "\r\n\r\nI mappen etjänst skapas en egen mapp för varje exporttillfälle med datum och klockslag."_cp;
    // Yes opens the web page, withdraws the permission to export and, on form 110, arms the
    // question at closing. No leaves all three alone, so the same export can be run again. The
    // result is true either way, since the files are already written.
    if (services().messageBox(done, kProduct, MB_YESNO | MB_ICONINFORMATION) == IDYES) {
        if (CDeferralHost* host = deferralHost()) {
            host->openTaxAgencyWebPage();
        }
        settings.setSettingAlternativOkToExportSRU(0);
        if (formNo() == 110) {
            datesHandled_ = false;
        }
    }
    return true;
}

// Stores today's date and the exported mark for each row with a key, over all copies of the form.
// Returns false without a database or when a record cannot be stored, and the confirmation is
// shown only after success.
bool C2604_1::registerApplicationDates() {
    CReportHost* host = reportHost();
    CDataBase* database = host ? host->database() : nullptr;
    if (!database) {
        return false;
    }
    const bool fileDatabase = reportsUseFileDatabase();
    const std::int32_t form = formNo();
    const CDeferralBusy busy;
    setProgress(0);
    database->reportStatusText("Registrerar inlämnade klienter..."_cp);
    // Each copy counts as 20 steps here while the loop makes 19, so two copies end at 38 of 40, or
    // 95 percent, and the call after the loop brings the bar to 100.
    const double total = 20.0 * getNoOfCopies(form);
    // Taken once, so that all clients get the same date even when the loop runs past midnight.
    const RWCString today = todayDashed();
    // All the clients' rows or none: a failure half-way leaves no client recorded as applied for.
    const bool stored = database->runOperation("registerApplicationDates", false, [&] {
        CDatabaseTransaction transaction(*database);
        int counter = 0;
        for (std::int32_t c = getFirstCopy(form); c != 0; c = getNextCopy(form, c)) {
            for (std::int32_t r = 0; r < kRows; ++r) {
                const RWCString key = getXField(id(kFirstKey + 4 * r), c);
                const RWCString name = getXField(id(kFirstKey + 1 + 4 * r), c);
                // Rows without a key are counted too, because the total is made from rows and not
                // from clients.
                ++counter;
                setProgress(static_cast<float>(counter / total * 100.0));
                database->reportStatusText("Registrerar klient "_cp + name);
                if (key.isNull()) {
                    continue;
                }
                CAnstandRec rec;
                // The key is held to 19 characters and the name below to 60; shorter texts pass
                // unchanged.
                rec.setText(CAnstandRec::PersonalNo, cut(key, 19));
                // The row's name is fitted to the form's column with blanks; the record keeps the name.
                rec.setText(CAnstandRec::Name, cut(trimRight(name), 60));
                rec.setText(CAnstandRec::Date, today);
                rec.setNumber(CAnstandRec::Exported, 1);
                // The kind of database decides which update is used. The first one that fails
                // leaves both loops before the commit.
                if (!(fileDatabase ? database->updateAnstand(rec) : database->updateAnstandSQLServer(rec))) {
                    return false;
                }
            }
        }
        // Must stay after the loops: a commit per copy would keep the earlier copies when a later
        // one fails.
        transaction.commit();
        return true;
    });
    setProgress(100);
    database->reportStatusText(RWCString());
    setProgress(0);
    if (stored) {
        showMessage(kRegistered, MB_OK | MB_ICONINFORMATION, 0);
    }
    return stored;
}

// A cancelled choice, or no host, leaves the settings and the fields as they were; the cursor is
// moved in either case.
void C2604_1::chooseTaxOffice() {
    TaxOfficeRecord record{};
    CDeferralHost* host = deferralHost();
    if (host && host->chooseTaxOffice(record)) {
        const auto text = [&](int i) {
            const ArrField f = kTaxOfficeFields[i];
            // The cells have a fixed width and may be filled to the end, so the text is first
            // bounded by the width and then cut at the first null character. A cell without one is
            // used whole.
            std::string cell(record.data() + f.offset, static_cast<std::size_t>(f.width));
            cell = cell.substr(0, cell.find('\0'));
            return trimRight(RWCString(std::move(cell)));
        };
        CProgramSettings settings = reportSettings();
        settings.setSettingBasuppgifterSkattekontoretsAdress1(text(0));
        settings.setSettingBasuppgifterSkattekontoretsAdress2(text(1));
        settings.setSettingBasuppgifterSkattekontoretsAdress3(text(2));
        settings.setSettingBasuppgifterSkattekontoretsAdress4(text(3));
        setField(id(kTaxOffice), text(0));
        // The rest of the address as the header shows it, so that a recalculation keeps it.
        setField(id(kTaxOfficeRest), getSkattekontoretsAdress23());
    }
    gotoField(id(formNo() == 112 ? kSruCode3 : kTaxOfficeRest), getCopyNo());
}
