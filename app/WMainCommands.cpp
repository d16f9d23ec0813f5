// The menu commands of the main window, bound by the names the command table gives them.

#include "app/MainFrameResources.h"
#include "app/WMain.h"

#include "app/WMainSides.h"
#include "app/commands/CDatabaseImportCommands.h"
#include "app/commands/CMainCommands.h"
#include "clients/CKlientlistaOpener.h"
#include "clients/DBasInfoAppData.h"
#include "clients/DFoljebrevsalternativ.h"
#include "clients/DMenyHandlaggare.h"
#include "clients/DValjKlient.h"
#include "clients/KlientlistaServices.h"
#include "clients/KlientlistaTable1.h"
#include "clients/WKlientlista.h"
#include "core/CProgramSettings.h"
#include "core/HelpContexts.h"
#include "core/ProgramYear.h"
#include "data/ui/CommandIds.h"
#include "db/CDataBase.h"
#include "forms/model/CTqForm.h"
#include "framework/dialogs/DAbout.h"
#include "framework/dialogs/FormChoiceDialogs.h"
#include "framework/document/FormEntries.h"
#include "framework/main/CFrameFormWindow.h"
#include "framework/main/core/FrameSettings.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zWaitCursor.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <QApplication>
#include <QMdiSubWindow>

using namespace framesettings;

namespace {

// The staff member's field of each list that shows the default staff member's clients.
struct StaffList {
    // Compared with the id of the menu event in onListaMedStandardhandlaggare to find the row.
    int command;
    // The form the command opens, as copy 1.
    std::int32_t formNo;
    // Full field id: the form number times 1,000,000 plus the field's number in the form, so
    // 132000602 is field 602 of form 132. It is stored rather than computed because the tail
    // differs: form 132 uses 602, the other four 601.
    std::int32_t staffField;
};
// A new list of this kind needs a row here and its command in the menu; the handler itself stays
// as it is. An id without a row opens nothing.
constexpr StaffList kStaffLists[] = {
    {cmd::kInlamnadeAnstand, 132, 132000602}, {cmd::kHuvudblanketter, 160, 160000601},
    {cmd::kTelefonlista, 140, 140000601},     {cmd::kAdresslista, 145, 145000601},
    {cmd::kKommentar, 150, 150000601},
};

} // namespace

