// What the start-up, the reports, the other programs and the client notebook ask of the main window.

#include "app/WMainSides.h"

#include "app/DServerSetup.h"
#include "app/commands/CDatabaseImportCommands.h"
#include "app/commands/CMainCommands.h"
#include "app/commands/DProgramval.h"
#include "clients/DBasInfoAppData.h"
#include "clients/DBasInfoAppDataBasInfo.h"
#include "clients/DBasInfoAppDataFjalor.h"
#include "clients/DBasInfoAppDataSendrik.h"
#include "clients/DInfoOmVerksamheten.h"
#include "clients/DKontaktinfo.h"
#include "clients/DMenyHandlaggare.h"
#include "clients/DMomsperiod.h"
#include "clients/DValjKlient.h"
#include "clients/LetterChoiceDialogs.h"
#include "clients/NameDialogs.h"
#include "clients/ReminderDialogs.h"
#include "clients/VisitAndCompanyDialogs.h"
#include "clients/register/TabClients.h"
#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "core/HelpContexts.h"
#include "core/ProgramYear.h"
#include "core/ReferenceTablesTaxOffices.h"
#include "core/ReferenceTablesTaxRates.h"
#include "db/CDataBase.h"
#include "db/TableOps.h"
#include "forms/view/CFormExterior.h"
#include "forms/view/CFormInterior.h"
#include "framework/dialogs/DTableDlg.h"
#include "framework/document/CFrameDocumentEngine.h"
#include "framework/document/CSaveRetrieveEngine.h"
#include "framework/main/CFrameFormWindow.h"
#include "framework/siblings/CSiblingPrograms.h"
#include "framework/siblings/qt/CProgramMessages.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "yearwork/NewYear.h"

#include <QMdiSubWindow>

// Answers requests from other parts of the program by running dialogs, command objects and
// database work on behalf of the main window, reached through w_. A typical method opens a modal
// dialog with that window as parent and translates the outcome into the asking side's own result
// type; a cancel becomes false, an empty optional or a Cancelled value. Work that needs the
// window's command object is skipped while that object is absent. The report side starts the
// client notebook and hands it the notebook side as host, so one request can pass through both.
// The notebook side and the engagement services side must be given the database before the dialogs
// they serve are run.
void showNotInThisVersion(const RWCString& what) {
    services().messageBox(what + " finns inte i denna version av programmet.", kBoxCaption,
                          MB_OK | MB_ICONINFORMATION);
}

namespace {

// Starts or brings forward a program of the family, or lets the desktop open a document.
void startOrActivate(WMain& window, CProgramMessages* messages, const RWCString& program,
                     const RWCString& document) {
    // Without the message object or the settings the request ends silently. The notebook side
    // relies on this test, since it passes its pointer on unchecked.
    if (!messages || !window.settings()) {
        return;
    }
    CSiblingPrograms::Owner owner;
    // The client is looked up when the callback is called, not when it is set up. The window is
    // captured by reference, which holds because the objects using it here are local to this call.
    owner.clientPersonNo = [&window] { return window.client().PersonNo; };
    // Closing this program's document never asks, and it opens no document for another.
    owner.querySaveChanges = [] { return true; };
    owner.openDocumentHere = [](const RWCString&) {};
    CSiblingPrograms programs(*window.settings(), messages->programs(), owner);
    programs.startOrActivateProgram(program, document);
}

} // namespace

// --- The start-up. ---

void WMain::StartupSide::runFrameworkStartUp() {
    // database_ must exist once this call returns, because the frame's engine is handed to it
    // straight afterwards. An engine of another type makes the cast yield null, and that null is
    // what the database then receives.
    w_.startUp();
    // The database brings the clients' documents up to date through the document engine, when the
    // frame's engine is one.
    w_.database_->setSaveRetrieveEngine(dynamic_cast<CSaveRetrieveEngine*>(w_.engine()));
}

// Only 3 and 9 have an effect: 3 maximises the window and 9 shows it at its normal size. Another
// value, such as 1, leaves the window as it is.
void WMain::StartupSide::placeWindow(int showCommand) {
    // A window the desktop started minimised keeps its place.
    if (w_.processShowCommand() == 7) {
        return;
    }
    if (showCommand == 3) {
        w_.showMaximized();
    } else if (showCommand == 9) {
        w_.showNormal();
    }
}

