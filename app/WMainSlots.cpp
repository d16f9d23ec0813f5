// The framework's slots that the main window answers, and the window's services to the reports,
// the client dialogs and the other programs.

#include "app/WMain.h"

#include "app/FormFactory.h"
#include "app/MainFrameResources.h"
#include "app/WMainSides.h"
#include "core/CProgramSettings.h"
#include "core/HelpContexts.h"
#include "core/ProgramYear.h"
#include "data/ui/CommandIds.h"
#include "db/CDataBase.h"
#include "forms/model/CTqForm.h"
#include "framework/dialogs/FormChoiceDialogs.h"
#include "framework/document/FormEntries.h"
#include "framework/main/CFrameFormWindow.h"
#include "framework/projectmanager/CTqProjectManager.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zToolbar.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "reports/FormCatalogue.h"
#include "reports/catalogue/FormTable.h"

#include <map>

namespace {

// The framework's functions and the menu items of this program that stand for them.
const std::map<int, int> kMenuIds = {
    {0, cmd::kGaTill},
    {1, cmd::kKlippUt},
    {2, cmd::kKopiera},
    {3, cmd::kKlistraIn},
    {4, cmd::kTaBort},
    {5, 321},
    {6, cmd::kVisaVerktygsrad},
    {7, cmd::kVisaStatusrad},
    {8, cmd::kVisaSidflikar},
    {9, cmd::kVisaBlankettflikar},
    {10, cmd::kVisaStartsida},
    {11, cmd::kKlientforteckning},
    {12, cmd::kNyKlient},
    {13, cmd::kBlanketthanteraren},
    {14, cmd::kBlanketthanteraren},
    {16, 364},
    {17, cmd::kVisaVerktygslada},
    {18, cmd::kBladdraBakat},
    {19, cmd::kBladdraFramat},
    {20, 100},
    {21, cmd::kOm},
    {26, cmd::kKopieraSida},
    {27, cmd::kVisaNummerflikar},
    {28, cmd::kVisaNavigeringstrad},
    {29, cmd::kHelskarm},
    {30, cmd::kStatusAllaProgram},
};

// The list forms, in the order they are brought up to date, and the two REKO sheets' keys.
constexpr std::int32_t kListForms[] = {133, 100, 110, 112, 111, 120, 125, 130,
                                       200, 140, 145, 150, 160, 132, 500};
// Page keys: a form number times 1000 plus the page, so 220005 / 1000 gives form 220. Two keys
// share each form, which is why refreshListForms marks 220 and 230 once per page.
constexpr std::int32_t kRekoKeys[] = {220000, 220005, 230000, 230005};
// The field of the client sheets that says how the client was chosen: 1 by personal number, 2 by
// customer number, 0 by name.
constexpr std::int32_t kClientChosenByField = 301;
// The project manager's topic in the help file.
constexpr std::int32_t kProjectManagerHelp = help::kProjekthanteraren;
// The list forms whose copies are computed before one of their pages is shown.
constexpr std::int32_t kRecomputedBeforeShown[] = {121000, 130000, 132000, 133000, 140000, 145000,
                                                   150000, 160000, 200000, 201000, 806000};

// Recalculates one page in every copy of its form. The division drops the page part (220005 gives
// 220) to walk the copies, while the full key goes to sendRecalculate. A copy number of 0 ends the
// walk, so a form with no copies costs nothing.
void recalculateCopies(TQMain& frame, std::int32_t pageKey) {
    const std::int32_t formNo = pageKey / 1000;
    for (std::int32_t copy = frame.forms().getFirstCopy(formNo); copy != 0;
         copy = frame.forms().getNextCopy(formNo, copy)) {
        frame.sendRecalculate(pageKey, copy);
    }
}

RWCString copyText(std::int32_t copyNo) {
    return RWCString(std::to_string(copyNo));
}

} // namespace

// --- Slots. ---

std::int32_t WMain::handleCopyData(std::uint32_t id, const std::string& bytes) {
    return receiveCopyData(*messageSide_, id, bytes);
}

std::unique_ptr<CFormControl> WMain::createFormControl(std::int32_t pageKey, std::int32_t copyNo,
                                                       CFormCollection& collection) {
    return createFormController(collection, pageKey, copyNo);
}