// Ties the handlers to the menu items by name, so renaming a handler here without the command
// table leaves its item unbound. Names such as cutCommand or showHelpContents are not declared in
// WMain but inherited from the framework's frame.
void WMain::bindCommands() {
    // The window menu's three first, then the bar's items in the order of their ids. The commands
    // of work that comes with later versions have no handler here and stay greyed.
    const QStringList missing = menu()->bindHandlers(this, {KIT_HANDLER(WMain, onWindowMenu),
                                                            KIT_HANDLER(WMain, onClose),
                                                            KIT_HANDLER(WMain, onExit),
                                                            KIT_HANDLER(WMain, onAnstandsguide),
                                                            KIT_HANDLER(WMain, onUppdragsanmalan),
                                                            KIT_HANDLER(WMain, cutCommand),
                                                            KIT_HANDLER(WMain, copyCommand),
                                                            KIT_HANDLER(WMain, pasteCommand),
                                                            KIT_HANDLER(WMain, deleteCommand),
                                                            KIT_HANDLER(WMain, copyPage),
                                                            KIT_HANDLER(WMain, onHandlaggare),
                                                            KIT_HANDLER(WMain, onGaTill),
                                                            KIT_HANDLER(WMain, nextPageCommand),
                                                            KIT_HANDLER(WMain, previousPageCommand),
                                                            KIT_HANDLER(WMain, onVisaInstallning),
                                                            KIT_HANDLER(WMain, onVisaStartsida),
                                                            KIT_HANDLER(WMain, onNyKlient),
                                                            KIT_HANDLER(WMain, onKlientlista),
                                                            KIT_HANDLER(WMain, onByrarutiner),
                                                            KIT_HANDLER(WMain, onAnstandsfordelning),
                                                            KIT_HANDLER(WMain, onAnstandsansokan),
                                                            KIT_HANDLER(WMain, onOversiktRapporter),
                                                            KIT_HANDLER(WMain, onStatusDeklarationer),
                                                            KIT_HANDLER(WMain, onAnstand),
                                                            KIT_HANDLER(WMain, onListaMedStandardhandlaggare),
                                                            KIT_HANDLER(WMain, onSammanstallningHandlaggare),
                                                            KIT_HANDLER(WMain, onStatusrapportBokslut),
                                                            KIT_HANDLER(WMain, onStatusKlientEttProgram),
                                                            KIT_HANDLER(WMain, onStatusKlientAllaProgram),
                                                            KIT_HANDLER(WMain, onDiagram),
                                                            KIT_HANDLER(WMain, onEtiketter),
                                                            KIT_HANDLER(WMain, onEtiketterSkv),
                                                            KIT_HANDLER(WMain, onNoteringslista),
                                                            KIT_HANDLER(WMain, onFoljebrev),
                                                            KIT_HANDLER(WMain, openDownloadPage),
                                                            KIT_HANDLER(WMain, onFax),
                                                            KIT_HANDLER(WMain, onAnvandarinfo),
                                                            KIT_HANDLER(WMain, onRepareraDatabas),
                                                            KIT_HANDLER(WMain, onKomprimeraDatabas),
                                                            KIT_HANDLER(WMain, onHjalp),
                                                            KIT_HANDLER(WMain, onOm),
                                                            KIT_HANDLER(WMain, onBlanketthanteraren),
                                                            KIT_HANDLER(WMain, showHelpContents),
                                                            KIT_HANDLER(WMain, showHelpSearch),
                                                            KIT_HANDLER(WMain, showWebGuide),
                                                            KIT_HANDLER(WMain, sendSupportQuestion),
                                                            KIT_HANDLER(WMain, openSupportPage),
                                                            KIT_HANDLER(WMain, openMyPages),
                                                            KIT_HANDLER(WMain, openReadme)});
    // The list holds the handlers that found no item. Q_ASSERT is compiled out of release builds,
    // so a mismatch stops a debug build only.
    Q_ASSERT(missing.isEmpty());
}

// Needs database_ to exist, since it is dereferenced here. The settings and the side objects are
// made before the command objects that keep using them, and the header declares the members in the
// same order, so that their destruction in reverse takes the commands away first.
void WMain::bindMainCommands() {
    commandSettings_ = std::make_unique<CProgramSettings>(kProgramYear);
    commandSide_ = std::make_unique<CommandSide>(*this);
    printSide_ = std::make_unique<PrintSide>(*this);
    uppdragSide_ = std::make_unique<UppdragSide>(*this);
    // Takes the database, the settings and the command side by reference and the print side as a
    // plain pointer; the window stays the owner of all four.
    commands_ = std::make_unique<CMainCommands>(*this, *database_, *commandSettings_, *commandSide_,
                                                printSide_.get());
    const QStringList missing = commands_->bindTo(*menu());
    Q_ASSERT(missing.isEmpty());
    // The callback lets the imports show the client register through the same handler as the menu,
    // with a record that no menu event has filled in. It captures the window, which owns the
    // import object.
    databaseImports_ =
        std::make_unique<CDatabaseImportCommands>(this, *database_, *commandSettings_, helpFiles(), [this] {
            RequestRecord none;
            onKlientlista(none);
        });
    const QStringList missingImports = databaseImports_->bindTo(*menu());
    Q_ASSERT(missingImports.isEmpty());
}

// Shorthand for openFormWindow without a page or a field. That function is overridden in this
// class, so a form the program has no class for is refused with a message here too.
std::int32_t WMain::openForm(std::int32_t formNo, std::int32_t copyNo) {
    return openFormWindow(formNo, copyNo, 0, 0);
}

// Closing comes first: once the new form is open it could itself be the active window, and would
// be the one closed.
void WMain::closeActiveAndOpen(std::int32_t formNo) {
    // The form opens whether or not the window agreed to close.
    TQMain::closeActiveFormWindow();
    openForm(formNo, 1);
}

// --- Arkiv. ---

