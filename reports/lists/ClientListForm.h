#pragma once
// What the client lists of the Reports menu share on top of the paged-list helper: the database
// object of the main window, the rows of a statement read with NULL as the empty text (a failure
// shows the error box and leaves the list empty), the choices of staff members, the conditions
// that compare staff initials and program keys without regard to letter case, and the row link
// that opens a row's client in the notebook and shows the row anew from the database.

#include "reports/PagedList.h"

#include "db/TableOps.h"
#include "platform/rw/RWCStringList.h"
#include "platform/rw/cp1252Literal.h"

#include <initializer_list>

class CDataBase;

class CClientListForm : public CRvForm {
public:
    static constexpr const char* kAllStaff = "Alla handläggare"_cp;
    static constexpr const char* kWaitCaption = "Läser in information från databas. Var god dröj..."_cp;
    static constexpr const char* kLinkText = "Ändra"_cp;

protected:
    CClientListForm(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo,
                    CPagedListLayout layout);

    // The main window's database object, or null.
    static CDataBase* database();

    // The rows of the statement; no rows after a failure, which the error box names.
    static CListRows readRows(const RWCString& operation, const RWCString& statement,
                              const BoundValues& values);

    // Appends copies of the texts to a choice list.
    static void appendChoices(RWCStringDlist* list, std::initializer_list<const char*> texts);
    // "Alla handläggare", the empty entry, then the staff initials (asked twice when the first
    // answer is no list).
    static void appendStaffChoices(RWCStringDlist* list);

    // The condition "the column holds these initials", letter case and surrounding blanks aside
    // (NULL is the empty text), with its one parameter; so the summary's grouping and the lists'
    // filters agree on every engine.
    static RWCString staffEquals(const char* column);
    // The condition "APPDATA.ProgramName is this key", letter case aside, with its one parameter.
    static RWCString programEquals();

    // Whole numbers of the texts of a row (NULL read as the empty text is 0).
    static std::int32_t wholeNumber(const RWCString& text);

    // The row link of the clicked field: nothing for a field that is no link or a row without a
    // client; else the notebook on the client at `page`, and unless the notebook opened another
    // form, the row written anew by `rewriteRow(clientNo, copyNo, row)`. True when the row was
    // written anew.
    bool editRowClient(std::int32_t fieldId, std::int32_t page);
    virtual void rewriteRow(const RWCString& clientNo, std::int32_t copyNo, std::int32_t row) = 0;

    CPagedList list_;
};