bool WMain::StartupSide::runServerSetupDialog() {
    CProgramSettings settings(kProgramYear);
    // The leading :: reaches the free function; without it the member of the same name would hide
    // it. The settings object is local, made for the program year and gone when the dialog has
    // returned.
    return ::runServerSetupDialog(&w_, settings);
}

// The dialog gets markForm as a callback, so it can mark forms of this window without knowing the
// window's class.
bool WMain::StartupSide::runDefaultStaffDialog(CDataBase& database) {
    return ::runDefaultStaffDialog(&w_, database,
                                   [this](int form, int copy, int mode) { w_.markForm(form, copy, mode); });
}

void WMain::StartupSide::importPreviousYearDatabase() {
    if (w_.databaseImports_) {
        w_.databaseImports_->importPreviousYearSilently();
    }
}

// Ends in one of four ways: silence after success, a notice after Avbryt, the run's own message
// when it finished with another outcome than Done, or the database's error box after a COM error.
void WMain::StartupSide::updateKommunalskatter() {
    if (!w_.database_) {
        return;
    }
    try {
        // The connection lives as long as the try block. If the work throws a COM error, unwinding
        // destroys it before the handler below shows the error.
        COwnConnection db(*w_.database_);
        const RWCString text = "Uppdaterar kommunalskatter. Var god dröj..."_cp;
        w_.setStatusText(text);
        // Under the progress dialog; the refresh is one transaction, which Avbryt rolls back.
        newyear::CRunResult result;
        // The work writes its result through the captured reference, while the returned flag only
        // tells whether it ran to its end. The flag must therefore be tested first; after a stop,
        // result may still hold its initial value.
        const bool done = runStoppableWork(
            progressDialogRunner(&w_, true), "Uppdaterar kommunalskatter"_cp, [&](const CWorkProgress& step) {
                result = newyear::updateKommunalskatter(db.connection(), rowsProgress(text, step));
            });
        // Cleared before the outcome is examined, so the progress text is gone from the status bar
        // when a message box opens, both after a stop and after a finished run.
        w_.setStatusText(RWCString());
        if (!done) {
            services().messageBox(
                "Uppdateringen av kommunalskatterna avbröts. Ingenting har ändrats i databasen."_cp,
                kBoxCaption, MB_OK | MB_ICONINFORMATION);
            // Leaves before result is read, so a stopped run gives one message and not two.
            return;
        }
        if (result.outcome != newyear::CRunResult::Done) {
            services().messageBox(result.message, kBoxCaption, MB_OK);
        }
    } catch (const _com_error& e) {
        w_.database_->showComError(e, "updateKommunalskatter");
    }
}

void WMain::StartupSide::prepareFirmRoutineForm() {
    // The field is notified only when addFormInstance reports success for copy 1. The field id
    // carries the form number in front: 701000200 divided by 1000000 is 701, and the remainder 200
    // is the field within the form.
    if (w_.addFormInstance(701, 1)) {
        w_.notifyFormField(701000200, 1);
    }
}

// --- The reports. ---

void WMain::ReportSide::postCommand(std::int32_t command, std::int32_t value) {
    // The cast keeps the low 16 bits, so command numbers must lie within 0 to 65535. A larger one
    // would turn into another command: 66311 would be posted as 775.
    w_.postCommand(static_cast<std::uint16_t>(command), value);
}

bool WMain::ReportSide::printForms(std::int32_t formKey, const RWCString& clientKey) {
    if (!w_.commands_) {
        return false;
    }
    w_.commands_->printForms(formKey, clientKey);
    // printForms returns no result itself, so the outcome is fetched from the command object. It
    // must be read directly after the call, before another print can replace it.
    return w_.commands_->lastPrintStarted();
}

void WMain::ReportSide::openRekoForKlient(const RWCString& clientKey) {
    if (w_.commands_) {
        w_.commands_->openRekoForKlient(clientKey);
    }
}

void WMain::ReportSide::openReko2ForKlient(const RWCString& clientKey) {
    if (w_.commands_) {
        w_.commands_->openReko2ForKlient(clientKey);
    }
}

// True means that the request was passed on, not that the other program did start; startOrActivate
// reports nothing back.
bool WMain::ReportSide::startOrActivateProgram(const RWCString& program, const RWCString& document) {
    if (!w_.messages_) {
        return false;
    }
    startOrActivate(w_, w_.messages_.get(), program, document);
    return true;
}

