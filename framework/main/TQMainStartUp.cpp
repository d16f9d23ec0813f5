// The framework's start-up and shutdown of the main frame.

#include "framework/main/TQMain.h"

#include "core/CProgramSettings.h"
#include "core/CShellLinkMaker.h"
#include "core/FilesAndPaths.h"
#include "core/HelpFiles.h"
#include "forms/view/CDragDrop.h"
#include "forms/view/MainFrameAccess.h"
#include "framework/document/CFrameDocumentEngine.h"
#include "framework/main/core/FrameCommandLine.h"
#include "framework/main/core/FrameRecoveryKeys.h"
#include "framework/main/core/FrameSettings.h"
#include "framework/main/core/FrameWindowPlacement.h"
#include "framework/projectmanager/CProjectManagerHost.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zHelpTopic.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/kit/qt/zTimer.h"
#include "platform/rw/RWZone.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"
#include "platform/win/WinFiles.h"
#include "platform/win/WinShell.h"
#include "platform/win/WorkFiles.h"
#include "platform/win/XdgFolders.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace framesettings;

namespace {

// The number of a window message by its name: the same name gives the same number for the whole
// run, as registered window messages do (from 0xC000 up).
std::uint32_t registerWindowMessage(const char* name) {
    static std::vector<RWCString> names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<std::uint32_t>(0xC000 + i);
        }
    }
    names.emplace_back(name);
    return static_cast<std::uint32_t>(0xC000 + names.size() - 1);
}

// The addresses the start-up writes into the settings. They are the maker's and the Tax Agency's;
// an installation for real use gives the right ones here.
constexpr const char* kInstallationAddress = "https://www.kelmo.example/kundsidor";
constexpr const char* kTaxAgencyAddress = "https://www.skatteverket.se/filoverforing";
constexpr const char* kOnlineAddress = "https://online.kelmo.example";
constexpr const char* kSupportEmail = "support@kelmo.example";
constexpr const char* kInfoEmail = "info@kelmo.example";
constexpr const char* kTechnicalSupportEmail = "teknisksupport@kelmo.example";
constexpr const char* kRemoteSupportAddress = "https://www.kelmo.example/fjarrsupport";
constexpr const char* kHomePageAddress = "https://www.kelmo.example";

// The version of the defaults below; a lower stored version forces them once.
constexpr int kDefaultsVersion = 18;
// The conversion level of this framework's documents.
constexpr std::int32_t kConversionVersion = 18;
constexpr int kStatusTimerMs = 5;
constexpr int kBackupTimerMs = 300000;

// The backup copies of this user's runs: a folder of the user's own beside the settings file.
RWCString backupFolder() {
    const RWCString state = winStateHome();
    if (state.isNull()) {
        return RWCString();
    }
    const RWCString folder = state + "/kelmo/" + getModuleFileTitle() + "-backup";
    createFolderPath(state + "/kelmo");
    winCreateFolder(folder, 0700);
    return pathExists(folder) ? folder : RWCString();
}

// Whether the path names a backup copy that a run of this program made: a file of the backup
// folder whose name begins with the backup prefix. Any other path is left alone.
bool isOwnBackup(const RWCString& path) {
    const RWCString folder = backupFolder();
    return !folder.isNull() && folderOfPath(path) == folder && fileTitleOfPath(path).view().starts_with("fj");
}

} // namespace