// Form 300 accompanies forms 100, 110, 111 and 112; 0 means no companion. As 300 itself gives 0,
// the recursion in addFormInstance ends after one step.
std::int32_t WMain::getCompanionForm(std::int32_t, std::int32_t formNo) {
    return formNo == 100 || formNo == 110 || formNo == 111 || formNo == 112 ? 300 : 0;
}

RWCString WMain::getFormTitle(std::int32_t formNo, std::int32_t copyNo) {
    return TQMain::getFormTitle(formNo, copyNo);
}

void WMain::onFormListChanged(std::int32_t formNo) {
    if (formNo != 300) {
        enableState(cmd::state::kForms, true);
        // Comes after the whole group is enabled, so the export stays off even if the group
        // includes it.
        enableCommand(cmd::kExporteraTillExcel, false);
        return;
    }
    // The deferral application belongs in a document whose main form's template lists it.
    CFormTemplate outline;
    outline.load(CFormTemplate::pathOf(formEntryToString(300, 0, 0)));
    enableCommand(cmd::kAnstandsansokan, outline.isInTemplate(formEntryToString(100, 0, 0)));
}

// The framework fills in every answer first; this program then replaces the title by the form's
// rule in the catalogue. The result is 1 on each path.
std::int32_t WMain::getFormItemInfo(std::int32_t formNo, std::int32_t copyNo, std::int32_t& picture,
                                    std::uint32_t& colour, RWCString& title, std::int32_t& printMark,
                                    std::int32_t& finishedMark) {
    TQMain::getFormItemInfo(formNo, copyNo, picture, colour, title, printMark, finishedMark);
    const CFormItem* form = forms().findForm(formNo, copyNo);
    if (!form) {
        // With no such form in the document the framework's answers stand, apart from the picture
        // when the client has comments.
        if (!client().Comments.isNull()) {
            picture = 4;
        }
        return 1;
    }
    CTqForm sheet(forms(), formNo * 1000, copyNo);
    // The detail is read without the form model's message for a missing field: the tree asks for
    // every form it shows, and a letter maker's page need not have the field its letters have.
    const auto field = [&](std::int32_t number) {
        return sheet.getFieldTextRaw(formNo * 1000, copyNo, number);
    };
    const CWindowTitle* rule = catalogueWindowTitle(formNo);
    RWCString detail;
    if (rule && rule->detailField != 0) {
        const RWCString first = field(rule->detailField);
        const RWCString second = rule->secondDetailField != 0 ? field(rule->secondDetailField) : RWCString();
        // Two details are joined as "A, B"; if one is missing the other stands alone without a
        // comma, and if both are missing detail stays null, which the title choices below test
        // for.
        detail =
            !first.isNull() && !second.isNull() ? first + ", " + second : (first.isNull() ? second : first);
    }
    RWCString caption = getFormTitle(formNo, copyNo);
    if (!detail.isNull()) {
        caption += ": " + detail;
    }
    if (!rule) {
        title = caption;
        if (copyNo > 1) {
            // For copy 2 and up of a form without a rule, everything through the first hyphen is
            // dropped: "Nr2-2605" becomes "2605". A caption without a hyphen is kept whole.
            if (const std::size_t dash = title.first('-'); dash != RW_NPOS) {
                title = RWCString(title.view().substr(dash + 1));
            }
        }
        return 1;
    }
    switch (rule->kind) {
    case CWindowTitleKind::Fixed:
        title = rule->text;
        break;
    case CWindowTitleKind::Paged:
        title = RWCString(rule->text) + copyText(copyNo);
        break;
    case CWindowTitleKind::Detailed:
        // A letter whose detail field is empty is told from the others by its number.
        title = RWCString(rule->text) + (detail.isNull() ? "nr " + copyText(copyNo) : detail);
        break;
    case CWindowTitleKind::ClientSheet: {
        // The field id is the form number times 1000000 plus the field: for form 180 it is
        // 180000301, which loadClient sets to 1. A value other than 0, 1 or 2 falls back to the
        // ordinary caption.
        const auto chosenBy =
            static_cast<int>(sheet.getField(formNo * 1000000 + kClientChosenByField, copyNo));
        if (chosenBy == 1) {
            title = RWCString(rule->text) + "persnr: " + detail;
        } else if (chosenBy == 2) {
            title = RWCString(rule->text) + "kundnr: " + detail;
        } else if (chosenBy == 0) {
            title = RWCString(rule->text) + "namn: " + detail;
        } else {
            title = caption;
        }
        break;
    }
    case CWindowTitleKind::Program:
        title = toRWCString(resources().string(kMainCaptionString));
        break;
    }
    return 1;
}

