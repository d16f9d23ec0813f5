// The main frame's commands and requests, and the menu state.

#include "framework/TQMain.h"

#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "forms/model/CTqForm.h"
#include "framework/CFrameDocumentEngine.h"
#include "framework/CFrameFormWindow.h"
#include "framework/FrameSettings.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zToolbar.h"
#include "platform/rw/RWCStringList.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/WinShell.h"
#include "reports/FormCatalogue.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMimeData>

#include <cctype>

using namespace framesettings;

namespace {

// An empty text is not a number. The cast matters because isdigit is undefined for negative
// values, which letters such as å have where char is signed.
bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

} // namespace

// The name of another program's settings key without its year: a trailing year of four digits or
// of two ("Kelmo Skatt zere 2013" and "Kelmo Skatt 98" give "Kelmo Skatt zere " and "Kelmo Skatt ").
RWCString withoutTrailingYear(const RWCString& name) {
    const std::string_view text = name.view();
    // Four digits are tried before two; the other way round a name ending in 2013 would keep its
    // 20. The space before the year stays, and a name of nothing but four digits becomes empty.
    if (text.size() >= 4 && isDigits(text.substr(text.size() - 4))) {
        return RWCString(text.substr(0, text.size() - 4));
    }
    if (text.size() >= 2 && isDigits(text.substr(text.size() - 2))) {
        return RWCString(text.substr(0, text.size() - 2));
    }
    return name;
}

// Answers 0 when no child window is active, otherwise whatever the child answers.
std::int32_t TQMain::forwardToChild(RequestRecord& event) {
    QMdiSubWindow* child = activeMdiChild();
    return child ? sendToChild(child, event) : 0;
}

// Works in three stages: requests that need a form window are settled first when there is none,
// then the page and navigation ranges are taken out, and the rest goes through the switch. An id
// that no stage knows is forwarded to the active child.
std::int32_t TQMain::handleCommand(RequestRecord& event) {
    const std::uint16_t id = event.id;
    CFrameFormWindow* window = getActiveFormWindow();
    // Below this block window may still be null. The cases that dereference it rely on their ids
    // being listed here, so a new case that uses *window needs its id in one of these two
    // conditions.
    if (!window) {
        if ((id >= 300 && id <= 399) || id == 435 || id == 436 || id == 10032 || id == 10034 || id == 10035 ||
            id == 10050 || id == 10057) {
            return forwardToChild(event);
        }
        if ((id >= 10016 && id <= 10028) || id == 10048 || id == 10049) {
            return 1;
        }
    }
    if (id >= 300 && id <= 399) {
        // Only a request without data is a page choice of the frame; one that carries data belongs
        // to the child.
        if (event.data != 0) {
            return forwardToChild(event);
        }
        return goToPage(*window, id - 300);
    }
    // 10024 is left out of the range, so with a form window open it reaches the default case and
    // goes to the child.
    if (id >= 10016 && id <= 10028 && id != 10024) {
        return navigate(*window, id);
    }
    CProgramSettings* s = settings_.get();
    switch (id) {
    case 17:
        return showToolbox(s ? readInt(*s, keys::kHuvudFonsterVerktygslada) : 0);
    case 435:
        return calculationHelp(event, *window);
    case 436:
        toggleTransferMark(*window);
        return 1;
    case 441:
    case 442:
    case 444:
    case 446:
    case 449:
        startSiblingProgram(id);
        return 1;
    case 461:
        return 1;
    case 462:
        if (s) {
            openAddress(readSharedText(*s, keys::kInternetInstallationAdress));
        }
        return 1;
    case 466:
    case 467:
        exportOrImportSettings(id == 466);
        return 1;
    case 10032:
        window->toggleFieldNumbers();
        if (s) {
            // Flips the stored flag: any non-zero value becomes 0, and 0 becomes 1.
            writeInt(*s, keys::kSakerhetsSystemKontrollInfomation,
                     readInt(*s, keys::kSakerhetsSystemKontrollInfomation) != 0 ? 0 : 1);
        }
        return 1;
    case 10033:
        updateMenuState();
        return 1;
    case 10034:
        // The data is a page key, and a page key divided by 1000 is the form number: 994000 gives
        // form 994.
        openFormWindow(event.data / 1000, event.extra, event.data, 0);
        return 1;
    case 10035:
        openFormWindow(event.data, event.extra, 0, 0);
        return 1;
    case 10036:
        return copyForNumberTab(event.data, event.extra);
    case 10037:
        return formAllowsExtraPages(event.extra) ? 1 : 0;
    case 10038:
        return forms_.getFirstCopy(event.extra);
    case 10039:
        return forms_.getNextCopy(event.extra, event.data);
    case 10042:
        return window ? showHelpContext(window->pageKey()) : showHelpContents(event);
    case 10043:
        return showHelpSearch(event);
    case 10044:
        return sendSupportQuestion(event);
    case 10045:
        return openMyPages(event);
    case 10048:
    case 10049:
        // Both ids flip the stored setting, but only 10048 also switches the open window.
        if (id == 10048) {
            window->toggleFieldFontSize();
        }
        if (s) {
            writeInt(*s, keys::kZoomVaxlaGrafikStorlek,
                     readInt(*s, keys::kZoomVaxlaGrafikStorlek) != 0 ? 0 : 1);
        }
        return 1;
    case 10050:
        printForm(window->pageKey() / 1000, window->copyNo(), 1, false);
        return 1;
    case 10056:
        return setFullScreen(s ? readInt(*s, keys::kHuvudFonsterFullSkarmslage) : 1);
    case 10057: {
        const std::int32_t serie = event.data;
        const CFormItem* form = forms_.findFormBySerie(forms_.getFirstEncl(serie), serie);
        if (form) {
            // The numbers are copied out first, so that form is not touched again once the first
            // openFormWindow call has run. The form is opened at its first page and then once more
            // with page 0.
            const std::int32_t formNo = form->FormNo;
            const std::int32_t copyNo = form->MultNo;
            openFormWindow(formNo, copyNo, form->getFirstPage(), 0);
            openFormWindow(formNo, copyNo, 0, 0);
        } else {
            openFormWindow(window->pageKey() / 1000, window->copyNo(), 0, 0);
        }
        return 1;
    }
    case 10058:
        return 1;
    default:
        return forwardToChild(event);
    }
}

