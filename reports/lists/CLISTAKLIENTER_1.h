#pragma once
// The controller of form 121, the clients of one staff member: every active client with a
// tax-return row that names the staff member, with its status and the status's date, its
// deferral and SRU filing, 33 a copy. Form 120's "Visa lista" names the staff member.

#include "reports/lists/ClientListForm.h"

class CLISTAKLIENTER_1 : public CClientListForm {
public:
    CLISTAKLIENTER_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    // Today's date and copy 1's choices on every copy; the list on copy 1 while it is not computed.
    std::int32_t recalculate() override;
    // A new sort order fills the list anew.
    std::int32_t fieldChanged(std::int32_t fieldId) override;

    // The tax-return rows that the lists of one staff member (121) and of deferrals (130) show:
    // the statement's columns, in the order of TaxColumn, of the active clients' rows of the
    // tax-return program, whose key is its first parameter; conditions follow with " AND ".
    enum TaxColumn {
        kCustomNo,
        kPersonalNo,
        kName,
        kHandlaggare,
        kStatus,
        kAnstand,
        kLamnasViaSRU,
        kFirstDate // the status dates, in the order of kStatusDates
    };
    static RWCString taxRowsStatement();
    static BoundValues taxRowsValues();
    // A row's status text with the date of its status: "Underskriven / 2013-04-02".
    static RWCString statusText(const std::vector<RWCString>& row);
    // "Inget anstånd", "Enligt plan", "Individuellt" or the empty text.
    static RWCString anstandText(const RWCString& kind);

    // The staff choice that lists the clients without a staff member.
    static constexpr const char* kNoStaff = "Saknas";

private:
    void fill();
    void rewriteRow(const RWCString&, std::int32_t, std::int32_t) override {}
};