std::int32_t WMain::onWindowMenu(RequestRecord& event) {
    // One handler serves the three arranging commands, told apart by the event's id; another id
    // changes nothing.
    switch (event.id) {
    case cmd::kOverlappa:
        cascade();
        break;
    case cmd::kSidaVidSida:
        tile();
        break;
    case cmd::kOrdnaIkoner:
        arrangeIcons();
        break;
    default:
        break;
    }
    return 0;
}

std::int32_t WMain::onClose(RequestRecord&) {
    // The export works on a form of the open document, so its command is greyed before the
    // document is asked to close.
    enableCommand(cmd::kExporteraTillExcel, false);
    queryCloseDocument();
    // The program's own caption, as the start-up set it.
    setCaption(toRWCString(resources().string(kMainCaptionString)));
    return 0;
}

std::int32_t WMain::onExit(RequestRecord&) {
    // A form window that refuses to close keeps the program running, so that what it holds is
    // not lost.
    exitApplication();
    return 0;
}

// --- Redigera. ---

std::int32_t WMain::onHandlaggare(RequestRecord&) {
    // The dialog works on the database, so without one the command does nothing.
    if (database_) {
        DMenyHandlaggare dialog(this, database_.get());
        // Lets the dialog mark forms of the open document without knowing the main window. It must
        // be set before runModal, which returns when the dialog is done.
        dialog.setFormMarker([this](int form, int copy, int mode) { markForm(form, copy, mode); });
        dialog.runModal();
    }
    return 0;
}

// Asks for a page as text, turns it into form, copy and page, and opens that form; text that
// cannot be parsed is named in a warning.
std::int32_t WMain::onGaTill(RequestRecord&) {
    RWCString entered;
    // The two hints show the accepted patterns: form and page as in 2600-1, copy and form as in
    // Nr2-2604. A cancelled dialog and an empty entry both end the command silently.
    if (runSidhanterarenDialog(this, RWCString(), "För att gå till sida 1 blankett 2600, skriv 2600-1"_cp,
                               "För att gå till exemplar 2 av 2604, skriv Nr2-2604"_cp, helpFiles(),
                               help::kGaTillBlankett, forms(), entered) == 0 ||
        entered.isNull()) {
        return 0;
    }
    // The parser gets its own copy, so that the warning below can show the entry exactly as the
    // user typed it.
    RWCString parsed = entered;
    std::int32_t formNo = 0;
    std::int32_t copyNo = 0;
    std::int32_t pageKey = 0;
    std::int32_t fieldNo = 0;
    // By the dialog's own hint, Nr2-2604 stands for copy 2 of form 2604. The numbers are used only
    // when parsing succeeds; the window is opened on the page, with field 0.
    if (parseFormEntry(parsed, formNo, copyNo, pageKey, fieldNo)) {
        openFormWindow(formNo, copyNo, pageKey, 0);
    } else {
        services().messageBox("Sidan " + entered + " finns inte.", kBoxCaption, MB_OK | MB_ICONWARNING);
    }
    return 0;
}

// --- Visa. ---

std::int32_t WMain::onVisaInstallning(RequestRecord& event) {
    // The frame has no settings object until the framework's start-up has run.
    CProgramSettings* s = settings();
    if (!s) {
        return 0;
    }
    // Each setting reads 0 while its element shows; handing it on flips the element.
    switch (event.id) {
    // Example: with the toolbar showing, the setting reads 0 and showToolbar(0) hides it; while it
    // is hidden the setting is not 0 and the same call shows it. The other cases pair their own
    // key and function the same way.
    case cmd::kVisaVerktygsrad:
        showToolbar(readInt(*s, keys::kHuvudFonsterVerktygsRad));
        break;
    case cmd::kVisaStatusrad:
        showStatusLine(readInt(*s, keys::kHuvudFonsterStatusRad));
        break;
    case cmd::kVisaSidflikar:
        showPageTabs(readInt(*s, keys::kHuvudFonsterSidflikRad));
        break;
    case cmd::kVisaNummerflikar:
        showNumberTabs(readInt(*s, keys::kHuvudFonsterNummerflikRad));
        break;
    case cmd::kVisaBlankettflikar:
        showFormTabs(readInt(*s, keys::kHuvudFonsterBlankettflikRad));
        break;
    case cmd::kVisaNavigeringstrad:
        showNavigationTree(readInt(*s, keys::kHuvudFonsterNavigeringsTrad));
        break;
    case cmd::kVisaVerktygslada:
        showToolbox(readInt(*s, keys::kHuvudFonsterVerktygslada));
        break;
    case cmd::kHelskarm:
        setFullScreen(readInt(*s, keys::kHuvudFonsterFullSkarmslage));
        break;
    default:
        break;
    }
    return 0;
}