// Opens page n of the window's form, counted from 1. With n 0, or n beyond the last page, it opens
// the first page; when the form is not found it passes page 0.
std::int32_t TQMain::goToPage(CFrameFormWindow& window, int n) {
    const std::int32_t formNo = window.pageKey() / 1000;
    const std::int32_t copyNo = window.copyNo();
    const CFormItem* form = forms_.findForm(formNo, copyNo);
    std::int32_t page = form ? form->getFirstPage() : 0;
    if (form && n > 0) {
        std::int32_t key = form->getFirstPage();
        // Takes n - 1 steps from the first page: n = 3 follows getNextPage twice. A key of 0 means
        // the pages ran out, and page then keeps the first page set above.
        for (int i = 1; key != 0 && i < n; ++i) {
            key = form->getNextPage(key);
        }
        if (key != 0) {
            page = key;
        }
    }
    openFormWindow(formNo, copyNo, page, 0);
    return 1;
}

// Moves by page (10016 to 10019), by copy (10020 to 10023) or by enclosure (10025 to 10028). The
// answer is 1 even when there was nowhere to go, so the request counts as handled.
std::int32_t TQMain::navigate(CFrameFormWindow& window, std::uint16_t id) {
    const std::int32_t pageKey = window.pageKey();
    const std::int32_t formNo = pageKey / 1000;
    const std::int32_t copyNo = window.copyNo();
    const CFormItem* form = forms_.findForm(formNo, copyNo);
    // An enclosure number of 0, or one that no form has, leaves the current window as it is.
    auto showEnclosure = [this](std::int32_t encl) {
        if (const CFormItem* target = encl != 0 ? forms_.findFormByEncl(encl) : nullptr) {
            const std::int32_t targetForm = target->FormNo;
            const std::int32_t targetCopy = target->MultNo;
            openFormWindow(targetForm, targetCopy, target->getFirstPage(), 0);
        }
    };
    switch (id) {
    case 10016:
    case 10017:
    case 10018:
    case 10019: {
        if (!form) {
            break;
        }
        std::int32_t page = id == 10016   ? form->getPrevPage(pageKey)
                            : id == 10017 ? form->getNextPage(pageKey)
                            : id == 10018 ? form->getFirstPage()
                                          : form->getLastPage();
        // A 0 means there is no such page. The first page is shown instead, so going back from the
        // first page stays there and going on from the last returns to the start.
        if (page == 0) {
            page = form->getFirstPage();
        }
        openFormWindow(formNo, copyNo, page, 0);
        break;
    }
    case 10020:
    case 10021: {
        // A missing neighbour comes back as 0 and is raised to copy 1. The page key is kept, so
        // the same page is shown in the other copy.
        const std::int32_t copy = std::max(1, id == 10020 ? forms_.getPrevCopy(formNo, copyNo)
                                                          : forms_.getNextCopy(formNo, copyNo));
        openFormWindow(formNo, copy, pageKey, 0);
        break;
    }
    case 10022:
    case 10023:
        openFormWindow(formNo, id == 10022 ? forms_.getFirstCopy(formNo) : forms_.getLastCopy(formNo),
                       pageKey, 0);
        break;
    case 10025:
    case 10026:
        if (form) {
            const std::int32_t encl = form->EnclNoInternal;
            showEnclosure(id == 10025 ? forms_.getPrevEncl(encl, 1) : forms_.getNextEncl(encl, 1));
        }
        break;
    case 10027:
    case 10028:
        showEnclosure(id == 10027 ? forms_.getFirstEncl(1) : forms_.getLastEncl(1));
        break;
    default:
        break;
    }
    return 1;
}

