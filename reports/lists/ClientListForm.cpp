/*
 * Gives the client lists their shared database access, staff choices, SQL comparisons and row
 * link. A list builds its statement with staffEquals and programEquals, binds one value for each
 * of them and reads the rows through readRows. When a row's link is clicked, editRowClient finds
 * the row through list_, runs the notebook and hands the row to the list's own rewriteRow.
 */
#include "reports/lists/ClientListForm.h"

#include "reports/ReportSettings.h"

#include "core/CTextList.h"
#include "core/NumberText.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

#include <utility>

namespace {

// TRANSLATE pairs the two alphabets by position, so they must keep the same length and order: 'ÅB'
// becomes 'Åb', with the Å untouched.
constexpr const char* kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* kLower = "abcdefghijklmnopqrstuvwxyz";

// The text with the letters A-Z in lower case, as the staff summary groups initials: the file
// database's LOWER does exactly that; the server's would lower other letters too.
RWCString asciiLower(const RWCString& expression) {
    if (reportsUseFileDatabase()) {
        return "LOWER(" + expression + ")";
    }
    return "TRANSLATE(" + expression + ", '" + kUpper + "', '" + kLower + "')";
}

} // namespace

CClientListForm::CClientListForm(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo,
                                 CPagedListLayout layout)
    : CRvForm(collection, formKey, copyNo), list_(*this, std::move(layout)) {}

CDataBase* CClientListForm::database() {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

// No database and a failed read both give an empty result, so a caller cannot tell either from a
// statement that matched nothing.
CListRows CClientListForm::readRows(const RWCString& operation, const RWCString& statement,
                                    const BoundValues& values) {
    CDataBase* db = database();
    if (!db) {
        return {};
    }
    std::optional<CListRows> rows = readListRows(*db, operation, statement, values);
    return rows ? std::move(*rows) : CListRows();
}

void CClientListForm::appendChoices(RWCStringDlist* list, std::initializer_list<const char*> texts) {
    if (!list) {
        return;
    }
    for (const char* text : texts) {
        list->append(new RWCString(text));
    }
}

void CClientListForm::appendStaffChoices(RWCStringDlist* list) {
    if (!list) {
        return;
    }
    appendChoices(list, {kAllStaff, ""});
    CDataBase* db = database();
    if (!db) {
        return;
    }
    CTextList* staff = db->getAcountantNameList();
    if (!staff) {
        staff = db->getAcountantNameList();
    }
    if (staff) {
        for (const RWCString* initials : staff->list()) {
            list->append(new RWCString(*initials));
        }
    }
}

// Both sides get the same treatment, so a stored ' AB ' equals a chosen 'ab', and a NULL column
// equals the empty choice.
RWCString CClientListForm::staffEquals(const char* column) {
    return asciiLower("TRIM(COALESCE(" + RWCString(column) + ", ''))") + " = " + asciiLower("TRIM(?)");
}

// Only the column is lowered here, so the value bound to the mark has to be in lower case already.
RWCString CClientListForm::programEquals() {
    return asciiLower("APPDATA.ProgramName") + " = ?";
}

std::int32_t CClientListForm::wholeNumber(const RWCString& text) {
    return stringToInt(text);
}

bool CClientListForm::editRowClient(std::int32_t fieldId, std::int32_t page) {
    const std::int32_t row = list_.rowOfLink(fieldId);
    if (row < 0) {
        return false;
    }
    const std::int32_t keyId = list_.fieldId(list_.layout().keyField, row);
    const RWCString clientNo = getXField(keyId);
    // The link counts only while it shows its text, so a row that has a key but no link text opens
    // nothing.
    if (clientNo.isNull() || getXField(fieldId) != list_.layout().linkText) {
        return false;
    }
    bool openedForm = false;
    editClientInNotebook(clientNo, page, kWaitCaption, openedForm);
    if (openedForm) {
        return false;
    }
    // The notebook's result is not looked at: the row is read again even if nothing was changed
    // there.
    rewriteRow(clientNo, getCopyNo(), row);
    return true;
}