CClientNotebookResult WMain::ReportSide::runClientNotebook(const CKlientNotebookRequest& request) {
    CClientNotebookResult result;
    if (!w_.database()) {
        // Without a database no notebook opens, and the caller gets a result with its initial
        // values.
        return result;
    }
    // The notebook side serves as the notebook's host below, so it needs the database before the
    // notebook can call it.
    w_.notebookSide_->setDataBase(w_.database());
    // The request is const, so a copy is completed with the parent, database and host of this
    // window. Whatever the caller put in those three is overwritten.
    CKlientNotebookRequest run = request;
    run.parent = &w_;
    run.database = w_.database();
    run.host = w_.notebookSide_.get();
    std::unique_ptr<DBasInfoAppData> notebook(prepareKlientNotebook(run));
    // The way the notebook was closed is not looked at. The pages are read in either case, and the
    // caller judges by the wanted and changed flags in the result.
    notebook->runModal();
    // The page pointers are borrowed from the notebook, which is destroyed when this method
    // returns. Everything the caller needs must therefore be taken over into result before that.
    const DBasInfoAppDataBasInfo* basic = notebook->basInfoPage();
    result.engagementLetterWanted = basic->getLetterRequested() != 0;
    result.firmRoutinesWanted = basic->getFirmRoutinesRequested() != 0;
    result.letterKind = basic->getLetterKind();
    result.personalNo = basic->getPersonalNo();
    result.name = basic->getName();
    result.streetAddress = basic->getStreetAddress();
    result.zipCode = basic->getZipCode();
    result.city = basic->getCity();
    result.country = basic->getCountry();
    result.telephoneNo = basic->getTelephoneNo();
    result.telephoneNoArb = basic->getTelephoneNoArb();
    result.customNo = basic->getCustomNo();
    DBasInfoAppDataFjalor* tax = notebook->taxPage();
    result.fjalor.changed = tax->getChanged() != 0;
    result.fjalor.handlaggare = tax->getHandlaggare();
    result.fjalor.rakenskapsar = tax->getRakenskapsar();
    result.fjalor.datumEjPaborjad = tax->getDatumEjPaborjad();
    result.fjalor.datumPaborjad = tax->getDatumPaborjad();
    result.fjalor.datumFardig = tax->getDatumFardig();
    result.fjalor.datumHosKlient = tax->getDatumHosKlient();
    result.fjalor.datumUnderskriven = tax->getDatumUnderskriven();
    result.fjalor.datumLamnadTillSKM = tax->getDatumLamnadTillSKM();
    const DBasInfoAppDataSendrik* closing = notebook->closingPage();
    result.sendk.changed = closing->getChanged() != 0;
    result.sendk.handlaggare = closing->getHandlaggare();
    result.sendk.rakenskapsar = closing->getRakenskapsar();
    result.sendk.datumPaborjad = closing->getDatumPaborjad();
    result.sendk.datumFardig = closing->getDatumFardig();
    result.sendk.datumLamnadTillSKM = closing->getDatumLamnadTillSKM();
    return result;
}

// chosen is written only after OK, so after Avbryt the caller's string keeps its old value. The
// lists are handed over by address and must stay alive while the dialog runs, which the caller's
// references ensure.
bool WMain::ReportSide::chooseClient(const CTextList& personalNos, const CTextList& customNos,
                                     const CTextList& names, RWCString& chosen) {
    DValjKlient chooser(&w_, w_.database());
    chooser.setCaption("Välj klient"_cp);
    chooser.setKlientList(1, &personalNos);
    chooser.setKlientList(2, &customNos);
    chooser.setKlientList(3, &names);
    if (chooser.runModal() != IDOK) {
        return false;
    }
    // OK without a client is no Avbryt: the caller tells the user that none was chosen.
    chosen = chooser.getPersonalNo();
    return true;
}

bool WMain::ReportSide::runNoteDialog(const CNoteDialogRequest& request, CNoteDialogResult& note) {
    return ::runNoteDialog(&w_, w_.database(), request, note);
}

std::optional<std::int32_t> WMain::ReportSide::importFiledDatesOfClient(std::int32_t kind,
                                                                        const RWCString& clientKey) {
    CMainCommands* commands = w_.commands();
    // An empty answer also comes back when the window has no command object, so the caller can't
    // take it for a count of zero.
    return commands ? commands->importLamnadDatumForClient(kind, clientKey) : std::nullopt;
}

std::optional<RWCString> WMain::ReportSide::chooseLetterToDelete(const CTextList& names) {
    return chooseBrevToDelete(&w_, &names);
}

std::optional<RWCString> WMain::ReportSide::chooseTemplateToDelete(const CTextList& names) {
    return chooseRekoMallToDelete(&w_, &names);
}

