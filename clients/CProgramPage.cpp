/*
 * Holds what the client's program pages share: the controls bound to members, and the way between
 * those members and a program row. takeRow fills the members from the row read, and
 * showDocumentAndLists then fills the lists and selects from them. On storing, startRow makes a
 * copy of the loaded row, and putStatus and putDocument add their parts to it. Flags for a chosen
 * status or program tell a user's choice from a value that the page merely could not show.
 */
#include "clients/CProgramPage.h"

#include "clients/DBasInfoAppDataBasInfo.h"
#include "clients/KlientNotebookHost.h"
#include "core/FilesAndPaths.h"
#include "data/dialogs/DialogControls.h"
#include "db/CBasinfoRec.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <QWidget>

namespace {

using A = CAppDataRec;

// The controls both program pages have, under one id: the tax-return page's names, checked
// against the closing page's.
namespace page = dlg753;
static_assert(page::kEjPaborjad == dlg755::kEjPaborjad && page::kHandlaggare == dlg755::kHandlaggare &&
              page::kKommentar == dlg755::kKommentar && page::kKommunicera == dlg755::kKommunicera &&
              page::kNamn == dlg755::kNamn && page::kPersonOrgNr == dlg755::kPersonOrgNr &&
              page::kRakenskapsar == dlg755::kRakenskapsar && page::kSokvag == dlg755::kSokvag &&
              page::kSokvagKnapp == dlg755::kSokvagKnapp);

const char* const kNoFile = "Ingen fil kan hittas eller är upprättad"_cp;

} // namespace

CProgramPage::CProgramPage(zPageHost* notebook, int resourceId, const char* programName, int programList,
                           int optionsButton, std::span<const CStatusChoice> statuses)
    : CKlientPage(notebook, resourceId), programName_(programName), programList_(programList),
      statuses_(statuses) {
    // Transfers between controls and members go by these bindings. The two lists are not bound and
    // are read by listText instead.
    bindText(page::kPersonOrgNr, &personalNo_);
    bindText(page::kSokvag, &filNamn_);
    bindText(page::kNamn, &name_);
    bindText(page::kKommentar, &comments_);
    bindText(page::kRakenskapsar, &rakenskapsar_);
    bindRadioGroup(page::kEjPaborjad, &status_);
    bindCheck(page::kKommunicera, &noterasIRovanta_);

    limitToColumn(page::kPersonOrgNr, "BASINFO", "PersonalNo");
    limitToColumn(page::kNamn, "BASINFO", "Name");
    limitToColumn(page::kKommentar, "APPDATA", "Comments");
    limitToColumn(page::kRakenskapsar, "APPDATA", "Rakenskapsar");

    onButton(optionsButton, [this](int) {
        if (host()) {
            host()->runProgramOptions();
        }
        return 1;
    });
    onButton(page::kSokvagKnapp, [this](int) {
        onOpenInProgram();
        return 1;
    });
    if (zComboBox* staff = list(page::kHandlaggare)) {
        // The signal is sent when the user picks an entry, not when code fills or sets the list,
        // so loading a row does not mark the page as changed.
        connect(staff, &QComboBox::activated, this, [this] { changed_ = 1; });
    }
    if (zComboBox* programs = list(programList_)) {
        connect(programs, &QComboBox::activated, this, [this] { onProgramChosen(); });
    }
}

// None until basInfo_ is set, so callers test the result before using it.
CKlientNotebookHost* CProgramPage::host() const {
    return basInfo_ ? basInfo_->host() : nullptr;
}

void CProgramPage::showEvent(QShowEvent* event) {
    CKlientPage::showEvent(event);
    // A client not stored yet may have been typed on the basic page after this page was filled, so
    // its name and number are fetched from there each time the page is shown.
    if (basInfo_ && basInfo_->showsUnstoredKlient()) {
        showValue(page::kNamn, name_, basInfo_->getXField(dlg752::kNamn));
        showValue(page::kPersonOrgNr, personalNo_, basInfo_->getXField(dlg752::kPersonOrgNr));
    }
}

void CProgramPage::prepareProgramControls() {
    prepareControls();
    for (int id : {page::kNamn, page::kPersonOrgNr, page::kSokvag}) {
        setFieldLook(id, true);
    }
    if (zControl* open = control(page::kSokvagKnapp)) {
        open->widget()->setToolTip(QStringLiteral("Öppna dokumentet i programmet"));
        open->widget()->setAccessibleName(open->widget()->toolTip());
    }
}

// filNamn_ holds either a path or the sentence shown when there is none. putDocument asks this
// first, so that the sentence is not stored as a file name.
bool CProgramPage::namesFile() const {
    return filNamn_ != kNoFile;
}

RWCString CProgramPage::chosenHandlaggare() {
    handlaggare_ = listText(page::kHandlaggare, handlaggare_);
    return handlaggare_;
}

RWCString CProgramPage::getProgramText() {
    programText_ = listText(programList_, programText_);
    return programText_;
}

