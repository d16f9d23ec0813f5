#pragma once
// The shared controller of a client's monthly work sheets, the VAT periods (form 816) and the
// employer-declaration periods (form 817): the client and the month range in the header, one row
// per period of REDOVISNINGSKATTEDEKL over copies of 33 rows, each allowed cell written back to its
// row at once and a cell the client's services or VAT kind forbid refused, printing, the import
// of the filed dates and the way to the status report of the kind.

#include "reports/CRvForm.h"
#include "reports/status/PeriodSheetRules.h"

#include "core/SettingsKeys.h"

class CPagedList;

class CPeriodSheet : public CRvForm {
public:
    enum class Kind { Vat, Payroll };

    CPeriodSheet(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo, Kind kind);
    ~CPeriodSheet() override;

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t closing() override;

    // Fills the rows of every copy with the client's periods of the range; with `notify` the
    // main window then shows the form's field 911.
    void fillPeriodTable(bool notify);
    // The import of the filed dates of the client from the administration program's file.
    std::int32_t importSkatteuppgifter();
    // "Uppdrag" for the sheet's client: the engagement letter or the firm routines the user asked
    // for, or the sheet read again.
    void editEngagement(const RWCString& key);

private:
    std::int32_t id(std::int32_t field) const { return formNo_ * 1000000 + field; }
    bool isVat() const { return kind_ == Kind::Vat; }
    // The header's client from its name (611) or its key (612).
    void clientChosen(bool byName);
    void storeRange();
    void clearRows();
    void enableRows(std::int32_t copyNo, const std::vector<CPeriodRow>& rows, std::int32_t firstIndex);
    // A typed cell of a row: written when the rules allow it, else refused with the stored value
    // put back.
    void rowCellChanged(std::int32_t fieldId, std::int32_t row, std::int32_t digit);
    void command(std::int32_t fieldNo);

    Kind kind_;
    std::int32_t formNo_;
    std::unique_ptr<CPagedList> list_;
    // The services and fiscal year of the client the last fill showed.
    CPeriodServices services_;
    RWCString fiscalYear_;
};
