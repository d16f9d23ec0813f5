/*
 * Joins the basic-data page and the three program pages in one modal dialog and decides when OK
 * may end it. The basic-data page loads, locks and saves the client; the dialog passes the
 * database, the register's grid, the staff list and the host on to it. The program pages supply
 * their changed flags and the status texts. A caller prepares the notebook, runs it and takes the
 * result while the pages still exist.
 */
#include "clients/DBasInfoAppData.h"

#include "clients/DBasInfoAppDataBasInfo.h"
#include "clients/DBasInfoAppDataFjalor.h"
#include "clients/DBasInfoAppDataMorlit.h"
#include "clients/DBasInfoAppDataSendrik.h"
#include "clients/KlientNotebookHost.h"
#include "clients/KlientRegisterRows.h"
#include "data/dialogs/DialogControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <memory>

DBasInfoAppData::DBasInfoAppData(QWidget* parent)
    : zNotebookDialog(parent, RWCString()), basInfo_(new DBasInfoAppDataBasInfo(this, 752)),
      tax_(new DBasInfoAppDataFjalor(this, 753)), companies_(new DBasInfoAppDataMorlit(this, 754)),
      closing_(new DBasInfoAppDataSendrik(this, 755)) {
    setButtonTexts("&OK", "&Avbryt");
    basInfo_->setPages(tax_, companies_, closing_);
    tax_->setBasInfoPage(basInfo_);
    companies_->setBasInfoPage(basInfo_);
    closing_->setBasInfoPage(basInfo_);
}

// After OK or Avbryt this is a second release, so releasing must bear a call when no lock is held.
DBasInfoAppData::~DBasInfoAppData() {
    // Every way out releases the lock, also a notebook deleted without being ended.
    basInfo_->releaseKlientLock();
}

void DBasInfoAppData::setDataBase(CDataBase* database) {
    database_ = database;
    basInfo_->setDataBase(database);
}

void DBasInfoAppData::setRegisterRows(CKlientRegisterRows* rows) {
    registerRows_ = rows;
    basInfo_->setRegisterRows(rows);
}

void DBasInfoAppData::setStaffList(CTextList* staff) {
    staff_ = staff;
    basInfo_->setStaffList(staff);
}

void DBasInfoAppData::setHost(CKlientNotebookHost* host) {
    basInfo_->setHost(host);
}

void DBasInfoAppData::readKlient(const RWCString& key) {
    basInfo_->loadKlient(key);
}

void DBasInfoAppData::setKeyFieldsReadOnly(bool readOnly) {
    for (int id : {dlg752::kForsta, dlg752::kForegaende, dlg752::kNasta, dlg752::kSista, dlg752::kNyKlient,
                   dlg752::kGaTillAnnanKlient, dlg752::kNyRam, dlg752::kIkon}) {
        basInfo_->setControlShown(id, !readOnly);
    }
    // Hides the tax page's moves but has no branch that shows them again, unlike the basic page's
    // buttons above, which follow the flag both ways.
    if (readOnly) {
        for (int id : {dlg753::kForsta, dlg753::kForegaende, dlg753::kNasta, dlg753::kSista,
                       dlg753::kGaTillAnnanKlient}) {
            tax_->setControlShown(id, false);
        }
    }
    keyFieldsHidden_ = readOnly ? 1 : 0;
    if (zControl* number = basInfo_->control(dlg752::kPersonOrgNr)) {
        number->widget()->setFocus(Qt::OtherFocusReason);
    }
}

void DBasInfoAppData::setSelectedRow(int row) {
    basInfo_->setSelectedRow(row);
}

void DBasInfoAppData::showPage(int resourceId) {
    for (zDialogPage* page : pages()) {
        if (page->resourceId() == resourceId) {
            setCurrentPage(page);
        }
    }
}

bool DBasInfoAppData::programChanged() const {
    return tax_->getChanged() != 0 || companies_->getChanged() != 0 || closing_->getChanged() != 0;
}

bool DBasInfoAppData::isChanged() const {
    return basInfo_->getBasicChanged() != 0 || programChanged();
}

