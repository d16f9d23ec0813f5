#pragma once
// What the main window's commands of this folder need of the main window beyond its frame
// (TQMain), and the dialogs and engines of other parts that they open. The main window implements
// CMainCommandHost and CCommandPrinting and hands them to CMainCommands; what it cannot offer yet
// keeps the base's answer here (a dialog "cancelled", nothing done).

#include "yearwork/FiledDatesImport.h"

#include "core/ReferenceTablesTaxOffices.h"
#include "framework/print/CFramePrinting.h"
#include "platform/rw/RWCString.h"
#include "reports/CReportHost.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CDataBase;
class CTextList;
class QWidget;
class TQMain;

class CMainCommandHost {
public:
    CMainCommandHost() = default;
    CMainCommandHost(const CMainCommandHost&) = delete;
    CMainCommandHost& operator=(const CMainCommandHost&) = delete;
    virtual ~CMainCommandHost() = default;

    // --- The open document (the main window's operations on it). ---
    // Adds the form instance when the document lacks it: in the form's own group, or in `group`.
    virtual void addForm(std::int32_t formNo, std::int32_t copyNo) = 0;
    virtual void addFormToGroup(std::int32_t formNo, std::int32_t copyNo, std::int32_t group) = 0;
    // Brings the letter checklists and the list forms up to date before printing (beforeSave).
    virtual void beforeSave() {}

    // --- The main window's own commands and callbacks. ---
    // Opens the client register anew on the tab (command 814 with the tab).
    virtual void reopenKlientlista(std::int32_t tab) { static_cast<void>(tab); }
    // Checks the database in the folder of mappar\data again (after the data folder changed).
    virtual void recheckDatabase() {}
    // The options dialog (command 849), as the print menu's button asks for it.
    virtual void postOptionsCommand() {}

    // --- Dialogs of other parts, each run modally over `owner`. ---
    // "Ändra anstånd" (DErsatt) over the database; the register's tab 1 to 9, or 0.
    virtual void runChangeDeferrals(QWidget* owner, CDataBase& database, std::int32_t tab);
    // The folder settings (mappar\data); true when the user confirmed a folder, which is stored.
    virtual bool runFolderSettings(QWidget* owner);
    // The save/retrieve engine takes the new data folder; true when it accepted it.
    virtual bool storeDataFolder(const RWCString& folder);
    // The base-font dialog; true when confirmed.
    virtual bool runFontDialog(QWidget* owner);
    // The database set-up dialog.
    virtual void runDatabaseSettings(QWidget* owner);
    // The reminder texts dialog.
    virtual void runReminders(QWidget* owner);
    // The margin settings (the six utskrift margins); they are read again afterwards.
    virtual void runMarginSettings(QWidget* owner);
    // The reference-table chooser over the tax offices; true with the chosen row's record.
    virtual bool chooseTaxOffice(QWidget* owner, TaxOfficeRecord& record);
    // The letter choices of a client: the own or an external letter (true: own; none: cancelled),
    // one external letter of the names (none: cancelled), letter 1 or 2 (0: cancelled).
    virtual std::optional<bool> chooseOwnLetter(QWidget* owner);
    virtual std::optional<RWCString> chooseExternalLetter(QWidget* owner,
                                                          const std::vector<RWCString>& names);
    virtual std::int32_t chooseRekoLetter(QWidget* owner);
    // The note dialog "Lägg till notering för klient"; true with the note after OK. The base asks the
    // reports' host when one is installed.
    virtual bool runNoteDialog(QWidget* owner, const CNoteDialogRequest& request, CNoteDialogResult& note);
    // The options dialog of the import of filed dates; none when the user cancelled. The base runs
    // the dialog of this folder.
    virtual std::optional<CFiledDatesChoices> runFiledDatesOptions(QWidget* owner);
    // The same dialog for one client's import from its work sheet: the kind (1 VAT, 2 payroll)
    // fixed and the client named.
    virtual std::optional<CFiledDatesChoices> runFiledDatesOptionsForClient(QWidget* owner, std::int32_t kind,
                                                                            const RWCString& clientKey);
    // The spreadsheet export of the form (form number) under the proposed file name.
    virtual void exportSpreadsheet(std::int32_t formNo, const RWCString& proposedName);
};

// How a print request is carried out, beside the frame's print job.
struct CCommandPrintOptions {
    // The pages of the form copy (a named page or range), else 0.
    std::int32_t firstPageKey = 0;
    std::int32_t lastPageKey = 0;
    std::int32_t copies = 1;
    // To a PDF file instead of the printer, opened afterwards when asked.
    bool toPdf = false;
    RWCString pdfFile;
    bool openAfterConversion = false;
    // The job runs to its end before the call returns (a letter whose file is stored next).
    bool waitForEnd = false;
};

// The outcome of starting a print job.
enum class CPrintStart {
    Started,        // the job runs (or, with waitForEnd, ran)
    NoPrinter,      // no printer to print on: nothing printed
    ConverterFault, // the PDF file could not be prepared: nothing printed
};

// The printers and the print engine as the commands use them; the program implements it over its
// print engine (CFramePrinting's engine with the PDF converter).
class CCommandPrinting {
public:
    CCommandPrinting() = default;
    CCommandPrinting(const CCommandPrinting&) = delete;
    CCommandPrinting& operator=(const CCommandPrinting&) = delete;
    virtual ~CCommandPrinting() = default;

    // The installed printers, and the system's default (none when no printer is installed).
    virtual std::vector<CPrinterIdentity> installedPrinters() = 0;
    virtual std::optional<CPrinterIdentity> defaultPrinter() = 0;
    // The printer's own set-up dialog.
    virtual void runPrinterSetup(QWidget* owner, const CPrinterIdentity& printer) = 0;
    // Starts the job of the frame over the job's forms; the engine stays with the caller until
    // the next request (it prints the later pages while the program goes on).
    virtual CPrintStart startJob(TQMain& frame, CFramePrintJob job, const CCommandPrintOptions& options,
                                 std::unique_ptr<CFramePrintEngine>& engine) = 0;
};