std::int32_t WMain::queryCloseDocument() {
    // Everything of this program's document lives in the database: closing never asks.
    modifiedFlag() = 0;
    // addFormInstance sets the modified flag for each form it adds, so the flag has to be cleared
    // before the framework's own close query runs.
    return TQMain::queryCloseDocument();
}

void WMain::onFormPageShown(std::int32_t pageKey) {
    // Page 110000 is computed for copy 1 alone. The pages in the table below are computed for
    // every copy, and other pages are shown as they stand.
    if (pageKey == 110000) {
        sendRecalculate(110000, 1);
        return;
    }
    for (const std::int32_t key : kRecomputedBeforeShown) {
        if (key == pageKey) {
            recalculateCopies(*this, pageKey);
            return;
        }
    }
}

// The two REKO pages are computed here for every copy, because refreshListForms reaches only the
// first copy of a form. It then also skips list forms that are already marked.
void WMain::refreshForms() {
    recalculateCopies(*this, 220005);
    recalculateCopies(*this, 230005);
    refreshListForms(true);
}

std::int32_t WMain::openFormWindow(std::int32_t formNo, std::int32_t copyNo, std::int32_t pageKey,
                                   std::int32_t fieldNo) {
    // A caller may give only the page: formNo 0 with pageKey 806000 means form 806. The derived
    // number serves the checks here; the framework still gets the original arguments.
    const std::int32_t number = formNo != 0 ? formNo : pageKey / 1000;
    if (refuseMissingForm(number)) {
        return 0;
    }
    // A copy number of 0 or less creates nothing. For a copy already in the document
    // addFormInstance answers true without adding, so opening it again is harmless to the
    // numbering.
    if (copyNo > 0 && !addFormInstance(number, copyNo)) {
        return 0;
    }
    return TQMain::openFormWindow(formNo, copyNo, pageKey, fieldNo);
}

QMdiSubWindow* WMain::createProjectManager() {
    // The program's documents are the firm's own: their client is the firm.
    client().Name = settings()->getSettingBasuppgifterNamn();
    auto* manager = new CTqProjectManager(this, "Blanketthanteraren", documentPath(), "Dizoro", client(),
                                          forms(), &projectManagerHost());
    manager->setHelpContext(kProjectManagerHelp);
    manager->setCreateHints("För att skapa blanketten 2605, skriv 2605"_cp,
                            "För att skapa exemplar 2 av 2605, skriv Nr2-2605"_cp);
    return manager;
}

RWCString WMain::getText(int n) {
    switch (n) {
    case 0:
        return "Klienter";
    case 1:
        return "*.mdb";
    case 2:
        return "Filen är ingen klientfil."_cp;
    case 3:
        return "Problem uppstod vid lagring av din klientfil.";
    case 4:
        return "Starta genom att välja ny på arkivmenyn..."_cp;
    case 5:
        return "Klientfilen har ändrats. Vill du spara ändringarna?"_cp;
    case 6:
        return "Klientfilen är redan öppnad och inläst."_cp;
    case 7:
        return kProgramVersionText;
    case 8:
        return toRWCString(resources().string(13004));
    case 10:
        return toRWCString(resources().string(kMainCaptionString));
    case 12:
        return RWCString();
    // Numbers without a case, such as 9 and 11, get the framework's text, whereas 12 answers an
    // empty one.
    default:
        return TQMain::getText(n);
    }
}

// A function without a menu item, such as 15, gives 0. Functions 13 and 14 share one item, so the
// table cannot be read backwards to a single function.
int WMain::getMenuId(int n) {
    const auto it = kMenuIds.find(n);
    return it == kMenuIds.end() ? 0 : it->second;
}

// --- Services. ---

void WMain::showDatabaseMessage(RWCString text) {
    // "END" is a signal and not a text to show: it puts the program's caption back, which earlier
    // messages replace while the window is minimized. The status text is left alone.
    if (text == "END") {
        setCaption(toRWCString(resources().string(kMainCaptionString)));
    } else {
        setStatusText(text);
        if (isMinimized()) {
            setCaption(text);
        }
    }
    if (isMinimized()) {
        // The task bar shows the caption anew.
        hide();
        showMinimized();
    }
}

