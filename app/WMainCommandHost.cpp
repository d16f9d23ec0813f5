// What the commands of app/commands ask of the main window: the open document, the client
// register, the database check, the dialogs of the framework and of the client dialogs, and the
// printing of their requests on a printer or into a PDF file.

#include "app/WMainSides.h"

#include "app/DServerSetup.h"
#include "app/commands/CDatabaseImportCommands.h"
#include "app/startup/CServerSetup.h"
#include "clients/DKontaktinfo.h"
#include "clients/LetterChoiceDialogs.h"
#include "clients/ReminderDialogs.h"
#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "core/FilesAndPaths.h"
#include "core/HelpContexts.h"
#include "core/ProgramYear.h"
#include "data/ui/CommandIds.h"
#include "db/CDataBase.h"
#include "framework/dialogs/DFont.h"
#include "framework/dialogs/DTableDlg.h"
#include "framework/dialogs/MarginAndFolderDialogs.h"
#include "framework/document/CSaveRetrieveEngine.h"
#include "framework/export/CXMLFileClient.h"
#include "framework/main/CFrameSaveRetrieveEngine.h"
#include "framework/print/CPrintEngine.h"
#include "framework/print/CProgramPrinting.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zWaitCursor.h"
#include "platform/print/CPSFileClient.h"
#include "platform/print/Printers.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <QApplication>

namespace {

// The options command, which the print menu's and the set-up dialog's buttons ask for.
constexpr std::uint16_t kOptionsCommand = cmd::kInstallningar;
// The help topics of the folder and margin dialogs.
constexpr int kFolderHelp = help::kMappinstallningar;
constexpr int kMarginHelp = help::kMarginalinstallningar;

// One print request carried out: the engine with the display it printed on and, for a PDF file,
// the converter that wrote it. Kept until the next request.
class CCommandPrintRun : public CFramePrintEngine {
public:
    void printDocument() override {
        engine->printDocument();
        engine->runJob();
    }
    RWCString writtenFile() const override { return converter ? converter->writtenFile() : RWCString(); }

    std::unique_ptr<CPSFileClient> converter;
    std::unique_ptr<CPagedDisplay> printer;
    std::unique_ptr<CPrintEngine> engine;
};

} // namespace

// --- The commands' side. ---

CProgramSettings& WMain::CommandSide::settings() {
    return *w_.commandSettings_;
}

void WMain::CommandSide::postOptionsCommand() {
    w_.postCommand(kOptionsCommand, 0);
}

bool WMain::CommandSide::runFolderSettings(QWidget* owner) {
    return runMappinstallningarDialog(owner, *this, settings(), w_.helpFiles(), kFolderHelp, "&klientfil") !=
           0;
}

int WMain::CommandSide::checkDocumentFolder(const RWCString& folder) {
    if (CSaveRetrieveEngine* engine = saveRetrieveEngineOf(w_.engine())) {
        return engine->checkDataFolder(folder);
    }
    return pathExists(folder) ? 1 : 0;
}

int WMain::CommandSide::setDocumentFolder(const RWCString& folder) {
    if (CSaveRetrieveEngine* engine = saveRetrieveEngineOf(w_.engine())) {
        return engine->storeDataFolder(folder);
    }
    if (!pathExists(folder)) {
        return 0;
    }
    settings().setSettingMapparData(folder);
    return 1;
}

bool WMain::CommandSide::storeDataFolder(const RWCString& folder) {
    return setDocumentFolder(folder) != 0;
}

bool WMain::CommandSide::runFontDialog(QWidget* owner) {
    return ::runFontDialog(owner, settings()) != 0;
}

void WMain::CommandSide::runDatabaseSettings(QWidget* owner) {
    CProgramSettings s(kProgramYear);
    if (runningDatabase_.isNull()) {
        runningDatabase_ = storedDatabaseOf(s);
    }
    if (!runServerSetupDialog(owner, s)) {
        return;
    }
    // The chosen database is tried at once; while it cannot be opened the dialog comes again,
    // until it opens or the user gives up.
    for (;;) {
        CDataBase probe(kProgramYear);
        if (probe.openDatabase(s.getSettingMapparData(), "rovantak")) {
            // The running program keeps the database it opened at start; the user learns when the
            // stored one takes over.
            if (storedDatabaseOf(CProgramSettings(kProgramYear)) != runningDatabase_) {
                services().messageBox(databaseChangedAtNextStartText(), kBoxCaption,
                                      MB_OK | MB_ICONINFORMATION);
            }
            return;
        }
        if (!runServerSetupDialog(owner, s)) {
            return;
        }
    }
}

void WMain::CommandSide::runReminders(QWidget* owner) {
    runPaminnelser(owner);
}

void WMain::CommandSide::runMarginSettings(QWidget* owner) {
    runMarginalinstallningarDialog(owner, settings(), w_.helpFiles(), kMarginHelp, 1, 1, 0);
}

bool WMain::CommandSide::chooseTaxOffice(QWidget* owner, TaxOfficeRecord& record) {
    return selectFromAddressTable(owner, w_.helpFiles(), "Dizoro", kProgramVersionText, 0, record, 1) == 1;
}

std::optional<bool> WMain::CommandSide::chooseOwnLetter(QWidget* owner) {
    DInternExternUppdragsbrev dialog(owner);
    if (dialog.runModal() != IDOK) {
        return std::nullopt;
    }
    return dialog.isInternal();
}

