#pragma once
// The shared controller of the status lists by due date: the VAT returns (form 813) and the
// employer declarations (form 811). For the period of the chosen due date it lists, 33 rows a
// copy, the clients whose engagement letter covers the work, with what REDOVISNINGSKATTEDEKL holds
// of the period: material handed in, ready, filed, the VAT kind and the comment. A selection, a
// staff filter and a sort narrow and order the list; a row's link hands the client to the
// client's work sheet (form 816 or 817). The four choices are kept in settings.

#include "reports/CRvForm.h"
#include "reports/PagedList.h"
#include "reports/StatusPeriods.h"

#include "core/SettingsKeys.h"

#include <memory>

class CDueDateStatusList : public CRvForm {
public:
    enum class Kind { Vat, Payroll };

    CDueDateStatusList(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo, Kind kind);
    ~CDueDateStatusList() override;

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t fieldHover(std::int32_t fieldId) override;
    std::int32_t closing() override;

    // Reads the clients of the chosen period and writes the rows of every copy.
    void fillRows();

    // The statement of the list and its bound values for a due date of the calendar, the
    // selection, the staff filter and the sort; its columns are those of the rows. Public for the
    // benchmark, which runs the same statement through the engine's own interface.
    struct CStatement {
        RWCString text;
        BoundValues values;
    };
    static CStatement statement(Kind kind, const CDueDate& dueDate, const RWCString& selection,
                                const RWCString& staff, const RWCString& sort);
    // The rows the list shows of the statement's rows: one per client, the first of its rows, and
    // for a whole-year VAT entry the row of the period that ends the client's fiscal year in that
    // year, kept when its values still meet the selection.
    static CListRows rowsOf(Kind kind, const CDueDate& dueDate, const RWCString& selection,
                            const CListRows& read);

private:
    std::int32_t id(std::int32_t field) const { return formNo_ * 1000000 + field; }
    bool isVat() const { return kind_ == Kind::Vat; }
    const SettingKey& dueDateKey() const;
    const SettingKey& selectionKey() const;
    const SettingKey& staffKey() const;
    const SettingKey& sortKey() const;
    void openClientSheet(std::int32_t row);

    Kind kind_;
    std::int32_t formNo_;
    std::unique_ptr<CPagedList> list_;
};
