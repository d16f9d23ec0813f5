/*
 * Adapts the save/retrieve engine to the interface through which the main frame opens, saves and
 * closes its document. Control runs both ways: the frame calls an override, which passes the call
 * to the engine, and the engine calls back into the frame through the functions installed in its
 * ownerOperations. Opening and saving first give up the lock on a document the frame has closed in
 * the meantime. The menu of recent documents and the link to sibling programs are optional parts,
 * made only when the frame has a menu bar or a settings object.
 */
#include "framework/main/CFrameSaveRetrieveEngine.h"

#include "framework/document/CSaveRetrieveEngine.h"
#include "framework/main/CRecentFilesZMenu.h"
#include "framework/main/TQMain.h"
#include "framework/siblings/CSiblingPrograms.h"
#include "platform/kit/qt/zLocalInterProcess.h"
#include "platform/kit/qt/zWaitCursor.h"

#include <optional>

namespace {

class CFrameSaveRetrieveEngine : public CFrameDocumentEngine {
public:
    explicit CFrameSaveRetrieveEngine(TQMain& frame)
        : frame_(frame), engine_(frame.modifiedFlag(), frame.displayName, frame.year, frame.documentExtension,
                                 frame.documentPath(), frame.saveAsSuggestion(), frame.backupFile(),
                                 &frame.client(), &frame.header(), &frame.forms(), frame.settings()) {
        engine_.lowestConvertibleVersion = frame.oldestConvertibleVersion;
        engine_.programVersion = frame.versionNumber;
        installOwnerOperations();
        // This object owns the menu adapter and the engine gets a bare pointer to it. Without a
        // menu bar the engine is given no recent files menu.
        if (frame.menu()) {
            recentMenu_ = std::make_unique<CRecentFilesZMenu>(frame.menu());
            engine_.setRecentFilesMenu(recentMenu_.get());
        }
        // Without settings siblings_ stays null, which sendClientToProgram and
        // startOrActivateProgram test before use.
        if (frame.settings()) {
            CSiblingPrograms::Owner owner;
            owner.clientPersonNo = [this] { return frame_.client().getPersonNo(); };
            owner.querySaveChanges = [this] { return engine_.querySaveChanges() != 0; };
            // The header passed is a temporary that goes away with the call; the client part and
            // the forms are the frame's own.
            owner.openDocumentHere = [this](const RWCString& path) {
                CPublicPart scratch;
                engine_.openDocumentFile(path, scratch, frame_.client(), frame_.forms(), 0);
            };
            owner.caption = frame.displayName;
            siblings_ = std::make_unique<CSiblingPrograms>(*frame.settings(), programs_, std::move(owner));
        }
    }
    CSaveRetrieveEngine& engine() { return engine_; }

