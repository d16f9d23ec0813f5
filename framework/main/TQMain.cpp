/*
 * Sets up the main frame as the process's main window and holds the default answers of the
 * operations a program's main window overrides. Work on forms goes to a CDocumentOperations
 * obtained for the given collection at each call. Where a form must have a say or be told
 * something, the frame asks createFormControl for a controller, sends it one ProcessRecord and
 * lets it go again. Messages, whether posted by the program or caused by the end of the session,
 * meet in handleMessage.
 */
#include "framework/main/TQMain.h"

#include "core/CProgramSettings.h"
#include "core/HelpFiles.h"
#include "forms/model/CDocumentOperations.h"
#include "forms/model/CFormControl.h"
#include "forms/model/CTqForm.h"
#include "forms/view/CDragDrop.h"
#include "forms/view/MainFrameAccess.h"
#include "framework/document/CFrameDocumentEngine.h"
#include "framework/main/CFrameFormWindow.h"
#include "framework/projectmanager/CProjectManagerHost.h"
#include "platform/kit/qt/zApp.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/kit/qt/zTimer.h"
#include "platform/kit/qt/zToolbar.h"
#include "platform/rw/RWZone.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"
#include "platform/win/WinShell.h"
#include "reports/FormCatalogue.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QSessionManager>

namespace {

// The frame's services: status text and progress go to the frame's status line, everything else
// to the services that were in force when the frame was made.
class CFrameServices : public CServices {
public:
    // Both references are kept, not owned: the earlier services and the frame must outlive this
    // object.
    CFrameServices(CServices& next, TQMain& frame) : next_(next), frame_(frame) {}

    int messageBox(const RWCString& text, const RWCString& caption, unsigned style) override {
        return next_.messageBox(text, caption, style);
    }
    int chooseButton(const RWCString& text, const RWCString& caption, const std::vector<RWCString>& buttons,
                     unsigned icon) override {
        return next_.chooseButton(text, caption, buttons, icon);
    }
    void statusText(const RWCString& text) override { frame_.setStatusText(text); }
    void progress(double percent) override { frame_.setProgress(static_cast<float>(percent)); }
    void playSound(SoundKind kind) override { next_.playSound(kind); }
    void playSoundFile(const RWCString& path) override { next_.playSoundFile(path); }
    bool openDocument(const RWCString& pathOrUrl) override { return next_.openDocument(pathOrUrl); }
    bool showHelp(const RWCString& page, const RWCString& anchor) override {
        return next_.showHelp(page, anchor);
    }
    bool composeMail(const CMailMessage& message) override { return next_.composeMail(message); }
    bool chooseFolder(const RWCString& title, const RWCString& initialFolder, RWCString& chosen) override {
        return next_.chooseFolder(title, initialFolder, chosen);
    }
    bool chooseFile(const CFileChoice& choice, RWCString& chosen) override {
        return next_.chooseFile(choice, chosen);
    }
    void busy(bool on) override { next_.busy(on); }
    void runLongWork(const RWCString& title, const RWCString& cancelNote, const LongWork& work) override {
        next_.runLongWork(title, cancelNote, work);
    }

private:
    CServices& next_;
    TQMain& frame_;
};

} // namespace

TQMain::TQMain(const RWCString& caption, int firstChildId, const zResources& resources)
    : zMDIAppFrame(caption, firstChildId, resources), header_(RWCString(), 0, 0) {
    // services() is read before the scope puts the new object in force, so the object forwards to
    // the earlier services and not to itself. The scope refers to services_, which is declared
    // before it and therefore destroyed after it.
    services_ = std::make_unique<CFrameServices>(services(), *this);
    servicesScope_ = std::make_unique<CServicesScope>(*services_);
    // Each setter hands back what it replaced, and the frame keeps both values.
    previousRequests_ = setMainWindowRequests(this);
    previousFrame_ = setMainFrame(this);
    unknownFrameHandlers_ = bindFrameCommands();
    // The end of the desktop session reaches the frame as the message of the session's end.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The frame is the context object, so the connection ends with it. Without a GUI
        // application object the cast gives null and nothing is connected.
        connect(application, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
            CFrameMessage end{0, 0, kMessageEndSession};
            handleMessage(end);
        });
    }
}

TQMain* TQMain::instance() {
    return getMainFrame();
}

// Either bar may be null. The shown flags are cleared together with hiding the bars, so that flag
// and widget agree until a switch is called.
void TQMain::setBars(zToolbar* toolbar, zStatusLine* statusLine) {
    // A bar joins the window when its switch shows it (the start-up calls each switch once).
    toolbar_ = toolbar;
    statusLine_ = statusLine;
    toolbarShown_ = false;
    statusLineShown_ = false;
    if (toolbar_) {
        toolbar_->hide();
    }
    if (statusLine_) {
        statusLine_->hide();
    }
}

void TQMain::setPrinting(std::unique_ptr<CFramePrinting> printing) {
    printing_ = std::move(printing);
}