std::int32_t WMain::onVisaStartsida(RequestRecord& event) {
    // The event's data chooses the page: 0 gives form 998, any other value the firm routines, form
    // 701. The form is notified only when the document took it, because the notification makes an
    // existing instance fill itself.
    if (event.data == 0) {
        if (addFormInstance(998, 1)) {
            notifyFormField(998000001, 1);
        }
    } else if (addFormInstance(701, 1)) {
        notifyFormField(701000200, 1);
    }
    return 0;
}

// --- Klienter. ---

std::int32_t WMain::onNyKlient(RequestRecord& event) {
    // The notebook reads and writes clients in the database, so nothing opens without one.
    if (!database_) {
        return 0;
    }
    // The number in the menu event decides which client the notebook starts on and what is opened
    // after it.
    const std::int32_t mode = event.data;
    // The notebook side is the host handed over in the request below, so it gets the database
    // before the notebook runs.
    notebookSide_->setDataBase(database_.get());
    CKlientNotebookRequest request;
    request.parent = this;
    request.database = database_.get();
    request.host = notebookSide_.get();
    // Read again at each opening, so staff added since the last time are included.
    request.staff = database_->getAcountantNameList();
    request.newKlientMode = mode;
    CTqForm document(forms(), 0, 1);
    const auto documentField = [&](std::int32_t fieldId) {
        // The form number is the field id divided by 1,000,000: 701000021 gives 701. When the
        // document has no copy 1 of that form the key stays empty instead of being read from a
        // missing form.
        return forms().findForm(fieldId / 1000000, 1) ? document.getXField(fieldId, 1) : RWCString();
    };
    // Modes 3, 5 and 6 take the client key from forms 701, 220 and 230, mode 4 takes the client
    // last chosen for "alla program", and mode 2 limits the notebook to one client without giving
    // a key. Other values leave the request as built above.
    switch (mode) {
    case 2:
        request.oneClientOnly = true;
        break;
    case 3:
        request.oneClientOnly = true;
        request.key = documentField(701000021);
        break;
    case 4:
        request.key = currentClientKey_;
        // The key is used once: a second command in mode 4 starts without a client unless
        // onStatusKlientAllaProgram has stored one in between.
        currentClientKey_ = RWCString();
        break;
    case 5:
        request.oneClientOnly = true;
        request.key = documentField(220000001);
        break;
    case 6:
        request.oneClientOnly = true;
        request.key = documentField(230000001);
        break;
    default:
        break;
    }
    // The result is examined after the notebook has returned, when the client data may have
    // changed.
    const CKlientNotebookResult result = runKlientNotebook(request);
    // A request for a letter or for the firm routines takes the user elsewhere, so the form the
    // command came from is brought back only when neither was made.
    if (result.letterRequested == 0 && result.firmRoutinesRequested == 0) {
        if (mode == 3) {
            openForm(701, 0);
        } else if (mode == 5 || mode == 6) {
            // The same pairs as in the switch above: mode 5 read its key from form 220 and mode 6
            // from form 230, so that form is marked and opened again. A new mode that starts from
            // a form needs both places changed.
            const std::int32_t formNo = mode == 5 ? 220 : 230;
            markForm(formNo, 1, 0);
            openForm(formNo, 1);
        }
    }
    return 0;
}