std::optional<std::pair<RWCString, RWCString>> WMain::ReportSide::askLetterRename(const CTextList& names) {
    return askAndraNamn(&w_, &names);
}

std::optional<RWCString> WMain::ReportSide::askTemplateName() {
    return askMallNamn(&w_);
}

std::optional<CReportHost::CVatPeriodChoice> WMain::ReportSide::runVatPeriod(const RWCString& key,
                                                                             int typeId) {
    DMomsperiod dialog(&w_);
    dialog.setDataBase(w_.database());
    dialog.setPersonalNo(key);
    dialog.setTypeId(typeId);
    // The lists are filled last, once the database, the client key and the type have been set.
    dialog.fillPeriodLists();
    if (dialog.runModal() != IDOK) {
        return std::nullopt;
    }
    // The type is read back from the dialog, not taken from the parameter, so a change made there
    // reaches the caller.
    return CVatPeriodChoice{dialog.typeId(), dialog.fran(), dialog.till()};
}

void WMain::ReportSide::fillKlientFields(const RWCString& key, const RWCString& kind) {
    // Only the letters ask, from their own computing while their window shows.
    if (w_.commands_) {
        w_.commands_->fillKlientFields(key, kind, false);
    }
}

std::optional<RWCString> WMain::ReportSide::askLetterName(const RWCString& offered) {
    return askChecklistaNamn(&w_, offered);
}

std::optional<CReportHost::CDocumentDescription>
WMain::ReportSide::askDocumentDescription(std::int32_t letterKind, const RWCString& text,
                                          const RWCString& date) {
    const std::optional<CArendetext> answer = askArendetext(&w_, letterKind, text, date);
    if (!answer) {
        return std::nullopt;
    }
    // The values are matched by position, so their order must follow the member order of
    // CDocumentDescription. Swapping the first two would not be sure to give a compile error.
    return CDocumentDescription{answer->beskrivning, answer->datum, answer->extern_};
}

void WMain::ReportSide::runStaffRegister() {
    // Shares the notebook side's method, so the staff register behaves alike from both places,
    // including its test for a missing database.
    w_.notebookSide_->runStaffRegister();
}

CBusinessInfoEnd WMain::ReportSide::runBusinessInfo(const RWCString& name, const RWCString& key,
                                                    CBasinfoRec& client) {
    // Translates the dialog's outcome into the report side's own enumeration. There is no default
    // case: a value without a case of its own passes the switch and is answered as Cancelled.
    switch (runInfoOmVerksamheten(&w_, name, key, client)) {
    case CInfoOmVerksamhetenEnd::Ok:
        return CBusinessInfoEnd::Ok;
    case CInfoOmVerksamhetenEnd::Print:
        return CBusinessInfoEnd::Print;
    case CInfoOmVerksamhetenEnd::Cancelled:
        break;
    }
    return CBusinessInfoEnd::Cancelled;
}

// date and time are written only after OK; after a cancel the caller's values stand unchanged.
bool WMain::ReportSide::runVisitingTimeDialog(const RWCString& kundnrText, const RWCString& namnText,
                                              RWCString& date, RWCString& time) {
    DBesokstid dialog(&w_);
    dialog.setKundnrText(kundnrText);
    dialog.setNamnText(namnText);
    if (dialog.runModal() != IDOK) {
        return false;
    }
    date = dialog.getDatum();
    time = dialog.getTid();
    return true;
}

bool WMain::ReportSide::chooseTaxOffice(std::array<RWCString, 3>& lines) {
    TaxOfficeRecord record{};
    // Only the answer 1 counts as a chosen row. With another answer lines is left untouched.
    if (selectFromAddressTable(&w_, w_.helpFiles(), "Dizoro", kProgramVersionText, 0, record, 1) != 1) {
        return false;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The lines come from the first entries of kTaxOfficeFields, in that order. A cell that
        // fills its width has no zero byte after it, so strnlen stops at the width instead of
        // running into the next cell. With width 8 and the text " Lund" followed by zeros, the
        // length is 5 and stripping leaves "Lund".
        const char* start = record.data() + kTaxOfficeFields[i].offset;
        lines[i] = RWCString(start, strnlen(start, static_cast<std::size_t>(kTaxOfficeFields[i].width)))
                       .strip(RWCString::both);
    }
    return true;
}

std::vector<RWCString> WMain::ReportSide::tabClientKeys(std::int32_t tab) {
    return readTabClientKeys(w_.database(), tab);
}