    // The lock test must come first: once the engine works on the new path, the current document
    // is no longer the one the frame closed.
    int openDocumentFile(const RWCString& path, CPublicPart& header, CPrivatePart& client,
                         CFormCollection& forms, int asBackup) override {
        releaseClosedDocument();
        return engine_.openDocumentFile(path, header, client, forms, asBackup);
    }
    int openWithDialog(int fromCurrentYear) override {
        releaseClosedDocument();
        return engine_.openWithDialog(fromCurrentYear);
    }
    int saveDocument() override {
        releaseClosedDocument();
        return engine_.saveDocument();
    }
    int saveDocumentAs() override {
        releaseClosedDocument();
        return engine_.saveDocumentAs();
    }
    int openRecentFile(RequestRecord& command) override {
        releaseClosedDocument();
        return engine_.openRecentFile(command.id);
    }
    int updateRecentFiles(const RWCString& path, int onlyRebuild) override {
        return engine_.updateRecentFiles(path, onlyRebuild);
    }
    int querySaveChanges() override { return engine_.querySaveChanges(); }
    void onBackupTimer() override { engine_.onBackupTimer(); }
    void documentClosed() override { releaseClosedDocument(); }
    int startupOpenHook(const RWCString& path) override { return engine_.startupOpenHook(path); }
    void copyFormValues(const CFormCollection& source, std::int32_t formNo, std::int32_t copyNo,
                        CFormCollection& target) override {
        engine_.copyFormValues(source, formNo, copyNo, target);
    }
    // Answers 0 when there is no link to sibling programs.
    int sendClientToProgram(const RWCString& programKey) override {
        return siblings_ ? siblings_->sendClientToProgram(programKey) : 0;
    }
    void startOrActivateProgram(const RWCString& programPath, const RWCString& documentPath) override {
        if (siblings_) {
            siblings_->startOrActivateProgram(programPath, documentPath);
        }
    }

private:
    // The frame's operations, each as the engine asks for it.
    void installOwnerOperations() {
        // The lambdas outlive this function. Capturing f by reference binds them to the frame
        // itself, not to the local name, so the frame must outlive the engine.
        TQMain& f = frame_;
        CSaveRetrieveOwnerOperations& o = engine_.ownerOperations;
        o.getText = [&f](int index) { return f.getText(index); };
        o.getMenuId = [&f](int index) { return f.getMenuId(index); };
        o.createFormController = [&f](std::int32_t pageKey, std::int32_t copyNo, CFormCollection& forms) {
            CConversionController made;
            made.controller = f.createFormControl(pageKey, copyNo, forms);
            // The entry is set only together with a controller; the frame's factory may answer
            // null for a page.
            if (made.controller) {
                made.entry = &CFormControl::dispatchProcess;
            }
            return made;
        };
        o.notifyFieldChanged = &CSaveRetrieveEngine::deliverFieldChanged;
        o.setCursor = [this](int cursor) { setCursor(cursor); };
        o.setStatusText = [&f](const RWCString& text) { f.setStatusText(text); };
        // Only the low 16 bits of the command survive the cast: 65537 would be sent as 1.
        o.sendCommand = [&f](int command) { f.sendCommand(static_cast<std::uint16_t>(command)); };
        o.beforeSave = [&f] { f.refreshForms(); };
        o.updateTitle = [&f] { f.updateCaption(); };
        o.setProgress = [&f](float percent) { f.setProgress(percent); };
        o.moveEnclosure = [&f](CFormCollection& forms, std::int32_t from, std::int32_t to,
                               std::int32_t serie) { f.setEnclosureNumber(forms, from, to, serie); };
        o.sortEnclosuresByNumber = [&f](CFormCollection& forms, std::int32_t serie) {
            f.renumberEnclosures(forms, serie);
        };
        o.showOpenedDocument = [&f](std::int32_t formNo) { f.onFormListChanged(formNo); };
        // The sense is turned round here: the frame answers 0 for a closed document, the engine
        // expects true.
        o.closeDocument = [&f] { return f.closeDocument() == 0; };
        o.openProjectManager = [&f] { f.openProjectManager(); };
    }

    // The frame empties the document path when it closes the document; the file it named is then no
    // longer in use, by this program or another.
    void releaseClosedDocument() {
        // Both tests are needed. While a path is set the document is still open and keeps its
        // lock, and with no lock held there is nothing to release, so repeated calls do no harm.
        if (frame_.documentPath().isNull() && engine_.isCurrentDocumentLocked()) {
            engine_.unlockCurrentDocument();
        }
    }

    // The wait cursor while the engine works, the arrow when it is done (or the engine goes).
    void setCursor(int cursor) {
        // Requests are not counted. Wait, wait, arrow makes one wait cursor at the first request,
        // keeps it at the second and removes it at the third. Any value other than kCursorWait
        // ends the wait.
        if (cursor != kCursorWait) {
            waitCursor_.reset();
        } else if (!waitCursor_) {
            waitCursor_.emplace();
        }
    }

    TQMain& frame_;
    CSaveRetrieveEngine engine_;
    std::unique_ptr<CRecentFilesZMenu> recentMenu_;
    // Declared before siblings_, which is constructed with it, so that it is destroyed after it.
    zLocalInterProcess programs_;
    std::unique_ptr<CSiblingPrograms> siblings_;
    std::optional<zWaitCursor> waitCursor_;
};

} // namespace

std::unique_ptr<CFrameDocumentEngine> makeFrameDocumentEngine(TQMain& frame) {
    return std::make_unique<CFrameSaveRetrieveEngine>(frame);
}

CSaveRetrieveEngine* saveRetrieveEngineOf(CFrameDocumentEngine* engine) {
    // A null argument casts to null, so it gets the same answer as an engine of another class. The
    // pointer returned refers to a member and is valid only as long as the document engine lives.
    auto* made = dynamic_cast<CFrameSaveRetrieveEngine*>(engine);
    return made ? &made->engine() : nullptr;
}
