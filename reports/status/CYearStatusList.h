#pragma once
// The shared controller of the status lists of the year's work by client: the tax returns
// (form 136) and the closing of accounts (form 137). For every client that is not archived and has
// a row of the program it lists, 33 rows a copy, the customer number, the client key, the name,
// the staff member, the status with its date and the end of the fiscal year. Filters of staff,
// status, filing period or month range of fiscal-year ends and the engagement letter narrow the
// list; a row's link opens the client in the notebook on the program's page.

#include "reports/CRvForm.h"
#include "reports/PagedList.h"

#include <memory>
#include <optional>
#include <vector>

class CYearStatusList : public CRvForm {
public:
    enum class Kind { TaxReturns, Closing };

    CYearStatusList(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo, Kind kind);
    ~CYearStatusList() override;

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t fieldHover(std::int32_t fieldId) override;
    std::int32_t closing() override;
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override;

    // Reads the list with the filters of copy 1.
    void fillRows();
    // The list's rows as the filters select them, or the row of one client only; none after an
    // error.
    std::optional<CListRows> readRows(const RWCString& onlyKey);
    // The row fields that the rows fill, in the order of their columns.
    std::vector<std::int32_t> rowColumns() const;

private:
    std::int32_t id(std::int32_t field) const { return formNo_ * 1000000 + field; }
    bool isClosing() const { return kind_ == Kind::Closing; }
    void storeFilters();
    void openClient(std::int32_t row);

    Kind kind_;
    std::int32_t formNo_;
    std::unique_ptr<CPagedList> list_;
};
