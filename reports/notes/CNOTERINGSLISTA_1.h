#pragma once
// The controller of form 452, the notes of every client that is not archived and the notes on
// staff level, newest first, 33 a copy, filtered by staff member, kind and dates; each row edits
// or deletes its note, and a button adds one. Form 453, the notes of one client, is the same list
// with a client condition (CNOTLISTAKLIENT_1).

#include "reports/CRvForm.h"
#include "reports/PagedList.h"

class CMyADODataBase;

class CNOTERINGSLISTA_1 : public CRvForm {
public:
    CNOTERINGSLISTA_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    // A row's pictures act on a click and say what they do.
    std::int32_t fieldHover(std::int32_t fieldId) override;
    std::int32_t getFieldHelpText(std::int32_t fieldId, RWCString* text) override;

    // Runs the query with the filters of copy 1 and writes the rows over the copies.
    void fillNotes();

protected:
    bool isClientList() const { return formNo_ == 453; }
    std::int32_t id(std::int32_t field) const { return formNo_ * 1000000 + field; }

private:
    CMyADODataBase* database() const;
    // Clears the computed mark and fills again.
    void refill();
    void switchTo(std::int32_t otherFormNo);
    void addNote();

    std::int32_t formNo_;
    CPagedList list_;
};
