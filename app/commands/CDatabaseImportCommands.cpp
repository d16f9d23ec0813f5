/*
 * Imports another database into the open one, from a menu command or without the import dialog.
 * Both ways meet in one routine, which first sends a database of any kind but 1 to the roll-over
 * and otherwise fills in a choice of folder, staff and overwriting. That choice goes to the import
 * together with two progress runners, one for work on its own thread and one for work on the
 * calling thread. Only an import that reports success reaches the closing message and the client
 * register.
 */
#include "app/commands/CDatabaseImportCommands.h"

#include "app/commands/DImportDatabas.h"
#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "db/CDataBase.h"
#include "db/DatabaseImport.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zProgressDialog.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"
#include "yearwork/DatabaseImportRun.h"

#include <utility>

namespace {

constexpr char kProductBoxCaption[] = "Kelmo Dizoro";

// Where last year's edition of this program keeps its database: in the data folder its own
// settings name, else in this year's data folder, which every year's edition offers by default.
RWCString previousYearDatabaseFolder(CProgramSettings& settings) {
    const RWCString named = settings.getPreviousYearDataFolder();
    const RWCString own = settings.getSettingString(keys::kMapparData);
    // The order is the preference: the folder named by last year's settings wins when both hold a
    // database. An unset own folder is passed on as it is, without being normalized, and the loop
    // skips it.
    for (const RWCString& folder : {named, own.isNull() ? own : normalizePath(own)}) {
        if (!folder.isNull() && !databaseImportSourceFile(folder, true).isNull()) {
            return folder;
        }
    }
    // Nothing was found, so the result may be null or a folder without a database; the caller has
    // to look again.
    return named;
}

// Last year's database was not where last year's edition keeps it: the user is told so and may
// choose the file; false when the user does not.
bool choosePreviousYearDatabase(const RWCString& folder, RWCString& file) {
    const RWCString where = folder.isNull() ? RWCString() : " i mappen " + folder;
    if (services().messageBox("Föregående års databas hittades inte"_cp + where +
                                  ".\r\nVill du välja databasfilen själv?"_cp,
                              kProductBoxCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return false;
    }
    CFileChoice choice;
    choice.title = "Välj föregående års databas"_cp;
    choice.initialPath = folder;
    choice.filters = {{"Databaser (*.sqlite;*.mdb)", "*.sqlite;*.mdb"}, {"Alla filer (*.*)", "*"}};
    // A confirmed choice that leaves no file name counts as a refusal too.
    return services().chooseFile(choice, file) && !file.isNull();
}

} // namespace

CLongWorkRunner progressDialogRunner(QWidget* parent, bool onThisThread, const RWCString& cancelNote) {
    // The captures are copies because the runner is called after this function has returned. The
    // parent is copied only as a pointer, so the widget must still exist when the runner is
    // called.
    return [parent, onThisThread, cancelNote](const RWCString& title, const CLongWork& work) {
        zProgressDialog progress(parent, toQString(title));
        progress.setCancelNote(cancelNote.isNull()
                                   ? QStringLiteral("Om du avbryter ändras ingenting i databasen.")
                                   : toQString(cancelNote));
        // The body refers to the work and is valid only during this call. It hands the work the
        // dialog's cancel flag and a report function that turns each text into a Qt string.
        const auto body = [&](zProgress& p) {
            work(p.cancelFlag(),
                 [&p](const RWCString& text, float percent) { p.report(toQString(text), percent); });
        };
        if (onThisThread) {
            progress.runHere(body);
        } else {
            progress.run(body);
        }
    };
}

// The database and settings are kept as references and must outlive this object. The callback may
// be empty.
CDatabaseImportCommands::CDatabaseImportCommands(QWidget* frame, CDataBase& database,
                                                 CProgramSettings& settings, CHelpFiles* helpFiles,
                                                 std::function<void()> showClientRegister)
    : frame_(frame), database_(database), settings_(settings), helpFiles_(helpFiles),
      showClientRegister_(std::move(showClientRegister)) {}

std::int32_t CDatabaseImportCommands::onImportDatabas(RequestRecord&) {
    // The answer is 0 whether the import ran, failed or was cancelled.
    run(false, false);
    return 0;
}

std::int32_t CDatabaseImportCommands::onImportDatabasForegaendeAr(RequestRecord&) {
    run(true, false);
    return 0;
}

void CDatabaseImportCommands::importPreviousYearSilently() {
    // Silent only leaves out the import dialog: a missing database still brings up the question
    // and the file chooser, and the closing message is still shown.
    run(true, true);
}

QStringList CDatabaseImportCommands::bindTo(zMenu& menu) {
    return menu.bindHandlers(this, {
                                       KIT_HANDLER(CDatabaseImportCommands, onImportDatabas),
                                       KIT_HANDLER(CDatabaseImportCommands, onImportDatabasForegaendeAr),
                                   });
}

void CDatabaseImportCommands::run(bool previousYear, bool silent) {
    // This test comes before both flags are looked at, so a roll-over shows neither the import
    // dialog nor the closing message below.
    if (database_.databaseKind() != 1) {
        runServerRollOver(database_, progressDialogRunner(frame_, true));
        return;
    }
    const RWCString folder =
        previousYear ? previousYearDatabaseFolder(settings_) : settings_.getSettingString(keys::kMapparData);
    CDatabaseImportChoice choice;
    choice.previousYear = previousYear;
    if (silent) {
        choice.folder = folder;
        choice.staff = dbimport::allStaff();
        // With no dialog to ask in, existing clients are overwritten without a question.
        choice.ask = false;
        if (previousYear && databaseImportSourceFile(folder, true).isNull()) {
            if (!choosePreviousYearDatabase(folder, choice.file)) {
                return;
            }
            // The folder follows the chosen file, so that the two don't name different places.
            choice.folder = folderOfPath(choice.file);
        }
    } else {
        DImportDatabas dialog(frame_, previousYear, helpFiles_);
        dialog.setMapp(folder);
        // Closing the dialog without confirming leaves before anything is read or written.
        if (dialog.runModal() == 0 || !dialog.isConfirmed()) {
            return;
        }
        choice.folder = dialog.getMapp();
        choice.staff = dialog.getHandlaggare();
        choice.ask = dialog.askBeforeOverwrite() == 1;
    }
    // The reading of a Jet file runs off the GUI thread under the progress dialog, with Avbryt; the
    // copy into the database here, under the same dialog.
    CDatabaseImportCounts counts;
    // On false there is no closing message and the client register stays as it is.
    if (!runDatabaseImport(database_, choice, progressDialogRunner(frame_, false),
                           progressDialogRunner(frame_, true), &counts)) {
        return;
    }
    // The closing message says what was imported, as the other imports do.
    if (previousYear) {
        services().messageBox(
            "Import av databas från föregående år har utförts.\n"_cp + databaseImportCountsText(counts) +
                "\nOm du redan hunnit göra "
                "deklarationer i Kelmo Skatt "
                "för detta beskattningsår bör du uppdatera dina basuppgifter från Kelmo "
                "Skatt.\n1. Öppna Kelmo Skatt och "
                "gå till Arkiv. Gör en export av basuppgifter till Kelmo Dizoro.\n2. Öppna "
                "sedan Kelmo Dizoro och gå "
                "till Arkiv. Gör en import av basuppgifter från Kelmo Skatt aktuellt år."_cp,
            kProductBoxCaption, MB_OK | MB_ICONINFORMATION);
    } else {
        services().messageBox("Import av databas har utförts.\n"_cp + databaseImportCountsText(counts),
                              kProductBoxCaption, MB_OK | MB_ICONINFORMATION);
    }
    // Calling an empty std::function would throw, hence the test.
    if (showClientRegister_) {
        showClientRegister_();
    }
}