// Works in two modes on the first copy of each form. With false nothing is computed and the forms
// are marked with 0; with true the list forms not yet marked are computed and marked with 1. The
// answer reflects only the last markForm call, and is 0 when no form was there to mark.
std::int32_t WMain::refreshListForms(bool recalculate) {
    std::int32_t answer = 0;
    const auto mark = [&](std::int32_t formNo, std::int32_t copyNo, int mode) {
        answer = markForm(formNo, copyNo, mode) ? 1 : 0;
    };
    for (const std::int32_t formNo : kListForms) {
        const std::int32_t copy = forms().getFirstCopy(formNo);
        if (copy == 0) {
            continue;
        }
        if (!recalculate) {
            mark(formNo, copy, 0);
        } else if (isFormMarked(formNo, copy) == 0) {
            sendRecalculate(formNo * 1000, copy);
            mark(formNo, copy, 1);
        }
    }
    if (!recalculate) {
        for (const std::int32_t formNo : {220, 230}) {
            if (const std::int32_t copy = forms().getFirstCopy(formNo); copy != 0) {
                mark(formNo, copy, 0);
            }
        }
        return answer;
    }
    // Unlike the list forms, the REKO pages are computed whether or not their form is marked.
    // Testing the mark here would skip the second page, as the first has just marked the form.
    for (const std::int32_t key : kRekoKeys) {
        const std::int32_t formNo = key / 1000;
        if (const std::int32_t copy = forms().getFirstCopy(formNo); copy != 0) {
            sendRecalculate(key, copy);
            mark(formNo, copy, 1);
        }
    }
    return answer;
}

RWCString WMain::getProgramDisplayName(const RWCString& programKey) {
    if (programKey == "rovantak") {
        return "Kelmo Dizoro";
    }
    if (programKey == "fjalor") {
        return "Kelmo Skatt";
    }
    if (programKey == "sendk") {
        return "Kelmo Bokslut";
    }
    // A key outside the three gives an empty name, not the key itself.
    return RWCString();
}

void WMain::openByrarutinerForKlient(const RWCString& clientKey) {
    if (!addFormInstance(701, 1)) {
        return;
    }
    setFormField(701000021, 1, clientKey);
    // Without a database an empty name is written, so that the name of an earlier client does not
    // stay beside the new key when form 701 is reused.
    setFormField(701000020, 1, database_ ? database_->getNameFromPersonalNo(clientKey) : RWCString());
    if (!addFormInstance(806, 1)) {
        return;
    }
    setFormField(806000690, 1, clientKey);
    markForm(806, 1, 0);
    // Sent last, when the client key is already in the form and the mark is reset.
    notifyFormField(806000001, 1);
}

std::int32_t WMain::chooseMateriallistaCopy() {
    return runExemplarDialog(this, 800, forms(), 0);
}

void WMain::recheckDatabase() {
    if (database_ && settings()) {
        database_->checkDatabase(settings()->getSettingMapparData());
    }
}

// Answers 1 even when form 180 cannot be added, so the result does not tell whether a client was
// loaded.
std::int32_t WMain::loadClient(const RWCString& clientKey) {
    if (!addFormInstance(180, 1)) {
        return 1;
    }
    setFormField(180000300, 1, clientKey);
    // Says that the key is a personal number, the meaning getFormItemInfo gives to 1 in field 301.
    // Both fields are written before the notification, so its handling finds them in place.
    setFormField(180000301, 1, 1.0);
    notifyFormField(180000011, 1);
    return 1;
}

// True means refused, with the user already told, so callers just stop. A form without a title is
// named by its number.
bool WMain::refuseMissingForm(std::int32_t formNo) {
    if (!isFormClassMissing(formNo)) {
        return false;
    }
    RWCString name = formNoToTitle(formNo);
    if (name.isNull()) {
        name = formNoToKeyString(formNo);
    }
    showNotInThisVersion("Blanketten \"" + name + "\"");
    return true;
}

