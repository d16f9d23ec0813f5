// The main frame's commands and requests, and the menu state.

#include "data/ui/CommandIds.h"
#include "framework/main/TQMain.h"

#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "forms/model/CTqForm.h"
#include "framework/document/CFrameDocumentEngine.h"
#include "framework/main/CFrameFormWindow.h"
#include "framework/main/core/FrameSettings.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zToolbar.h"
#include "platform/rw/RWCStringList.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/WinFiles.h"
#include "platform/win/WinShell.h"
#include "reports/FormCatalogue.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMimeData>

#include <cctype>

using namespace framesettings;
using namespace Qt::StringLiterals;

namespace {

// Whether the path names a file (a program's path of empty settings is a folder).
bool isProgramFile(const RWCString& path) {
    // The null test stands first so that a path that was not found is answered with false before
    // winFullPath or winFileInfo see it.
    WinFileInfo info;
    return !path.isNull() && winFileInfo(winFullPath(path), info) && !info.isFolder;
}

// A sibling program that this machine has no program file for, in the words of the
// administration program's message.
void sayNotInstalled(const char* program) {
    services().messageBox(RWCString("Kontrollera att "_cp) + program + " är installerat!"_cp, kBoxCaption,
                          MB_OK | MB_ICONERROR);
}

// Empty text has to be ruled out by hand, because std::all_of answers true for an empty range. The
// cast matters as well: std::isdigit is undefined for negative values, and a cp1252 letter such as
// å is negative where char is signed.
bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

} // namespace

// The name of another program's settings key without its year: a trailing year of four digits or
// of two ("Kelmo Skatt zere 2013" and "Kelmo Skatt 98" give "Kelmo Skatt zere " and "Kelmo Skatt ").
RWCString withoutTrailingYear(const RWCString& name) {
    const std::string_view text = name.view();
    // Four digits are tried before two; the other way round "2013" would lose only "13" and leave
    // "20" behind. The size test keeps the subtraction from wrapping around on short names.
    if (text.size() >= 4 && isDigits(text.substr(text.size() - 4))) {
        return RWCString(text.substr(0, text.size() - 4));
    }
    // Three trailing digits also end up here: "abc123" fails the test for four because of the "c"
    // and comes back as "abc1".
    if (text.size() >= 2 && isDigits(text.substr(text.size() - 2))) {
        return RWCString(text.substr(0, text.size() - 2));
    }
    // An unchanged name is the sign that there was no year; updateSiblingItems compares the result
    // with the name and skips such keys.
    return name;
}

// Answers 0 when no child is active, and the record is then left as it came. Callers that read
// event.data afterwards see their own starting value in that case.
std::int32_t TQMain::forwardToChild(RequestRecord& event) {
    QMdiSubWindow* child = activeMdiChild();
    return child ? sendToChild(child, event) : 0;
}

// The table says which commands need a form window (noform-child, noform-done); the handlers
// that work on the active form window hand the command on in the same way when there is none.
std::int32_t TQMain::handleCommand(RequestRecord& event) {
    // The table is consulted only while no form window is active. With a form window the command
    // goes straight to the bound handlers.
    if (!getActiveFormWindow()) {
        if (const zCommandInfo* route = resources().route(u"frame"_s, event.id)) {
            if (route->childWithoutForm) {
                return forwardToChild(event);
            }
            // The command counts as handled without its handler being run, so neither the frame
            // nor the child acts on it.
            if (route->doneWithoutForm) {
                return 1;
            }
        }
    }
    std::int32_t answer = 0;
    // The handler's answer is returned even when it is 0; forwarding depends on what run returns,
    // not on the answer.
    if (frameHandlers_.run(event, answer)) {
        return answer;
    }
    return forwardToChild(event);
}