void TQMain::setZoomFactors(float x, float y) {
    zoomX_ = x;
    zoomY_ = y;
}

// The application's timer has precedence. Without a zApp the frame makes its own timer at the
// first call and returns that same one afterwards, so timer entries share it.
zTimer& TQMain::timer() {
    if (zApp* app = zApp::instance()) {
        return app->timer();
    }
    if (!ownTimer_) {
        ownTimer_ = std::make_unique<zTimer>();
    }
    return *ownTimer_;
}

// --- Slot defaults. ---

void TQMain::versionUpdated(std::int32_t, std::int32_t, int) {}

bool TQMain::handleCommandLineOption(const RWCString&, const RWCString&) {
    return true;
}

std::unique_ptr<CFrameDocumentEngine> TQMain::createSaveRetrieveEngine() {
    return nullptr;
}

// Callers must expect null: removeForm then goes ahead without asking, while linkFormIn and
// sendRecalculate send nothing.
std::unique_ptr<CFormControl> TQMain::createFormControl(std::int32_t, std::int32_t, CFormCollection&) {
    return nullptr;
}

std::int32_t TQMain::getCompanionForm(std::int32_t, std::int32_t) {
    return 0;
}

// Form 300 is titled by its name alone. Other forms get their internal enclosure number, so number
// 3 ends the title with " bilaga 3"; a form missing from the document shows 0.
RWCString TQMain::getFormTitle(std::int32_t formNo, std::int32_t copyNo) {
    const RWCString name = formEntryToString(formNo, copyNo, 0);
    if (formNo == 300) {
        return name;
    }
    const CFormItem* form = forms_.findForm(formNo, copyNo);
    return name + " bilaga " + RWCString(std::to_string(form ? form->EnclNoInternal : 0));
}

void TQMain::onFormListChanged(std::int32_t) {}

std::int32_t TQMain::defaultAcceptHook() {
    return 1;
}

RWCString TQMain::getFormExtraText(std::int32_t, std::int32_t) {
    return RWCString();
}

std::int32_t TQMain::getFormItemInfo(std::int32_t formNo, std::int32_t copyNo, std::int32_t& picture,
                                     std::uint32_t& colour, RWCString& title, std::int32_t& printMark,
                                     std::int32_t& finishedMark) {
    picture = 0;
    colour = 0xFFFFFF;
    // With form or copy number 0 the title is left as the caller passed it.
    if (formNo != 0 && copyNo != 0) {
        title = getFormTitle(formNo, copyNo);
        // From the second copy on, the part up to and including the first dash is dropped: "A-2
        // bilaga 4" becomes "2 bilaga 4". A title without a dash stays whole.
        if (copyNo > 1) {
            const std::size_t dash = title.first('-');
            if (dash != RW_NPOS) {
                title = RWCString(title.view().substr(dash + 1));
            }
        }
    }
    const CFormItem* form = forms_.findForm(formNo, copyNo);
    // The two marks are separate bits of Type, so 0x3000000 sets both. A form that is not in the
    // document has neither.
    printMark = form && (form->Type & 0x1000000) != 0 ? 1 : 0;
    finishedMark = form && (form->Type & 0x2000000) != 0 ? 1 : 0;
    return 1;
}

void TQMain::getFormItemKind(std::int32_t, std::int32_t, std::int32_t& kind, std::int32_t, std::int32_t,
                             std::int32_t) {
    kind = 2;
}

std::int32_t TQMain::printOpenedDocument() {
    return 0;
}

void TQMain::onFormPageShown(std::int32_t) {}

void TQMain::refreshForms() {}

// Numbers without a case, such as 7, give an empty text. Literals with å, ä or ö need the _cp
// suffix; the plain ASCII ones do without.
RWCString TQMain::getText(int n) {
    switch (n) {
    case 0:
        return "Datafiler (*.dat)";
    case 1:
        return "*.dat";
    case 2:
        return "Filen är ingen datafil."_cp;
    case 3:
        return "Problem uppstod vid lagring av din datafil.";
    case 4:
        return "Starta genom att välja ny på arkivmenyn..."_cp;
    case 5:
        return "Vill du spara ändringarna?"_cp;
    case 6:
        return "Datafilen är redan öppnad och inläst."_cp;
    case 8:
        return "datatyp";
    case 11:
        return "Klicka här för att gå till Ostvalls hemsida"_cp;
    case 13:
        return "Blanketthanteraren";
    default:
        return RWCString();
    }
}

int TQMain::getMenuId(int) {
    return 0;
}

// --- Document operations. ---

