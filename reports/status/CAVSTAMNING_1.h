#pragma once
// The controller of form 814, the reconciliation list: for one interval, period, year and staff
// member, a row per client with an active task of the interval and up to five task columns,
// 33 rows a copy; an entry typed into a cell is stored at once for the client, task and period.

#include "reports/CRvForm.h"
#include "reports/PagedList.h"

class CMyADODataBase;

class CAVSTAMNING_1 : public CRvForm {
public:
    CAVSTAMNING_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t closing() override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override;

    void fillReport();

    // The PAMINNELSESTATUS column (1 ... 12) of a period text: a month's, a quarter's last month's,
    // 12 for a year; 0 for any other text.
    static int periodMonth(const RWCString& period);

private:
    CMyADODataBase* database() const;
    void storeFilters();
    void storeEntry(std::int32_t cellId);

    CPagedList list_;
    // The cells of the own copy that show a client's entry, and so take one.
    std::vector<std::int32_t> editableCells_;
};
