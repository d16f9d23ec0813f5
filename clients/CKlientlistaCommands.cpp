/*
 * Runs the register's client commands against the window that is passed in, which supplies the
 * selection, the grid, the database and the settings. Commands on a selected client read its key
 * and row first, because the grid may be reloaded before they are done. The three deletions share
 * one course: lock test, question, database change, reload at the old row. New and changed clients
 * go through the notebook runner, whose result decides what happens next. The search keeps its
 * hits in a member, so a later search can go on from them.
 */
#include "clients/CKlientlistaCommands.h"

#include "clients/DBasInfoAppData.h"
#include "clients/DSok.h"
#include "clients/KlientNotebookHost.h"
#include "clients/KlientRegisterRows.h"
#include "clients/KlientlistaTable1.h"
#include "clients/WKlientlista.h"
#include "clients/register/ClientFiles.h"
#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "db/CDataBase.h"
#include "db/ClientLockHolder.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "reports/CRvForm.h"

#include <QApplication>
#include <QTimer>

namespace {

constexpr const char* kCrLf = "\r\n";

// The register's grid as the notebook sees it.
class CGridRows : public CKlientRegisterRows {
public:
    // Holds the grid by reference. Both notebook commands make this object on the stack, so it
    // lasts for the modal run of the notebook and must not be kept beyond it.
    explicit CGridRows(KlientlistaTable1& grid) : grid_(grid) {}
    int rowCount() const override { return grid_.rows(); }
    RWCString keyOfRow(int row) const override { return grid_.keyOfRow(row); }
    void reloadRows() override { grid_.loadRows(grid_.tabNumber()); }

private:
    KlientlistaTable1& grid_;
};

CKlientNotebookResult runModally(const CKlientNotebookRequest& request) {
    return runKlientNotebook(request);
}

} // namespace

CKlientlistaCommands::CKlientlistaCommands(CKlientNotebookHost* notebookHost)
    : notebookRunner(runModally), searchRunner([](DSok& dialog) { return dialog.runModal() == IDOK; }),
      notebookHost_(notebookHost) {}

// The request carries pointers to the caller's window, database and rows, so it is valid only
// while these live. With callerOpensForms set, onChangeKlient opens the letter or the firm
// routines itself from the result.
CKlientNotebookRequest CKlientlistaCommands::notebookRequest(WKlientlista& window, CDataBase& database,
                                                             CKlientRegisterRows& rows) const {
    CKlientNotebookRequest request;
    request.parent = &window;
    request.database = &database;
    request.host = notebookHost_;
    request.registerRows = &rows;
    request.staff = database.getAcountantNameList();
    request.callerOpensForms = 1;
    return request;
}

void CKlientlistaCommands::onNewKlient(WKlientlista& window) {
    CDataBase* database = window.database();
    // A negative record count skips the notebook, as a missing database does; the focus still
    // returns to the grid.
    if (database && database->getRecordCount() >= 0) {
        CGridRows rows(*window.grid());
        CKlientNotebookRequest request = notebookRequest(window, *database, rows);
        request.newKlientMode = 1;
        if (notebookRunner(request).changed) {
            window.reloadTab();
        }
    }
    window.grid()->setFocus();
}

void CKlientlistaCommands::onChangeKlient(WKlientlista& window) {
    CDataBase* database = window.database();
    if (!database) {
        return;
    }
    const RWCString key = window.selectedClient();
    const int row = window.selectedRow();
    const int tab = window.currentTab();
    const RWCString caption = getTabText(tab);
    CGridRows rows(*window.grid());
    CKlientNotebookRequest request = notebookRequest(window, *database, rows);
    request.key = key;
    request.numberDisabled = true;
    request.selectedRow = row;
    request.firstPage = caption == "Kelmo Skatt" ? 753 : caption == "Kelmo Bokslut" ? 755 : 752;
    const CKlientNotebookResult result = notebookRunner(request);

    if (!result.letterRequested && !result.firmRoutinesRequested) {
        if (result.changed) {
            CKlientlistaHost* host = window.host();
            if (!host) {
                window.reloadTab();
                return;
            }
            if (result.selectedRow != 0) {
                host->setRememberedRow(result.selectedRow);
            }
            // The register is made anew once this command has returned: it is the window this
            // command runs in.
            QTimer::singleShot(0, window.frame(), [host, tab] { host->reopenKlientlista(tab); });
        }
        return;
    }
    if (!notebookHost_) {
        return;
    }
    // At most one form is opened, the letter first. A requested letter of a kind other than 1 or 2
    // is not opened and falls through to the firm routines test.
    if (result.letterRequested && (result.letterKind == 1 || result.letterKind == 2)) {
        notebookHost_->openEngagementLetter(result.resultNo, result.letterKind);
    } else if (result.firmRoutinesRequested) {
        notebookHost_->openFirmRoutines(result.resultNo);
    }
}