void TQMain::startUp() {
    if (startedUp_) {
        return;
    }
    startedUp_ = true;
    // 1. Nothing here shows system error boxes of its own.
    // 2. The window message of the pasting program, and the single-instance test.
    registeredMessage_ = registerWindowMessage(kPasteMessageName);
    instanceMutex_ = std::make_unique<WinNamedMutex>(getModuleFileTitle() + year);
    anotherInstance_ = instanceMutex_->alreadyExists();
    // 3. - 7. Settings, the desktop folder name, the time zone, the registry's preparation.
    settings_ = std::make_unique<CProgramSettings>(year, documentExtension, documentTypeName, displayName);
    CProgramSettings& s = *settings_;
    writeSharedText(s, keys::kSkrivbordMappNamn, "Kelmo");
    zone_ = std::make_unique<RWZoneSimple>(RWZone::Europe, RWZone::WeEu);
    previousZone_ = RWZone::local(zone_.get());
    const int migrated = s.prepareRegistry();
    // 8. - 9. The version check and the program's information for the other programs.
    checkVersion(migrated);
    writeText(s, keys::kProgramInformationVersionsId, getText(7));
    writeText(s, keys::kProgramInformationProgramNamn, displayName);
    writeText(s, keys::kProgramInformationKlassNamn,
              toRWCString(QString::fromUtf8(metaObject()->className())));
    writeInt(s, keys::kProgramInformationVersionsTyp, versionType);
    writeText(s, keys::kProgramInformationRevisionsId, revisionId);
    // 10. - 16. Defaults, zoom, help files and the print state.
    writeDefaults();
    helpFiles_ = std::make_unique<CHelpFiles>(getModuleFileTitle() + ".chm", "rudmark.chm");
    helpFiles_->setHelpFile3("lentor.hlp");
    helpFiles_->setHelpFile4("support.hlp");
    // F1 and "Hjälp" in every dialog open their topic in the program's help.
    zHelpTopic::setShower([this](int topic) { showHelpContext(topic); });
    printer_.reset();
    margins_ = {readInt(s, keys::kUtskriftTopMarginalRSV),
                readInt(s, keys::kUtskriftTopMarginalNormal),
                readInt(s, keys::kUtskriftVansterMarginalNormalUdda),
                readInt(s, keys::kUtskriftVansterMarginalNormalJamn),
                readInt(s, keys::kUtskriftVansterMarginalRSVUdda),
                readInt(s, keys::kUtskriftVansterMarginalRSVJamn)};
    for (const SettingKey& key :
         {keys::kUtskriftA4Orientering, keys::kUtskriftA4Duplex, keys::kUtskriftA3Duplex}) {
        if (readInt(s, key) == 0) {
            writeInt(s, key, 1);
        }
    }
    if (readInt(s, keys::kUtskriftA3Orientering) == 0) {
        writeInt(s, keys::kUtskriftA3Orientering, 2);
    }
    if (!hasKey(s, keys::kUtskriftAnvandSkrivarInstallningar)) {
        writeInt(s, keys::kUtskriftAnvandSkrivarInstallningar, 1);
    }
    writeInt(s, keys::kUtskriftAccessMetod, 2);
    // 17. The status-line greeting.
    statusTimer_ = std::make_unique<zTimerEntry>([this] { onStatusTimer(); }, kStatusTimerMs);
    timer().add(statusTimer_.get());
    // 18. - 19. The engine and the program's own document header.
    setUpSaveRetrieveEngine();
    saveAsSuggestion_ = RWCString();
    conversionVersion = kConversionVersion;
    header_ = CPublicPart(getModuleFileTitle(), versionNumber, kConversionVersion);
    // 20. - 22. The file drop, the backup entry and the menu handlers.
    dropTarget_ = std::make_unique<CDragDropDevice>(this, this, &TQMain::onDropFiles);
    backupTimer_ = std::make_unique<zTimerEntry>(
        [this] {
            if (engine_) {
                engine_->onBackupTimer();
            }
        },
        kBackupTimerMs);
    timer().add(backupTimer_.get());
    installMenuHandlers();
    // 23. - 26. The command line, the window, an interrupted run's backup, the documents named.
    readCommandLineAndOpen();
}