// Answers 0 when the notebook may end and 1 when it stays open. Where it answers 1 the client's
// lock is kept, as the user goes on working with the client.
int DBasInfoAppData::onOk() {
    // Cleared on each OK, so that okAndEnd judges this attempt and not an earlier one.
    saveFailed_ = false;
    if (basInfo_->getXField(dlg752::kPersonOrgNr).isNull()) {
        services().messageBox("Du måste lägga in ett person/organisationsnummer innan du kan trycka OK."_cp,
                              kBoxCaption, MB_ICONWARNING);
        return 1;
    }
    // A client shown read-only ends without a question and without a write.
    if (basInfo_->writesNothing()) {
        basInfo_->releaseKlientLock();
        return 0;
    }
    const bool program = programChanged();
    // Asked only when no program page is changed. Ja answers 1, which takes the user back to the
    // pages to fill in a program; Nej goes on to the save.
    if (!program && basInfo_->askLinkToProgram()) {
        return 1;
    }
    if (basInfo_->getBasicChanged() == 0 && !program) {
        basInfo_->releaseKlientLock();
        return 0;
    }
    // A save that stores nothing keeps the notebook open with everything the user typed.
    if (!basInfo_->saveKlient()) {
        saveFailed_ = true;
        return 1;
    }
    basInfo_->setNewKlientMode(0);
    if (CKlientNotebookHost* host = basInfo_->host(); host && host->startPageIsActive()) {
        host->reopenStartPage();
    }
    basInfo_->releaseKlientLock();
    return 0;
}

int DBasInfoAppData::onCancel() {
    // A number already set by the agreed-services form is kept; otherwise the caller gets the
    // client the notebook opened.
    if (basInfo_->getResultPersonalNo().isNull()) {
        basInfo_->setResultPersonalNo(basInfo_->getOpenedPersonalNo());
    }
    basInfo_->releaseKlientLock();
    if (registerRows_) {
        registerRows_->reloadRows();
    }
    return 0;
}

void DBasInfoAppData::okAndEnd() {
    // onOk also answers 1 for a missing number and for Ja to the program question; saveFailed_
    // tells a failed save from these two, after which the notebook ends and the destructor
    // releases the lock.
    if (onOk() != 0 && saveFailed_) {
        return;
    }
    done(Accepted);
}

// The caller owns the notebook returned. The database must be set before readKlient, since without
// it the page has no store to load from, and the staff list and host before it too, since the
// program pages fill their lists while loading.
DBasInfoAppData* prepareKlientNotebook(const CKlientNotebookRequest& request) {
    auto notebook = std::make_unique<DBasInfoAppData>(request.parent);
    notebook->setCaption("Läser in information från databas. Var god dröj..."_cp);
    notebook->setRegisterRows(request.registerRows);
    notebook->setDataBase(request.database);
    notebook->setStaffList(request.staff);
    notebook->setHost(request.host);
    DBasInfoAppDataBasInfo* page = notebook->basInfoPage();
    if (request.oneClientOnly) {
        notebook->setKeyFieldsReadOnly(true);
    }
    notebook->readKlient(request.key);
    // Done after the load, because loading the empty key enables the number field again.
    if (request.numberDisabled) {
        page->setControlEnabled(dlg752::kPersonOrgNr, false);
    }
    if (request.selectedRow != 0) {
        notebook->setSelectedRow(request.selectedRow);
    }
    notebook->showPage(request.firstPage);
    notebook->setCaption("Basinformation");
    page->setCallerOpensForms(request.callerOpensForms);
    page->setNewKlientMode(request.newKlientMode);
    // Comes last, as the two buttons follow the number that the load put in the field.
    page->enableKlientButtons();
    return notebook.release();
}

CKlientNotebookResult klientNotebookResult(const DBasInfoAppData& notebook) {
    CKlientNotebookResult result;
    const DBasInfoAppDataBasInfo* page = notebook.basInfoPage();
    result.changed = notebook.isChanged();
    // After a plain OK no result number has been set, so the number on the page is used.
    result.resultNo =
        page->getResultPersonalNo().isNull() ? page->getPersonalNo() : page->getResultPersonalNo();
    result.selectedRow = page->getSelectedRow();
    result.letterRequested = page->getLetterRequested();
    result.firmRoutinesRequested = page->getFirmRoutinesRequested();
    result.letterKind = page->getLetterKind();
    result.taxStatus = notebook.taxPage()->getStatus();
    result.taxStatusDate = notebook.taxPage()->getStatusDatum();
    result.deferral = notebook.taxPage()->getAnstand();
    result.closingStatus = notebook.closingPage()->getStatus();
    result.closingStatusDate = notebook.closingPage()->getStatusDatum();
    return result;
}

CKlientNotebookResult runKlientNotebook(const CKlientNotebookRequest& request) {
    // The pointer deletes the notebook after the result has been copied from it.
    std::unique_ptr<DBasInfoAppData> notebook(prepareKlientNotebook(request));
    notebook->runModal();
    return klientNotebookResult(*notebook);
}