// The database is used here without a null test, so the callers' conditions must test it before
// they call this. Only the answer 1 means locked, and holder then goes into the message.
bool CKlientlistaCommands::isFree(WKlientlista& window, const RWCString& key) {
    _bstr_t holder;
    if (window.database()->isLocked(key, holder) == 1) {
        services().messageBox("Kan inte ta bort " + key + " då denna klient "_cp + kCrLf +
                                  "är låst och redigeras av "_cp + lockHolderForMessage(RWCString(holder)),
                              kBoxCaption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// After row 5 is deleted the cursor is sent to row 5 again, where the next client stands if the
// order is unchanged. Row 0 leaves the grid where loading put it.
void CKlientlistaCommands::reloadAt(WKlientlista& window, int row) {
    KlientlistaTable1& grid = *window.grid();
    grid.loadRows(grid.tabNumber());
    if (row != 0) {
        grid.goToRow(row);
    }
}

void CKlientlistaCommands::onDeleteKlient(WKlientlista& window) {
    const RWCString key = window.selectedClient();
    const int row = window.selectedRow();
    if (key.isNull() || !window.database() || !isFree(window, key)) {
        return;
    }
    if (services().messageBox("Är du säker på att du vill ta bort "_cp + key + "?", kBoxCaption,
                              MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    if (window.database()->deleteClient(key) != 1) {
        return;
    }
    reloadAt(window, row);
    services().messageBox("Klienten '" + key + "' är nu borttagen ur databasen!"_cp, kBoxCaption,
                          MB_OK | MB_ICONQUESTION);
}

void CKlientlistaCommands::onDeleteKlientAndCases(WKlientlista& window) {
    const RWCString key = window.selectedClient();
    const int row = window.selectedRow();
    CDataBase* database = window.database();
    if (key.isNull() || !database || !isFree(window, key)) {
        return;
    }
    RWCString question = "Är du säker på att du vill ta bort "_cp + key + ", och alla ärenden? \n"_cp;
    // Both names are read while the client is still in the database, since they are looked up by
    // its key. They also go into the question, so the user sees which files are concerned.
    const RWCString taxFile = database->getFileName("fjalor", key);
    const RWCString closingFile = database->getFileName("sendk", key);
    if (!taxFile.isNull()) {
        question += "\nKelmo Skatt:\n" + taxFile;
    }
    if (!closingFile.isNull()) {
        question += "\nKelmo Bokslut:\n" + closingFile;
    }
    if (services().messageBox(question, kBoxCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    if (database->deleteClient(key) != 1) {
        return;
    }
    reloadAt(window, row);
    // The files move only after the database deletion has succeeded, so a failed deletion leaves
    // them in place. Files that could not be moved are reported, and the closing message still
    // follows, since the client itself is gone from the database.
    const std::vector<RWCString> problems =
        moveClientFilesToTrash({{"Kelmo Skatt", taxFile}, {"Kelmo Bokslut", closingFile}});
    if (!problems.empty()) {
        RWCString text = "Alla filer för klienten "_cp + key + " kunde inte flyttas till papperskorgen:"_cp;
        for (const RWCString& problem : problems) {
            text += "\n\n" + problem;
        }
        services().messageBox(text, kBoxCaption, MB_OK | MB_ICONWARNING);
    }
    services().messageBox("Klienten '" + key + "' är nu borttagen ur databasen!"_cp, kBoxCaption,
                          MB_OK | MB_ICONQUESTION);
}

void CKlientlistaCommands::onRemoveFromTab(WKlientlista& window) {
    const RWCString key = window.selectedClient();
    const int row = window.selectedRow();
    if (key.isNull() || !window.database() || !isFree(window, key)) {
        return;
    }
    if (services().messageBox("Är du säker på att du vill ta bort "_cp + key + " från aktuell flik"_cp,
                              kBoxCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    const int tab = window.currentTab();
    window.setTabNumber(tab);
    // One caption gives "fjalor" and every other one gives "sendk", so the command counts on being
    // run from a program's tab.
    const RWCString program = getTabText(tab) == "Kelmo Skatt" ? "fjalor" : "sendk";
    if (!window.database()->deleteClientFromAppData(key, program)) {
        return;
    }
    reloadAt(window, row);
}

void CKlientlistaCommands::onSearch(WKlientlista& window) {
    CProgramSettings& settings = window.settings();
    DSok dialog(&window);
    dialog.setSearchText(settings.getSettingSokSistaSokOrd());
    const int lastOption = stringToInt(settings.getSettingString(keys::kSokSistaSokAlternativ));
    // A stored option other than 0 or 1 becomes 2: a saved 5 opens the dialog in mode 2.
    dialog.setSearchMode(lastOption == 0 ? 0 : lastOption == 1 ? 1 : 2);
    if (searchRunner(dialog)) {
        const RWCString word = dialog.searchText();
        if (word.isNull()) {
            services().messageBox("Ni har inte angivit något sökord!"_cp, kBoxCaption,
                                  MB_OK | MB_ICONWARNING);
        } else if (CDataBase* database = window.database()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const int option = dialog.getSearchMode();
            const int mode = dialog.searchAgain();
            // Mode 0 starts a new search with the word and the option. Any other mode takes the
            // next hit from search_, and the word now in the dialog is not passed to it.
            const RWCString found = mode == 0 ? search_.start(*database, option, word) : search_.next();
            KlientlistaTable1& grid = *window.grid();
            int foundRow = 0;
            // Rows count from 1 here, which leaves 0 free for "not found". An empty hit skips the
            // loop, and a client the search found but the grid does not list also ends at 0.
            for (int r = 1; !found.isNull() && r <= grid.rows() && foundRow == 0; ++r) {
                if (grid.keyOfRow(r) == found) {
                    foundRow = r;
                }
            }
            QApplication::restoreOverrideCursor();
            if (foundRow == 0) {
                services().messageBox("Kan inte hitta sökordet "_cp + word + ".", kBoxCaption,
                                      MB_OK | MB_ICONWARNING);
            } else {
                grid.goToRow(foundRow);
                // selectRow is given a row counted from 0 where goToRow takes one counted from 1:
                // found row 1 is selected as 0.
                grid.selectRow(foundRow - 1);
            }
            // Saved after a miss as well, with 0 as the row; an empty word never gets here.
            settings.setSettingSokSistaSokOrd(word);
            settings.setSettingSokSistaSokAlternativ(option);
            settings.setSettingSokSistaHittadRad(foundRow);
            settings.setSettingSokSistaSokSatt(mode);
        }
    }
    window.grid()->setFocus();
}
