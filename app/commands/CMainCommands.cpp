/*
 * Carries out the main window's commands: base and firm data, import of filed dates, printing,
 * deferrals, client notes, spreadsheet export, options and engagement letters. Handlers bound to
 * the menu in bindTo take their context from the active form window and the document's fields, and
 * pass dialogs and form creation on to the host. Printing runs through printForms or printBrev
 * into print, which copies the forms into a job of its own before starting it. The last print
 * title, whether that print started and the print engine are kept between calls, so the title must
 * be set before a file name is made and the result read before the next print.
 */
#include "app/commands/CMainCommands.h"

#include "app/commands/CDatabaseImportCommands.h"
#include "app/commands/DBasuppgifter.h"
#include "app/commands/DByraUppgifter.h"
#include "app/commands/DOptions.h"
#include "app/commands/DUtskriftsmeny.h"
#include "clients/KlientNotebookHost.h"
#include "clients/TextListEntries.h"
#include "clients/WKlientlista.h"
#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "core/FolderBrowser.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "db/CBasinfoRec.h"
#include "db/CByraRec.h"
#include "db/CContactRec.h"
#include "db/CDataBase.h"
#include "db/CRekoRec.h"
#include "forms/model/CFormControl.h"
#include "forms/model/CTqForm.h"
#include "framework/document/CFrameDocumentEngine.h"
#include "framework/main/CFrameFormWindow.h"
#include "framework/main/TQMain.h"
#include "platform/kit/StorableStream.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zWaitCursor.h"
#include "platform/print/Printers.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "reports/FormCatalogue.h"
#include "yearwork/SruExport.h"

#include <QApplication>
#include <QEventLoop>