// Binds against the same "frame" table that handleCommand looks routes up in, so the two names
// have to stay equal. A new handler method must be added to this list to be reached through
// frameHandlers_.
QStringList TQMain::bindFrameCommands() {
    return bindCommandHandlers(frameHandlers_, resources(), u"frame"_s, this,
                               {
                                   KIT_HANDLER(TQMain, onToolboxSwitch),
                                   KIT_HANDLER(TQMain, onGoToPage),
                                   KIT_HANDLER(TQMain, onCalculationHelp),
                                   KIT_HANDLER(TQMain, onTransferMark),
                                   KIT_HANDLER(TQMain, onSiblingProgram),
                                   KIT_HANDLER(TQMain, onTaken),
                                   KIT_HANDLER(TQMain, onInstallationAddress),
                                   KIT_HANDLER(TQMain, onSettingsFile),
                                   KIT_HANDLER(TQMain, onNavigate),
                                   KIT_HANDLER(TQMain, onFieldNumbers),
                                   KIT_HANDLER(TQMain, onMenuState),
                                   KIT_HANDLER(TQMain, onShowPage),
                                   KIT_HANDLER(TQMain, onShowForm),
                                   KIT_HANDLER(TQMain, onNumberTabCopy),
                                   KIT_HANDLER(TQMain, onExtraPages),
                                   KIT_HANDLER(TQMain, onFirstCopy),
                                   KIT_HANDLER(TQMain, onNextCopy),
                                   KIT_HANDLER(TQMain, onPageHelp),
                                   KIT_HANDLER(TQMain, showHelpSearch),
                                   KIT_HANDLER(TQMain, sendSupportQuestion),
                                   KIT_HANDLER(TQMain, openMyPages),
                                   KIT_HANDLER(TQMain, onFieldFontSize),
                                   KIT_HANDLER(TQMain, onPrintActiveForm),
                                   KIT_HANDLER(TQMain, onFullScreen),
                                   KIT_HANDLER(TQMain, onShowSerie),
                               });
}

// The stored value is passed on as it is, and that makes this a switch: a stored 0 stands for a
// visible bar (see how setFullScreen fills savedBars_), so 0 asks for hiding and 1 for showing.
std::int32_t TQMain::onToolboxSwitch(RequestRecord&) {
    return showToolbox(settings_ ? readInt(*settings_, keys::kHuvudFonsterVerktygslada) : 0);
}

// The page's position is coded in the command id: kGaTillSida + 3 asks for the third page. A
// record with nonzero data is not taken here but goes to the child, even when a form window is
// active.
std::int32_t TQMain::onGoToPage(RequestRecord& event) {
    CFrameFormWindow* window = getActiveFormWindow();
    if (event.data != 0 || !window) {
        return forwardToChild(event);
    }
    return goToPage(*window, event.id - cmd::kGaTillSida);
}

std::int32_t TQMain::onCalculationHelp(RequestRecord& event) {
    CFrameFormWindow* window = getActiveFormWindow();
    return window ? calculationHelp(event, *window) : forwardToChild(event);
}

std::int32_t TQMain::onTransferMark(RequestRecord& event) {
    CFrameFormWindow* window = getActiveFormWindow();
    if (!window) {
        return forwardToChild(event);
    }
    toggleTransferMark(*window);
    return 1;
}

std::int32_t TQMain::onSiblingProgram(RequestRecord& event) {
    startSiblingProgram(event.id);
    return 1;
}

// Answers 1 and does nothing more, which stops handleCommand from forwarding the command to the
// child.
std::int32_t TQMain::onTaken(RequestRecord&) {
    return 1;
}

std::int32_t TQMain::onInstallationAddress(RequestRecord&) {
    openAddressOf(keys::kInternetInstallationAdress);
    return 1;
}

// One handler serves both directions; an id other than kExporteraInstallningar means import.
std::int32_t TQMain::onSettingsFile(RequestRecord& event) {
    exportOrImportSettings(event.id == cmd::kExporteraInstallningar);
    return 1;
}

// Without a form window the command is answered as done, not forwarded as in onFieldNumbers or
// onTransferMark.
std::int32_t TQMain::onNavigate(RequestRecord& event) {
    CFrameFormWindow* window = getActiveFormWindow();
    return window ? navigate(*window, event.id) : 1;
}

std::int32_t TQMain::onFieldNumbers(RequestRecord& event) {
    CFrameFormWindow* window = getActiveFormWindow();
    if (!window) {
        return forwardToChild(event);
    }
    window->toggleFieldNumbers();
    if (CProgramSettings* s = settings_.get()) {
        // The setting is flipped from its own stored value, not read back from the window: 0
        // becomes 1, and anything else becomes 0.
        writeInt(*s, keys::kSakerhetsSystemKontrollInfomation,
                 readInt(*s, keys::kSakerhetsSystemKontrollInfomation) != 0 ? 0 : 1);
    }
    return 1;
}

std::int32_t TQMain::onMenuState(RequestRecord&) {
    updateMenuState();
    return 1;
}

// The data field holds a page key, whose last three digits are the page within the form: 12003
// opens page 12003 of form 12. The copy number comes in extra.
std::int32_t TQMain::onShowPage(RequestRecord& event) {
    openFormWindow(event.data / 1000, event.extra, event.data, 0);
    return 1;
}

