#pragma once
// The controller of form 451, the to-do list: the notes whose reminder date has come, or comes
// within a chosen number of days, for one client or all and one staff member or all, latest
// first, 33 a copy; each row opens its note in the note dialog or deletes it.

#include "reports/CRvForm.h"
#include "reports/PagedList.h"

class CMyADODataBase;

class CATTGORALISTA_1 : public CRvForm {
public:
    CATTGORALISTA_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    // A row's pictures act on a click and say what they do.
    std::int32_t fieldHover(std::int32_t fieldId) override;
    std::int32_t getFieldHelpText(std::int32_t fieldId, RWCString* text) override;

    // Runs the query with the filters of copy 1 and writes the rows over the copies.
    void fillReport();

private:
    CMyADODataBase* database() const;
    void showStaffName();
    void refill();

    CPagedList list_;
};
