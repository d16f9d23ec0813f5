// The form scripting interface: its answers to the page view's events, the field help texts, the
// requests to the main window, the client of the open document and the checks of entered values.

#include "forms/model/CTqForm.h"

#include "forms/model/CMainWindowRequests.h"
#include "forms/model/CPrivatePart.h"
#include "forms/model/FieldTypes.h"
#include "forms/model/FormModelEnvironment.h"
#include "forms/model/PageFiles.h"

#include "core/Dates.h"
#include "core/NumberText.h"
#include "core/PersonalNo.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"
#include "platform/win/AtomicFile.h"

#include <sstream>
#include <string>

namespace {

// Answers the page view's events by adding this class's own work to what the CFormControl versions
// do, and by handing requests on to the main window and the services. A change of a field updates
// marks before the base class sees it; entering a field puts its help text in the status text.
// Everything that needs the main window looks it up at the time of the call and falls back to 0,
// an empty text or no action when there is none. The validating methods read a field through
// getXField, report a bad entry in a message and write the result back with setField.
constexpr const char* kDateHint = "Format åååå-mm-dd. Skriv 'D' för dagens datum."_cp;

// The key of a field's line in the help file: P_<form key>_<page ordinal>_<field number>.
RWCString helpKey(std::int32_t fieldId) {
    // The middle part is the page's rank among the form's installed control files, not digits of
    // the page key: with pages 180001 and 180003 on disk, 180003 has ordinal 2. Adding or removing
    // a page file therefore changes the keys of the pages after it.
    return "P_" + formEntryToString(formNoOfFieldId(fieldId), 1, 0) + "_" +
           intToString(pageOrdinalOfKey(pageNoOfFieldId(fieldId))) + "_" +
           intToString(fieldNoOfFieldId(fieldId));
}

// Looks the key up in "textinfo.txt": the first line whose name (the first run of characters that
// are neither blanks nor "=") is the key gives the text between its first two double quotes. The
// file is read as plain 8-bit text; the text stays as it was when the file is missing or has no such
// line.
void readHelpText(const RWCString& key, RWCString& text) {
    // The file is read anew at each lookup, so an edited help file takes effect without a restart.
    std::istringstream in(
        win::readWholeFile((formModelEnvironment().programFolder / "textinfo.txt").string()).bytes);
    std::string line;
    while (in && std::getline(in, line)) {
        // The string stream does not translate line ends, so a CR would otherwise stick to a name
        // that ends the line, or to a text without a closing quote.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t start = line.find_first_not_of(" =");
        if (start == std::string::npos) {
            continue;
        }
        const std::size_t end = line.find_first_of(" =", start);
        // The whole name is compared, not a prefix: the key P_1_1_1 does not match a line for
        // P_1_1_10. A name that runs to the end of the line is compared to its end.
        if (line.compare(start, end == std::string::npos ? std::string::npos : end - start, key.std()) != 0) {
            continue;
        }
        const std::size_t open = line.find('"');
        if (open != std::string::npos) {
            const std::size_t close = line.find('"', open + 1);
            // For a = "b" the quotes are at 4 and 6, which gives one character from position 5.
            // Without a closing quote the text is the rest of the line.
            text = line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        }
        // The search ends at the first line with the key even when it has no quote; a later line
        // with the same key is not looked at.
        return;
    }
}

} // namespace

std::int32_t CTqForm::fieldChanged(std::int32_t fieldId) {
    // The qualified call picks this class's version even if a subclass overrides
    // fieldChangedByClick.
    return CTqForm::fieldChangedByClick(fieldId);
}

// The busy_ flag holds back only the user-changed mark; the mark of form 300 and the base class's
// handling do not depend on it. The base call must stay qualified, since a plain fieldChanged
// would come straight back here.
std::int32_t CTqForm::fieldChangedByClick(std::int32_t fieldId) {
    if (findFormNoInGroup(collection_, 1) != 0) {
        setFormUpToDate(300, 1, 0);
    }
    if (!busy_) {
        markFieldUserChanged(fieldId, 1);
    }
    return CFormControl::fieldChanged(fieldId);
}

// The answer is the base class's alone; the help text does not affect it. With a flag other than 0
// the status text is set even if the help stays empty.
std::int32_t CTqForm::fieldEntered(std::int32_t fieldId, std::int32_t otherFieldId, std::int32_t flag) {
    const std::int32_t answer = CFormControl::fieldEntered(fieldId, otherFieldId, flag);
    if (flag != 0) {
        RWCString help;
        getFieldHelpText(fieldId, &help);
        setStatusText(help);
    }
    return answer;
}

// The two toggles answer 1 whether or not the field exists, so 1 means that the code was handled.
// An unknown code answers 0, the same as a "no" from one of the tests.
std::int32_t CTqForm::fieldFlagRequest(std::int32_t fieldId, std::int32_t code) {
    switch (static_cast<std::uint32_t>(code)) {
    case PROCESS_IS_FIELD_MARKED:
        return isFieldMarked(fieldId);
    case PROCESS_TOGGLE_FIELD_MARK:
        toggleFieldMark(fieldId);
        return 1;
    case PROCESS_IS_FIELD_HIDDEN:
        return isFieldHidden(fieldId);
    case PROCESS_TOGGLE_FIELD_HIDDEN:
        toggleFieldHidden(fieldId);
        return 1;
    case PROCESS_HAS_CALC_HELP:
        return hasFieldCalcHelp(fieldId);
    default:
        return 0;
    }
}

