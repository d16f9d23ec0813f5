// The main window's commands that bring base data in from the sibling programs, the
// administration program and the sibling documents, and the address list export.

#include "app/commands/CMainCommands.h"

#include "app/commands/DImportBasuppgifter.h"
#include "clients/TextListEntries.h"
#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "db/CDataBase.h"
#include "db/ClientDocuments.h"
#include "framework/document/CSaveRetrieveEngine.h"
#include "framework/main/CFrameSaveRetrieveEngine.h"
#include "framework/main/TQMain.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "yearwork/AddressExport.h"
#include "yearwork/BaseDataImport.h"
#include "yearwork/DocumentImport.h"
#include "yearwork/MunicipalTax.h"

namespace {

// The form window opened after the export list and administration imports, whether they ran to the
// end or were stopped.
constexpr std::int32_t kStartPageForm = 701;
constexpr const char* kProductCaption = "Kelmo Dizoro";

// The closing message of an import ended by Avbryt: its transaction was rolled back.
RWCString stoppedImportText() {
    return "Importen avbröts. Ingenting har ändrats i databasen."_cp;
}

// The names offered as staff in the import dialogs, read from the database each time a dialog is
// about to open.
std::vector<RWCString> staffOf(CDataBase& database) {
    return textsOf(database.getAcountantNameList());
}

} // namespace

// --- 774: the address list. ---

std::int32_t CMainCommands::onExportAdressuppgifter(RequestRecord&) {
    CFileChoice choice;
    choice.title = "Spara adressfil som";
    choice.filters = {{"Text Filer (*.txt)", "*.txt"}, {"Alla Filer (*.*)", "*"}};
    choice.save = true;
    // The dialog opens in the data folder, where the program keeps the firm's files.
    choice.initialPath = settings_.getSettingString(keys::kMapparData);
    RWCString path;
    // Cancelling the file dialog leaves without a message. The method returns 0 on every path, so
    // the result does not tell whether a file was written.
    if (!services().chooseFile(choice, path)) {
        return 0;
    }
    feedback_.status("Exporterar adressfil..."_cp);
    feedback_.wait(true);
    const CAddressExportOutcome outcome = exportAddressList(database_, path);
    // The wait state ends before the outcome is examined, so it is off both when the warning box
    // opens and when the export succeeded.
    feedback_.wait(false);
    if (!outcome.written) {
        // Clears the progress text, which would otherwise stay in the status line after a failed
        // export.
        feedback_.status(RWCString());
        services().messageBox("Adresslistan kunde inte skrivas till "_cp + path + ": " + outcome.error,
                              kBoxCaption, MB_OK | MB_ICONWARNING);
        return 0;
    }
    feedback_.status(addressListWrittenText(path));
    services().playSoundFile("ding.wav");
    return 0;
}

// --- 781, 782, 784: the sibling programs' export lists. ---

