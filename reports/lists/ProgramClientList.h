#pragma once
// What the comments list (form 150) and the telephone list (form 140) share: the choices of a
// program, a staff member, a status and an order on copy 1, the rows of the program's clients
// 33 a copy with the link "Ändra" that opens a row's client in the notebook, and the print link.
// The two differ in their columns, their program choices and the comments list's basic mode.

#include "reports/lists/ClientListForm.h"

class CProgramClientList : public CClientListForm {
public:
    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    // Copy 1's choices and their defaults on every copy; the list on copy 1 while it is not computed.
    std::int32_t recalculate() override;
    // A change of a choice fills the list anew.
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t fieldHover(std::int32_t fieldId) override;
    // A row's client in the notebook, or the print link.
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override;

protected:
    // The list's own rules.
    struct CKind {
        std::int32_t formNo;
        // The fields of a row's texts in the order of the statement's columns.
        std::vector<std::int32_t> columns;
        std::vector<const char*> programs;
        // The comments list: its basic mode and its check box "only clients with a comment".
        bool comments;
    };
    CProgramClientList(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo, CKind kind);

    static constexpr const char* kBasicData = "Basinformation";

    // The statement of the active clients' rows, its columns in the order of `columns`: in basic
    // mode of BASINFO alone, else of the program whose key is its one parameter; conditions follow
    // with " AND ".
    virtual RWCString statement(bool basicMode) const = 0;
    // What a row's edit does after the row was shown anew.
    virtual void afterRowEdit() {}

    std::int32_t field(std::int32_t number) const { return kind_.formNo * 1000000 + number; }
    bool basicMode() const;

private:
    void fill();
    void rewriteRow(const RWCString& clientNo, std::int32_t copyNo, std::int32_t row) override;

    CKind kind_;
};
