#pragma once
// The controller of form 130, the register of deferrals: the active clients' tax-return rows by
// staff member, status, deferral kind and two date ranges, in the order kept in the settings,
// 33 a copy; a row's "Ändra" opens the client on the notebook's tax-return page.

#include "reports/lists/ClientListForm.h"

#include "platform/rw/cp1252Literal.h"

class CSAMKLIEN_1 : public CClientListForm {
public:
    CSAMKLIEN_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    std::int32_t recalculate() override;
    // The choices and ranges; a malformed range is refused with a message and emptied.
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    // Keeps the sort order in the settings.
    std::int32_t closing() override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t fieldHover(std::int32_t fieldId) override;
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override;

    static constexpr const char* kBadRange = "Felaktigt datum. Ni måste ange formatet 'ÅÅÅÅMMDD-ÅÅÅÅMMDD'"_cp;

private:
    void fill();
    void refresh();
    void storeSort();
    void writeRow(const std::vector<RWCString>& row, std::int32_t copyNo, std::int32_t rowNo);
    void rewriteRow(const RWCString& clientNo, std::int32_t copyNo, std::int32_t row) override;
};