// The event's extra goes before its data, and tab 1 is the fallback. Extra 3 with data 5 opens tab
// 3; extra 1 with data 5 opens tab 5, since extra counts from 2 up; extra 12 with data 0 opens tab
// 1.
std::int32_t WMain::onKlientlista(RequestRecord& event) {
    int tab = 1;
    if (event.extra >= 2 && event.extra <= 9) {
        tab = event.extra;
    } else if (event.data >= 1 && event.data <= 9) {
        tab = event.data;
    }
    return openKlientlista(tab);
}

void WMain::makeClientListOpener() {
    // Later calls keep the first opener, so openKlientlista and reopenKlientlista work on the same
    // registers. The first call needs the frame's settings, which are dereferenced below.
    if (clientLists_) {
        return;
    }
    clientLists_ = std::make_unique<CKlientlistaOpener>(this, settings(), database_.get());
    // The client commands, the list's printing and the tab dialogs of every register it makes.
    registerServices_ = std::make_unique<CKlientlistaServices>(*settings(), notebookSide_.get());
    // Installed before the opener is used, so that the first register it makes already has these
    // services.
    registerServices_->installInto(*clientLists_);
}

// Closes the active form window and opens the register afresh. It answers 1, which onKlientlista
// passes on, while most handlers here answer 0.
std::int32_t WMain::openKlientlista(int tab) {
    TQMain::closeActiveFormWindow();
    updateMenuState();
    makeClientListOpener();
    // Set before open, so the register starts from row 1 and not from the row of an earlier visit.
    // reopenKlientlista leaves the row alone.
    clientLists_->setRememberedRow(1);
    clientLists_->open(tab);
    // With false the list forms are only marked as not up to date; nothing is recomputed at this
    // point.
    refreshListForms(false);
    return 1;
}

// Unlike openKlientlista, this neither closes the active form window nor updates the menu state.
void WMain::reopenKlientlista(int tab) {
    makeClientListOpener();
    clientLists_->reopenKlientlista(tab);
    refreshListForms(false);
}

std::int32_t WMain::onByrarutiner(RequestRecord&) {
    // The same steps as onVisaStartsida takes for data other than 0; keep the two alike.
    if (addFormInstance(701, 1)) {
        notifyFormField(701000200, 1);
    }
    return 0;
}

std::int32_t WMain::onAnstandsfordelning(RequestRecord&) {
    openForm(125, 1);
    return 0;
}

// --- Blanketter. ---

std::int32_t WMain::onAnstandsansokan(RequestRecord&) {
    // Copies are numbered from 1, so 0 names no particular copy and leaves the choice to
    // openFormWindow. The report commands pass 1 to reach one fixed copy.
    openForm(100, 0);
    return 0;
}

// --- Rapporter. ---

std::int32_t WMain::onOversiktRapporter(RequestRecord&) {
    openForm(700, 1);
    return 0;
}

std::int32_t WMain::onStatusDeklarationer(RequestRecord&) {
    openForm(136, 1);
    return 0;
}

std::int32_t WMain::onAnstand(RequestRecord&) {
    TQMain::closeActiveFormWindow();
    // The instance is added before it is opened because the staff field must be filled first: the
    // window then comes up with "Alla handläggare" chosen. When the document refuses the form,
    // addFormInstance has told the user and nothing opens.
    if (addFormInstance(130, 1)) {
        setFormField(130000600, 1, "Alla handläggare"_cp);
        openForm(130, 1);
    }
    return 0;
}

std::int32_t WMain::onListaMedStandardhandlaggare(RequestRecord& event) {
    // Finds the row of the command. With a default staff member that name is written into the list
    // before it opens; without one the list opens with the field as it stands.
    for (const StaffList& list : kStaffLists) {
        if (list.command != event.id) {
            continue;
        }
        TQMain::closeActiveFormWindow();
        const RWCString staff =
            settings() ? settings()->getSettingBasuppgifterDefaulthandlaggare() : RWCString();
        // An empty name is not written, since it would wipe the choice the list already holds.
        if (!staff.isNull()) {
            if (!addFormInstance(list.formNo, 1)) {
                return 0;
            }
            setFormField(list.staffField, 1, staff);
        }
        openForm(list.formNo, 1);
    }
    return 0;
}

std::int32_t WMain::onSammanstallningHandlaggare(RequestRecord&) {
    closeActiveAndOpen(120);
    return 0;
}

