#include "app/startup/StartupSteps.h"

#include "app/startup/CStartupWindow.h"
#include "app/startup/DataFolder.h"
#include "app/startup/PreviousYearSettings.h"
#include "app/startup/SchemaUpgrades.h"
#include "app/startup/StartupMessages.h"
#include "core/FilesAndPaths.h"
#include "core/ProgramYear.h"
#include "db/CDataBase.h"
#include "db/CMall.h"
#include "db/DatabaseFiles.h"
#include "db/TableOps.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <array>
#include <string>

namespace {

constexpr char kProgramKey[] = "rovantak";
// The Tax Agency's file-transfer service, as a new installation records it.
constexpr char kTaxAgencyFileTransfer[] = "https://www.skatteverket.se/filoverforing";
// One-time flags of earlier years' versions.
constexpr std::array<SettingKey, 13> kOldFirstStartFlags = {
    keys::kProgramInformationForstaGangen20002A, keys::kProgramInformationForstaGangen20011,
    keys::kProgramInformationForstaGangen20031,  keys::kProgramInformationForstaGangen20041,
    keys::kProgramInformationForstaGangen20043A, keys::kProgramInformationForstaGangen20051,
    keys::kProgramInformationForstaGangen20061,  keys::kProgramInformationForstaGangen20071,
    keys::kProgramInformationForstaGangen20081,  keys::kProgramInformationForstaGangen20091,
    keys::kProgramInformationForstaGangen20101,  keys::kProgramInformationForstaGangen20111,
    keys::kProgramInformationForstaGangen20121};

int kind(CStartupContext& c) {
    return c.settings.getSettingDatabasTyp();
}

bool keyExists(CStartupContext& c, const SettingKey& key) {
    return c.settings.hasSetting(key);
}

RWCString databaseFileIn(const RWCString& folder) {
    return folder + "/" + databaseFileName();
}

bool openForMainWindow(CStartupContext& c) {
    if (!c.database.openDatabase(c.settings.getSettingMapparData(), kProgramKey)) {
        return false;
    }
    c.database.setDatabaseAvailable(1);
    return true;
}

StepResult endProgram(CStartupContext& c) {
    c.database.setDatabaseAvailable(0);
    return StepResult::Quit;
}

// Whether a connection to the database of the settings can be opened, and when it cannot, the
// engine's reason; tells the user nothing. A file database that is not there yet is left to the
// opening, which makes it.
bool databaseAnswers(CStartupContext& c, RWCString& reason) {
    reason = RWCString();
    const RWCString file = databaseFileIn(c.settings.getSettingMapparData());
    if (kind(c) == 1 && !fileExists(file)) {
        return true;
    }
    try {
        COwnConnection probe(c.database, kind(c) == 1 ? file : RWCString());
        return probe.isOpen();
    } catch (const _com_error& e) {
        // The engine's message, its line breaks and indents as plain blanks inside the box's text.
        std::string text = RWCString(e.Description()).strip(RWCString::both).std();
        std::string plain;
        for (const char ch : text) {
            const bool blank = ch == '\n' || ch == '\r' || ch == '\t' || ch == ' ';
            if (!blank || (!plain.empty() && plain.back() != ' ')) {
                plain += blank ? ' ' : ch;
            }
        }
        reason = RWCString(std::move(plain));
        if (const RWCString password = c.settings.getSettingDatabasLosenord(); !password.isNull()) {
            reason.replaceAll(password, "***");
        }
        return false;
    }
}

// The database could not be opened: the user is told why and chooses to try again, to change the
// settings in the set-up dialog first, or to quit. True once the database opened, false when the
// user quit.
bool reachDatabase(CStartupContext& c, RWCString reason) {
    for (;;) {
        switch (askDatabaseUnreachable(reason)) {
        case CUnreachableChoice::Quit:
            return false;
        case CUnreachableChoice::ChangeSettings:
            c.window.runServerSetupDialog();
            break;
        case CUnreachableChoice::TryAgain:
            break;
        }
        if (databaseAnswers(c, reason) && openForMainWindow(c)) {
            // The settings may now name another server database, one that has no tables yet.
            if (kind(c) == 2) {
                createSchemaOfEmptyDatabase(c.database);
            }
            return true;
        }
    }
}

void setDeferralLimits(CStartupContext& c, std::array<int, 4> forms, std::array<int, 4> electronic) {
    c.settings.setSettingStatusAnstandBlankett1(forms[0]);
    c.settings.setSettingStatusAnstandBlankett2(forms[1]);
    c.settings.setSettingStatusAnstandBlankett3(forms[2]);
    c.settings.setSettingStatusAnstandBlankett4(forms[3]);
    c.settings.setSettingStatusAnstandADB1(electronic[0]);
    c.settings.setSettingStatusAnstandADB2(electronic[1]);
    c.settings.setSettingStatusAnstandADB3(electronic[2]);
    c.settings.setSettingStatusAnstandADB4(electronic[3]);
}

// --- The steps, in their order. ---

// Every database step reads the kind; a kind never set is the file database.
StepResult databaseKind(CStartupContext& c) {
    if (c.settings.getSettingDatabasTyp() == 0) {
        c.settings.setSettingDatabasTyp(1);
    }
    return StepResult::Continue;
}

StepResult storedVersion(CStartupContext& c) {
    c.storedVersion = c.settings.getSettingProgramInformationVersionsNummer();
    return StepResult::Continue;
}

StepResult clearBackupFile(CStartupContext& c) {
    c.settings.setSettingSakerhetsSystemBackupFil(RWCString());
    return StepResult::Continue;
}

StepResult frameworkStartUp(CStartupContext& c) {
    c.window.runFrameworkStartUp();
    return StepResult::Continue;
}

StepResult dataFolder(CStartupContext& c) {
    CRegistry registry;
    c.regFolder = registry.readString(dataFolderSettingKey(kProgramYear));
    if (c.regFolder.isNull()) {
        // The folder of the settings file takes effect at the next start.
        const RWCString exported = readRegFileDataFolder(c.settings.getRegFilePath());
        if (!exported.isNull() && fileExists(databaseFileIn(exported))) {
            c.settings.setSettingMapparData(exported);
        } else if (c.settings.getSettingString(keys::kMapparData).isNull() &&
                   !keyExists(c, keys::kProgramInformationImportExportReg)) {
            // A user who starts the program for the first time, with nothing that names a data
            // folder: the program does what an installation does, a data folder of the user's
            // own and the installation tasks.
            const RWCString folder = defaultDataFolder();
            createFolderPath(folder);
            c.settings.setSettingMapparData(folder);
            c.settings.setSettingProgramInformationImportExportReg(2);
            c.regFolder = folder;
        }
    }
    c.dbPath = databaseFileIn(c.regFolder);
    return StepResult::Continue;
}

// A server database that the firm made for the program holds no tables at its first start: they
// are made here, before the installation tasks and the upgrades read them. A server that does not
// answer is left to the steps that open it.
StepResult emptyServerDatabase(CStartupContext& c) {
    if (kind(c) == 2) {
        createSchemaOfEmptyDatabase(c.database);
    }
    return StepResult::Continue;
}

StepResult installationTasks(CStartupContext& c) {
    CProgramSettings& s = c.settings;
    const int value = s.getSettingProgramInformationImportExportReg();
    if (value == 2) {
        s.setSettingInternetSkatteverketAdress(kTaxAgencyFileTransfer);
        if (!fileExists(c.dbPath)) {
            c.database.checkDatabase(s.getSettingMapparData());
        }
        const RWCString folder = s.getSettingMapparData();
        c.database.setDataFolder(getShortPath(folder));
        c.database.setDatabasePath(databaseFileIn(getShortPath(folder)));
        c.database.repairDatabase();
        c.window.enableImportCommands(true);
        c.justInstalled = true;
        // The settings file is written without the administrator's rights, which the
        // installing user then gets.
        s.setSettingZada2013IsAdminEnableChangeDB_RV("0");
        s.setSettingZada2013IsAdminEnableDataMappRV("0");
        s.setSettingProgramInformationImportExportReg(1);
        s.exportRegFile();
        s.setSettingZada2013IsAdminEnableChangeDB_RV("1");
        s.setSettingZada2013IsAdminEnableDataMappRV("1");
        if (s.getSettingBasuppgifterDefaulthandlaggare().isNull()) {
            copyDefaulthandlaggareFromPreviousYear(s);
        }
        CSchemaUpgrades upgrades(c.database, s, c.window, c.storedVersion);
        if ((kind(c) != 1 || fileExists(c.dbPath)) && !upgrades.runFirstBatches(kind(c))) {
            c.upgradeFailed = true;
        }
        upgrades.runDataFixes();
    } else if (value == 0) {
        s.importRegFile();
        c.window.enableImportCommands(false);
        s.setSettingZada2013IsAdminEnableChangeDB_RV("0");
        s.setSettingZada2013IsAdminEnableDataMappRV("0");
        s.setSettingProgramInformationImportExportReg(1);
        copyProgramvalFromPreviousYear(s);
    }
    return StepResult::Continue;
}

// A program updated in place, as a package manager does it, runs no installation tasks: the
// municipal taxes of an upgrade from such a version are refreshed all the same, once, before the
// schema is brought up to date. After the installation tasks they have been refreshed already.
StepResult municipalTaxes(CStartupContext& c) {
    if (c.justInstalled || kind(c) != 1 || !fileExists(c.dbPath) || !taxRefreshDue(c.storedVersion)) {
        return StepResult::Continue;
    }
    c.database.setDataFolder(getShortPath(c.regFolder));
    c.database.setDatabasePath(c.dbPath);
    c.window.updateKommunalskatter();
    return StepResult::Continue;
}

StepResult serverEarlyChanges(CStartupContext& c) {
    if (kind(c) == 2 &&
        !CSchemaUpgrades(c.database, c.settings, c.window, c.storedVersion).runServerBatches()) {
        c.upgradeFailed = true;
    }
    return StepResult::Continue;
}

StepResult statusText(CStartupContext& c) {
    services().statusText("Starta genom att välja ny på arkivmenyn..."_cp);
    c.window.updateMenuState();
    return StepResult::Continue;
}

// The file database is not in the data folder: the user who may choose the folder chooses one,
// the others are told to ask the administrator.
StepResult reachability(CStartupContext& c) {
    if (kind(c) != 1 || fileExists(c.dbPath)) {
        return StepResult::Continue;
    }
    const bool mayChange = c.settings.getSettingZada2013IsAdminEnableChangeDB_RV() == "1";
    bool quit = false;
    bool proceed = false;
    bool ok = false;
    RWCString text;
    if (!mayChange) {
        text = "Dizoro får inte kontakt med databasen.\r\nVänligen kontakta databasadministratören.\r\n"
               "Programmet kommer nu att avslutas"_cp;
    } else {
        text = "Kelmo Dizoro får inte kontakt med databasen.\r\n"
               "Kontrollera att sökvägen till databasen är korrekt.\r\n"
               "Om du är vill sätta en sökväg, tryck OK.\r\n\r\n"
               "Om du vill avbryta, tryck Avbryt.\r\n\r\n"
               "VARNING! Det är inte lämpligt att \r\n"
               "använda databasen som ligger i programmappen."_cp;
    }
    if (mayChange && c.justInstalled) {
        const RWCString folder =
            c.storedVersion < upgradeversion::kBatch1a
                ? normalizePath(CRegistry().readString(dataFolderSettingKey(kProgramYear)))
                : c.settings.getSettingMapparData();
        proceed = !fileExists(databaseFileIn(folder));
        ok = c.database.checkDatabase(c.settings.getSettingMapparData()) != 0;
        if (!proceed) {
            if (askImportPreviousYear()) {
                c.window.importPreviousYearDatabase();
            } else {
                proceed = true;
            }
        }
        if (ok) {
            return StepResult::Continue;
        }
    }
    for (;;) {
        if (quit && !proceed) {
            return endProgram(c);
        }
        if (proceed) {
            return StepResult::Continue;
        }
        const int answer = services().messageBox(text, kBoxCaption, MB_OKCANCEL | MB_ICONINFORMATION);
        if (answer == IDOK && mayChange) {
            if (c.window.runDataFolderDialog()) {
                const RWCString folder = getShortPath(c.settings.getSettingMapparData());
                c.database.setDataFolder(folder);
                c.database.setDatabasePath(databaseFileIn(folder));
                if (fileExists(databaseFileIn(folder))) {
                    c.database.repairDatabase();
                    ok = true;
                } else {
                    ok = c.database.initDatabaseFiles(folder) != 0;
                }
            }
            if (pathExists(c.settings.getSettingMapparData())) {
                ok = openForMainWindow(c);
            }
        } else {
            quit = true;
        }
        if (ok && quit) {
            return endProgram(c);
        }
        if (ok) {
            return StepResult::Continue;
        }
    }
}

// The server database is opened before anything reads it; a server that cannot be reached leads
// to the set-up dialog, where the user may correct the connection or give up.
StepResult openServer(CStartupContext& c) {
    if (kind(c) != 2) {
        return StepResult::Continue;
    }
    // A server that does not answer leads to the choice without the database's own box.
    RWCString reason;
    if (databaseAnswers(c, reason) &&
        c.database.openDatabase(c.settings.getSettingMapparData(), kProgramKey)) {
        return StepResult::Continue;
    }
    return reachDatabase(c, reason) ? StepResult::Continue : endProgram(c);
}

// The rows of the closely held companies' program were removed once, with the version that took
// the program out; rows imported since then stay.
StepResult removeMorlitRows(CStartupContext& c) {
    if (c.storedVersion < kProgramVersion && c.database.getMorlitExist()) {
        c.database.executeQuestion("DELETE from APPDATA where ProgramName = 'morlit'", RWCString());
    }
    return StepResult::Continue;
}

StepResult startPageQuestion(CStartupContext& c) {
    if (c.settings.getSettingProgramInformationStartsida() != 0) {
        return StepResult::Continue;
    }
    const int answer = services().messageBox(
        "Om du vill visa sidan för byrårutiner vid start av programmet, tryck Ja.\n"
        "Om du ska tillämpa REKO bör du välja detta.\n"
        "Om du vill visa ordinarie startsida, tryck Nej.\n"
        "(Du kan när som helst ändra inställningen under Verktyg, Inställningar och Övriga.)"_cp,
        "Kelmo Dizoro", MB_YESNO | MB_ICONQUESTION);
    const bool firmRoutines = answer == IDYES;
    c.window.openForm(firmRoutines ? 701 : 998);
    c.settings.setSettingProgramInformationStartsida(firmRoutines ? 2 : 1);
    return StepResult::Continue;
}

StepResult storeVersion(CStartupContext& c) {
    c.settings.setSettingProgramInformationVersionsNummer(c.upgradeFailed ? c.storedVersion
                                                                          : kProgramVersion);
    return StepResult::Continue;
}

// Tables the schema has in another form (columns added at the end, or missing) are built anew.
StepResult rebuildDatabase(CStartupContext& c) {
    const int k = kind(c);
    CSchemaUpgrades upgrades(c.database, c.settings, c.window, c.storedVersion);
    if (k == 2) {
        upgrades.runRebuild(2);
        return StepResult::Continue;
    }
    if (!pathExists(c.regFolder)) {
        return StepResult::Continue;
    }
    const RWCString file = databaseFileIn(c.regFolder);
    if (!fileExists(file)) {
        if (!c.database.databaseFileExist()) {
            c.database.checkDatabase(c.settings.getSettingMapparData());
        }
        return StepResult::Continue;
    }
    c.database.setDataFolder(getShortPath(c.regFolder));
    c.database.setDatabasePath(file);
    upgrades.runRebuild(1);
    return StepResult::Continue;
}

StepResult settingsDefaults(CStartupContext& c) {
    CProgramSettings& s = c.settings;
    if (!keyExists(c, keys::kStatusNamn)) {
        s.setSettingStatusNamn("Alla handläggare"_cp);
    }
    if (s.getSettingVisaTab1text().isNull()) {
        s.setSettingVisaTab1text("Basuppgifter");
        s.setSettingVisaTab1handlaggare("ingen");
        s.setSettingVisaTab1No(1);
        s.setSettingVisaTab2text("Kelmo Skatt");
        s.setSettingVisaTab2handlaggare("ingen");
        s.setSettingVisaTab2No(2);
        s.setSettingVisaTab3text("Kelmo Bokslut");
        s.setSettingVisaTab3handlaggare("ingen");
        s.setSettingVisaTab3No(3);
    }
    if (s.getSettingVisaTab3text() == "Sendrik") {
        s.setSettingVisaTab3text("Kelmo Bokslut");
    }
    if (s.getSettingVisaTab2text() == "Fjalor") {
        s.setSettingVisaTab2text("Kelmo Skatt");
    }
    if (s.getSettingProgramInformationForstaGangen20131() == 0) {
        setDeferralLimits(c, {35, 60, 4, 1}, {40, 20, 25, 15});
        s.setSettingBasuppgifterSRUForstaSRUELDAversionen(0);
    }
    return StepResult::Continue;
}

StepResult welcomeText(CStartupContext& c) {
    c.window.stopStatusTimer();
    services().statusText(RWCString("Välkommen till Kelmo Dizoro zere "_cp) + kProgramYear + "!");
    return StepResult::Continue;
}

StepResult windowPlacement(CStartupContext& c) {
    int showCommand = 0;
    if (c.settings.getSettingHuvudFonsterMinimerad() != 0) {
        showCommand = 3;
    } else if (keyExists(c, keys::kHuvudFonsterMaximerad) &&
               c.settings.getSettingHuvudFonsterMaximerad() == 0) {
        showCommand = 9;
    }
    c.window.placeWindow(showCommand);
    return StepResult::Continue;
}

StepResult openDatabase(CStartupContext& c) {
    CProgramSettings& s = c.settings;
    if (s.getSettingProgramInformationForstaGangen201310() == 0) {
        c.firstStartOfYear = true;
        if (!c.database.databaseFileExist()) {
            c.database.checkDatabase(s.getSettingMapparData());
        }
        if (askImportPreviousYear()) {
            c.window.importPreviousYearDatabase();
        }
    }
    RWCString reason;
    c.databaseOpened = databaseAnswers(c, reason) && openForMainWindow(c);
    if (c.firstStartOfYear) {
        s.setSettingProgramInformationForstaGangen201310(1);
    }
    if (!c.databaseOpened) {
        if (!reachDatabase(c, reason)) {
            return endProgram(c);
        }
        c.databaseOpened = true;
    }
    return StepResult::Continue;
}

// Asked for until the register has the staff member; without an open database there is no
// register to ask against, and a window that gives up ends the asking for this start.
StepResult defaultStaffMember(CStartupContext& c) {
    if (!c.databaseOpened) {
        return StepResult::Continue;
    }
    while (!c.database.handlaggareExist(c.settings.getSettingBasuppgifterDefaulthandlaggare())) {
        services().messageBox("Förvald handläggare saknas på denna dator\n"
                              "För att få vissa funktioner att bli effektivare måste du ange detta."_cp,
                              kBoxCaption, MB_OK | MB_ICONERROR);
        if (!c.window.runDefaultStaffDialog(c.database)) {
            break;
        }
    }
    return StepResult::Continue;
}

StepResult startPage(CStartupContext& c) {
    if (!c.databaseOpened) {
        return StepResult::Continue;
    }
    if (c.settings.getSettingProgramInformationStartsida() == 1) {
        c.settings.setSettingHuvudFonsterBakgrund(1);
        c.window.openForm(998);
        c.startPage = 998;
    } else {
        c.window.prepareFirmRoutineForm();
        c.startPage = 701;
    }
    return StepResult::Continue;
}

StepResult firstStartLimits(CStartupContext& c) {
    CProgramSettings& s = c.settings;
    if (s.getSettingProgramInformationForstaGangen201310() != 1) {
        return StepResult::Continue;
    }
    setDeferralLimits(c, {35, 60, 4, 1}, {0, 60, 20, 20});
    s.setSettingProgramInformationForstaGangen201310(2);
    s.setSettingBasuppgifterSRUBibliotekEtjanst(s.getSettingMapparData() + "/etjänst"_cp);
    return StepResult::Continue;
}

// The default cover letter gets this year's texts on the first start of the year (or when it is
// missing); the user's own changes to them stay for the rest of the year.
void updateDefaultCoverLetter(CStartupContext& c) {
    CMall mall = c.database.getMall("(Default)");
    const bool missing = mall.text(CMall::Name).isNull();
    if (!missing && !c.firstStartOfYear) {
        return;
    }
    const RWCString year = kProgramYear;
    const RWCString previous = kPreviousProgramYear;
    mall.setText(CMall::Name, "(Default)");
    mall.setText(CMall::Fritext8, "Datum och tid");
    mall.setText(CMall::Fritext26, "Användarnamn"_cp);
    mall.setText(CMall::Fritext14, "- " + previous + " års deklaration med bilagor"_cp);
    mall.setText(CMall::Fritext15, "- " + previous + " års verifikat och januari/februari "_cp + year);
    mall.setText(CMall::Fritext17, "- Slutskattsedel " + previous);
    mall.setText(CMall::Fritext19, "- Eventuella förfrågningar från skatteverket"_cp);
    mall.setText(CMall::Fritext20, "- Ev. taxeringsbesked på fastighet"_cp);
    if (kind(c) == 1) {
        c.database.updateMallInDB(mall);
    } else {
        c.database.updateMallInSQLServer(mall);
    }
}

StepResult coverLetter(CStartupContext& c) {
    if (c.databaseOpened && c.database.databaseFileExist()) {
        updateDefaultCoverLetter(c);
    }
    return StepResult::Continue;
}

StepResult oldFirstStartFlags(CStartupContext& c) {
    for (const SettingKey& flag : kOldFirstStartFlags) {
        if (keyExists(c, flag)) {
            c.settings.deleteSetting(flag);
        }
    }
    return StepResult::Continue;
}

StepResult compactCommand(CStartupContext& c) {
    if (c.settings.getSettingDatabasOktocompact().isNull()) {
        c.settings.setSettingDatabasOktocompact("0");
    }
    c.window.enableCompactCommand(c.settings.getSettingDatabasOktocompact() == "1");
    return StepResult::Continue;
}

constexpr CStartupStep kSteps[] = {
    {"database kind", databaseKind},
    {"stored version", storedVersion},
    {"backup file", clearBackupFile},
    {"framework start-up", frameworkStartUp},
    {"data folder", dataFolder},
    {"empty server database", emptyServerDatabase},
    {"installation tasks", installationTasks},
    {"municipal taxes", municipalTaxes},
    {"server early changes", serverEarlyChanges},
    {"status text", statusText},
    {"reachability", reachability},
    {"server open", openServer},
    {"closely held companies", removeMorlitRows},
    {"start page question", startPageQuestion},
    {"store version", storeVersion},
    {"rebuild", rebuildDatabase},
    {"settings defaults", settingsDefaults},
    {"welcome text", welcomeText},
    {"window placement", windowPlacement},
    {"open database", openDatabase},
    {"default staff member", defaultStaffMember},
    {"start page", startPage},
    {"first start limits", firstStartLimits},
    {"cover letter", coverLetter},
    {"old first-start flags", oldFirstStartFlags},
    {"compact command", compactCommand},
};

} // namespace

CStartupContext::CStartupContext(CDataBase& db, CStartupWindow& w)
    : database(db), window(w), settings(db.makeSettings()) {}

std::span<const CStartupStep> startupSteps() {
    return kSteps;
}

StartupOutcome runStartup(CStartupContext& context) {
    for (const CStartupStep& step : startupSteps()) {
        if (step.run(context) == StepResult::Quit) {
            return StartupOutcome::Quit;
        }
    }
    return StartupOutcome::Ready;
}

void applyZoomDefault(CProgramSettings& settings) {
    if (settings.getSettingProgramInformationForstaGangen20131() == 0 &&
        settings.getSettingZoomSkalFaktorX() == 0 && settings.getSettingZoomSkalFaktorY() == 0) {
        settings.setSettingZoomSkalFaktorX(0);
        settings.setSettingZoomSkalFaktorY(1);
    }
}
