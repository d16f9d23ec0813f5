/*
 * Supplies the fallback behaviour of the main window's side of the commands. Most methods do
 * nothing and return a cancelled or empty answer, so a caller needs no special case for them. The
 * note dialog is passed on to the report host, and the two filed-dates methods run a real dialog
 * and translate its answers.
 */
#include "app/commands/MainCommandHost.h"

#include "app/commands/DKMAImportDatumMomsLon.h"

// The answers while the main window has no part to offer: every dialog is cancelled and nothing
// changes.

void CMainCommandHost::runChangeDeferrals(QWidget* owner, CDataBase& database, std::int32_t tab) {
    static_cast<void>(owner);
    static_cast<void>(database);
    static_cast<void>(tab);
}

bool CMainCommandHost::runFolderSettings(QWidget* owner) {
    static_cast<void>(owner);
    return false;
}

// Answers true although nothing is stored here, so a caller cannot take the result as proof that
// the folder was saved.
bool CMainCommandHost::storeDataFolder(const RWCString& folder) {
    static_cast<void>(folder);
    return true;
}

bool CMainCommandHost::runFontDialog(QWidget* owner) {
    static_cast<void>(owner);
    return false;
}

void CMainCommandHost::runDatabaseSettings(QWidget* owner) {
    static_cast<void>(owner);
}

void CMainCommandHost::runReminders(QWidget* owner) {
    static_cast<void>(owner);
}

void CMainCommandHost::runMarginSettings(QWidget* owner) {
    static_cast<void>(owner);
}

bool CMainCommandHost::chooseTaxOffice(QWidget* owner, TaxOfficeRecord& record) {
    static_cast<void>(owner);
    static_cast<void>(record);
    return false;
}

// The empty optional means cancelled, which keeps it apart from both true and false as real
// answers.
std::optional<bool> CMainCommandHost::chooseOwnLetter(QWidget* owner) {
    static_cast<void>(owner);
    return std::nullopt;
}

std::optional<RWCString> CMainCommandHost::chooseExternalLetter(QWidget* owner,
                                                                const std::vector<RWCString>& names) {
    static_cast<void>(owner);
    static_cast<void>(names);
    return std::nullopt;
}

std::int32_t CMainCommandHost::chooseRekoLetter(QWidget* owner) {
    static_cast<void>(owner);
    return 0;
}

void CMainCommandHost::exportSpreadsheet(std::int32_t formNo, const RWCString& proposedName) {
    static_cast<void>(formNo);
    static_cast<void>(proposedName);
}

bool CMainCommandHost::runNoteDialog(QWidget* owner, const CNoteDialogRequest& request,
                                     CNoteDialogResult& note) {
    static_cast<void>(owner);
    // The owner is not passed on. Without a report host the answer is false and the note is left
    // untouched.
    CReportHost* reports = reportHost();
    return reports && reports->runNoteDialog(request, note);
}

std::optional<CFiledDatesChoices>
CMainCommandHost::runFiledDatesOptionsForClient(QWidget* owner, std::int32_t kind,
                                                const RWCString& clientKey) {
    DKMAImportDatumMomsLon dialog(owner);
    dialog.setChoices(1, kind, clientKey);
    if (dialog.runModal() != IDOK) {
        return std::nullopt;
    }
    CFiledDatesChoices choices;
    choices.year = dialog.getAr();
    choices.months = dialog.getManader();
    // The kind given by the caller decides, not the dialog: 1 gives VAT only, 2 payroll only and
    // any other value neither.
    choices.vat = kind == 1;
    choices.payroll = kind == 2;
    return choices;
}

std::optional<CFiledDatesChoices> CMainCommandHost::runFiledDatesOptions(QWidget* owner) {
    DKMAImportDatumMomsLon dialog(owner);
    dialog.setChoices(0, 0, RWCString());
    if (dialog.runModal() != IDOK) {
        return std::nullopt;
    }
    CFiledDatesChoices choices;
    choices.year = dialog.getAr();
    choices.months = dialog.getManader();
    // Here both flags come from the user's choices in the dialog, as no kind or client is given
    // beforehand.
    choices.vat = dialog.getMoms();
    choices.payroll = dialog.getLon();
    return choices;
}