std::int32_t WMain::onStatusrapportBokslut(RequestRecord&) {
    openForm(137, 1);
    return 0;
}

std::int32_t WMain::onStatusKlientEttProgram(RequestRecord&) {
    RWCString key;
    // The order of the tests matters: the database is checked before it is dereferenced, and the
    // key is read after the dialog has had the chance to set it. No client is chosen beforehand.
    if (!database_ || !chooseClient(this, *database_, RWCString(), key) || key.isNull()) {
        return 0;
    }
    if (!addFormInstance(190, 1, 20)) {
        return 0;
    }
    // Key and flag go in before the notification, because the form fills itself when notified and
    // reads what is there by then. The literal 1.0 selects the overload of setFormField that takes
    // a number.
    setFormField(190000300, 1, key);
    setFormField(190000301, 1, 1.0);
    notifyFormField(190000011, 1);
    return 0;
}

// Tries the client already selected elsewhere first and asks with a dialog when there is none,
// then fills form 180 for that client.
std::int32_t WMain::onStatusKlientAllaProgram(RequestRecord&) {
    RWCString key;
    if (!requestSelectedClient(*this, key) || key.isNull()) {
        // Whatever the failed request may have left in the key is dropped before the dialog gets
        // it.
        key = RWCString();
        if (!database_) {
            return 0;
        }
        // The client the firm routines show is chosen at first.
        RWCString preset;
        // The field is read only when the document holds the firm routines; otherwise the dialog
        // starts without a chosen client.
        if (forms().findForm(701, 1)) {
            const RWCString shown = CTqForm(forms(), 701000, 1).getXField(701000021, 1);
            // This text is the field's prompt and not a client key, so it must not be offered as
            // the preset. It has to match the form's text exactly.
            if (shown != "Välj på org.nr"_cp) {
                preset = shown;
            }
        }
        if (!chooseClient(this, *database_, preset, key) || key.isNull()) {
            return 0;
        }
    }
    // Stored before the form is added, so the new-client command in mode 4 has the client even
    // when the document refuses form 180.
    currentClientKey_ = key;
    if (!addFormInstance(180, 1, 20)) {
        return 0;
    }
    setFormField(180000300, 1, key);
    setFormField(180000301, 1, 1.0);
    notifyFormField(180000011, 1);
    return 0;
}

std::int32_t WMain::onDiagram(RequestRecord&) {
    openForm(500, 1);
    return 0;
}

std::int32_t WMain::onEtiketter(RequestRecord&) {
    closeActiveAndOpen(200);
    return 0;
}

std::int32_t WMain::onEtiketterSkv(RequestRecord&) {
    closeActiveAndOpen(205);
    return 0;
}

std::int32_t WMain::onNoteringslista(RequestRecord&) {
    // Group 60 places the form in the document's tree, where the two client status forms use 20.
    if (!addFormInstance(452, 1, 60)) {
        return 0;
    }
    setFormField(452000001, 1, "Alla handläggare"_cp);
    setFormField(452000002, 1, "Alla klienter");
    // These two fields are emptied along with the "all" choices above, so that a selection from an
    // earlier use does not stay in the form. The notification comes after the four writes.
    setFormField(452000600, 1, RWCString());
    setFormField(452000601, 1, RWCString());
    notifyFormField(452000002, 1);
    return 0;
}

std::int32_t WMain::onFoljebrev(RequestRecord&) {
    // An answer of 0 means that no letter was chosen.
    if (const int formNo = chooseCoverLetterForm(this); formNo != 0) {
        openForm(formNo, 1);
    }
    return 0;
}

// --- Verktyg. ---

std::int32_t WMain::onFax(RequestRecord&) {
    openForm(295, 0);
    return 0;
}

std::int32_t WMain::onAnvandarinfo(RequestRecord&) {
    openForm(910, 0);
    return 0;
}