// Turns an entry of the number tabs into a copy number. Entry 100 gives the number after the last
// copy; other entries count the existing copies from 1, and an entry beyond them gives 0. With
// copies 1, 3 and 4, entry 2 gives 3, entry 100 gives 5 and entry 7 gives 0.
std::int32_t TQMain::copyForNumberTab(std::int32_t entry, std::int32_t formNo) const {
    if (entry == 100) {
        return forms_.getLastCopy(formNo) + 1;
    }
    int n = 1;
    for (std::int32_t copy = forms_.getFirstCopy(formNo); copy != 0;
         copy = forms_.getNextCopy(formNo, copy), ++n) {
        if (n == entry) {
            return copy;
        }
    }
    return 0;
}

std::int32_t TQMain::calculationHelp(RequestRecord& event, CFrameFormWindow& window) {
    const std::int32_t fieldId = window.currentFieldId();
    const std::int32_t copyNo = window.copyNo();
    {
        // The block ends the scratch form before the dialog runs. For a field that is not numeric
        // the untouched request goes on to the child.
        CTqForm scratch(forms_, window.pageKey(), copyNo);
        if (!scratch.isNumericField(fieldId, copyNo)) {
            return forwardToChild(event);
        }
    }
    runCalculationHelpDialog(fieldId, copyNo);
    if (std::unique_ptr<CFormControl> controller = createFormControl(fieldId / 1000, copyNo, forms_)) {
        ProcessRecord notice;
        notice.code = PROCESS_FIELD_CHANGED;
        // The notice carries the field's number within its page, while the controller is made for
        // the page: field 994000001 gives page 994000 and id 1. The fields are refreshed after
        // this, so that what the controller changes is shown too.
        notice.id = fieldId % 1000;
        controller->dispatchProcess(&notice);
    }
    window.refreshFields();
    return 1;
}

void TQMain::toggleTransferMark(CFrameFormWindow& window) {
    const std::int32_t pageKey = window.pageKey();
    const std::int32_t copyNo = window.copyNo();
    // Field 950 of the page holds the mark: page 994000 gives 994000950.
    const std::int32_t fieldId = pageKey * 1000 + 950;
    CTqForm scratch(forms_, pageKey, copyNo);
    // The text itself is the mark. An empty field counts as unmarked and gets the text; any
    // content counts as marked and is cleared.
    if (scratch.getXField(fieldId, copyNo).isNull()) {
        scratch.setField(fieldId, RWCString("Denna blankett kommer inte att exporteras via filöverföring"_cp),
                         copyNo);
    } else {
        scratch.setField(fieldId, RWCString(), copyNo);
    }
    window.refreshFields();
}