void CMainCommands::importExportList(bool closing, bool previousYear) {
    // Shared by the three commands below: (false) is the tax-return list of the current year,
    // (false, true) that of the previous year and (true) the closing list. The source decides the
    // folder looked up, the file name and how the summary is worded.
    const CBaseDataSource source = closing ? CBaseDataSource::Closing : CBaseDataSource::TaxReturn;
    const RWCString dataFolder = settings_.getSettingString(keys::kMapparData);
    // The folder the sibling program registered; for the tax-return lists else the folder confirmed
    // last time; else the data folder, since a sibling of this platform registers none unless its
    // settings were carried over.
    RWCString folder = siblingExportListFolder(source, kProgramYear, previousYear);
    if (folder.isNull() && !closing) {
        folder = settings_.getSettingKelmoImportbaskelmoskatt();
    }
    if (folder.isNull()) {
        folder = dataFolder;
    }
    int noted = 0;
    int overwrite = 2;
    RWCString staff;
    {
        // Both dialogs are handled through the tax-return dialog's type, from which the closing
        // dialog derives. The choices are copied to locals so that the dialog is gone before the
        // import starts.
        std::unique_ptr<DKMSImportBas> dialog = closing
                                                    ? std::make_unique<DKMBImportBas>(&frame_, dataFolder)
                                                    : std::make_unique<DKMSImportBas>(&frame_, dataFolder);
        dialog->setMapp(folder);
        dialog->setHandlaggarList(staffOf(database_));
        // Cancelling returns before anything is stored or imported, and without opening the start
        // page form.
        if (dialog->runModal() != IDOK) {
            return;
        }
        folder = dialog->getMapp();
        noted = dialog->getNoteras();
        overwrite = dialog->getOverwriteMode();
        staff = dialog->getHandlaggare();
    }
    if (!closing) {
        // Remembered before the file check below, so the confirmed folder is kept even when it
        // holds no export file. For closing lists nothing is stored, as their lookup above does
        // not use this setting either.
        settings_.setSettingString(keys::kKelmoImportbaskelmoskatt, folder);
    }
    const RWCString path = joinFolderAndName(folder, baseDataFileName(source), RWCString());
    if (!fileExists(path)) {
        services().messageBox("Angiven mapp innehåller ingen exportfil!"_cp, kBoxCaption,
                              MB_OK | MB_ICONERROR);
        return;
    }
    CBaseDataChoices choices;
    choices.staff = staff;
    // The dialog's 1 means clients not noted and 2 all clients; 0 and any other value mean noted
    // clients.
    choices.noted = noted == 1   ? CBaseDataChoices::Noted::NotNoted
                    : noted == 2 ? CBaseDataChoices::Noted::All
                                 : CBaseDataChoices::Noted::Noted;
    choices.overwrite = overwrite;
    CBaseDataQuestions questions;
    // The box's own return value is passed on, so the import can tell Yes, No and Cancel apart.
    // The key comes first here and the name second, the reverse of the callback in the document
    // import.
    questions.overwrite = [](const RWCString& key, const RWCString& name) {
        return services().messageBox("Vill du skriva över följande klient? \nOrg.nr: "_cp + key +
                                         "\nNamn: " + name + "? \nOm du vill avbryta importen tryck Avbryt",
                                     kBoxCaption, MB_YESNOCANCEL | MB_ICONWARNING);
    };
    // This callback only informs: it returns nothing, so the user cannot decline the new staff
    // member here.
    questions.staffMissing = [](const RWCString& initials) {
        services().messageBox("Handläggare "_cp + initials +
                                  " saknas i Kelmo Dizoro och kommer läggas till."_cp,
                              kBoxCaption, MB_OK | MB_ICONERROR);
    };
    // Declared outside the work because the lambda fills it by reference and the summary reads it
    // afterwards.
    CBaseDataOutcome outcome;
    const bool done = runStoppableWork(feedback_.longWork,
                                       closing ? "Importerar basuppgifter från Kelmo Bokslut"_cp
                                               : "Importerar basuppgifter från Kelmo Skatt"_cp,
                                       [&](const CWorkProgress& progress) {
                                           // The progress object exists only once the work has
                                           // started, so it is put into the questions here and not
                                           // with the other callbacks.
                                           questions.progress = progress;
                                           outcome =
                                               importBaseData(database_, path, source, choices, questions);
                                       });
    // The outcome is read only when the work ran to its end; after a stop the fixed text is shown
    // instead of counts.
    services().messageBox(done ? baseDataSummaryText(outcome, source) : stoppedImportText(), kBoxCaption,
                          MB_OK | MB_ICONWARNING);
    frame_.openFormWindow(kStartPageForm, 1, 0, 0);
}

std::int32_t CMainCommands::onImportSkattAktuelltAr(RequestRecord&) {
    importExportList(false);
    return 0;
}

std::int32_t CMainCommands::onImportSkattForegaendeAr(RequestRecord&) {
    // The year changes only where the folder is looked up. The file name and the import itself are
    // the same as for the current year.
    importExportList(false, true);
    return 0;
}

std::int32_t CMainCommands::onImportBokslutAktuelltAr(RequestRecord&) {
    importExportList(true);
    return 0;
}

// --- 779: the administration program's files. ---

std::int32_t CMainCommands::onImportKma(RequestRecord&) {
    // The folder chosen last, else the administration program's export folder when it is there,
    // else the data folder.
    RWCString folder = administrationStartFolder(settings_.getSettingKelmoImportbaskelmo(),
                                                 settings_.getSettingString(keys::kMapparData));
    // Starting values only: past the dialog both are replaced by the user's choices, and a
    // cancelled dialog leaves the method.
    int overwrite = 2;
    bool customers = false;
    {
        DImportKMA dialog(&frame_, settings_.getSettingString(keys::kMapparData));
        dialog.setMapp(folder);
        if (dialog.runModal() != IDOK) {
            return 0;
        }
        folder = dialog.getMapp();
        overwrite = dialog.getOverwriteMode();
        // The dialog answers with a number, and 0 is the choice that sets customers. The flag's
        // one use is in choosing which file name is read from the folder.
        customers = dialog.getForetag() == 0;
    }
    settings_.setSettingString(keys::kKelmoImportbaskelmo, folder);
    // Only the overwrite mode is set. This dialog asks for neither staff nor noted clients, so
    // those choices keep their defaults, and no callback for missing staff is given.
    CBaseDataChoices choices;
    choices.overwrite = overwrite;
    CBaseDataQuestions questions;
    questions.overwrite = [](const RWCString& key, const RWCString& name) {
        return services().messageBox("Vill du skriva över följande klient? \nOrg.nr: "_cp + key +
                                         "\nNamn: " + name + "? \nOm du vill avbryta importen tryck Avbryt",
                                     kBoxCaption, MB_YESNOCANCEL | MB_ICONWARNING);
    };
    CBaseDataOutcome outcome;
    const bool done = runStoppableWork(
        feedback_.longWork, "Importerar basuppgifter från KMA"_cp, [&](const CWorkProgress& progress) {
            questions.progress = progress;
            outcome = importBaseData(
                database_,
                joinFolderAndName(folder, baseDataFileName(CBaseDataSource::Administration, customers),
                                  RWCString()),
                CBaseDataSource::Administration, choices, questions);
        });
    services().messageBox(done ? baseDataSummaryText(outcome, CBaseDataSource::Administration)
                               : stoppedImportText(),
                          kBoxCaption, MB_OK | MB_ICONWARNING);
    frame_.openFormWindow(kStartPageForm, 1, 0, 0);
    return 0;
}