void TQMain::checkVersion(int migrated) {
    CProgramSettings& s = *settings_;
    const RWCString storedText = readText(s, keys::kProgramInformationVersionsId);
    const std::int32_t storedNumber = readInt(s, keys::kProgramInformationVersionsNummer);
    const RWCString current = getText(7);
    if (migrated == 0 && storedText == current) {
        return;
    }
    RWCString oldTitle = displayName + " " + storedText;
    RWCString newTitle = displayName + " " + current;
    if (oldTitle.contains("Dizoro")) {
        oldTitle = RWCString("Kelmo Dizoro ") + storedText;
        newTitle = RWCString("Kelmo Dizoro zere ") + current;
    }
    // A user who never ran the program has no earlier version to name: the box welcomes them.
    RWCString text;
    if (migrated == 1) {
        text = RWCString("Välkommen till "_cp) + newTitle + "! Personliga inställningar görs nu."_cp;
    } else if (storedText.isNull()) {
        text = RWCString("Välkommen till "_cp) + newTitle + "!";
    } else {
        text = RWCString("En ny version har upptäckts. "_cp) + oldTitle + " uppdateras nu till version " +
               current;
    }
    services().messageBox(text, displayName, MB_OK | MB_ICONINFORMATION);
    CShellLinkMaker link;
    link.comInitialize();
    link.createShortcut(s.exePath, displayName + " " + year + ".lnk", s.programFolder, RWCString(), year);
    link.comUninitialize();
    versionUpdated(storedNumber, versionNumber, migrated);
    for (const RWCString& folder : {s.getSettingMapparData(), s.getSettingMapparSie()}) {
        if (!folder.isNull() && !pathExists(folder)) {
            createFolderPath(folder);
        }
    }
}

void TQMain::writeDefaults() {
    CProgramSettings& s = *settings_;
    bool force = false;
    if (readInt(s, keys::kVersionshanteringNummer) < kDefaultsVersion) {
        writeInt(s, keys::kVersionshanteringNummer, kDefaultsVersion);
        force = true;
    }
    auto emptyOrForced = [&](const SettingKey& key) { return force || readSharedText(s, key).isNull(); };
    writeSharedText(s, keys::kInternetInstallationAdress, kInstallationAddress);
    if (emptyOrForced(keys::kInternetSkatteverketAdress)) {
        writeSharedText(s, keys::kInternetSkatteverketAdress, kTaxAgencyAddress);
    }
    writeSharedText(s, keys::kInternetKelmoonlineAdress, kOnlineAddress);
    writeSharedText(s, keys::kInternetSupportEmail, kSupportEmail);
    writeSharedText(s, keys::kInternetInfoEmail, kInfoEmail);
    if (emptyOrForced(keys::kInternetTekniskSupportEmail)) {
        writeSharedText(s, keys::kInternetTekniskSupportEmail, kTechnicalSupportEmail);
    }
    writeSharedText(s, keys::kInternetSupportAdress, kRemoteSupportAddress);
    writeText(s, keys::kInternetTestEmail, kTechnicalSupportEmail);
    writeSharedText(s, keys::kInternetHemsidaAdress, kHomePageAddress);
    if (!hasSharedKey(s, keys::kInternetFTPControlText)) {
        writeSharedInt(s, keys::kInternetFTPControlText, 0);
    }

    if (readText(s, keys::kTypsnittFontGrundfontBlanketter).isNull()) {
        struct FontDefault {
            const SettingKey& screenKey;
            const SettingKey& printKey;
            int screen;
            int print;
        };
        writeText(s, keys::kTypsnittFontGrundfontBlanketter, "Arial");
        writeText(s, keys::kTypsnittFontGrundfontBlanketterBildskarm, "Arial");
        for (const FontDefault& d : {FontDefault{kScreenFormFont.size, kPrintFormFont.size, 80, 90},
                                     FontDefault{kScreenFormFont.colour, kPrintFormFont.colour, 0, 0},
                                     FontDefault{kScreenFormFont.style, kPrintFormFont.style, 0, 0},
                                     FontDefault{kScreenFormFont.weight, kPrintFormFont.weight, 400, 400},
                                     FontDefault{kScreenFormFont.strikeout, kPrintFormFont.strikeout, 0, 0},
                                     FontDefault{kScreenFormFont.underline, kPrintFormFont.underline, 0, 0},
                                     FontDefault{kScreenFormFont.script, kPrintFormFont.script, 0, 0}}) {
            writeInt(s, d.screenKey, d.screen);
            writeInt(s, d.printKey, d.print);
        }
    }

    zoomX_ = static_cast<float>(readInt(s, keys::kZoomSkalFaktorX)) / 100.0F;
    zoomY_ = static_cast<float>(readInt(s, keys::kZoomSkalFaktorY)) / 100.0F;

    auto writeWhenMissing = [&](const SettingKey& key, int value) {
        if (!hasKey(s, key)) {
            writeInt(s, key, value);
        }
    };
    writeWhenMissing(keys::kHuvudFonsterNavigeringsTrad, 1);
    if (!hasKey(s, keys::kHuvudFonsterVerktygsladaX)) {
        writeInt(s, keys::kHuvudFonsterVerktygslada, 1);
    }
    for (const SettingKey& key : {keys::kHuvudFonsterVerktygsRad, keys::kHuvudFonsterStatusRad,
                                  keys::kHuvudFonsterSidflikRad, keys::kHuvudFonsterSerieflikRad,
                                  keys::kHuvudFonsterBlankettflikRad, keys::kHuvudFonsterNummerflikRad,
                                  keys::kHuvudFonsterBakgrund, keys::kHuvudFonsterBlanketthanterare}) {
        writeWhenMissing(key, 0);
    }
    writeWhenMissing(keys::kHuvudFonsterFullSkarmslage, 1);
    writeInt(s, keys::kZoomVaxlaGrafikStorlek, 0);
}