void WMain::ReportSide::openAllmannaVillkor() {
    // A null path means that no document was chosen, and then nothing is opened.
    if (const RWCString path = chooseGeneralTerms(&w_); !path.isNull()) {
        openLetterDocument(path);
    }
}

void WMain::ReportSide::openUppdragsbrevForKlient(const RWCString& clientKey) {
    if (w_.commands_) {
        w_.commands_->openUppdragsbrevForKlient(clientKey);
    }
}

CReportHost::CAgreedServices WMain::ReportSide::runAgreedServices(const RWCString& name, const RWCString& key,
                                                                  bool showLetterButtons) {
    // Must come before runUppdrag, which is given this side object to work with while the dialog
    // runs.
    w_.uppdragSide_->setDataBase(w_.database());
    const CUppdragEnd end =
        runUppdrag(&w_, w_.database(), w_.uppdragSide_.get(), name, key, showLetterButtons);
    CAgreedServices answer;
    answer.ok = end.ok;
    answer.request = end.request;
    answer.letterKind = end.letterKind;
    return answer;
}

bool WMain::ReportSide::runClientReminders(const RWCString& key) {
    return runPaminnKund(&w_, key);
}

bool WMain::ReportSide::runReminderList() {
    // The list's dialog stores only on OK: after Avbryt nothing changed.
    DPaminnelser dialog(&w_);
    return dialog.runModal() == IDOK;
}

void WMain::ReportSide::showToolTip(std::int32_t fieldId, const RWCString& text) {
    // The cast gives null both when no form window is active and when the active one is of another
    // class. The tip is then dropped without a message, as it is when the window has no pane.
    if (auto* window = dynamic_cast<CFormExterior*>(w_.getActiveFormWindow()); window && window->pane()) {
        // The pane wants the field number without the form number: 701000200 % 1000000 gives 200.
        window->pane()->showToolTip(fieldId % 1000000, text);
    }
}

RWCString WMain::ReportSide::printFormToPdf(const RWCString& title, const RWCString& clientKey) {
    // The form opens the document itself when the user asked for it.
    return w_.commands_ ? w_.commands_->printBrev(title, clientKey, false, true) : RWCString();
}

// --- The client notebook. ---

bool WMain::NotebookSide::startPageIsActive() {
    const CFrameFormWindow* window = w_.getActiveFormWindow();
    // The page key is the form number times 1000 plus the page, so integer division recovers the
    // form: 701000 and 701002 both give 701. Without an active form window the answer is false.
    return window && window->pageKey() / 1000 == 701;
}

// Rebuilds the start page by closing its window and opening the same page and copy again. Does
// nothing when another form is in front.
void WMain::NotebookSide::reopenStartPage() {
    if (const CFrameFormWindow* window = w_.getActiveFormWindow();
        window && window->pageKey() / 1000 == 701) {
        // The page and copy are saved first, because the window must not be used once the sub
        // window has been deleted.
        const std::int32_t pageKey = window->pageKey();
        const std::int32_t copyNo = window->copyNo();
        delete w_.activeMdiChild();
        w_.openFormWindow(701, copyNo, pageKey, 0);
    }
}

void WMain::NotebookSide::archivedClientsChanged() {
    CFormCollection& forms = w_.forms();
    // Walks through the existing copies of form 133; copy number 0 marks the end. If there are
    // none, the loop body never runs. The page key 133000 is the form number times 1000.
    for (std::int32_t copy = forms.getFirstCopy(133); copy != 0; copy = forms.getNextCopy(133, copy)) {
        w_.sendRecalculate(133000, copy);
    }
}

void WMain::NotebookSide::printClientSheet(const RWCString& key) {
    // The client sheet of the client's base data (form 190), filled for the client and printed.
    if (!w_.commands_ || !w_.addFormInstance(190, 1)) {
        return;
    }
    // The order matters: the client key has to stand in the field before the recalculation that
    // fills the sheet, and the recalculation has to come before the print. Otherwise the sheet
    // could show the previous client.
    w_.setFormField(190000300, 1, key);
    w_.sendRecalculate(190000, 1);
    w_.commands_->printForms(190000, key);
}

void WMain::NotebookSide::openEngagementLetter(const RWCString& key, int kind) {
    if (!w_.commands_) {
        return;
    }
    // Only kind 2 selects the second letter; any other value, including 0, opens the first.
    if (kind == 2) {
        w_.commands_->openReko2ForKlient(key);
    } else {
        w_.commands_->openRekoForKlient(key);
    }
}

