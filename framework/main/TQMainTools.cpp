// The main frame's tools: the drop of files from the desktop, the word-processor window, the
// project manager with what it asks of the frame, the copy chooser, the calculation help, the
// about box and the spreadsheet export.

#include "framework/main/TQMain.h"

#include "core/CProgramSettings.h"
#include "forms/view/CDragDrop.h"
#include "forms/view/CWPWFrame.h"
#include "framework/dialogs/DAbout.h"
#include "framework/dialogs/DBerakningshjalp.h"
#include "framework/dialogs/DSort_Choice.h"
#include "framework/dialogs/FormChoiceDialogs.h"
#include "framework/dialogs/FrameToolsInterfaces.h"
#include "framework/document/CFrameDocumentEngine.h"
#include "framework/export/CXMLFileClient.h"
#include "framework/main/core/FrameSettings.h"
#include "framework/projectmanager/CProjectManagerHost.h"
#include "framework/projectmanager/CTqProjectManager.h"

#include <QMdiSubWindow>

namespace {

// The table field of the storage form that holds the calculation sheets.
constexpr std::int32_t kCalculationSheets = 948000001;

// The project manager's requests go to the frame's command slot, its dialogs over the frame.
class CFrameProjectManagerHost : public CProjectManagerHost {
public:
    explicit CFrameProjectManagerHost(TQMain& frame) : frame_(frame) {}

    // The record goes to handleCommand() by reference, so whatever the frame writes into it is
    // there for the project manager when the call returns.
    std::int32_t sendRequest(RequestRecord& request) override { return frame_.handleCommand(request); }

    // newNumber is written only when the dialog ends with IDOK. On any other ending the function
    // returns false and the caller's variable keeps its old value, so the result must be tested
    // before the number is used.
    bool askEnclosureNumber(std::int32_t current, std::int32_t& newNumber,
                            std::int32_t helpContext) override {
        DAndrabilagenummer dialog(&frame_);
        dialog.helpFiles = frame_.helpFiles();
        dialog.helpContext = helpContext;
        dialog.setCurrentNumber(current);
        if (dialog.runModal() != IDOK) {
            return false;
        }
        newNumber = dialog.newNumber();
        return true;
    }

    // entry works both ways: its text fills the input field at the start, and the edited text
    // replaces it on IDOK. After a cancel it still holds what the caller passed in.
    bool askFormEntry(const RWCString& hint1, const RWCString& hint2, RWCString& entry,
                      std::int32_t helpContext) override {
        DSkapaNyBlankett dialog(&frame_);
        dialog.helpFiles = frame_.helpFiles();
        dialog.helpContext = helpContext;
        dialog.setExampleLine1(hint1);
        dialog.setExampleLine2(hint2);
        dialog.setEnteredText(entry);
        if (dialog.runModal() != IDOK) {
            return false;
        }
        entry = dialog.getEnteredText();
        return true;
    }

    // The dialog's result is passed on unchanged, so the caller has to recognise a cancelled
    // choice itself.
    int askSortChoice() override { return runSortChoiceDialog(&frame_); }

private:
    // Not owned. The frame holds this host in projectHost_, so the reference must not be used once
    // the frame is gone.
    TQMain& frame_;
};

// The about box's home-page link opens the address through the frame's engine.
class CEngineProgramStarter : public CProgramStarter {
public:
    explicit CEngineProgramStarter(CFrameDocumentEngine& engine) : engine_(engine) {}
    void startOrActivateProgram(const RWCString& programPath, const RWCString& documentPath) override {
        engine_.startOrActivateProgram(programPath, documentPath);
    }

private:
    // A reference cannot stand for a missing engine, so runAboutBox() creates this object only
    // when engine_ is set.
    CFrameDocumentEngine& engine_;
};

// The open document's forms as the spreadsheet export adds and recalculates them.
class CFrameSpreadsheet : public CSpreadsheetFrame {
public:
    explicit CFrameSpreadsheet(TQMain& frame) : frame_(frame) {}
    void addForm(std::int32_t formNo, std::int32_t copyNo) override { frame_.addForm(formNo, copyNo); }
    void recalculateForms(std::int32_t formNo) override { frame_.recalculateForms(formNo); }

private:
    TQMain& frame_;
};

} // namespace

// --- The file drop. ---

std::int32_t TQMain::onDropFiles(CDropEvent& event) {
    // The document of the first file; the others of the same drop are left alone.
    if (event.fileCount() == 0) {
        // An empty drop ends here, before index 0 is asked for.
        return 0;
    }
    return openDroppedFile(event.fileName(0));
}

// --- The word-processor window. ---

QMdiSubWindow* TQMain::openWordProcessorWindow(const RWCString& path) {
    // The window gets the address of the frame's own modified_ flag, the same one the project
    // manager is given, so the frame must outlive the window.
    return openWordProcessorFrame(this, &modified_, path);
}

// --- The project manager. ---

CProjectManagerHost& TQMain::projectManagerHost() {
    // Made at the first request and then reused, so each project manager window of this frame
    // shares one host.
    if (!projectHost_) {
        projectHost_ = std::make_unique<CFrameProjectManagerHost>(*this);
    }
    return *projectHost_;
}

QMdiSubWindow* TQMain::createProjectManager() {
    // Only the data and the host are given here. The handlers that lead back to the frame are set
    // afterwards in openProjectManager(), so a window made by this method alone lacks them.
    return new CTqProjectManager(this, getText(13), documentPath_, displayName, client_, forms_,
                                 &projectManagerHost());
}