void TQMain::setUpSaveRetrieveEngine() {
    engine_ = createSaveRetrieveEngine();
}

void TQMain::readCommandLineAndOpen() {
    CCommandLine line;
    if (readCommandLine) {
        if (!commandLineSet_) {
            std::vector<RWCString> arguments;
            const QStringList all = QCoreApplication::arguments();
            for (qsizetype i = 1; i < all.size(); ++i) {
                if (const std::optional<RWCString> kept = toRWCStringExactly(all[i])) {
                    arguments.push_back(*kept);
                } else {
                    // With a character lost, the name would reach another file or none.
                    services().messageBox(
                        "Namnet "_cp + toRWCString(all[i]) +
                            " innehåller tecken som programmet inte kan hantera. Välj en fil eller mapp vars namn inte har dessa tecken."_cp,
                        displayName, MB_OK | MB_ICONWARNING);
                }
            }
            commandLine_ = commandLineText(arguments);
        }
        line = parseCommandLine(commandLine_);
    }
    if (line.option != "/p") {
        setUpWindow();
    } else if (!line.firstFile.isNull() && fileExists(line.firstFile)) {
        CPublicPart scratch;
        if (engine_ && engine_->openDocumentFile(line.firstFile, scratch, client_, forms_, 0)) {
            printOpenedDocument();
        }
        exitApplication();
    }
    if (recoverInterruptedRun()) {
        return;
    }

    const RWCString& option = line.option;
    const bool twoCharacterOption = option.length() == 2 && option[0] == '/';
    CPublicPart scratch;
    if (twoCharacterOption && option != "/s" && option != "/p" && option != "/t") {
        handleCommandLineOption(line.firstFile, option);
    } else if (option == "/s" && !line.firstFile.isNull() && fileExists(line.firstFile)) {
        if (engine_ && !line.secondFile.isNull() && fileExists(line.secondFile)) {
            engine_->openDocumentFile(line.secondFile, scratch, client_, forms_, 0);
        }
        if (engine_) {
            engine_->startupOpenHook(line.firstFile);
        }
        modified_ = 1;
    } else if (option == "/t" && !line.firstFile.isNull() && fileExists(line.firstFile)) {
        openWithDialog(1);
        if (engine_) {
            engine_->startupOpenHook(line.firstFile);
        }
        modified_ = 1;
    } else if (!twoCharacterOption && !option.isNull()) {
        // A plain document path.
        if (!fileExists(option)) {
            services().messageBox(RWCString("Filen ") + option + " finns inte.", displayName,
                                  MB_OK | MB_ICONWARNING);
        } else if (engine_ && engine_->openDocumentFile(option, scratch, client_, forms_, 0)) {
            modified_ = 1;
        }
    }
}