// Here data is the form number itself and extra the copy. The page is given as 0, so no particular
// page is asked for.
std::int32_t TQMain::onShowForm(RequestRecord& event) {
    openFormWindow(event.data, event.extra, 0, 0);
    return 1;
}

std::int32_t TQMain::onNumberTabCopy(RequestRecord& event) {
    return copyForNumberTab(event.data, event.extra);
}

std::int32_t TQMain::onExtraPages(RequestRecord& event) {
    return formAllowsExtraPages(event.extra) ? 1 : 0;
}

std::int32_t TQMain::onFirstCopy(RequestRecord& event) {
    return forms_.getFirstCopy(event.extra);
}

// The fields are used the other way round from onShowForm: extra is the form number and data the
// copy to continue from.
std::int32_t TQMain::onNextCopy(RequestRecord& event) {
    return forms_.getNextCopy(event.extra, event.data);
}

std::int32_t TQMain::onPageHelp(RequestRecord& event) {
    CFrameFormWindow* window = getActiveFormWindow();
    return window ? showHelpContext(window->pageKey()) : showHelpContents(event);
}

std::int32_t TQMain::onFieldFontSize(RequestRecord& event) {
    CFrameFormWindow* window = getActiveFormWindow();
    if (!window) {
        return 1;
    }
    // Only this id changes the active window; the setting below is flipped whichever command led
    // here.
    if (event.id == cmd::kVaxlaFaltstorlek) {
        window->toggleFieldFontSize();
    }
    if (CProgramSettings* s = settings_.get()) {
        writeInt(*s, keys::kZoomVaxlaGrafikStorlek, readInt(*s, keys::kZoomVaxlaGrafikStorlek) != 0 ? 0 : 1);
    }
    return 1;
}

std::int32_t TQMain::onPrintActiveForm(RequestRecord& event) {
    CFrameFormWindow* window = getActiveFormWindow();
    if (!window) {
        return forwardToChild(event);
    }
    printForm(window->pageKey() / 1000, window->copyNo(), 1, false);
    return 1;
}

// The setting holds the state to switch to next, not the present one, because setFullScreen stores
// the opposite of what it has just set. Without settings the command can only ask for full screen.
std::int32_t TQMain::onFullScreen(RequestRecord&) {
    return setFullScreen(settings_ ? readInt(*settings_, keys::kHuvudFonsterFullSkarmslage) : 1);
}

std::int32_t TQMain::onShowSerie(RequestRecord& event) {
    const std::int32_t serie = event.data;
    const CFormItem* form = forms_.findFormBySerie(forms_.getFirstEncl(serie), serie);
    if (form) {
        // The numbers are copied out so that form is not read again after the first openFormWindow
        // call; its first page is fetched before that call is made.
        const std::int32_t formNo = form->FormNo;
        const std::int32_t copyNo = form->MultNo;
        openFormWindow(formNo, copyNo, form->getFirstPage(), 0);
        openFormWindow(formNo, copyNo, 0, 0);
    } else if (CFrameFormWindow* window = getActiveFormWindow()) {
        // The serie has no form to show, so the active form is opened again with no particular
        // page.
        openFormWindow(window->pageKey() / 1000, window->copyNo(), 0, 0);
    } else {
        return forwardToChild(event);
    }
    return 1;
}