void TQMain::startSiblingProgram(std::uint16_t id) {
    if (!settings_) {
        return;
    }
    CProgramSettings& s = *settings_;
    switch (id) {
    case 441: {
        const RWCString program = s.getAdministrationProgramPath();
        if (!program.isNull() && fileExists(program)) {
            winStartProcess({program});
        } else {
            services().messageBox("Kontrollera att Kelmo Administration är installerat!"_cp, kBoxCaption,
                                  MB_OK | MB_ICONERROR);
        }
        break;
    }
    case 444:
    case 446:
        // These two programs are looked up by name and need the document engine to start them;
        // without an engine nothing happens.
        if (engine_) {
            engine_->startOrActivateProgram(s.findSiblingProgramExe(id == 444 ? "fjalor" : "sendk"),
                                            RWCString());
        }
        break;
    case 442:
    case 449: {
        const RWCString key = id == 442 ? "morlit" : "gobrin";
        // The running program is tried first. Only when sendClientToProgram answers 0 is the
        // program started or brought forward by its path.
        if (engine_ && engine_->sendClientToProgram(key) == 0) {
            engine_->startOrActivateProgram(s.getSiblingProgramExePath(key), RWCString());
        }
        break;
    }
    default:
        break;
    }
}

void TQMain::exportOrImportSettings(bool exporting) {
    if (!settings_) {
        return;
    }
    // Non-zero means success; it picks both the wording and the icon of the message below.
    const int ok = exporting ? settings_->exportRegFile() : settings_->importRegFile();
    const RWCString start = exporting ? RWCString("Exporten av programmets inställningar till "_cp)
                                      : RWCString("Importen av programmets inställningar från "_cp);
    const RWCString text = start + settings_->getRegFilePath() + (ok ? " gick bra." : " gick inte bra.");
    services().messageBox(text, displayName, MB_OK | (ok ? MB_ICONINFORMATION : MB_ICONERROR));
}

// --- Menu state. ---

std::int32_t TQMain::updateMenuState() {
    for (const int function : {18, 19, 20}) {
        const int id = getMenuId(function);
        if (id == 0) {
            continue;
        }
        if (toolbar_) {
            toolbar_->enableButton(id, false);
        } else if (function != 20) {
            enableMenuItem(id, 0);
        }
    }
    return 1;
}

std::int32_t TQMain::onInitMenu() {
    // Editing is committed before the child is asked anything, so the answers below describe the
    // finished field.
    if (CFrameFormWindow* window = getActiveFormWindow()) {
        window->commitEditing();
    }
    // Request 176 has no case in handleCommand, so it ends up at the active child, whose answer is
    // read from the record's data: 0 enables functions 1, 2 and 4.
    RequestRecord emptySelection;
    emptySelection.id = 176;
    handleCommand(emptySelection);
    QMdiSubWindow* child = activeMdiChild();
    auto enableFunction = [this](int function, bool enabled) {
        if (const int id = getMenuId(function); id != 0) {
            enableMenuItem(id, enabled ? 1 : 0);
        }
    };
    // The child must be tested as well, because without one nobody has filled in the answer.
    if (child) {
        const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
        enableFunction(1, emptySelection.data == 0);
        enableFunction(2, emptySelection.data == 0);
        enableFunction(3, clipboard && clipboard->hasText());
        enableFunction(4, emptySelection.data == 0);
    } else {
        for (const int function : {1, 2, 3, 4}) {
            enableFunction(function, false);
        }
    }
    // Each pair is a request to the child and the function it decides. The record is new each
    // time, so one answer cannot carry over to the next function.
    for (const auto& [request, function] : {std::pair{198, 15}, std::pair{10047, 26}}) {
        RequestRecord ask;
        ask.id = static_cast<std::uint16_t>(request);
        if (child) {
            sendToChild(child, ask);
        }
        enableFunction(function, child && ask.data != 0);
    }
    updateSiblingItems();
    return 1;
}