std::int32_t TQMain::openProjectManager() {
    // A non-zero result stops the opening and goes back unchanged: a 3 from
    // closeActiveFormWindow() is returned as 3, with no refresh done and no window made.
    if (const std::int32_t refused = closeActiveFormWindow()) {
        return refused;
    }
    refreshForms();
    updateMenuState();
    QMdiSubWindow* window = createProjectManager();
    // The cast gives null for a null window and for one of another type. The set-up is then
    // skipped, but a window of another type is still shown below.
    if (auto* manager = dynamic_cast<CTqProjectManager*>(window)) {
        manager->setPrintJobDialogId(getMenuId(5));
        manager->setPrinter(printer_ ? printer_->description() : RWCString());
        manager->setModifiedFlag(&modified_);
        manager->setAddFormHandler(this, &TQMain::addForm);
        manager->setMoveEnclosureHandler(this, &TQMain::setEnclosureNumber);
        manager->setSortByNumberHandler(this, &TQMain::renumberEnclosures);
        manager->setPlaceMainFormHandler(this, &TQMain::keepMainFormLast);
        // The lambdas here capture the frame's bare pointer, so the manager must go first. The
        // frame's destructor deletes the MDI child windows while the frame's members still exist.
        manager->setRemoveFormHandler(
            [this](std::int32_t formNo, std::int32_t copyNo) { removeForm(formNo, copyNo); });
        manager->setLinkHandler([this](std::int32_t enclNo, std::int32_t linkNo, std::int32_t serieNo) {
            linkForm(enclNo, linkNo, serieNo);
        });
        manager->setOpenFormHandler(
            [this](std::int32_t formNo, std::int32_t copyNo, std::int32_t pageKey, std::int32_t fieldNo) {
                openFormWindow(formNo, copyNo, pageKey, fieldNo);
            });
        manager->setPrintFormHandler(
            [this](std::int32_t formNo, std::int32_t copyNo, std::int32_t printFlag, std::int32_t allCopies) {
                // The manager passes a number where printForm() takes a truth value: 0 gives
                // false, and 1 or 2 gives true.
                printForm(formNo, copyNo, printFlag, allCopies != 0);
            });
        manager->setStatusTextHandler([this](const RWCString& text) { setStatusText(text); });
        manager->setFormTitleHandler(
            [this](std::int32_t formNo, std::int32_t copyNo) { return getFormTitle(formNo, copyNo); });
        // The last five parameters are references to the caller's variables, which
        // getFormItemInfo() receives directly; nothing is returned.
        manager->setFormInfoHandler([this](std::int32_t formNo, std::int32_t copyNo, std::int32_t& kind,
                                           std::uint32_t& colour, RWCString& title, std::int32_t& printMarked,
                                           std::int32_t& finished) {
            getFormItemInfo(formNo, copyNo, kind, colour, title, printMarked, finished);
        });
        // The tree again, now that the manager repairs through the frame's operations.
        manager->checkDocument(true);
        // Comes after the check, so that the tree is built from the forms as the check left them.
        manager->refreshTree();
    }
    if (window) {
        window->showMaximized();
    }
    // Zero means that the opening was not refused. It is returned even when createProjectManager()
    // gave no window.
    return 0;
}

// --- The copy chooser and the calculation help. ---

std::int32_t TQMain::runCopiesDialog(std::int32_t formNo) {
    return runExemplarDialog(this, formNo, forms_, 1);
}

void TQMain::runCalculationHelpDialog(std::int32_t fieldId, std::int32_t copyNo) {
    // This is the version text stored in the settings, where startUp() writes getText(7). Without
    // settings the dialog gets a null string.
    const RWCString version =
        settings_ ? framesettings::readText(*settings_, keys::kProgramInformationVersionsId) : RWCString();
    runBerakningshjalpDialog(this, forms_, version, fieldId, copyNo, kCalculationSheets);
}

// --- The about box and the spreadsheet export. ---

void TQMain::runAboutBox(const RWCString& productName) {
    // Declared outside the test so that it lives until the dialog call returns. With no engine it
    // stays empty and the dialog receives a null pointer.
    std::unique_ptr<CEngineProgramStarter> starter;
    if (engine_) {
        starter = std::make_unique<CEngineProgramStarter>(*engine_);
    }
    runAboutDialog(this, productName, getText(7), RWCString(), settings_.get(), starter.get(), 0);
}

// This member has the same name as the free function it ends by calling. The :: there is needed,
// since the plain name would find the member first.
void TQMain::exportSpreadsheet(std::int32_t formNo, const RWCString& proposedName) {
    // The settings are dereferenced for the call below, so without them the export ends silently.
    if (!settings_) {
        return;
    }
    // The adapter and the hooks are locals that refer to the frame. They serve this one call and
    // must not be kept by the export after it returns.
    CFrameSpreadsheet frame(*this);
    CExportHooks hooks;
    hooks.setCursor = [this](Qt::CursorShape shape) { setCursor(shape); };
    hooks.showStatus = [this](const RWCString& text) { setStatusText(text); };
    hooks.setProgress = [this](float percent) { setProgress(percent); };
    ::exportSpreadsheet(frame, *settings_, forms_, formNo, proposedName, hooks);
}