// Sources in rising priority: the base class's text, the date hint, the help file. The base class
// fills the text first and its answer stands only when the other two give nothing. The hint needs
// an enabled date field, and isFieldEnabled answers 0 without a main window, so no hint appears
// then.
std::int32_t CTqForm::getFieldHelpText(std::int32_t fieldId, RWCString* text) {
    const std::int32_t answer = CFormControl::getFieldHelpText(fieldId, text);
    RWCString help;
    readHelpText(helpKey(fieldId), help);
    if (help.isNull() && isDateField(fieldId) && isFieldEnabled(fieldId)) {
        help = kDateHint;
    }
    if (help.isNull()) {
        return answer;
    }
    if (text) {
        *text = help;
    }
    return 1;
}

std::int32_t CTqForm::getFieldText(std::int32_t fieldId, RWCString* text) {
    const CFieldItem* field = fieldOf(fieldId, 0);
    if (!field) {
        return CFormControl::getFieldText(fieldId, text);
    }
    if (text) {
        *text = field->Text;
    }
    return 1;
}

// The copy number is resolved before it is posted, so the message carries the resolved copy and
// not the one the caller gave.
void CTqForm::notifyFieldChanged(std::int32_t fieldId, std::int32_t copyNo, std::int32_t) const {
    if (busy_) {
        return;
    }
    if (CMainWindowRequests* window = mainWindowRequests()) {
        window->postMessage(MESSAGE_SHOW_FIELD, resolveCopy(copyNo), fieldId);
    }
}

// An answer of 0 can come from the window or mean that there is no window; callers cannot tell the
// two apart.
std::int32_t CTqForm::sendRequest(std::uint16_t id, std::int32_t data, std::int32_t extra) const {
    CMainWindowRequests* window = mainWindowRequests();
    if (!window) {
        return 0;
    }
    RequestRecord request;
    request.data = data;
    request.id = id;
    request.extra = extra;
    return window->handleCommand(request);
}

std::int32_t CTqForm::isFieldEnabled(std::int32_t fieldId) const {
    return sendRequest(REQUEST_IS_FIELD_ENABLED, fieldId, 0);
}

void CTqForm::enableField(std::int32_t fieldId, std::int32_t state) const {
    sendRequest(REQUEST_ENABLE_FIELD, fieldId, state);
}

void CTqForm::enableFields(std::int32_t state, std::initializer_list<std::int32_t> fieldIds) const {
    forEachListed(fieldIds, [&](std::int32_t id) { enableField(id, state); });
}

void CTqForm::setStatusText(const RWCString& text) const {
    services().statusText(text);
}

void CTqForm::setProgress(float percentage) const {
    services().progress(percentage);
}

namespace {

const CPrivatePart* openClient() {
    const CMainWindowRequests* window = mainWindowRequests();
    return window ? window->privatePart() : nullptr;
}

} // namespace

RWCString CTqForm::getClientPersonNo() const {
    const CPrivatePart* client = openClient();
    return client ? client->getPersonNo() : RWCString();
}

RWCString CTqForm::getClientName() const {
    const CPrivatePart* client = openClient();
    return client ? client->getName() : RWCString();
}

double CTqForm::getClientExtra27() const {
    const CPrivatePart* client = openClient();
    return client ? client->getExtra27() : 0.0;
}

RWCString CTqForm::getMainTaxForm(const RWCString& personalNo) const {
    return mainTaxFormOf(personalNo);
}

// An empty field passes without a message, because isFieldSet is asked first. A bad date is
// reported and then cleared.
void CTqForm::validateDate(std::int32_t fieldId, std::int32_t copyNo) {
    if (isFieldSet(fieldId, copyNo) && !isValidDate(getXField(fieldId, copyNo))) {
        // The pages write their dates with hyphens: the message names that form.
        showMessage("Felaktigt datum (ÅÅÅÅ-MM-DD)."_cp, MB_ICONWARNING, 0);
        setField(fieldId, RWCString(), copyNo);
    }
}

// A bad number is reported but left in the field for correction, unlike a bad date. A valid one is
// written back in the form formatPersonalNo gives it.
void CTqForm::validatePersonNo(std::int32_t fieldId, std::int32_t copyNo) {
    const RWCString text = getXField(fieldId, copyNo);
    if (text.isNull()) {
        return;
    }
    if (!isValidPersonalNo(text)) {
        showMessage("Felaktigt person/organisationsnummer.", MB_ICONWARNING, 0);
        return;
    }
    setField(fieldId, formatPersonalNo(text), copyNo);
}

void CTqForm::validateFiscalYear(std::int32_t fieldId) {
    const RWCString text = getXField(fieldId);
    int endNotBefore = 1;
    // isValidDateRange also reports through endNotBefore, so the order of the two dates is judged
    // only after the range itself has passed. A period that is too long gets a message but keeps
    // its text; the two earlier cases clear the field.
    if (!isValidDateRange(text, endNotBefore)) {
        showMessage("Felaktigt datum (ÅÅÅÅMMDD-ÅÅÅÅMMDD)."_cp, MB_ICONWARNING, 0);
        setField(fieldId, RWCString());
    } else if (!endNotBefore) {
        showMessage("Räkenskapsårets slutdag är före räkenskapsårets startdag."_cp, MB_ICONWARNING, 0);
        setField(fieldId, RWCString());
    } else if (!isValidFiscalPeriod(text)) {
        showMessage("För långt räkenskapsår"_cp, MB_ICONWARNING, 0);
    }
}