std::int32_t WMain::onRepareraDatabas(RequestRecord&) {
    // On a database server the program keeps no copy of the database: the repair only unlocks
    // the clients, and the user is asked and told just that.
    const bool server = database_ && database_->databaseKind() == 2;
    const RWCString question =
        server ? "Du måste vara ensam användare av Kelmo Dizoro för att använda denna funktion. \r\n"
                 "Reparationen låser upp alla klienter som står som låsta i databasen på servern. \r\n"
                 "Ingen backup görs av databasen på servern. Vill du fortsätta?"_cp
               : "Du måste vara ensam användare av Kelmo Dizoro för att använda denna funktion. \r\n"
                 "En backup av den befintliga databasen läggs automatiskt upp i \r\n"
                 "Kelmo Dovorud dokumentmapp. Vill du fortsätta?"_cp;
    // Asked before anything is touched; an answer other than Yes leaves the database as it is.
    const int answer = services().messageBox(question, "Kelmo Dizoro", MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES && database_) {
        bool repaired = false;
        {
            // The inner block ends the wait cursor before the message box below appears.
            zWaitCursor wait;
            repaired = database_->repairDatabase();
        }
        // Only a server repair that succeeded is reported here.
        if (server && repaired) {
            services().messageBox("Reparationen är klar. Alla klienter som stod som låsta är upplåsta."_cp,
                                  "Kelmo Dizoro", MB_OK | MB_ICONINFORMATION);
        }
    }
    return 0;
}

std::int32_t WMain::onKomprimeraDatabas(RequestRecord&) {
    CProgramSettings* s = settings();
    if (!s) {
        return 0;
    }
    // Compaction applies to database type 1, the Access file; for other types the user is told so
    // and the stored setting is not touched.
    if (s->getSettingDatabasTyp() != 1) {
        services().messageBox("Denna funktionen är bara tillämpbar om man använder Access som databas"_cp,
                              "Kelmo Dizoro", MB_OK | MB_ICONINFORMATION);
        return 1;
    }
    // Takes back an order left from an earlier time, so that answering Avbryt now really means no
    // compaction.
    s->setSettingDatabasCompact("0");
    const int answer = services().messageBox(
        "Vill du komprimera databasen? Detta bör göras med jämna mellanrum för att hålla nere storleken "
        "på databasen.\n\n"
        "I samband med en eventuell komprimering kommer databasen att säkerhetskopieras och programmet "
        "avslutas. \n\nTryck OK för att komprimera, annars Avbryt."_cp,
        "Kelmo Dizoro", MB_OKCANCEL | MB_ICONINFORMATION);
    if (answer == IDOK) {
        // The repair and the compaction run when the window goes.
        s->setSettingDatabasCompact("1");
        // The setting is stored first because it is acted on as the window goes. If a form window
        // refuses to close, the program runs on and the order stands until the window goes or this
        // command is used again.
        exitApplication();
    }
    return 0;
}

// --- Hjälp. ---

std::int32_t WMain::onBlanketthanteraren(RequestRecord&) {
    // The spreadsheet export waits for a form window again.
    enableCommand(cmd::kExporteraTillExcel, false);
    openProjectManager();
    return 0;
}

std::int32_t WMain::onOm(RequestRecord&) {
    runAboutDialog(this, "Kelmo Dizoro - zere", kProgramVersionText, RWCString(), settings(),
                   commandSide_.get(), 0);
    return 0;
}

std::int32_t WMain::onHjalp(RequestRecord& event) {
    // Help follows what is active, in this order: a form window, the project manager, a list
    // window, and last the general contents.
    if (const CFrameFormWindow* window = getActiveFormWindow()) {
        // The key of the page shown doubles as its help topic.
        showHelpContext(window->pageKey());
    } else if (getActiveProjectManager()) {
        showHelpContext(help::kProjekthanteraren);
    } else if (QMdiSubWindow* child = getActiveListWindow()) {
        // The window's own topic comes with its answer.
        RequestRecord ask;
        // The list window is asked by a command and writes its topic into the record's extra; 0
        // means it has none, and the contents are shown instead.
        ask.id = cmd::kArListfonster;
        sendToChild(child, ask);
        if (ask.extra != 0) {
            showHelpContext(ask.extra);
        } else {
            showHelpContents(event);
        }
    } else {
        showHelpContents(event);
    }
    return 0;
}