void TQMain::setUpWindow() {
    CProgramSettings& s = *settings_;
    auto shown = [&](const SettingKey& key) { return readInt(s, key) == 0 ? 1 : 0; };
    showToolbar(shown(keys::kHuvudFonsterVerktygsRad));
    showStatusLine(shown(keys::kHuvudFonsterStatusRad));
    showPageTabs(shown(keys::kHuvudFonsterSidflikRad));
    showSerieTabs(shown(keys::kHuvudFonsterSerieflikRad));
    showFormTabs(shown(keys::kHuvudFonsterBlankettflikRad));
    showNumberTabs(shown(keys::kHuvudFonsterNummerflikRad));
    if (readInt(s, keys::kHuvudFonsterBakgrund) == 0) {
        writeInt(s, keys::kHuvudFonsterBakgrund, 1);
        if (const int command = getMenuId(10); command != 0) {
            postCommand(static_cast<std::uint16_t>(command));
        }
    }
    showNavigationTree(shown(keys::kHuvudFonsterNavigeringsTrad));
    showToolbox(shown(keys::kHuvudFonsterVerktygslada));
    showProjectManagerInfo(shown(keys::kHuvudFonsterBlanketthanterare));
    applyWindowPlacement();
}

void TQMain::applyWindowPlacement() {
    CProgramSettings& s = *settings_;
    const CWindowPlacement stored = readWindowPlacement(s);
    const int command = startShowCommand(stored, readInt(s, keys::kHuvudFonsterMaximerad),
                                         readInt(s, keys::kHuvudFonsterMinimerad), processShowCommand());
    if (stored.right > stored.left && stored.bottom > stored.top) {
        setGeometry(QRect(QPoint(stored.left, stored.top), QPoint(stored.right - 1, stored.bottom - 1)));
    }
    switch (command) {
    case kShowMaximized:
        showMaximized();
        break;
    case kShowMinimized:
    case kShowMinimize:
    case kShowMinNoActive:
        showMinimized();
        break;
    default:
        showNormal();
        break;
    }
}

int TQMain::processShowCommand() const {
    return kShowNormal;
}

RWCString TQMain::makeBackupFileName() const {
    const RWCString folder = backupFolder();
    return folder.isNull() ? makeTempFileName("fj") : winMakeTempName(folder, "fj");
}

