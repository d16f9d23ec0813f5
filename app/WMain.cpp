// The main window's construction, which is the program's start-up, and its destruction.

#include "app/WMain.h"

#include "app/CProgramApp.h"
#include "app/MainFrameResources.h"
#include "app/WMainSides.h"
#include "app/ZoomBox.h"
#include "app/commands/CDatabaseImportCommands.h"
#include "app/commands/CMainCommands.h"
#include "app/startup/StartupSteps.h"
#include "clients/CKlientlistaOpener.h"
#include "clients/KlientlistaServices.h"
#include "clients/WKlientlista.h"
#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "core/ProgramYear.h"
#include "core/SwedishText.h"
#include "data/ui/CommandIds.h"
#include "db/CDataBase.h"
#include "framework/main/CFrameSaveRetrieveEngine.h"
#include "framework/print/CProgramPrinting.h"
#include "framework/siblings/CSiblingPrograms.h"
#include "framework/siblings/qt/CProgramMessages.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/kit/qt/zToolbar.h"
#include "platform/rw/HelperThread.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/Registry.h"
#include "reports/CReportHost.h"

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <thread>

namespace {

// The Excel export waits for a form that has a table to export.
constexpr int kExportToExcelCommand = cmd::kExporteraTillExcel;

} // namespace

WMain::WMain(std::optional<RWCString> commandLine, const zResources& resources)
    : TQMain(toRWCString(resources.string(kMainCaptionString)), 2000, resources),
      startupSide_(std::make_unique<StartupSide>(*this)), reportSide_(std::make_unique<ReportSide>(*this)),
      messageSide_(std::make_unique<MessageSide>(*this)),
      notebookSide_(std::make_unique<NotebookSide>(*this)) {
    // The start-up's first opens of the file database read its whole schema. Two connections
    // opened on a thread of their own while the window is built are ready for them when the
    // start-up begins; nothing of the start-up waits for them before then. The application object
    // opens them as soon as the settings are read; they are opened here when it opened none for
    // the database the settings name now.
    std::jthread warmUp;
    auto* const app = dynamic_cast<CProgramApp*>(zApp::instance());
    if (_bstr_t text = CDataBase::registeredFileConnectionString(kProgramYear);
        text.length() > 0 && !(app && app->warmsSessionsFor(text))) {
        warmUp = rwStartHelperThread([text = std::move(text)] { _Connection::WarmPooledSessions(text, 2); });
    }
    // The many settings of the start-up reach the settings store in one write, once the window has
    // shown itself (endStartupBatchWhenPainted).
    startupBatch_ = std::make_unique<win::RegWriteBatch>();
    setObjectName(QStringLiteral("rovantak"));
    if (commandLine) {
        setCommandLineText(*commandLine);
    }
    // 3. The settings of the start-up, and the zoom of a first start.
    CProgramSettings startupSettings(kProgramYear);
    applyZoomDefault(startupSettings);
    // 4. - 5. The menu bar with the window menu in it while the handlers are bound.
    setMenu(new zMenu(kMainMenu, resources));
    menu()->insertPopup(1, kWindowMenu, resources.string(kWindowMenuTitleString));
    bindCommands();
    loadAccelerators(kMainAccelerators);
    // 6. - 8. The icon, the toolbar and the status line.
    // The icon of every window of the program, its MDI children's too.
    const QIcon programIcon = resources.icon(kProgramIcon);
    QApplication::setWindowIcon(programIcon);
    setWindowIcon(programIcon);
    buildToolbar(startupSettings);
    zStatusLine* status = createStatusLine();
    // 9. The bar shows the eight menus alone; the window menu's commands stay bound.
    menu()->removeEntryAt(1);
    // Three quarters of the screen until the window remembers its place.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(screen->availableSize() * 3 / 4);
    }
    // 10. The framework's fields.
    displayName = "Dizoro";
    versionNumber = kProgramVersion;
    oldestConvertibleVersion = kProgramNumber;
    year = kProgramYear;
    documentExtension = ".mdb";
    documentTypeName = "Klienthanteringsfil";
    setBars(mainToolbar_, status);
    setPrinting(std::make_unique<CProgramPrinting>());
    // 11.
    enableCommand(kExportToExcelCommand, false);
    // 12. The database object, telling its progress through this window.
    database_ = std::make_unique<CDataBase>(kProgramYear);
    database_->setStatusTextCallback(this, &WMain::showDatabaseMessage);
    database_->setProgressCallback(static_cast<TQMain*>(this), &TQMain::setProgress);
    // The commands that work over the database, bound now that it is there; the Excel export
    // still waits for a form.
    bindMainCommands();
    enableCommand(kExportToExcelCommand, false);
    reportScope_ = std::make_unique<CReportHostScope>(*reportSide_);
    deferralSide_ = std::make_unique<DeferralSide>(*this);
    deferralScope_ = std::make_unique<CDeferralHostScope>(*deferralSide_);
    // 13. - 34. and 39. The start-up's steps.
    if (warmUp.joinable()) {
        warmUp.join();
    }
    if (app) {
        app->waitForWarmedSessions();
    }
    runStartupSteps();
    endStartupBatchWhenPainted();
}

