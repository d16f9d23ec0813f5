/*
 * Routes a report form's button commands to an overridable handler, walks and reads form copies,
 * and runs the client notebook through the report host. Control enters at handleEvent, which lets
 * the inherited handling run before runCommand. The notebook path runs the dialog to its end, then
 * passes its result to openRequestedClientForm. The host pointer may be null, so it is tested
 * before each use.
 */
#include "reports/CRvForm.h"

#include "db/CDataBase.h"

CRvForm::CRvForm(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CTqForm(collection, formKey, copyNo) {}

std::int32_t CRvForm::runCommand(std::int32_t, std::int32_t) {
    return 0;
}

std::int32_t CRvForm::handleEvent(RequestRecord& event) {
    const std::int32_t answer = CTqForm::handleEvent(event);
    // Read after the inherited call, which gets the event by reference and may change it. Id 14105
    // reaches runCommand as 5.
    const std::int32_t id = event.id;
    if (id >= kFirstCommand && id <= kLinkCommand) {
        runCommand(id - kFirstCommand, 0);
        return 1;
    }
    return answer;
}

std::int32_t CRvForm::getLastCopy(std::int32_t formNo) const {
    return collection().getLastCopy(formNo);
}

void CRvForm::setField3OfLaterCopies(std::int32_t formNo, double value) {
    // Form 110 gives 110000003. The product fits 32 bits up to form number 2147.
    const std::int32_t fieldId = formNo * 1000000 + 3;
    for (std::int32_t copy = getFirstCopy(formNo); copy != 0; copy = getNextCopy(formNo, copy)) {
        if (copy > 1) {
            setField(fieldId, value, copy);
        }
    }
}

RWCString CRvForm::joinFieldTexts(std::int32_t firstId, std::int32_t secondId, std::int32_t copyNo) const {
    const bool first = isFieldSet(firstId, copyNo) != 0;
    const bool second = isFieldSet(secondId, copyNo) != 0;
    if (first && second) {
        return getXField(firstId, copyNo) + ", " + getXField(secondId, copyNo);
    }
    if (first) {
        return getXField(firstId, copyNo);
    }
    return second ? getXField(secondId, copyNo) : RWCString();
}

bool CRvForm::openRequestedClientForm(bool engagementLetterWanted, bool firmRoutinesWanted,
                                      std::int32_t letterKind, const RWCString& clientKey) {
    CReportHost* host = reportHost();
    if (engagementLetterWanted) {
        // A letter request wins over the firm routines. The answer stays true even with a null
        // host, because it reports the request and not an opened window.
        if (host && letterKind == 1) {
            host->openRekoForKlient(clientKey);
        } else if (host && letterKind == 2) {
            host->openReko2ForKlient(clientKey);
        }
        return true;
    }
    if (firmRoutinesWanted) {
        if (host) {
            host->openByrarutinerForKlient(clientKey);
        }
        return true;
    }
    return false;
}

CClientNotebookResult CRvForm::editClientInNotebook(const RWCString& clientNo, std::int32_t page,
                                                    const RWCString& waitCaption, bool& openedForm) {
    openedForm = false;
    CReportHost* host = reportHost();
    // A null host yields a null database, so the one test below also guards the later use of host.
    CDataBase* database = host ? host->database() : nullptr;
    if (!database) {
        return {};
    }
    // A report opens the one client it shows and opens the forms the user asks for itself.
    CKlientNotebookRequest request;
    request.key = clientNo;
    request.waitCaption = waitCaption;
    request.firstPage = page != 0 ? page : 752;
    request.staff = database->getAcountantNameList();
    request.callerOpensForms = 2;
    request.oneClientOnly = true;
    const CClientNotebookResult result = host->runClientNotebook(request);
    openedForm = openRequestedClientForm(result.engagementLetterWanted, result.firmRoutinesWanted,
                                         result.letterKind, clientNo);
    return result;
}

std::int32_t CRvForm::recalculateWithoutExport() {
    // The base runs first, so the disabling overrides whatever state it leaves the command in.
    const std::int32_t answer = CTqForm::recalculate();
    if (CReportHost* host = reportHost()) {
        host->enableCommand(kExportToExcelCommand, false);
    }
    return answer;
}
