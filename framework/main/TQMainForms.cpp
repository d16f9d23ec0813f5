// The main frame's form windows and the forms of its document: opening a page of a copy of a form
// in the form window, adding forms to their series with their companion forms, and the notices the
// frame sends to the forms' controllers.

#include "framework/main/TQMain.h"

#include "core/CProgramSettings.h"
#include "forms/model/CDocumentOperations.h"
#include "forms/view/CFormExterior.h"
#include "forms/view/CTreeCtrl.h"
#include "framework/document/FormEntries.h"
#include "framework/main/TQMainFormWindow.h"
#include "framework/main/core/FrameSettings.h"
#include "platform/kit/qt/zToolbar.h"
#include "platform/kit/qt/zWaitCursor.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"
#include "reports/FormCatalogue.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>

using namespace framesettings;

namespace {

// The pages whose controllers the frame tells of the page change: the engagement notification
// hears that it is left, the client's document register that it is shown.
constexpr std::int32_t kNotificationPage = 818000;
constexpr std::int32_t kDocumentRegisterPage = 806000;
constexpr std::int32_t kDocumentRegisterField = 612;
// The command the toolbox sends when its close box is used: the toolbox switch.
constexpr std::int32_t kToolboxSwitch = 17;

// Whether the frame's document may hold the form; when not, the user is told so.
bool allowedInDocument(TQMain& frame, std::int32_t formNo) {
    if (isFormAllowedInDocument(frame.forms(), formNo)) {
        return true;
    }
    // getText(8) completes the sentence with the frame's own word for the kind of document.
    services().messageBox(RWCString("Denna blankett är inte tillåten för denna "_cp) + frame.getText(8) + ".",
                          frame.displayName, MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace

// Zero arguments are filled in: the form number from the page key, the copy from a dialog, the
// page from the form's first page. The result is 0 when the form is refused, its page has no tab
// rows, it is not in the document after the adding, or the window is gone before the end. It is 1
// when the page is shown, and also when no form or copy number came out.
std::int32_t TQMain::openFormWindow(std::int32_t formNo, std::int32_t copyNo, std::int32_t pageKey,
                                    std::int32_t fieldNo) {
    // A page key is the form number times 1000 plus the page within the form, so 818000 gives form
    // 818.
    if (formNo == 0) {
        formNo = pageKey / 1000;
    }
    if (!allowedInDocument(*this, formNo)) {
        return 0;
    }
    if (copyNo == 0) {
        copyNo = runCopiesDialog(formNo);
    }
    // A dialog that gives 0 ends here, before the document or the progress display is touched.
    if (formNo == 0 || copyNo == 0) {
        return 1;
    }
    const zWaitCursor wait;
    setProgress(0);
    // The adding must precede the lookup, as the first page is read from the form's item in the
    // document.
    addForm(formNo, copyNo);
    if (const CFormItem* form = forms_.findForm(formNo, copyNo); form && pageKey == 0) {
        pageKey = form->getFirstPage();
    }
    // The form may already have been added by now, so a result of 0 from here on does not mean
    // that the document is unchanged.
    if (setTabRowsForPage(pageKey) == 0) {
        return 0;
    }
    const RWCString creating =
        RWCString("Skapar sida ") + formEntryToString(formNo, copyNo, pageKey) + " var god dröj..."_cp;
    setStatusText(creating);
    setProgress(25);
    onFormPageShown(pageKey);
    setStatusText(creating);
    setProgress(50);
    // The item is looked up anew, so that no pointer to it is held across onFormPageShown.
    const CFormItem* form = forms_.findForm(formNo, copyNo);
    if (!form) {
        setStatusText(creating);
        setProgress(0);
        return 0;
    }
    // A page that the form's item lacks leaves the table empty, and the window is opened all the
    // same.
    CFieldValueTable values(0, 1);
    if (CPageItem* page = form->findPage(pageKey)) {
        page->collectFieldValues(values);
    }

    // QPointer turns null when the window is destroyed. The notices, rows and page shown below can
    // run code that closes it, hence the repeated tests before each use.
    QPointer<TQMainFormWindow> window = activeFormExterior();
    if (window) {
        // The notice goes out while the window still has the old page and controller. Going from
        // one copy of the notification page to another sends none.
        if (window->shownPageKey() == kNotificationPage && pageKey != kNotificationPage) {
            sendFieldChanged(window->controllerObject(), window->controllerOperation(), 1);
        }
        // The rows come before the page: when the new serie has no tab rows, buildTabRows falls
        // back on the active window's page, which is still the former one here.
        buildTabRows(*window, pageKey, copyNo);
        if (window) {
            window->showPage(values, pageKey, copyNo, fieldNo);
        }
    } else {
        // An active child at this point is not a TQMainFormWindow, so it cannot be reused and is
        // closed first.
        if (activeMdiChild()) {
            closeActiveFormWindow();
        }
        window =
            new TQMainFormWindow(this, values, pageKey, copyNo, fieldNo, zoomX_, zoomY_, &modified_, 1, 1);
        // The order matters: the strip flags are set here and the labels by buildTabRows, and both
        // must be in place when buildTabStrips runs.
        setUpFormWindow(*window);
        buildTabRows(*window, pageKey, copyNo);
        if (window) {
            window->showMaximized();
            window->buildTabStrips();
            window->setButtonHandler(
                [this](const CFormFrameButton& event) { return showNavigationPopup(event); });
            // These two calls toggle rather than set, so they belong to a new window only; on a
            // reused one they would undo what the user has chosen.
            CProgramSettings* s = settings_.get();
            if (s && readInt(*s, keys::kZoomVaxlaGrafikStorlek) != 0) {
                window->toggleFieldFontSize();
            }
            if (s && readInt(*s, keys::kSakerhetsSystemKontrollInfomation) != 0) {
                window->toggleFieldNumbers();
            }
        }
    }
    // The page's own form may have closed the window meanwhile.
    if (!window) {
        setProgress(0);
        setStatusText(RWCString());
        return 0;
    }
    window->showMaximized();
    repaint();

    // The controller of the page shown: the one the window has, or a new one from the factory.
    if (!window->controllerObject() || !window->controllerOperation()) {
        std::unique_ptr<CFormControl> controller =
            createFormControl(window->shownPageKey(), window->shownCopyNo(), forms_);
        // The operation is chosen before the move below empties the pointer. When the factory
        // gives no controller both are null, and sendFieldChanged then does nothing.
        const CProcessOperation operation = controller ? &CFormControl::dispatchProcess : nullptr;
        window->setController(std::move(controller), operation);
    }
    if (window && window->shownPageKey() == kDocumentRegisterPage) {
        sendFieldChanged(window->controllerObject(), window->controllerOperation(), kDocumentRegisterField);
    }
    setStatusText(creating);
    setProgress(75);
    if (window) {
        updatePageNavigation(*window);
    }
    setProgress(100);
    setStatusText(RWCString());
    setProgress(0);
    return 1;
}

void TQMain::setUpFormWindow(TQMainFormWindow& window) {
    // Without settings the window keeps its own fonts, strips and setting keys; the toolbox
    // command, the title source and the tree filler are set in either case.
    if (CProgramSettings* s = settings_.get()) {
        const FormFont font = readFormFont(*s, kScreenFormFont);
        // A missing face keeps the window's font name, while the size, colour and the rest are
        // still taken over.
        if (!font.face.isNull()) {
            window.setBaseFontName(font.face);
        }
        window.baseFontSize = font.size;
        window.baseFontColour = font.colour;
        window.baseFontStyle = font.style;
        window.baseFontWeight = font.weight;
        window.baseFontStrikeout = font.strikeout;
        window.baseFontUnderline = font.underline;
        window.baseFontCharSet = font.script;
        // A setting of 1 hides the row.
        auto shownBy = [s](const SettingKey& key) { return readInt(*s, key) == 0 ? 1 : 0; };
        // The test is for 0, so every other value hides too; the tree and the toolbox follow the
        // same rule.
        window.showStrip[CFormExterior::PageStrip] = shownBy(keys::kHuvudFonsterSidflikRad);
        window.showStrip[CFormExterior::SeriesStrip] = shownBy(keys::kHuvudFonsterSerieflikRad);
        window.showStrip[CFormExterior::FormStrip] = shownBy(keys::kHuvudFonsterBlankettflikRad);
        window.showStrip[CFormExterior::NumberStrip] = shownBy(keys::kHuvudFonsterNummerflikRad);
        window.showTree = shownBy(keys::kHuvudFonsterNavigeringsTrad);
        window.showToolboxFlag = static_cast<std::uint8_t>(shownBy(keys::kHuvudFonsterVerktygslada));
        // The window gets the paths of these settings, not their values.
        window.setToolboxXKey(s->settingPath(keys::kHuvudFonsterVerktygsladaX));
        window.setToolboxYKey(s->settingPath(keys::kHuvudFonsterVerktygsladaY));
        window.setToolboxTabKey(s->settingPath(keys::kHuvudFonsterVerktygsladaFlik));
        window.setNavigationTreeWidthKey(s->settingPath(keys::kHuvudFonsterNavigeringsTradBredd));
    }
    window.toolboxValue = kToolboxSwitch;
    // Both functions hold a pointer to the frame, so the frame must outlive their use by the
    // window.
    window.setCopyTitleSource(
        [this](std::int32_t formNo, std::int32_t copyNo) { return getFormTitle(formNo, copyNo); });
    window.setTreeFiller([this](CTreeCtrl& tree) { buildNavigationTree(tree); });
}

void TQMain::updatePageNavigation(const CFrameFormWindow& window) {
    const std::int32_t pageKey = window.pageKey();
    const CFormItem* form = forms_.findForm(pageKey / 1000, window.copyNo());
    if (!form) {
        return;
    }
    // Functions 18 and 19 are off on the first and the last page, so a form of one page has both
    // off. Function 20 is on whenever the form is found.
    const std::pair<int, bool> items[] = {
        {18, pageKey != form->getFirstPage()},
        {19, pageKey != form->getLastPage()},
        {20, true},
    };
    for (const auto& [function, enabled] : items) {
        const int id = getMenuId(function);
        if (id == 0) {
            continue;
        }
        // The toolbar is served when there is one; otherwise the menu is, where function 20 is
        // left alone.
        if (toolbar_) {
            toolbar_->enableButton(id, enabled);
        } else if (function != 20) {
            enableMenuItem(id, enabled ? 1 : 0);
        }
    }
}

// --- Adding forms. ---

CDocumentOperations TQMain::documentOperations(CFormCollection& collection) {
    // The rules hold a pointer to the frame, so the object returned must not outlive it. Asking
    // mayHold can put up a message box, and a form added calls back into onFormListChanged.
    CDocumentOperations::Rules rules;
    rules.serieOf = [](std::int32_t formNo) { return formNoToGroup(1, formNo); };
    rules.mayHold = [this](std::int32_t formNo) { return allowedInDocument(*this, formNo); };
    rules.companionOf = [this](std::int32_t mainFormNo, std::int32_t formNo) {
        return getCompanionForm(mainFormNo, formNo);
    };
    rules.formAdded = [this](std::int32_t formNo) { onFormListChanged(formNo); };
    return CDocumentOperations(collection, std::move(rules), &modified_);
}

void TQMain::addForm(std::int32_t formNo, std::int32_t copyNo) {
    documentOperations(forms_).addForm(formNo, copyNo);
}

void TQMain::addFormToGroup(std::int32_t formNo, std::int32_t copyNo, std::int32_t serieNo) {
    documentOperations(forms_).addFormToGroup(formNo, copyNo, serieNo);
}

void TQMain::addCompanionForm(std::int32_t formNo, std::int32_t copyNo, std::int32_t& companionNo,
                              std::int32_t& companionCopy, std::int32_t serieNo) {
    // Both companion arguments are references, through which the operation can hand numbers back
    // to the caller.
    documentOperations(forms_).addCompanionForm(formNo, copyNo, companionNo, companionCopy, serieNo);
}

// --- Notices to controllers. ---

void TQMain::sendFieldChanged(CFormControl* object, CProcessOperation operation, std::int32_t fieldId) {
    if (!object || !operation) {
        return;
    }
    // The record lives on the stack and the call is direct, so a controller must not keep its
    // address.
    ProcessRecord notice;
    notice.code = PROCESS_FIELD_CHANGED_QUIET;
    notice.id = fieldId;
    (object->*operation)(&notice);
}

void TQMain::recalculateFormCopies(std::int32_t pageKey) {
    const std::int32_t formNo = pageKey / 1000;
    // Copy numbers may have gaps: the walk asks for the copy after the current one until it gets
    // 0. For page 806000 it goes through the copies of form 806.
    for (std::int32_t copy = forms_.getFirstCopy(formNo); copy != 0;
         copy = forms_.getNextCopy(formNo, copy)) {
        sendRecalculate(pageKey, copy);
    }
}

void TQMain::recalculateFirstSerie() {
    // Only the first page of each form in serie 1 is recalculated; enclosure numbers without an
    // item are passed over.
    for (std::int32_t encl = forms_.getFirstEncl(1); encl != 0; encl = forms_.getNextEncl(encl, 1)) {
        if (const CFormItem* form = forms_.findFormBySerie(encl, 1)) {
            sendRecalculate(form->getFirstPage(), form->MultNo);
        }
    }
}