// Clears the marks of the user's choices along with loading the row, so that choices made for the
// row before do not steer how this one is stored.
void CProgramPage::takeRow(const CAppDataRec& row, const CBasinfoRec& client) {
    changed_ = 0;
    statusChosen_ = false;
    programChosen_ = false;
    // Kept as read, since putStatus needs it for a code that no button stands for.
    loadedStatus_ = row.number(A::Status);
    status_ = statusButtonOf(statuses_, loadedStatus_, &statusText_);
    noterasIRovanta_ = static_cast<int>(row.number(A::NoterasIRovanta));
    name_ = client.text(CBasinfoRec::Name);
    personalNo_ = client.text(CBasinfoRec::PersonalNo);
    comments_ = row.text(A::Comments);
    rakenskapsar_ = row.text(A::Rakenskapsar);
    handlaggare_ = row.text(A::Handlaggare);
    programText_ = row.text(A::ProgramText);
    const RWCString file = row.text(A::FilNamn);
    filNamn_ = file.isNull() ? RWCString(kNoFile) : file;
}

void CProgramPage::showDocumentAndLists(const CAppDataRec& row, const std::vector<RWCString>& staff,
                                        const std::vector<RWCString>& programs) {
    // Asks the row and not filNamn_, which holds the sentence when the row names no file.
    setControlShown(page::kSokvagKnapp, !row.text(A::FilNamn).isNull());
    fillList(page::kHandlaggare, staff, true);
    chooseInList(page::kHandlaggare, handlaggare_);
    fillList(programList_, programs, false);
    chooseInList(programList_, programText_);
}

std::optional<CAppDataRec> CProgramPage::startRow(const CAppDataRec& loaded, const RWCString& key) {
    // Moves the controls into the members; when that fails there is no row to store.
    if (!storeData()) {
        return std::nullopt;
    }
    // Starts from the loaded row, so columns this page does not set keep their values.
    CAppDataRec row = loaded;
    row.setText(A::ProgramName, programName_);
    row.setText(A::PersonalNo, key);
    row.setNumber(A::NoterasIRovanta, noterasIRovanta_);
    row.setText(A::Handlaggare, chosenHandlaggare());
    row.setText(A::Rakenskapsar, fieldText(page::kRakenskapsar));
    row.setText(A::Comments, comments_);
    return row;
}

void CProgramPage::putStatus(CAppDataRec& row) {
    // A code the page cannot show stays as it was read unless the user chose one.
    const CStatusChoice& chosen = chosenStatus(statuses_, status_);
    row.setNumber(A::Status, storedStatusCode(statuses_, chosen, statusChosen_, loadedStatus_));
    statusText_ = chosen.text;
    // 0 marks a status without a date field; statusDatum_ then keeps what it had.
    if (chosen.dateField != 0) {
        statusDatum_ = getXField(chosen.dateField);
    }
}

void CProgramPage::putDocument(CAppDataRec& row, const RWCString& key) {
    if (namesFile()) {
        row.setText(A::FilNamn, filNamn_);
    }
    const RWCString program = getProgramText();
    // An empty text counts only when the user chose it. Otherwise the row keeps its program and
    // path, as when the list could not show the stored one.
    if (program.isNull() && programChosen_) {
        // The empty entry chosen: the client uses none of the firm's programs.
        row.setText(A::ProgramText, RWCString());
        row.setText(A::ProgramPath, RWCString());
    } else if (!program.isNull()) {
        // The path the firm gives the program; a program the firm's settings do not name keeps
        // the path the row holds as long as its text is unchanged.
        const RWCString path = host() ? host()->programPath(key, program) : RWCString();
        // Worked out before the next line overwrites the row's text. With no path from the firm, a
        // row already naming this program keeps its path, while a row naming another has its old
        // path cleared.
        const bool kept = path.isNull() && program == row.text(A::ProgramText);
        row.setText(A::ProgramText, program);
        if (!kept) {
            row.setText(A::ProgramPath, path);
        }
    }
}

void CProgramPage::onProgramChosen() {
    // Stored with the page's other changes on OK, never before: Cancel leaves the row as it was.
    programChosen_ = true;
    changed_ = 1;
}

void CProgramPage::onOpenInProgram() {
    if (!basInfo_ || !basInfo_->store()) {
        return;
    }
    const RWCString key = getXField(page::kPersonOrgNr);
    // The flag is stored first, so it is saved even when there is no document to open.
    basInfo_->store()->storeCommunicateFlag(key, programName_, getCField(page::kKommunicera));
    storeData();
    if (!namesFile() || filNamn_.isNull()) {
        return;
    }
    const RWCString file = filNamn_;
    const RWCString text = getProgramText();
    // The program is the one the firm's settings name for the choice, never a path that a row of
    // the shared database names.
    const RWCString path = host() ? host()->programPath(key, text) : RWCString();
    const RWCString sibling = host() ? host()->siblingProgramExePath(programName_) : RWCString();
    // A path found means there was a host, so the branches that use one need no test. When the
    // firm's program has the same title as the sibling program, the sibling's own path is started
    // with the document. When the title equals the chosen text, the document is opened instead.
    // Any other program with a path is started without the document.
    if (!path.isNull() && fileTitleOfPath(path) == fileTitleOfPath(sibling)) {
        host()->startOrActivateProgram(sibling, file);
    } else if (!path.isNull() && fileTitleOfPath(path) == text) {
        openDocumentOrTell(file);
    } else if (text.isNull()) {
        services().messageBox("Inget program associerat med angiven fil!", kBoxCaption, MB_ICONWARNING);
    } else if (!path.isNull()) {
        host()->startOrActivateProgram(path, RWCString());
    }
}