// Marks the menu items of the sibling programs found on this machine. The marks are cleared first
// and then set again from the registry names whose program file really exists.
void TQMain::updateSiblingItems() {
    if (!settings_) {
        return;
    }
    CProgramSettings& s = *settings_;
    RWCStringSlist names;
    for (const RWCString& key : {s.clientProgramKey, s.taxProgramKey, s.firmKey, s.makerRootKey}) {
        s.enumSubkeys(key, &names);
    }
    for (const int id : {444, 441, 442, 449, 445, 450, 446, 448}) {
        setMenuItemChecked(id, 0);
    }
    setMenuItemChecked(462, 1);
    for (const RWCString* name : names) {
        const RWCString program = withoutTrailingYear(*name);
        // Nothing was cut off, so the name has no trailing year and is not taken for a program.
        if (program == *name) {
            continue;
        }
        const RWCString file = program.contains("Kelmo Bokslut") || program.contains("Kelmo Skatt")
                                   ? s.findSiblingProgramExe(program)
                                   : s.getSiblingProgramExePath(program);
        if (file.isNull() || !fileExists(file)) {
            continue;
        }
        // The name of the file found, in lower case, decides which item is marked, not the
        // registry name. A file that matches neither test marks nothing.
        const RWCString base = toLower(fileTitleOfPath(file));
        if (base.contains("kelmoskatt")) {
            setMenuItemChecked(444, 1);
        } else if (base.contains("kelmobokslut")) {
            setMenuItemChecked(446, 1);
        }
    }
    // The list holds plain pointers to strings that belong to this method by now. An early return
    // added above this loop would leak them.
    for (RWCString* name : names) {
        delete name;
    }
    const RWCString administration = s.getAdministrationProgramPath();
    if (!administration.isNull() && fileExists(administration)) {
        setMenuItemChecked(441, 1);
    }
}

// Entering full screen remembers which bars are shown, hides all but the toolbox and stores the
// opposite state; leaving brings the remembered bars back.
std::int32_t TQMain::setFullScreen(int on) {
    setUpdatesEnabled(false);
    CProgramSettings* s = settings_.get();
    if (on != 0) {
        // The order is that of savedBars_, which the other branch restores by index: 0 is the
        // toolbox and 7 the navigation tree. The loop runs over savedBars_, so that array must not
        // be longer than this one.
        const SettingKey barKeys[] = {keys::kHuvudFonsterVerktygslada,  keys::kHuvudFonsterVerktygsRad,
                                      keys::kHuvudFonsterStatusRad,     keys::kHuvudFonsterSidflikRad,
                                      keys::kHuvudFonsterSerieflikRad,  keys::kHuvudFonsterBlankettflikRad,
                                      keys::kHuvudFonsterNummerflikRad, keys::kHuvudFonsterNavigeringsTrad};
        for (std::size_t i = 0; i < savedBars_.size(); ++i) {
            // A bar's setting holds what the next toggle will do, as command 17 shows by passing
            // it to showToolbox. A stored 0 therefore means the bar is visible now and is saved as
            // 1. Without settings every bar is saved as 0.
            savedBars_[i] = s && readInt(*s, barKeys[i]) == 0 ? 1 : 0;
        }
        if (s) {
            // Written before showToolbox(1) below opens the toolbox.
            writeInt(*s, keys::kHuvudFonsterVerktygsladaFlik, 3);
        }
        showToolbar(0);
        showStatusLine(0);
        showPageTabs(0);
        showSerieTabs(0);
        showFormTabs(0);
        showNumberTabs(0);
        showNavigationTree(0);
        showToolbox(1);
        // Only the full screen bit is added here and removed in the other branch, so other state
        // bits such as maximised survive.
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        showToolbox(savedBars_[0]);
        showToolbar(savedBars_[1]);
        showStatusLine(savedBars_[2]);
        showPageTabs(savedBars_[3]);
        showSerieTabs(savedBars_[4]);
        showFormTabs(savedBars_[5]);
        showNumberTabs(savedBars_[6]);
        showNavigationTree(savedBars_[7]);
        setWindowState(windowState() & ~Qt::WindowFullScreen);
    }
    if (getActiveProjectManager()) {
        openProjectManager();
    }
    if (QMdiSubWindow* child = activeMdiChild()) {
        child->showMaximized();
    }
    checkFunctionItem(29, on != 0);
    if (s) {
        // Stores the value for the next toggle: after entering it is 0, which command 10056 passes
        // back in to leave.
        writeInt(*s, keys::kHuvudFonsterFullSkarmslage, on != 0 ? 0 : 1);
    }
    // Pairs with the call at the top. A return added in between would leave the window without
    // repainting.
    setUpdatesEnabled(true);
    update();
    return 1;
}