// True means that the form is in the document, whether it was there before or was added now.
// Callers rely on this to open or fill a form without looking for it first. A refusal has already
// shown its message.
bool WMain::addFormInstance(std::int32_t formNo, std::int32_t copyNo, std::int32_t group) {
    CFormCollection& all = forms();
    if (all.findForm(formNo, copyNo)) {
        return true;
    }
    // A form without its class would only stand in the document.
    if (refuseMissingForm(formNo)) {
        return false;
    }
    // Group 0 leaves the choice of group to the form number.
    const std::int32_t serie = group != 0 ? group : formNoToGroup(1, formNo);
    if (!isFormAllowedInDocument(all, formNo)) {
        services().messageBox("Denna blankett är inte tillåten för denna "_cp + getText(8), kBoxCaption,
                              MB_OK | MB_ICONWARNING);
        return false;
    }
    // The companion goes into the same group, and only if no copy of it exists. It must be added
    // before the last number is read below, since it takes a number itself. Its result is not
    // used: the requested form is added even if the companion was refused.
    if (const std::int32_t companion = getCompanionForm(0, formNo);
        companion != 0 && all.getFirstCopy(companion) == 0) {
        addFormInstance(companion, 1, serie);
    }
    // The new form takes the main form's number, and the main form moves behind the last one.
    const std::int32_t last = all.getLastEncl(serie);
    // With the main form at 1 and the last number 4, the new form gets 1, the main form gets 5,
    // and relinkForms is told of the move from 1 to 5. In a group without a main form the new form
    // simply gets 5.
    std::int32_t enclNo = last + 1;
    const std::int32_t mainNo = findFormNoInGroup(all, serie);
    if (CFormItem* main = mainNo != 0 ? all.findForm(mainNo, 1) : nullptr) {
        enclNo = main->EnclNoInternal;
        main->EnclNoInternal = last + 1;
        relinkForms(all, enclNo, last + 1, serie);
    }
    all.addForm(formNo, copyNo, enclNo, 0, serie, 0);
    modifiedFlag() = 1;
    onFormListChanged(formNo);
    // Read back from the collection, so the answer rests on what the document now holds.
    return all.findForm(formNo, copyNo) != nullptr;
}

// The form number is the id divided by 1000000: 701000021 belongs to form 701. If that copy is not
// in the document the value is dropped without a message, so add the form first.
void WMain::setFormField(std::int32_t fieldId, std::int32_t copyNo, const RWCString& text) {
    const std::int32_t formNo = fieldId / 1000000;
    if (forms().findForm(formNo, copyNo)) {
        CTqForm(forms(), formNo * 1000, copyNo).setField(fieldId, text, copyNo);
    }
}

void WMain::setFormField(std::int32_t fieldId, std::int32_t copyNo, double value) {
    const std::int32_t formNo = fieldId / 1000000;
    if (forms().findForm(formNo, copyNo)) {
        CTqForm(forms(), formNo * 1000, copyNo).setField(fieldId, value, copyNo);
    }
}

// Does not look for the form as setFormField does; both callers in these files have added it with
// addFormInstance beforehand.
void WMain::notifyFormField(std::int32_t fieldId, std::int32_t copyNo) {
    const std::int32_t formNo = fieldId / 1000000;
    CTqForm(forms(), formNo * 1000, copyNo).notifyFieldChanged(fieldId, copyNo);
}

// --- Command state. ---

bool WMain::commandBound(int id) const {
    // Also false while there is no menu, which keeps commands disabled until one exists.
    return menu() && menu()->handlers().isBound(id);
}

void WMain::enableCommand(int id, bool enabled) {
    // A request to enable is granted only for a command with a handler; a request to disable
    // always goes through. Menu item and toolbar button get the same state, and a command without
    // a button changes only the menu.
    const bool on = enabled && commandBound(id);
    enableMenuItem(id, on ? 1 : 0);
    if (mainToolbar_ && mainToolbar_->button(id)) {
        mainToolbar_->enableButton(id, on);
    }
}

void WMain::enableState(const char* name, bool enable) {
    // An unknown state name changes nothing. Each command of the group goes through enableCommand,
    // so those without a handler stay disabled.
    if (const std::vector<int>* ids = resources().state(QString::fromUtf8(name))) {
        for (const int id : *ids) {
            enableCommand(id, enable);
        }
    }
}

void WMain::enableImportCommands(bool enable) {
    enableState(cmd::state::kImport, enable);
}