void TQMain::removeForm(std::int32_t formNo, std::int32_t copyNo) {
    const CFormItem* form = forms_.findForm(formNo, copyNo);
    if (!form) {
        return;
    }
    // The form is asked before anything changes: a non-zero answer refuses the removal and leaves
    // window and document as they are. A form without a controller cannot object.
    if (std::unique_ptr<CFormControl> controller = createFormControl(form->getFirstPage(), copyNo, forms_)) {
        ProcessRecord notice;
        notice.code = PROCESS_REMOVING;
        if (controller->dispatchProcess(&notice) != 0) {
            return;
        }
    }
    // A page key holds the form number in its thousands, so 300001 / 1000 gives 300. The window is
    // dealt with while the form still exists, because it shows that form's fields. Only the active
    // form window is compared.
    if (const CFrameFormWindow* window = getActiveFormWindow();
        window && window->pageKey() / 1000 == formNo && window->copyNo() == copyNo) {
        closeActiveFormWindow();
    }
    documentOperations(forms_).removeForm(formNo, copyNo);
}

// The collection is a parameter because the engine also calls this for collections it passes
// itself; the rules then run on that one.
void TQMain::renumberEnclosures(CFormCollection& collection, std::int32_t serieNo) {
    documentOperations(collection).renumberEnclosures(serieNo);
}

void TQMain::relinkForms(CFormCollection& collection, std::int32_t oldLink, std::int32_t newLink,
                         std::int32_t serieNo) {
    documentOperations(collection).relinkForms(oldLink, newLink, serieNo);
}

void TQMain::keepMainFormLast(CFormCollection& collection, std::int32_t serieNo) {
    documentOperations(collection).keepMainFormLast(serieNo);
}

void TQMain::setEnclosureNumber(CFormCollection& collection, std::int32_t oldNo, std::int32_t newNo,
                                std::int32_t serieNo) {
    documentOperations(collection).setEnclosureNumber(oldNo, newNo, serieNo);
}

void TQMain::linkFormIn(CFormCollection& collection, std::int32_t enclNo, std::int32_t linkNo,
                        std::int32_t serieNo) {
    // Null means that no form was linked, and then there is nobody to notify.
    const CFormItem* form = documentOperations(collection).linkForm(enclNo, linkNo, serieNo);
    if (!form) {
        return;
    }
    if (std::unique_ptr<CFormControl> controller =
            createFormControl(form->getFirstPage(), form->MultNo, forms_)) {
        ProcessRecord notice;
        // The form is told after the link is made, and its answer is not used; unlike in
        // removeForm, it cannot refuse here. The notice carries the new link number as its id.
        notice.code = PROCESS_ENCLOSURE_CHANGED;
        notice.id = linkNo;
        controller->dispatchProcess(&notice);
    }
}

void TQMain::linkForm(std::int32_t enclNo, std::int32_t linkNo, std::int32_t serieNo) {
    linkFormIn(forms_, enclNo, linkNo, serieNo);
}

CFormItem* TQMain::markForm(std::int32_t formNo, std::int32_t copyNo, int mode) {
    return documentOperations(forms_).markForm(formNo, copyNo, mode);
}

int TQMain::isFormMarked(std::int32_t formNo, std::int32_t copyNo) const {
    return CDocumentOperations::isFormMarked(forms_, formNo, copyNo) ? 1 : 0;
}

// The controller lives only for this one request, so whatever the recalculation is to leave behind
// must be in forms_.
void TQMain::sendRecalculate(std::int32_t pageKey, std::int32_t copyNo) {
    if (std::unique_ptr<CFormControl> controller = createFormControl(pageKey, copyNo, forms_)) {
        ProcessRecord request;
        request.code = PROCESS_RECALCULATE_QUIET;
        controller->dispatchProcess(&request);
    }
}

void TQMain::recalculateForms(std::int32_t formNo) {
    // Copy number 0 ends the outer loop and page key 0 the inner one, so a form with no copies
    // does nothing. Two copies of two pages each give four requests, in order of copy and then
    // page.
    for (std::int32_t copy = forms_.getFirstCopy(formNo); copy != 0;
         copy = forms_.getNextCopy(formNo, copy)) {
        const CFormItem* form = forms_.findForm(formNo, copy);
        if (!form) {
            continue;
        }
        for (std::int32_t page = form->getFirstPage(); page != 0; page = form->getNextPage(page)) {
            sendRecalculate(page, copy);
        }
    }
}

// --- What the form scripting interface asks of the main window. ---

void TQMain::postMessage(std::uint32_t message, std::int32_t first, std::int32_t second) {
    // The call is queued even within the same thread, so the message is handled only after control
    // is back in the event loop. A window can thus post a request that rebuilds it without being
    // replaced in the middle of its own handler. The values are captured by copy because the
    // caller has returned by then, and a pending call is dropped when the frame is destroyed.
    QMetaObject::invokeMethod(
        this,
        [this, message, first, second] {
            // CFrameMessage lists its second parameter first, hence the reversed order:
            // postMessage(11005, 7, 2) arrives with wParam 7 and lParam 2.
            CFrameMessage event{second, first, message};
            handleMessage(event);
        },
        Qt::QueuedConnection);
}