void WMain::NotebookSide::showReminders(const RWCString& key) {
    runPaminnKund(&w_, key);
}

// The same translation as on the report side, but into the notebook's own enumeration. An outcome
// added to the dialog needs a case in both, or it is reported as Cancelled.
BusinessInfoEnd WMain::NotebookSide::runBusinessInfo(const RWCString& name, const RWCString& key,
                                                     CBasinfoRec& client) {
    switch (runInfoOmVerksamheten(&w_, name, key, client)) {
    case CInfoOmVerksamhetenEnd::Ok:
        return BusinessInfoEnd::Ok;
    case CInfoOmVerksamhetenEnd::Print:
        return BusinessInfoEnd::Print;
    case CInfoOmVerksamhetenEnd::Cancelled:
        break;
    }
    return BusinessInfoEnd::Cancelled;
}

// Differs from the report side's method in two ways: the letter buttons are always requested, and
// the client key is returned along with the answer, so the caller knows which client it concerns.
CAgreedServicesEnd WMain::NotebookSide::runAgreedServices(const RWCString& name, const RWCString& key) {
    w_.uppdragSide_->setDataBase(w_.database());
    const CUppdragEnd end = runUppdrag(&w_, w_.database(), w_.uppdragSide_.get(), name, key, true);
    CAgreedServicesEnd answer;
    answer.ok = end.ok;
    answer.request = end.request;
    answer.letterKind = end.letterKind;
    answer.key = key;
    return answer;
}

// Copies the dialog's answer member by member into the notebook's type; the names differ between
// the two, so a new member must be added here by hand. A cancel gives an empty optional.
std::optional<CNewCompany> WMain::NotebookSide::newCompany() {
    const std::optional<CNyttForetag> company = askNyttForetag(&w_);
    if (!company) {
        return std::nullopt;
    }
    CNewCompany answer;
    answer.orgNo = company->orgNo;
    answer.name = company->namn;
    answer.comment = company->kommentar;
    answer.shares = company->antalAktier;
    answer.totalShares = company->totaltAntalAktier;
    return answer;
}

std::optional<CTaxTableRow> WMain::NotebookSide::selectFromTaxTable() {
    TaxRateRecord record{};
    if (::selectFromTaxTable(&w_, w_.helpFiles(), "Dizoro", kProgramVersionText, help::kSkattetabell, record,
                             1) != 1) {
        return std::nullopt;
    }
    // Each cell stands at its offset, ended by a zero byte or by the next cell.
    const auto cell = [&record](int n) {
        const ArrField& field = kTaxRateFields[n];
        std::size_t length = 0;
        while (length < static_cast<std::size_t>(field.width) && record[field.offset + length] != '\0') {
            ++length;
        }
        return RWCString(std::string_view(record.data() + field.offset, length));
    };
    // The first six table fields are passed by position, so the order in kTaxRateFields and the
    // member order of CTaxTableRow must agree.
    return CTaxTableRow{cell(0), cell(1), cell(2), cell(3), cell(4), cell(5)};
}

void WMain::NotebookSide::runProgramOptions() {
    // The dialog works on a settings object of its own, made for the program year, and not on the
    // one the window holds. How the dialog was closed is not reported to the caller.
    CProgramSettings settings(kProgramYear);
    DProgramval dialog(&w_, settings);
    dialog.runModal();
}

// --- The engagement services dialog. ---

void WMain::UppdragSide::vatRangeChosen(const RWCString& fran, const RWCString& till) {
    // The range goes to the document through the window's forms, with settings read for the
    // program year at the moment of the choice.
    CProgramSettings settings(kProgramYear);
    showVatRangeInDocument(w_.forms(), settings, fran, till);
}

void WMain::NotebookSide::runStaffRegister() {
    // Covers the report side as well, which calls this method without testing for a database.
    if (!w_.database()) {
        return;
    }
    DMenyHandlaggare dialog(&w_, w_.database());
    // Set before the dialog runs, so that changes made in it can mark the forms concerned. The
    // callback captures this side object, which is in use throughout the modal run.
    dialog.setFormMarker([this](int form, int copy, int mode) { w_.markForm(form, copy, mode); });
    dialog.runModal();
}

void WMain::NotebookSide::startOrActivateProgram(const RWCString& program, const RWCString& document) {
    // messages_ may be null here; startOrActivate then returns without doing anything, and this
    // caller is not told.
    startOrActivate(w_, w_.messages_.get(), program, document);
}