namespace {

// Runs `then` once `window` has had its first paint pass: after the event of its own first paint,
// when the children painted in the same pass are done too.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* window, std::function<void()> then) : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == parent()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    then_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> then_;
};

// Longest the start-up's settings wait for the window's first paint; a window that is covered as
// it opens may not be painted before it is uncovered.
constexpr int kStartupBatchLimitMs = 1000;

} // namespace

void WMain::endStartupBatchWhenPainted() {
    // The one write of the start-up's settings waits on the disk; the user sees the window first.
    // A window that is not going to paint (the start-up ended the program, or the window is
    // minimised or hidden) writes them at once.
    if (startupEnded_ || !isVisible() || isMinimized()) {
        startupBatch_.reset();
        return;
    }
    new AfterFirstPaint(this, [this] { startupBatch_.reset(); });
    QTimer::singleShot(kStartupBatchLimitMs, this, [this] { startupBatch_.reset(); });
}

void WMain::runStartupSteps() {
    CStartupContext context(*database_, *startupSide_);
    if (runStartup(context) == StartupOutcome::Quit) {
        startupEnded_ = true;
        currentClientKey_ = RWCString();
        exitApplication();
        return;
    }
    // 35. - 38.
    currentClientKey_ = RWCString();
    setCaption(toRWCString(resources().string(kMainCaptionString)));
    showPageTabs(1);
    // The other programs reach this one only now: a client handed over while the start-up still
    // asked its questions would open its window behind them, before the database was ready.
    startListening();
}

void WMain::startListening() {
    messages_ = std::make_unique<CProgramMessages>(*messageSide_, this);
    const RWCString name = programClassName(getModuleFileTitle(), year);
    if (messages_->listen(name)) {
        // The other programs find this one by the name it listens under.
        settings()->setSettingString(keys::kProgramInformationKlassNamn, name);
    } else {
        // Said once, at the start: the program works on, but the other programs cannot reach it.
        services().messageBox("De andra programmen kan inte nå Dizoro under denna körning: "_cp +
                                  messages_->errorText() + ".",
                              kBoxCaption, MB_OK | MB_ICONWARNING);
    }
    messages_->listener().setRegisteredHandler([this](const RWCString& message, std::uint32_t parameter) {
        if (message != kPasteMessageName) {
            return 0;
        }
        CFrameMessage paste{0, static_cast<std::int32_t>(parameter), registeredMessage()};
        return handleMessage(paste);
    });
}

void WMain::buildToolbar(const CProgramSettings& startupSettings) {
    mainToolbar_ = createToolbar(QString::fromUtf8(kMainToolbar));
    QComboBox* box = zoomBox();
    if (!box) {
        return;
    }
    selectZoomEntry(0);
    CProgramSettings s = startupSettings;
    selectZoomEntry(zoomEntryIndex(s.getSettingZoomSkalFaktorX(), s.getSettingZoomSkalFaktorY()));
    mainToolbar_->onComboChosen(kZoomBoxId, [this](int, const QString&) { applyZoomBox(); });
}

WMain::~WMain() {
    // The start-up's settings first, should the window go before it was painted.
    startupBatch_.reset();
    // 1. The zoom the box shows.
    storeZoom();
    // The other programs no longer reach this window, and the windows that work on the database go
    // before it.
    messages_.reset();
    clientLists_.reset();
    for (QMdiSubWindow* child : mdiArea()->subWindowList()) {
        delete child;
    }
    // 3. A compaction the user asked for runs now, after the repair.
    if (database_) {
        CProgramSettings s(kProgramYear);
        if (s.getSettingDatabasCompact() == "1") {
            database_->repairDatabase();
            database_->compactDatabase();
            s.setSettingDatabasCompact("0");
        }
    }
    // 4. The commands over the database go before it.
    databaseImports_.reset();
    commands_.reset();
    reportScope_.reset();
    database_.reset();
}

std::unique_ptr<CFrameDocumentEngine> WMain::createSaveRetrieveEngine() {
    return makeFrameDocumentEngine(*this);
}

QMdiSubWindow* WMain::clientList() const {
    return clientLists_ ? clientLists_->current() : nullptr;
}

bool WMain::chooseDataFolder() {
    CProgramSettings s(kProgramYear);
    RWCString chosen;
    if (!services().chooseFolder("Välj mapp för klientfil"_cp, s.getSettingMapparData(), chosen)) {
        return false;
    }
    const RWCString folder = normalizePath(chosen);
    const RWCString named = "Mappen "_cp + folder + " som du har angett för dina "_cp + getText(0);
    if (toLowerSwedish(folder) == toLowerSwedish(getProgramFolder())) {
        services().messageBox(named + "  får inte vara detsamma som program mappen."_cp, kBoxCaption,
                              MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!pathExists(folder)) {
        services().messageBox(named + " finns inte.", kBoxCaption, MB_OK | MB_ICONWARNING);
        return false;
    }
    s.setSettingMapparData(folder);
    return true;
}