// --- 783: the previous year's documents of the closely held companies' program. ---

std::int32_t CMainCommands::onImportMorlit(RequestRecord&) {
    // Also given to the dialog, apart from the folder preset by setMapp, and used as the starting
    // folder when none is registered.
    const RWCString dataFolder = settings_.getSettingString(keys::kMapparData);
    // The previous year's documents, in the folder the sibling program registered for that year.
    // A sibling of this platform registers none unless its settings were carried over: then the
    // user is told and the dialog opens on the data folder, where the documents may be chosen.
    RWCString folder =
        siblingDocumentFolder("morlit", intToString(stringToInt(kProgramYear) - 1), dataFolder);
    if (folder.isNull()) {
        services().messageBox("Kontrollera att programmet finns installerat."_cp, kBoxCaption,
                              MB_OK | MB_ICONINFORMATION);
        folder = dataFolder;
    }
    CDocumentImportChoices choices;
    {
        DImportBasuppgift dialog(&frame_, dataFolder, frame_.helpFiles());
        dialog.setCaption("Import av basuppgifter från Morlit"_cp);
        dialog.setMapp(folder);
        dialog.setHandlaggarList(staffOf(database_));
        if (dialog.runModal() != IDOK) {
            return 0;
        }
        folder = dialog.getMapp();
        choices.staff = dialog.getHandlaggare();
        choices.ask = dialog.askBeforeOverwrite() != 0;
    }
    // An empty folder ends the command quietly; tested first, since the message below would
    // otherwise name a folder with no text.
    if (folder.isNull()) {
        return 0;
    }
    if (!pathExists(folder)) {
        services().messageBox("Mappen "_cp + folder +
                                  " som du har angett för dina deklarationer finns inte."_cp,
                              kBoxCaption, MB_OK | MB_ICONWARNING);
        return 0;
    }
    CDocumentImportQuestions questions;
    // Name first, then key: the reverse of the export list callback. Both are strings, so a mix-up
    // would compile and show them in the wrong places.
    questions.overwrite = [](const RWCString& name, const RWCString& key) {
        return services().messageBox(documentOverwriteQuestion(name, key), kProductCaption,
                                     MB_YESNOCANCEL | MB_ICONQUESTION);
    };
    // The documents belong to the previous year, so the import is given this step to move a
    // client's data forward. It changes the client in place.
    questions.moveToNewYear = [](CPrivatePart& client) { rollKlientToNextYear(client); };
    CDocumentImportOutcome outcome;
    const bool done = runStoppableWork(
        feedback_.longWork, "Läser in basuppgifter från Morlit"_cp, [&](const CWorkProgress& progress) {
            questions.progress = progress;
            // The engine is looked up once, when the reader is made, and not again for each
            // document. Both branches give a bool, with a non-zero engine result meaning that the
            // document was read.
            outcome = importDocumentsFromFolder(
                database_, folder, choices,
                [engine = saveRetrieveEngineOf(frame_.engine())](const RWCString& path, CPublicPart& header,
                                                                 CPrivatePart& client) {
                    // The frame's engine reads as it reads every document; without one, the same parts
                    // are read by the database layer's reader.
                    return engine ? engine->checkDocumentFile(path, header, client, 0) != 0
                                  : documentparts::read(path, header, client, nullptr);
                },
                questions);
        });
    services().messageBox(done ? documentImportSummaryText(outcome) : stoppedImportText(), kProductCaption,
                          MB_OK | MB_ICONINFORMATION);
    // The client list is reopened after a stopped import too, not only after a finished one.
    host_.reopenKlientlista(0);
    return 0;
}