std::optional<RWCString> WMain::CommandSide::chooseExternalLetter(QWidget* owner,
                                                                  const std::vector<RWCString>& names) {
    CTextList letters;
    for (const RWCString& name : names) {
        letters.append(name);
    }
    DValjexterntuppdragsbrev dialog(owner);
    dialog.setBrevList(&letters);
    if (dialog.runModal() != IDOK) {
        return std::nullopt;
    }
    const RWCString chosen = dialog.getSelectedBrev();
    if (chosen.isNull()) {
        return std::nullopt;
    }
    return chosen;
}

std::int32_t WMain::CommandSide::chooseRekoLetter(QWidget* owner) {
    DValjReko dialog(owner);
    return dialog.runModal() == IDOK ? dialog.letterNumber() : 0;
}

bool WMain::CommandSide::runNoteDialog(QWidget* owner, const CNoteDialogRequest& request,
                                       CNoteDialogResult& note) {
    return ::runNoteDialog(owner, w_.database(), request, note);
}

void WMain::CommandSide::exportSpreadsheet(std::int32_t formNo, const RWCString& proposedName) {
    CExportHooks hooks;
    hooks.setCursor = [](Qt::CursorShape shape) { showWaitCursor(shape == Qt::WaitCursor); };
    hooks.showStatus = [this](RWCString text) { w_.setStatusText(text); };
    hooks.setProgress = [this](float percentage) { w_.setProgress(percentage); };
    ::exportSpreadsheet(*this, settings(), w_.forms(), formNo, proposedName, hooks);
}

void WMain::CommandSide::recalculateForms(std::int32_t formNo) {
    CFormCollection& forms = w_.forms();
    for (std::int32_t copy = forms.getFirstCopy(formNo); copy != 0; copy = forms.getNextCopy(formNo, copy)) {
        w_.sendRecalculate(formNo * 1000, copy);
    }
}

void WMain::CommandSide::startOrActivateProgram(const RWCString& programPath, const RWCString& documentPath) {
    w_.notebookSide_->startOrActivateProgram(programPath, documentPath);
}

// --- Printing. ---

std::vector<CPrinterIdentity> WMain::PrintSide::installedPrinters() {
    std::vector<CPrinterIdentity> printers;
    for (const RWCString& name : ::installedPrinters()) {
        // The system names a printer only: it has no driver and port of its own.
        printers.push_back(CPrinterIdentity{name, RWCString(), RWCString()});
    }
    return printers;
}

std::optional<CPrinterIdentity> WMain::PrintSide::defaultPrinter() {
    return CProgramPrinting::systemDefaultPrinter();
}

void WMain::PrintSide::runPrinterSetup(QWidget* owner, const CPrinterIdentity& printer) {
    ::runPageSetup(owner, printer.name, kBoxCaption);
}

CPrintStart WMain::PrintSide::startJob(TQMain& frame, CFramePrintJob job, const CCommandPrintOptions& options,
                                       std::unique_ptr<CFramePrintEngine>& engine) {
    auto run = std::make_unique<CCommandPrintRun>();
    CPagedDisplay* display = nullptr;
    if (options.toPdf) {
        run->converter = std::make_unique<CPSFileClient>();
        CPSFileClient& converter = *run->converter;
        converter.setFileName(options.pdfFile);
        converter.openWhenDone = options.openAfterConversion ? 1 : 0;
        converter.statusCallback = [&frame](RWCString text) { frame.setStatusText(text); };
        converter.progressCallback = [&frame](float percentage) { frame.setProgress(percentage); };
        converter.startConverter(CPSFileClient::Pdf);
        converter.prepareConversion();
        if (converter.usable == 0 || !converter.display()) {
            return CPrintStart::ConverterFault;
        }
        display = converter.display();
    } else {
        run->printer = openPrinterDisplay(job.printer.name, frame.displayName);
        if (!run->printer || !run->printer->display().hasDevice()) {
            // The printer went away since it was chosen: the next print looks for one again.
            frame.setPrinter(std::nullopt);
            return CPrintStart::NoPrinter;
        }
        display = run->printer.get();
    }
    // The page range and the number of copies of the request.
    auto printEngine =
        CProgramPrinting::makeEngine(frame, job, options.firstPageKey, options.lastPageKey, options.copies);
    if (run->converter) {
        printEngine->setPrintOption(1);
        printEngine->converter = run->converter.get();
    }
    printEngine->printerDisplay = display;
    run->engine = std::move(printEngine);
    // The kit's job prints every page before it returns; many copies or pages under the progress
    // dialog, whose Avbryt prints no further page.
    if (options.copies > 1 || run->engine->pagesACopy() >= CPrintEngine::kManyPages) {
        progressDialogRunner(&frame, true, "Om du avbryter skrivs inga fler sidor ut."_cp)(
            "Skriver ut "_cp + job.jobTitle, [&](const std::atomic<bool>& cancel, const CWorkProgress& step) {
                run->engine->progress = [&](const RWCString& text, float percent) {
                    step(text, percent);
                    return !cancel.load();
                };
                run->printDocument();
                run->engine->progress = {};
            });
    } else {
        run->printDocument();
    }
    engine = std::move(run);
    return CPrintStart::Started;
}