bool TQMain::recoverInterruptedRun() {
    CRecoveryKeys keys(*settings_);
    backupFile_ = makeBackupFileName();
    // The work files that writers of an earlier run left when they were killed: of the settings,
    // the backups, the data folder and the document open at the time. A running program's own are
    // never among them.
    const RWCString lastDocument = keys.read().currentFile.strip(RWCString::leading);
    for (const RWCString& folder :
         {winFromSystemPath(win::kelmoConfigFolder()), backupFolder(), settings_->getSettingMapparData(),
          lastDocument.isNull() ? RWCString() : folderOfPath(lastDocument)}) {
        if (!folder.isNull()) {
            win::removeStaleWorkFiles(winSystemPath(folder));
        }
    }
    if (anotherInstance_) {
        // The keys are the other run's: its document is open there, and its backup is its own.
        return false;
    }
    const CRecoveryState previous = keys.read();
    const RWCString current = previous.currentFile.strip(RWCString::leading);
    const RWCString oldBackup = previous.backupFile.strip(RWCString::leading);
    if (!current.isNull()) {
        setWritable(current);
    }
    bool found = false;
    if (!oldBackup.isNull() && fileExists(oldBackup) && isOwnBackup(oldBackup)) {
        found = true;
        setWritable(oldBackup);
        const int answer = services().messageBox(
            RWCString("Ditt arbete med ditt senaste dokument har hittats som en säkerhetskopia. \n"_cp) +
                "Du rekommenderas läsa in dokumentet och spara med det dokumentnamn som gäller. Vill du läsa in den?"_cp,
            displayName, MB_YESNO | MB_ICONERROR);
        if (answer == IDYES && engine_) {
            CPublicPart scratch;
            engine_->openDocumentFile(oldBackup, scratch, client_, forms_, 1);
            modified_ = 1;
        }
        setWritable(oldBackup);
        deleteFiles(oldBackup);
        documentPath_ = RWCString();
    }
    // The document of the interrupted run is no longer open, and this run's backup takes the
    // place of the old one: one write, after the old backup has been dealt with.
    keys.write({RWCString(), backupFile_});
    return found;
}

// --- Shutdown. ---

void TQMain::storeStateAtExit() {
    CProgramSettings& s = *settings_;
    CWindowPlacement current;
    current.showCommand = isMinimized()                       ? kShowMinimized
                          : (isMaximized() || isFullScreen()) ? kShowMaximized
                                                              : kShowNormal;
    QRect normal = normalGeometry();
    if (!normal.isValid() || normal.isEmpty()) {
        normal = geometry();
    }
    current.left = normal.left();
    current.top = normal.top();
    current.right = normal.right() + 1;
    current.bottom = normal.bottom() + 1;
    storeWindowPlacement(s, placementToStore(&current));
    if (!anotherInstance_) {
        CRecoveryKeys(s).write({});
    }
    writeText(s, keys::kUtskriftSkrivare, printer_ ? printer_->description() : RWCString());
    const SettingKey marginKeys[] = {keys::kUtskriftTopMarginalRSV,
                                     keys::kUtskriftTopMarginalNormal,
                                     keys::kUtskriftVansterMarginalNormalUdda,
                                     keys::kUtskriftVansterMarginalNormalJamn,
                                     keys::kUtskriftVansterMarginalRSVUdda,
                                     keys::kUtskriftVansterMarginalRSVJamn};
    for (std::size_t i = 0; i < margins_.size(); ++i) {
        writeInt(s, marginKeys[i], margins_[i]);
    }
    s.registerShellVerbs();
}

TQMain::~TQMain() {
    // No drop reaches a frame that is going.
    dropTarget_.reset();
    if (settings_) {
        storeStateAtExit();
        TQMain::closeDocument();
    }
    // The form windows go while the document whose fields their panes show is still there: a pane
    // hands its field's text back to the document as it goes.
    if (QMdiArea* area = mdiArea()) {
        for (QMdiSubWindow* child : area->subWindowList()) {
            delete child;
        }
    }
    TQMain::stopStatusTimer();
    backupTimer_.reset();
    if (!backupFile_.isNull()) {
        setWritable(backupFile_);
        deleteFiles(backupFile_);
    }
    // The engine goes before the settings it may use.
    engine_.reset();
    printEngine_.reset();
    printing_.reset();
    zHelpTopic::setShower({});
    helpFiles_.reset();
    settings_.reset();
    if (zone_) {
        RWZone::local(previousZone_);
        zone_.reset();
    }
    instanceMutex_.reset();
    // The scopes go back as they were, unless a frame made later holds them now.
    if (getMainFrame() == this) {
        setMainFrame(previousFrame_);
    }
    if (mainWindowRequests() == this) {
        setMainWindowRequests(previousRequests_);
    }
    servicesScope_.reset();
    services_.reset();
}