// Shows the n-th page of the window's form, counted from 1. When n is 0 or less, or greater than
// the number of pages, the first page is shown; when the form is not found, the page is passed as
// 0.
std::int32_t TQMain::goToPage(CFrameFormWindow& window, int n) {
    const std::int32_t formNo = window.pageKey() / 1000;
    const std::int32_t copyNo = window.copyNo();
    const CFormItem* form = forms_.findForm(formNo, copyNo);
    std::int32_t page = form ? form->getFirstPage() : 0;
    if (form && n > 0) {
        std::int32_t key = form->getFirstPage();
        // Starts on page 1 and takes n - 1 steps: for n = 3 the key moves to the second page at i
        // = 1 and to the third at i = 2. A key of 0 means the pages ran out, and page then keeps
        // the first page set above.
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

// Answers 1 in every case, also when there was nowhere to go, so the command is not passed on to
// the child.
std::int32_t TQMain::navigate(CFrameFormWindow& window, std::uint16_t id) {
    const std::int32_t pageKey = window.pageKey();
    const std::int32_t formNo = pageKey / 1000;
    const std::int32_t copyNo = window.copyNo();
    const CFormItem* form = forms_.findForm(formNo, copyNo);
    // An enclosure number of 0 means there is none in that direction; the window then stays where
    // it is. The same happens when no form has the number.
    auto showEnclosure = [this](std::int32_t encl) {
        if (const CFormItem* target = encl != 0 ? forms_.findFormByEncl(encl) : nullptr) {
            const std::int32_t targetForm = target->FormNo;
            const std::int32_t targetCopy = target->MultNo;
            openFormWindow(targetForm, targetCopy, target->getFirstPage(), 0);
        }
    };
    switch (id) {
    case cmd::kForegaendeSida:
    case cmd::kNastaSida:
    case cmd::kForstaSidan:
    case cmd::kSistaSidan: {
        if (!form) {
            break;
        }
        std::int32_t page = id == cmd::kForegaendeSida ? form->getPrevPage(pageKey)
                            : id == cmd::kNastaSida    ? form->getNextPage(pageKey)
                            : id == cmd::kForstaSidan  ? form->getFirstPage()
                                                       : form->getLastPage();
        // Stepping outside the form gives 0 and leads to the first page. "Next" on the last page
        // therefore goes round to the start, while "previous" does not go round to the end.
        if (page == 0) {
            page = form->getFirstPage();
        }
        openFormWindow(formNo, copyNo, page, 0);
        break;
    }
    case cmd::kForegaendeExemplar:
    case cmd::kNastaExemplar: {
        // The floor of 1 turns a missing neighbour, reported as 0, into copy 1. The page key is
        // kept, so the same page is shown in the other copy.
        const std::int32_t copy =
            std::max(1, id == cmd::kForegaendeExemplar ? forms_.getPrevCopy(formNo, copyNo)
                                                       : forms_.getNextCopy(formNo, copyNo));
        openFormWindow(formNo, copy, pageKey, 0);
        break;
    }
    case cmd::kForstaExemplaret:
    case cmd::kSistaExemplaret:
        openFormWindow(
            formNo, id == cmd::kForstaExemplaret ? forms_.getFirstCopy(formNo) : forms_.getLastCopy(formNo),
            pageKey, 0);
        break;
    case cmd::kForegaendeBilaga:
    case cmd::kNastaBilaga:
        if (form) {
            const std::int32_t encl = form->EnclNoInternal;
            showEnclosure(id == cmd::kForegaendeBilaga ? forms_.getPrevEncl(encl, 1)
                                                       : forms_.getNextEncl(encl, 1));
        }
        break;
    case cmd::kForstaBilagan:
    case cmd::kSistaBilagan:
        // The argument is the serie, as in onShowSerie, so these two commands look in serie 1
        // whichever serie the active form belongs to.
        showEnclosure(id == cmd::kForstaBilagan ? forms_.getFirstEncl(1) : forms_.getLastEncl(1));
        break;
    default:
        break;
    }
    return 1;
}

std::int32_t TQMain::copyForNumberTab(std::int32_t entry, std::int32_t formNo) const {
    // Entry 100 is a request for a new copy, not a position: it gives the number after the last
    // copy. With 4 as the last copy the answer is 5.
    if (entry == 100) {
        return forms_.getLastCopy(formNo) + 1;
    }
    // Other entries are positions counted from 1, not copy numbers, and the two differ when there
    // are gaps. With copies 1, 3 and 4, entry 2 gives copy 3, and entry 5 gives 0 because the list
    // ends first.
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
        // The scratch form lives only in this block, so it is gone before the dialog runs and
        // before the controller below works on the same forms.
        CTqForm scratch(forms_, window.pageKey(), copyNo);
        if (!scratch.isNumericField(fieldId, copyNo)) {
            return forwardToChild(event);
        }
    }
    runCalculationHelpDialog(fieldId, copyNo);
    // A field id is the page key times 1000 plus the field's number on the page: 12003015 is field
    // 15 on page 12003. The controller is made for the page and is told the number within it. If
    // there is no controller, only the notice is skipped; the window is still refreshed.
    if (std::unique_ptr<CFormControl> controller = createFormControl(fieldId / 1000, copyNo, forms_)) {
        ProcessRecord notice;
        notice.code = PROCESS_FIELD_CHANGED;
        notice.id = fieldId % 1000;
        controller->dispatchProcess(&notice);
    }
    window.refreshFields();
    return 1;
}

void TQMain::toggleTransferMark(CFrameFormWindow& window) {
    const std::int32_t pageKey = window.pageKey();
    const std::int32_t copyNo = window.copyNo();
    // The mark is kept in field 950 of the page itself, so page 12003 uses field 12003950.
    const std::int32_t fieldId = pageKey * 1000 + 950;
    CTqForm scratch(forms_, pageKey, copyNo);
    // The text in the field is the whole state: a null field means unmarked and gets the sentence,
    // while any other content is cleared to null. The mark thus belongs to one page of one copy.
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
    case cmd::kStartaAdministration: {
        const RWCString program = s.getAdministrationProgramPath();
        if (!program.isNull() && fileExists(program)) {
            // A program that exists but fails to start gets a message of its own, apart from the
            // one for a program that is not installed.
            if (!winStartProcess({program})) {
                services().messageBox(startFailureText(program), kBoxCaption, MB_OK | MB_ICONERROR);
            }
        } else {
            sayNotInstalled("Kelmo Administration");
        }
        break;
    }
    case cmd::kStartaSkatt:
    case cmd::kStartaBokslut: {
        const RWCString program = s.findSiblingProgramExe(id == cmd::kStartaSkatt ? "fjalor" : "sendk");
        if (!isProgramFile(program)) {
            sayNotInstalled(id == cmd::kStartaSkatt ? "Kelmo Skatt" : "Kelmo Bokslut");
        } else if (engine_) {
            // Reached only when there is an engine; without one an installed program is left
            // unstarted and no message is shown.
            engine_->startOrActivateProgram(program, RWCString());
        }
        break;
    }
    case cmd::kStartaMorlit:
    case cmd::kStartaGobrin: {
        const RWCString key = id == cmd::kStartaMorlit ? "morlit" : "gobrin";
        // The client is first offered to the program through the engine, and the program file is
        // looked for only when that answers 0. Without an engine the whole case is passed over, so
        // engine_ needs no further test below.
        if (engine_ && engine_->sendClientToProgram(key) == 0) {
            const RWCString program = s.getSiblingProgramExePath(key);
            if (!isProgramFile(program)) {
                sayNotInstalled(id == cmd::kStartaMorlit ? "Morlit" : "Gobrin");
            } else {
                engine_->startOrActivateProgram(program, RWCString());
            }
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
    const int ok = exporting ? settings_->exportRegFile() : settings_->importRegFile();
    const RWCString start = exporting ? RWCString("Exporten av programmets inställningar till "_cp)
                                      : RWCString("Importen av programmets inställningar från "_cp);
    // The box is shown after success as well as failure. The sentence is put together from the
    // direction, the path of the file and the outcome, and the icon follows the same ok value.
    const RWCString text = start + settings_->getRegFilePath() + (ok ? " gick bra." : " gick inte bra.");
    services().messageBox(text, displayName, MB_OK | (ok ? MB_ICONINFORMATION : MB_ICONERROR));
}

// --- Menu state. ---

std::int32_t TQMain::updateMenuState() {
    // These are function numbers, which getMenuId turns into menu ids; 0 means that the function
    // has no item here.
    for (const int function : {18, 19, 20}) {
        const int id = getMenuId(function);
        if (id == 0) {
            continue;
        }
        if (toolbar_) {
            toolbar_->enableButton(id, false);
        } else if (function != 20) {
            // Without a toolbar the menu items are disabled in place of the buttons. Function 20
            // is left out, so it is disabled on the toolbar only.
            enableMenuItem(id, 0);
        }
    }
    return 1;
}

std::int32_t TQMain::onInitMenu() {
    if (CFrameFormWindow* window = getActiveFormWindow()) {
        // Must come before the questions below, so that they are answered with the edit in
        // progress already committed.
        window->commitEditing();
    }
    // The command is used as a question: the reply is read from the record's data field, and the
    // return value of handleCommand is ignored. A reply of 0 enables functions 1, 2 and 4.
    RequestRecord emptySelection;
    emptySelection.id = cmd::kArMarkeringenTom;
    handleCommand(emptySelection);
    QMdiSubWindow* child = activeMdiChild();
    auto enableFunction = [this](int function, bool enabled) {
        if (const int id = getMenuId(function); id != 0) {
            enableMenuItem(id, enabled ? 1 : 0);
        }
    };
    if (child) {
        const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
        enableFunction(1, emptySelection.data == 0);
        enableFunction(2, emptySelection.data == 0);
        // Function 3 depends on the clipboard and not on the selection. Qt may return no mime data
        // at all, hence the pointer test.
        enableFunction(3, clipboard && clipboard->hasText());
        enableFunction(4, emptySelection.data == 0);
    } else {
        for (const int function : {1, 2, 3, 4}) {
            enableFunction(function, false);
        }
    }
    // These questions go directly to the child without passing the frame's handlers. An item is
    // enabled only when there is a child and it left a nonzero data field.
    for (const auto& [request, function] :
         {std::pair{cmd::kFunktion15, 15}, std::pair{cmd::kArBlankettruta, 26}}) {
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

void TQMain::updateSiblingItems() {
    if (!settings_) {
        return;
    }
    CProgramSettings& s = *settings_;
    // The list holds pointers that this method has to delete at the end. The loop over the names
    // skips with continue, not return, so that the deletion is reached.
    RWCStringSlist names;
    for (const RWCString& key : {s.clientProgramKey, s.taxProgramKey, s.firmKey, s.makerRootKey}) {
        s.enumSubkeys(key, &names);
    }
    // The marks are cleared first and set again only for programs found below; otherwise a program
    // removed since the menu was last opened would keep its mark.
    if (const std::vector<int>* items = resources().state(QString::fromUtf8(cmd::state::kSiblings))) {
        for (const int id : *items) {
            setMenuItemChecked(id, 0);
        }
    }
    // The customer pages are always there. The item is a command, not a switch: it is enabled but
    // not checked, which would draw its picture framed as if it were switched on.
    enableMenuItem(cmd::kInstallationsadress, 1);
    for (const RWCString* name : names) {
        const RWCString program = withoutTrailingYear(*name);
        // Only keys ending in a year are taken as program keys. Several years of one program may
        // turn up, which does no harm since the same item is just checked again.
        if (program == *name) {
            continue;
        }
        const RWCString file = program.contains("Kelmo Bokslut") || program.contains("Kelmo Skatt")
                                   ? s.findSiblingProgramExe(program)
                                   : s.getSiblingProgramExePath(program);
        if (file.isNull() || !fileExists(file)) {
            continue;
        }
        // The name of the program file, not of the settings key, decides which item is marked. It
        // is lowered first because contains is given lower-case words, and a file matching neither
        // marks nothing.
        const RWCString base = toLower(fileTitleOfPath(file));
        if (base.contains("kelmoskatt")) {
            setMenuItemChecked(cmd::kStartaSkatt, 1);
        } else if (base.contains("kelmobokslut")) {
            setMenuItemChecked(cmd::kStartaBokslut, 1);
        }
    }
    for (RWCString* name : names) {
        delete name;
    }
    const RWCString administration = s.getAdministrationProgramPath();
    if (!administration.isNull() && fileExists(administration)) {
        setMenuItemChecked(cmd::kStartaAdministration, 1);
    }
}

std::int32_t TQMain::setFullScreen(int on) {
    // Painting is held back until the end so that the bars do not appear or vanish one by one. A
    // return added in between would leave the frame without updates.
    setUpdatesEnabled(false);
    CProgramSettings* s = settings_.get();
    if (on != 0) {
        // The order is that of savedBars_: index 0 is the toolbox and index 7 the navigation tree,
        // and the restoring calls in the else branch rely on it. A new bar has to be added in both
        // places, and savedBars_ may not become longer than this array.
        const SettingKey barKeys[] = {keys::kHuvudFonsterVerktygslada,  keys::kHuvudFonsterVerktygsRad,
                                      keys::kHuvudFonsterStatusRad,     keys::kHuvudFonsterSidflikRad,
                                      keys::kHuvudFonsterSerieflikRad,  keys::kHuvudFonsterBlankettflikRad,
                                      keys::kHuvudFonsterNummerflikRad, keys::kHuvudFonsterNavigeringsTrad};
        for (std::size_t i = 0; i < savedBars_.size(); ++i) {
            // The settings are inverted, so a stored 0 is saved as 1, meaning shown, and any other
            // value as 0. Without settings all the bars count as hidden. This must be done before
            // the calls that hide them.
            savedBars_[i] = s && readInt(*s, barKeys[i]) == 0 ? 1 : 0;
        }
        if (s) {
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
        // Only the full-screen bit is added here and removed below, so other state bits, such as
        // maximized, survive the round trip.
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        // Leaving full screen depends on savedBars_ having been filled when it was entered.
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
        // Stores the state for the next switch: after entering with 1 the setting is 0, which
        // onFullScreen passes back here to leave.
        writeInt(*s, keys::kHuvudFonsterFullSkarmslage, on != 0 ? 0 : 1);
    }
    setUpdatesEnabled(true);
    update();
    return 1;
}