namespace {

constexpr const char* kProductCaption = "Kelmo Dizoro";
// Numbers are built in layers: a page key is the form number times 1000 plus the page, and a field
// id is the form number times 1000000 plus the field. The start page 701 therefore has page key
// 701000, and its field 21 has id 701000021.
constexpr std::int32_t kStartPageForm = 701;
constexpr std::int32_t kLetter1 = 220;
constexpr std::int32_t kLetter2 = 230;
constexpr std::int32_t kNoteForm = 830;
// The letters' first sheet with the client key in field 1 of copy 1.
constexpr std::int32_t letterKeyField(std::int32_t form) {
    // For letter 220 this gives 220000001, for 230 it gives 230000001.
    return form * 1000000 + 1;
}

// The text of a field of copy 1 of the document; empty when it is missing.
RWCString documentField(const CFormCollection& forms, std::int32_t fieldId) {
    // Each step is taken only if the one before found something, so a caller cannot tell a missing
    // form from an empty field; both come back as empty text.
    const CFormItem* form = forms.findForm(formNoOfFieldId(fieldId), 1);
    const CPageItem* page = form ? form->findPage(pageNoOfFieldId(fieldId)) : nullptr;
    const CFieldItem* field = page ? page->findField(fieldNoOfFieldId(fieldId)) : nullptr;
    return field ? field->Text : RWCString();
}

std::int32_t settingInt(CProgramSettings& settings, const SettingKey& key) {
    return settings.readSettingInt(key);
}

// Lets the main window repaint and one pending message through before a long step.
void letThroughOnce() {
    // User input stays queued meanwhile, so a click or key press cannot start a second command in
    // the middle of the running one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The register window of the frame, when there is one.
WKlientlista* registerWindow(TQMain& frame) {
    for (zMDIChildFrame* child : frame.children()) {
        if (auto* list = dynamic_cast<WKlientlista*>(child)) {
            return list;
        }
    }
    return nullptr;
}

// Adds to the list without clearing it first, and hands the same pointer back, null included.
// Slots that are unknown or have no name are skipped, so a position in the list does not tell the
// slot: with bokforing2 unnamed, bokforing3 is added straight after bokforing1.
zComboBox* fillList(zComboBox* list, CProgramSettings& settings,
                    std::initializer_list<const char*> slotNames) {
    if (!list) {
        return list;
    }
    // The blank entry goes in first and is there even when no slot has a name, so the user can
    // choose no program.
    list->addString(RWCString());
    for (const char* slotName : slotNames) {
        const ProgramSlotKeys* slot = findProgramSlot(slotName);
        const RWCString name = slot ? settings.getSettingString(slot->text) : RWCString();
        if (!name.isNull()) {
            list->addString(name);
        }
    }
    return list;
}

// The file of filed dates in the folder imported under the progress dialog; false after Avbryt,
// which is told.
bool importFiledDatesShown(const CCommandFeedback& feedback, CDataBase& database, const RWCString& folder,
                           const CFiledDatesChoices& choices, const RWCString& clientKey,
                           CFiledDatesOutcome& outcome) {
    if (runStoppableWork(
            feedback.longWork, "Importerar lämnade datum"_cp, [&](const CWorkProgress& progress) {
                // The outcome is written through the reference only when the import returns. After
                // a false result the caller must not read it, as it may still hold its starting
                // values.
                outcome =
                    importFiledDates(database, joinFolderAndName(folder, filedDatesFileName(), RWCString()),
                                     choices, clientKey, progress);
            })) {
        return true;
    }
    services().messageBox("Importen avbröts. Ingenting har ändrats i databasen."_cp, kProductCaption,
                          MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace

// The printing service may be null; print then answers NoPrinter instead of starting a job. The
// other parameters are references, which this object keeps using in every later command.
CMainCommands::CMainCommands(TQMain& frame, CDataBase& database, CProgramSettings& settings,
                             CMainCommandHost& host, CCommandPrinting* printing)
    : frame_(frame), database_(database), settings_(settings), host_(host), printing_(printing) {
    feedback_.cursor = showWaitCursor;
    // The callback holds this object's address, so feedback_ must not be used after the object is
    // gone.
    feedback_.status = [this](const RWCString& text) { frame_.setStatusText(text); };
    feedback_.longWork = progressDialogRunner(&frame_, true);
}

CMainCommands::~CMainCommands() = default;

// --- 772, 773: base data and firm data. ---

std::int32_t CMainCommands::onBasuppgifter(RequestRecord&) {
    // The dialog does not open the tax office chooser itself but calls back to the host, with the
    // dialog's own window as owner. The lambda holds this, which is enough because the dialog is
    // modal and gone before the method returns.
    DBasuppgifter dialog(
        &frame_, settings_, &database_,
        [this](QWidget* owner, TaxOfficeRecord& record) { return host_.chooseTaxOffice(owner, record); },
        frame_.helpFiles());
    dialog.runModal();
    return 0;
}

std::int32_t CMainCommands::onByrauppgifter(RequestRecord&) {
    CFrameFormWindow* window = frame_.getActiveFormWindow();
    // Without a form window there is no client to read from the document, so the general dialog is
    // shown instead and nothing needs refreshing afterwards.
    if (!window) {
        DGenerellByraUppgifter dialog(&frame_, &database_);
        dialog.runModal();
        return 0;
    }
    DByraUppgifter dialog(&frame_, &database_);
    // Integer division drops the page: page key 220005 gives form 220, so every page of a letter
    // counts as that letter.
    const std::int32_t form = window->pageKey() / 1000;
    std::int32_t keyField = 0;
    if (form == kLetter1 || form == kLetter2) {
        keyField = letterKeyField(form);
    } else if (form == kStartPageForm) {
        keyField = 701000021;
    }
    // Zero means the form in front has no client field known here. The client key must be set
    // before fillHuvudansvarig is called, and on other forms the dialog gets an empty key and that
    // call is left out.
    if (keyField != 0) {
        dialog.setPersonalNo(documentField(frame_.forms(), keyField));
        dialog.fillHuvudansvarig();
    } else {
        dialog.setPersonalNo(RWCString());
    }
    if (dialog.runModal() == IDOK && (form == kLetter1 || form == kLetter2)) {
        // The open letter shows the firm's data as now stored, as it would when its page is opened
        // again.
        if (std::unique_ptr<CFormControl> controller =
                frame_.createFormControl(window->pageKey(), window->copyNo(), frame_.forms())) {
            // The recalculation changes the document's values and refreshFields below then brings
            // them to the window, so the order matters. If no controller could be made, the
            // recalculation is skipped but the window is still refreshed.
            ProcessRecord request;
            request.code = PROCESS_RECALCULATE;
            controller->dispatchProcess(&request);
        }
        window->refreshFields();
    }
    return 0;
}

// --- 778: the import of filed dates. ---

std::int32_t CMainCommands::importLamnadDatum(RequestRecord&) {
    RWCString folder = administrationStartFolder(settings_.getSettingKelmoSkatteimportkelmo(),
                                                 settings_.getSettingString(keys::kMapparData));
    for (;;) {
        // The loop ends only when the chosen folder holds the import file or the user cancels.
        // After a miss the browser opens again in the folder just tried, since folder is
        // overwritten with each choice.
        const CBrowseResult chosen = browseForFolder(nullptr, "Bläddra"_cp, folder);
        if (!chosen.chosen) {
            // Leaving here stores no folder and does not reopen the start page; cancelling the
            // options further down does reopen it.
            return 0;
        }
        folder = chosen.path;
        if (fileExists(joinFolderAndName(folder, filedDatesFileName(), RWCString()))) {
            break;
        }
        services().messageBox("Ingen importfil hittades.", kProductCaption, MB_OK | MB_ICONWARNING);
    }
    // The folder stays chosen for the next import, also when this one is cancelled.
    settings_.setSettingString(keys::kKelmoSkatteimportkelmo, folder);

    // An empty optional means the options dialog was cancelled. Nothing has been read from the
    // file at that point.
    const std::optional<CFiledDatesChoices> choices = host_.runFiledDatesOptions(&frame_);
    if (!choices) {
        services().messageBox("Importen avbröts."_cp, kProductCaption, MB_OK | MB_ICONWARNING);
        frame_.openFormWindow(kStartPageForm, 1, 0, 0);
        return 0;
    }
    CFiledDatesOutcome outcome;
    // No client key is passed along, unlike in importLamnadDatumForClient, which hands on the key
    // of its client.
    const bool done = importFiledDatesShown(feedback_, database_, folder, *choices, RWCString(), outcome);
    // The order of the tests matters: the outcome may be looked at only if the work ran to its
    // end, the bad lines only if the file was read, and the summary only if the dates were stored.
    // Each failure gets its own message, and the start page is opened again after all of them.
    if (!done) {
        // Avbryt is told already.
    } else if (!outcome.read) {
        services().messageBox("Importfilen kunde inte läsas: "_cp + outcome.error, kProductCaption,
                              MB_OK | MB_ICONWARNING);
    } else {
        // Lines that could not be used are told on their own and do not end the import, so this
        // message may be followed by either the summary or the notice that nothing was stored.
        if (const RWCString badLines = filedDatesBadLinesText(outcome); !badLines.isNull()) {
            services().messageBox(badLines, kProductCaption, MB_OK | MB_ICONWARNING);
        }
        if (!outcome.stored) {
            services().messageBox("Importen avbröts. Inga datum sparades."_cp, kProductCaption,
                                  MB_OK | MB_ICONWARNING);
        } else {
            services().messageBox(filedDatesSummaryText(outcome, false), kBoxCaption, MB_OK | MB_ICONWARNING);
        }
    }
    frame_.openFormWindow(kStartPageForm, 1, 0, 0);
    return 0;
}

// The same steps as importLamnadDatum, but for one client and with an answer to the caller. Empty
// means that no dates were stored, whether through cancelling, an unreadable file or a refused
// import; a number, which may be 0, means the import was stored. The start page is not opened
// here.
std::optional<std::int32_t> CMainCommands::importLamnadDatumForClient(std::int32_t kind,
                                                                      const RWCString& clientKey) {
    RWCString folder = administrationStartFolder(settings_.getSettingKelmoSkatteimportkelmo(),
                                                 settings_.getSettingString(keys::kMapparData));
    for (;;) {
        const CBrowseResult chosen = browseForFolder(nullptr, "Bläddra"_cp, folder);
        if (!chosen.chosen) {
            return std::nullopt;
        }
        folder = chosen.path;
        if (fileExists(joinFolderAndName(folder, filedDatesFileName(), RWCString()))) {
            break;
        }
        services().messageBox("Ingen importfil hittades.", kProductCaption, MB_OK | MB_ICONWARNING);
    }
    // Stored before the options are shown, so the folder is remembered even if the user cancels
    // there.
    settings_.setSettingString(keys::kKelmoSkatteimportkelmo, folder);
    const std::optional<CFiledDatesChoices> choices =
        host_.runFiledDatesOptionsForClient(&frame_, kind, clientKey);
    if (!choices) {
        return std::nullopt;
    }
    CFiledDatesOutcome outcome;
    if (!importFiledDatesShown(feedback_, database_, folder, *choices, clientKey, outcome)) {
        return std::nullopt;
    }
    if (!outcome.read) {
        services().messageBox("Importfilen kunde inte läsas: "_cp + outcome.error, kProductCaption,
                              MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    if (const RWCString badLines = filedDatesBadLinesText(outcome); !badLines.isNull()) {
        services().messageBox(badLines, kProductCaption, MB_OK | MB_ICONWARNING);
    }
    if (!outcome.stored) {
        services().messageBox("Importen avbröts. Inga datum sparades."_cp, kProductCaption,
                              MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    // The second argument, false in the general import, asks for the summary in its form for one
    // client.
    services().messageBox(filedDatesSummaryText(outcome, true), kBoxCaption, MB_OK | MB_ICONWARNING);
    return outcome.periodsChanged;
}

// --- 788: printing. ---

std::int32_t CMainCommands::onPrint(RequestRecord&) {
    // Page key 0 tells printForms to take its suggestion from the window in front.
    printForms(0, RWCString());
    return 0;
}

void CMainCommands::copyForm(const CFormCollection& source, std::int32_t formNo, std::int32_t copyNo,
                             CFormCollection& target) {
    if (CFrameDocumentEngine* engine = frame_.engine()) {
        // The engine does the whole copy, so the checks below for a missing source or an existing
        // target apply only to the path without an engine.
        engine->copyFormValues(source, formNo, copyNo, target);
        return;
    }
    // Without the document engine the instance is carried over whole through its stored form.
    const CFormItem* from = source.findForm(formNo, copyNo);
    // A form already in the target is left as it is, so the target never gets two instances with
    // the same form and copy number by this path.
    if (!from || target.findForm(formNo, copyNo)) {
        return;
    }
    // Writing the form out and reading it back gives an instance that shares nothing with the
    // source, so the target can own it and a print job can outlive changes in the open document.
    StorableStream out;
    from->saveGuts(out);
    StorableStream in(out.bytes());
    auto copy = std::make_unique<CFormItem>();
    copy->restoreGuts(in);
    target.appendForm(std::move(copy));
}

// Collects the forms, checks that there is something to print, finds a printer, fills the job and
// starts it. Started alone does not prove that anything was printed: when nothing was printable it
// is returned as well, with nothingPrintable set, so callers must test both.
CPrintStart CMainCommands::print(CPrintRequest request, bool pdf, const RWCString& pdfFile, bool openAfter,
                                 bool waitForEnd, bool letterSettings, const RWCString& clientKey,
                                 bool& nothingPrintable) {
    nothingPrintable = false;
    CFramePrintJob job;
    job.forms = std::make_unique<CFormCollection>();
    const CFormCopier copier = [this](const CFormCollection& s, std::int32_t f, std::int32_t c,
                                      CFormCollection& t) { copyForm(s, f, c, t); };
    // Copy 0 stands for no form window in front.
    std::int32_t shownCopy = 0;
    if (CFrameFormWindow* window = frame_.getActiveFormWindow()) {
        shownCopy = window->copyNo();
    }
    std::int32_t kind = request.kind;
    const bool built = buildPrintCollection(frame_.forms(), kind, request.formNo, request.firstPageKey,
                                            shownCopy, copier, *job.forms);
    if (!built) {
        // The document's own forms, every one of them.
        for (const auto& form : frame_.forms().forms()) {
            copyForm(frame_.forms(), form->FormNo, form->MultNo, *job.forms);
        }
    }
    // Tested before the printer is looked for, so a user with nothing to print is told that and
    // not that a printer is missing.
    if (!isPrintable(*job.forms, kind, request.formNo, request.copyNo, request.firstPageKey)) {
        // A kind of None is not reported as something missing; the caller then sees Started with
        // the flag false.
        nothingPrintable = kind != printkind::None;
        return CPrintStart::Started;
    }
    // Applies to PDF output too, because the same service starts both sorts of job.
    if (!printing_) {
        return CPrintStart::NoPrinter;
    }
    if (!pdf) {
        // Only paper needs a printer. The default is put into the frame and not just into this
        // job, so later jobs find it there; the second test catches the case where there was no
        // default either.
        if (!frame_.printer()) {
            frame_.setPrinter(printing_->defaultPrinter());
        }
        if (!frame_.printer()) {
            return CPrintStart::NoPrinter;
        }
        job.printer = *frame_.printer();
    }
    job.printMode = kind;
    job.formNo = request.formNo;
    job.copyNo = request.copyNo;
    job.pageOrder = settingInt(settings_, keys::kUtskriftSidordning);
    job.extraFormFeed = settingInt(settings_, keys::kUtskriftExtraFormFeed);
    job.margins = frame_.margins();
    job.jobTitle = request.title;
    job.personalNo = clientKey;
    job.clientName = frame_.client().Name;
    // Letters use their own duplex setting as it is stored. Other prints turn the yes/no setting
    // for double-sided printing into a duplex value: 0 gives 1, anything else gives 2.
    const std::int32_t a4Duplex =
        letterSettings ? settingInt(settings_, keys::kUtskriftA4Duplex)
                       : (settingInt(settings_, keys::kUtskriftDubbelsidigUtskrift) != 0 ? 2 : 1);
    // Outside letters the A4 bin is fixed at 15 and the flag for the printer's own settings is 0,
    // whatever the stored settings say.
    const std::int32_t a4Bin = letterSettings ? settingInt(settings_, keys::kUtskriftA4Fack) : 15;
    const std::int32_t ownSettings =
        letterSettings ? settingInt(settings_, keys::kUtskriftAnvandSkrivarInstallningar) : 0;
    // The values are matched by position alone, so a new or moved entry must follow the order of
    // the members it fills. Two neighbours swapped would still compile, as they are all integers.
    job.settings = {settingInt(settings_, keys::kUtskriftUtskriftNollor),
                    settingInt(settings_, keys::kUtskriftA3Orientering),
                    settingInt(settings_, keys::kUtskriftA3Duplex),
                    settingInt(settings_, keys::kUtskriftA3Fack),
                    settingInt(settings_, keys::kUtskriftA4Orientering),
                    a4Duplex,
                    a4Bin,
                    settingInt(settings_, keys::kUtskriftAccessMetod),
                    ownSettings,
                    settingInt(settings_, keys::kUtskriftSkrivUtMedFarg)};
    job.programSettings = &settings_;

    CCommandPrintOptions options;
    options.firstPageKey = request.firstPageKey;
    options.lastPageKey = request.lastPageKey;
    options.copies = request.copies;
    options.toPdf = pdf;
    options.pdfFile = pdfFile;
    options.openAfterConversion = openAfter;
    options.waitForEnd = waitForEnd;

    host_.beforeSave();
    feedback_.wait(true);
    feedback_.show(RWCString("Utskrift från "_cp) + kBoxCaption + " förbereds..."_cp);
    // The engine of the former job is dropped first. If startJob makes no new one, engine_ stays
    // empty and printForms cannot take the former job's file for this one's.
    engine_.reset();
    const CPrintStart started = printing_->startJob(frame_, std::move(job), options, engine_);
    // Cursor, status text and progress are put back before the result is looked at, so they are
    // restored whether or not the job started.
    feedback_.wait(false);
    feedback_.show(RWCString());
    frame_.setProgress(0);
    return started;
}

// Shows the print menu, turns the user's choices into a request and runs print on it. Returns 1 if
// the menu was cancelled or the PDF conversion failed, otherwise 0, also when nothing was printed;
// a caller who needs to know that reads lastPrintStarted_.
std::int32_t CMainCommands::printForms(std::int32_t pageKey, const RWCString& givenText) {
    // Cleared first, so every early return below leaves it false and no caller sees the result of
    // an earlier print.
    lastPrintStarted_ = false;
    RWCString text = givenText;
    DUtskriftsmeny menu(&frame_, frame_, settings_, printing_, host_);
    menu.setMargins(frame_.margins());
    CFrameFormWindow* window = frame_.getActiveFormWindow();
    // A page key from the caller goes before the window in front. The note command passes 830000,
    // which preselects form 830 whatever form is shown.
    if (pageKey != 0) {
        menu.preselect(pageKey / 1000, formNoToTitle(pageKey));
    } else if (window) {
        const std::int32_t shown = window->pageKey();
        RWCString title = formNoToTitle(shown);
        // On these two letter pages, and only when the setting is 0, the last two characters of
        // the title are cut off: a title of ten characters keeps its first eight. The length test
        // keeps the subtraction from going below zero.
        if (settingInt(settings_, keys::kUtskriftAngeBlankettSomForslag) == 0 &&
            (shown == 220005 || shown == 230005) && title.length() >= 2) {
            title = title(0, title.length() - 2);
        }
        menu.preselect(shown / 1000, title);
    }
    if (menu.runModal() != IDOK) {
        return 1;
    }
    // File format 1 is PDF. The choice is stored at once, so it is remembered even if the print
    // itself comes to nothing.
    const bool pdf = menu.getFileFormat() == 1;
    settings_.writeSettingInt(keys::kUtskriftFilFormat, pdf ? 1 : 0);
    settings_.writeSettingInt(keys::kUtskriftMenyTillPDF, pdf ? 1 : 0);

    CPrintRequest request;
    const bool formChosen = menu.formChoice() != printchoice::NoForms;
    bool valid = true;
    if (formChosen) {
        // Only a choice of forms can be refused as invalid; the reports fill the request without a
        // verdict.
        valid = menu.getFormsSelection(request);
    } else {
        menu.getReportsSelection(request);
    }
    if (!valid) {
        // An invalid choice does not return here. It becomes a request for nothing, so the margins
        // are still kept and the menu is still hidden before the test further down ends the
        // method.
        request.kind = printkind::None;
    }

    // The client sheet prints the client of the sheet or register that is in front; any other
    // report keeps its own name and leaves the sheet as it is.
    const bool clientSheet = !formChosen && request.kind == printkind::ClientSheet;
    // These are the choices for which the page in front may decide what is printed. For other
    // reports the first page is left as the menu gave it.
    const bool ownPage = formChosen || clientSheet || request.kind == printkind::AllProgramsStatus;
    bool sheetClient = false;
    // The window in front is consulted only when neither the menu nor the caller has named a page.
    // Pages 190000 and 180000 become the first page themselves, while the start page 701000 only
    // lends its client to the client sheet.
    if (request.firstPageKey == 0 && pageKey == 0 && window) {
        const std::int32_t shown = window->pageKey();
        if ((shown == 190000 || shown == 180000) && ownPage) {
            request.firstPageKey = shown;
        } else if (shown == 701000 && clientSheet) {
            text = documentField(frame_.forms(), 701000021);
            sheetClient = true;
        }
    }
    // A child window in front that is not a form window is asked for its selected client. If it
    // has none to give, text and request stay as they were.
    if (!window && frame_.activeMdiChild() && clientSheet) {
        RWCString selected;
        if (requestSelectedClient(frame_, selected)) {
            text = selected;
            sheetClient = true;
        }
    }
    if (sheetClient) {
        // The client is written into form 190 of the open document and the sheet recalculated
        // before print is called, because print copies its values from that document. Without the
        // recalculation the sheet could print with the former client's figures.
        request.firstPageKey = 190000;
        host_.addFormToGroup(190, 1, 20);
        CTqForm sheet(frame_.forms(), 190000, 1);
        if (sheet.formExists(190, 1)) {
            sheet.setField(190000300, text, 1);
        }
        frame_.sendRecalculate(190000, 1);
    }
    // Must be set before makeOutputFileName is called below, since the file name is made with this
    // title.
    lastPrintTitle_ = request.title;

    menu.addReportForm();
    host_.beforeSave();
    // The margins must reach the frame before print, which reads them from there and not from the
    // menu.
    frame_.setMargins(menu.margins());
    menu.hide();
    frame_.update();
    letThroughOnce();

    if (request.kind == printkind::None) {
        return 0;
    }
    // Kept apart from pdf because the answer to the question about a missing printer may change it
    // for this print; the stored format stays as chosen in the menu.
    bool toPdf = pdf;
    RWCString pdfFile =
        toPdf ? makeOutputFileName(request.firstPageKey, COutputExtension::Pdf, text, RWCString())
              : RWCString();
    bool nothingPrintable = false;
    // The file is opened once the user has read where it went: the desktop's answer that nothing
    // can show it then comes after that message, not over it.
    CPrintStart started = print(request, toPdf, pdfFile, false, false, false, text, nothingPrintable);
    // With no printer to print on, the user hears so and may make a PDF file instead.
    if (started == CPrintStart::NoPrinter && !toPdf) {
        // Without a printing service a PDF cannot be made either, so the user is only informed.
        // The offer of a PDF is for the case where the service is there but no printer is.
        if (!printing_) {
            tellNoPrinterInstalled(kBoxCaption);
        } else if (services().messageBox(
                       "Det finns ingen skrivare installerad, så det går inte att skriva ut "
                       "på papper.\n\nVill du skriva till en PDF-fil i stället?"_cp,
                       kBoxCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            toPdf = true;
            pdfFile = makeOutputFileName(request.firstPageKey, COutputExtension::Pdf, text, RWCString());
            // The same request can be used again, since print takes it by value and the first
            // attempt changed only its own copy.
            started = print(request, toPdf, pdfFile, false, false, false, text, nothingPrintable);
        }
    }
    if (nothingPrintable && request.kind == printkind::CoverLetters) {
        // No letter has been made yet: there is nothing to print, nothing is missing.
        const bool singleLetters = window && window->pageKey() == 213000;
        services().messageBox(singleLetters ? "Det finns inga följebrev att skriva ut. Kryssa för klienterna "
                                              "och skapa breven först."_cp
                                            : "Det finns inga följebrev att skriva ut."_cp,
                              kBoxCaption, MB_OK | MB_ICONINFORMATION);
    } else if (nothingPrintable) {
        services().messageBox("Den valda blanketten finns inte med i Kelmo Dizoro", kBoxCaption,
                              MB_OK | MB_ICONERROR);
    }
    lastPrintStarted_ = started == CPrintStart::Started && !nothingPrintable;
    // The message names the file as it was written (the user may have typed another name over a
    // file that was there), and a job that wrote no whole file names none.
    const RWCString written = lastPrintStarted_ && toPdf && engine_ ? engine_->writtenFile() : RWCString();
    // Empty after a paper print, after a failed start and when no whole file was written, so in
    // those cases neither the message nor the opening is attempted.
    if (!written.isNull()) {
        services().messageBox("PDF-filen sparas som "_cp + written + ".", kBoxCaption,
                              MB_OK | MB_ICONINFORMATION);
        if (!services().openDocument(written)) {
            services().messageBox(openFailureText(written), kBoxCaption, MB_OK | MB_ICONWARNING);
        }
    }
    // A missing printer and an empty selection have been told already and count as 0; only a fault
    // in the conversion is reported as 1.
    return started == CPrintStart::ConverterFault ? 1 : 0;
}

// Prints the form in front to a PDF without showing the print menu. Returns the file's name, or
// empty text if there is no form window, nothing could be printed or the file is not there
// afterwards.
RWCString CMainCommands::printBrev(const RWCString& name, const RWCString& clientKey,
                                   bool openAfterConversion, bool keepTitle) {
    // This setting is not put back, so the file format stays at PDF after the letter.
    settings_.writeSettingInt(keys::kUtskriftFilFormat, 1);
    // With keepTitle the text in clientKey is itself the title; otherwise a client key of 1234
    // gives "Uppdragsbrev 1234". It is set before the file name is made, as that is built with it.
    lastPrintTitle_ = keepTitle ? clientKey : "Uppdragsbrev " + clientKey;
    frame_.update();
    letThroughOnce();
    CFrameFormWindow* window = frame_.getActiveFormWindow();
    if (!window) {
        return RWCString();
    }
    CPrintRequest request;
    request.kind = printkind::OneForm;
    request.firstPageKey = window->pageKey();
    request.formNo = request.firstPageKey / 1000;
    request.copyNo = 1;
    request.title = lastPrintTitle_;
    const RWCString file = makeOutputFileName(request.firstPageKey, COutputExtension::Pdf, clientKey, name);
    bool nothingPrintable = false;
    // The two true values after openAfterConversion are waitForEnd and letterSettings. The wait is
    // needed because the existence of the file is tested straight afterwards; the other picks the
    // letters' own A4 duplex, bin and printer settings.
    const CPrintStart started =
        print(request, true, file, openAfterConversion, true, true, clientKey, nothingPrintable);
    // The letter names its file only once the file is there.
    return started == CPrintStart::Started && !nothingPrintable && fileExists(file) ? file : RWCString();
}

RWCString CMainCommands::makeOutputFileName(std::int32_t pageKey, COutputExtension extension,
                                            const RWCString& clientKey, const RWCString& name) {
    // The leading :: picks the free function, which this method's own name would otherwise hide.
    // The title is the one the latest printForms or printBrev left behind.
    return ::makeOutputFileName(database_, settings_, frame_.forms(), lastPrintTitle_, pageKey, extension,
                                clientKey, name);
}

// --- 796: changing deferrals. ---

std::int32_t CMainCommands::onAndraAnstand(RequestRecord&) {
    std::int32_t tab = 0;
    if (WKlientlista* list = registerWindow(frame_)) {
        const int shown = list->currentTab();
        // Only tabs 1 to 9 are passed on; a tab of 10 or of -1 becomes 0, the same value as with
        // no register open.
        tab = shown >= 1 && shown <= 9 ? shown : 0;
    }
    host_.runChangeDeferrals(&frame_, database_, tab);
    // With the register in front the changed deferrals are shown at once.
    if (frame_.activeMdiChild() && !frame_.getActiveFormWindow()) {
        // The register is opened anew on the tab it had before the dialog.
        host_.reopenKlientlista(tab);
    }
    return 0;
}

// --- 813: a note for a client. ---

std::int32_t CMainCommands::onAddNoteForClient(RequestRecord&) {
    CTextList staff, numbers, names;
    database_.getHandlaggareTableList(staff);
    CTextList* list = &numbers;
    database_.getOrgList(list, 0, 0);
    list = &names;
    database_.getNameList(list, 0, 0);

    CNoteDialogRequest request;
    // The request only points at the three lists, which are locals here, so they must stay alive
    // until the dialog has returned.
    request.staff = &staff;
    request.personalNos = &numbers;
    request.names = &names;
    request.noteDate = todayDashed();
    std::int32_t fromForm = 0;
    RWCString client;
    if (CFrameFormWindow* window = frame_.getActiveFormWindow()) {
        fromForm = window->pageKey() / 1000;
        // The client sits in field 3 of these two lists, for example 452000003 on form 452, and in
        // field 21 of the start page.
        if (fromForm == 452 || fromForm == 453) {
            client = documentField(frame_.forms(), fromForm * 1000000 + 3);
        } else if (fromForm == kStartPageForm) {
            client = documentField(frame_.forms(), 701000021);
            // The field can hold its own prompt instead of a client. That text must not end up as
            // the client of the note.
            if (client == "Välj på org.nr"_cp) {
                client = RWCString();
            }
        }
    }
    request.personalNo = client;
    // A client known from the form is fixed in the dialog; with none known the user may choose.
    request.clientChoicesEnabled = client.isNull();
    // From the register the note begins with the client chosen there, and the choice stays open.
    RWCString selected;
    // fromForm is still 0 only when no form window was in front. clientChoicesEnabled was set
    // above while client was empty, so it stays true although a client is now suggested.
    if (fromForm == 0 && requestSelectedClient(frame_, selected) && !selected.isNull()) {
        request.personalNo = selected;
    }
    CNoteDialogResult note;
    if (!host_.runNoteDialog(&frame_, request, note)) {
        return 0;
    }

    CContactRec rec = contactRecOf(note);
    // Database kind 1 stores the note through updateNoteringTimestamp, every other kind through
    // the SQL Server call. Both answer whether the note was taken.
    const bool stored = database_.databaseKind() == 1 ? database_.updateNoteringTimestamp(rec)
                                                      : database_.addNewContactInfoSQLServer(rec);
    // A note the database did not take was reported by the database object: it is neither
    // confirmed nor printed.
    if (!stored) {
        return 0;
    }
    if (!note.printRequested) {
        services().messageBox("Noteringen är registrerad!"_cp, kBoxCaption, MB_OK | MB_ICONINFORMATION);
    } else {
        host_.addForm(kNoteForm, 1);
        CTqForm form(frame_.forms(), kNoteForm * 1000, 1);
        if (form.formExists(kNoteForm, 1)) {
            // The printed form is filled from the record that was stored and not from the dialog's
            // result, so paper and database agree. The client's name is the exception and is
            // looked up by the key.
            const RWCString key = rec.text(CContactRec::PersonalNo);
            form.setField(830000010, rec.text(CContactRec::Datum), 1);
            form.setField(830000011, rec.text(CContactRec::Handlaggare), 1);
            form.setField(830000012, database_.getNameFromPersonalNo(key), 1);
            form.setField(830000013, key, 1);
            form.setField(830000014, rec.text(CContactRec::ExtraText1), 1);
            form.setField(830000015, rec.text(CContactRec::ExtraText2), 1);
            form.setField(830000016, rec.text(CContactRec::ExtraText3), 1);
            form.setField(830000017, rec.number(CContactRec::ExtraNum3) == 1 ? "X" : "", 1);
            form.setField(830000018, rec.text(CContactRec::DatumKlar), 1);
            form.setField(830000030, rec.text(CContactRec::Kommentar), 1);
        }
        // This opens the print menu, where the user can still cancel. lastPrintStarted_ then stays
        // false and the note is reported as registered only.
        printForms(kNoteForm * 1000, RWCString());
        // The note is said to be printed only when its print started; it is stored either way.
        services().messageBox(lastPrintStarted_ ? "Noteringen är sparad och skrivs ut!"_cp
                                                : "Noteringen är registrerad!"_cp,
                              kBoxCaption, MB_OK | MB_ICONINFORMATION);
    }
    // The list the note was made from is filled again.
    if (fromForm == 452 || fromForm == 453 || fromForm == kStartPageForm) {
        frame_.markForm(fromForm, 1, 0);
        // Telling the form that this field has changed is what makes it fill its list again:
        // 701000200 on the start page, 452000002 on form 452. Notes made from other forms need no
        // such step.
        const std::int32_t field = fromForm == kStartPageForm ? 701000200 : fromForm * 1000000 + 2;
        CTqForm(frame_.forms(), fromForm * 1000, 1).notifyFieldChanged(field, 1);
    }
    return 0;
}

// --- 841: the spreadsheet export. ---

std::int32_t CMainCommands::onExportToExcel(RequestRecord&) {
    exportActiveFormToExcel();
    return 0;
}

void CMainCommands::exportActiveFormToExcel() {
    // The export works on the form in front; without one it ends silently.
    CFrameFormWindow* window = frame_.getActiveFormWindow();
    if (!window) {
        return;
    }
    const std::int32_t pageKey = window->pageKey();
    host_.exportSpreadsheet(pageKey / 1000,
                            makeOutputFileName(pageKey, COutputExtension::Xml, RWCString(), RWCString()));
}

// --- 849: the options. ---

std::int32_t CMainCommands::onInstallningar(RequestRecord&) {
    bool rebuild = false;
    {
        // The inner block destroys the dialog before the form window is rebuilt. fontsChanged is a
        // member of the dialog, so it has to be read before the block ends.
        DOptions options(&frame_, settings_, host_, frame_.helpFiles());
        rebuild = options.runModal() == IDOK && options.fontsChanged != 0;
    }
    if (rebuild) {
        frame_.rebuildActiveFormWindow();
    }
    return 0;
}

QStringList CMainCommands::bindTo(zMenu& menu) {
    // A menu command has to be listed here to reach its method in this object. The texts
    // bindHandlers returns are handed on to the caller unread.
    return menu.bindHandlers(this, {
                                       KIT_HANDLER(CMainCommands, onBasuppgifter),
                                       KIT_HANDLER(CMainCommands, onByrauppgifter),
                                       KIT_HANDLER(CMainCommands, importLamnadDatum),
                                       KIT_HANDLER(CMainCommands, onPrint),
                                       KIT_HANDLER(CMainCommands, onAndraAnstand),
                                       KIT_HANDLER(CMainCommands, onAddNoteForClient),
                                       KIT_HANDLER(CMainCommands, onExportToExcel),
                                       KIT_HANDLER(CMainCommands, onInstallningar),
                                       KIT_HANDLER(CMainCommands, onExportAdressuppgifter),
                                       KIT_HANDLER(CMainCommands, onImportKma),
                                       KIT_HANDLER(CMainCommands, onImportSkattAktuelltAr),
                                       KIT_HANDLER(CMainCommands, onImportSkattForegaendeAr),
                                       KIT_HANDLER(CMainCommands, onImportBokslutAktuelltAr),
                                       KIT_HANDLER(CMainCommands, onImportMorlit),
                                   });
}

// --- Engagement letters. ---

void CMainCommands::openLetter(std::int32_t formNo, const RWCString& clientKey) {
    // Makes sure copy 1 of the letter is in the document, puts the client key in field 1 and lets
    // the letter compute itself. The key must be in place before the change is notified, or the
    // letter would be worked out for the former client.
    CTqForm letter(frame_.forms(), formNo * 1000, 1);
    if (!letter.formExists(formNo, 1)) {
        host_.addForm(formNo, 1);
    }
    letter.setField(letterKeyField(formNo), clientKey, 1);
    letter.setFormUpToDate(formNo, 1, 0);
    letter.notifyFieldChanged(letterKeyField(formNo), 1);
    // Form windows show their page-tab row again.
    settings_.writeSettingInt(keys::kHuvudFonsterSidflikRad, 0);
}

void CMainCommands::openRekoForKlient(const RWCString& clientKey) {
    openLetter(kLetter1, clientKey);
}

void CMainCommands::openReko2ForKlient(const RWCString& clientKey) {
    openLetter(kLetter2, clientKey);
}

// Looks for a letter in a fixed order: external letters, the stored letter 1, the stored letter 2,
// and last a question to the user. It returns 1 on every path, cancelling included, so the result
// does not tell whether a letter was opened.
std::int32_t CMainCommands::openUppdragsbrevForKlient(const RWCString& clientKey) {
    const CRekoRec letter1 = database_.getRekoRecord(clientKey, "1");
    CTextList external;
    int count = 0;
    if (database_.getExternabrev(clientKey, external, count) && count > 0) {
        // An empty answer is a cancel, false means an external letter, and true goes on to the
        // firm's own letters below.
        const std::optional<bool> own = host_.chooseOwnLetter(&frame_);
        if (!own) {
            return 1;
        }
        if (!*own) {
            const std::vector<RWCString> names = textsOf(external);
            // A single external letter is opened without asking; the user has to choose only when
            // there are at least two.
            RWCString name = names.empty() ? RWCString() : names.front();
            if (names.size() > 1) {
                const std::optional<RWCString> chosen = host_.chooseExternalLetter(&frame_, names);
                if (!chosen) {
                    return 1;
                }
                name = *chosen;
            }
            RWCString path;
            database_.getExterntBrevPath(clientKey, name, path);
            // The path comes from the register: the desktop opens it as a document, never runs it.
            openDocumentOrTell(path);
            return 1;
        }
    }
    // An empty client key in the record means no letter 1 is stored. A record marked "X" as
    // external is passed over too, and the search goes on with letter 2.
    if (!letter1.text(CRekoRec::PersonalNo).isNull() && letter1.text(CRekoRec::Externtbrev) != "X") {
        openRekoForKlient(clientKey);
        return 1;
    }
    const CRekoRec letter2 = database_.getRekoRecord(clientKey, "2");
    if (!letter2.text(CRekoRec::PersonalNo).isNull()) {
        openReko2ForKlient(clientKey);
        return 1;
    }
    // Reached only when neither stored letter could be opened. Any answer but 1 or 2 opens
    // nothing.
    const std::int32_t choice = host_.chooseRekoLetter(&frame_);
    if (choice == 1) {
        openRekoForKlient(clientKey);
    } else if (choice == 2) {
        openReko2ForKlient(clientKey);
    }
    return 1;
}

// Fills the client's and the firm's details into copy 1 of a letter. Kind "2" means form 230 and
// any other text form 220. It returns 1 also when the client is not found, so the result cannot be
// used as a test.
std::int32_t CMainCommands::fillKlientFields(const RWCString& clientKey, const RWCString& kind,
                                             bool showLetter) {
    const std::int32_t formNo = kind == "2" ? kLetter2 : kLetter1;
    const CBasinfoRec client = database_.getRecord(_bstr_t(clientKey));
    // A record without a key means the client was not found. Leaving here, before the form is
    // added, keeps an empty letter out of the document.
    if (client.text(CBasinfoRec::PersonalNo).isNull()) {
        return 1;
    }
    CTqForm letter(frame_.forms(), formNo * 1000, 1);
    if (!letter.formExists(formNo, 1)) {
        host_.addFormToGroup(formNo, 1, 60);
    }
    // Turns a field number into the id for the chosen letter: id(3) is 220000003 on form 220 and
    // 230000003 on form 230.
    const auto id = [formNo](int n) { return formNo * 1000000 + n; };
    letter.setField(id(3), client.text(CBasinfoRec::StreetAddress), 1);
    letter.setField(id(4), client.text(CBasinfoRec::ZipCode) + " " + client.text(CBasinfoRec::City), 1);
    letter.setField(id(5), client.text(CBasinfoRec::ExtraText12), 1);
    letter.setField(id(6), client.text(CBasinfoRec::ExtraText10), 1);
    letter.setField(id(7), client.text(CBasinfoRec::TelephoneNoArb), 1);

    const CByraRec firm = database_.getByrauppgifter();
    const bool byName = firm.number(CByraRec::NamnHand) == 1;
    const bool byPhone = firm.number(CByraRec::TelHand) == 1;
    const bool byMail = firm.number(CByraRec::MailHand) == 1;
    RWCString name, phone, mail, number, membership1, membership2;
    const RWCString initials = client.text(CBasinfoRec::ExtraText11);
    // The person is looked up only if the client has initials and the firm wants at least one of
    // the three details from that person. The number and memberships are also handed back by the
    // call but are not used here.
    if (!initials.isNull() && (byName || byPhone || byMail)) {
        database_.getNamnTelefon(initials, name, phone, mail, number, membership1, membership2);
    }
    letter.setField(id(10), firm.text(CByraRec::PersonalNo), 1);
    letter.setField(id(11), firm.text(CByraRec::Name), 1);
    letter.setField(id(12), firm.text(CByraRec::StreetAddress), 1);
    letter.setField(id(13), firm.text(CByraRec::ZipCode) + " " + firm.text(CByraRec::City), 1);
    // The three flags work one by one, so the name may be the person's while the phone number is
    // the firm's. A flag that is set takes the looked-up text as it is, also when it is empty.
    letter.setField(id(14), byName ? name : firm.text(CByraRec::Kontaktperson), 1);
    letter.setField(id(16), byPhone ? phone : firm.text(CByraRec::TelephoneNo), 1);
    letter.setField(id(15), byMail ? mail : firm.text(CByraRec::Mail), 1);
    // The letter computes itself from its client field.
    if (showLetter) {
        // Field 1 is not written in this method, so the letter computes itself from the client key
        // the field already holds. Without showLetter the fields are filled but no computation is
        // set off.
        letter.notifyFieldChanged(letterKeyField(formNo), 1);
    }
    return 1;
}

// --- SRU files. ---

std::int32_t CMainCommands::exportSruToEnhet(const RWCString& folder, std::int32_t formNo,
                                             std::int32_t flag) {
    // Exports from the client and the forms now open in the frame, and shows its progress through
    // the same feedback as the imports and prints.
    return ::exportSruToEnhet(settings_, frame_.client(), frame_.forms(), folder, formNo, flag, feedback_);
}

// --- Program lists. ---

zComboBox* CMainCommands::fillBokforingProgramList(zComboBox* list) {
    // The order of the slot names is the order in which the programs are added after the blank
    // entry.
    return fillList(list, settings_, {"bokforing1", "bokforing2", "bokforing3"});
}

zComboBox* CMainCommands::fillLonProgramList(zComboBox* list) {
    return fillList(list, settings_, {"lon1", "lon2"});
}

zComboBox* CMainCommands::fillBokslutProgramList(zComboBox* list) {
    return fillList(list, settings_, {"bokslut1", "bokslut2"});
}

zComboBox* CMainCommands::fillDeklProgramList(zComboBox* list) {
    return fillList(list, settings_, {"dekl1", "dekl2"});
}

RWCString CMainCommands::getProgramPathForText(const RWCString& name) {
    // The notebook host is a temporary made for this one call with nothing but the database, so no
    // notebook has to be open. The first argument, where a client key could go, is left empty.
    return CKlientNotebookHost(&database_).programPath(RWCString(), name);
}

RWCString CMainCommands::addAppDataIfMissing(const RWCString& clientKey, const RWCString& name,
                                             const RWCString& programKey) {
    return CKlientNotebookHost(&database_).addAppDataIfMissing(clientKey, name, programKey);
}
