#pragma once
// The controller of form 815, the agreed engagements: every client not archived with the services
// its engagement letter names, chosen by a client filter and a staff member, 29 rows a copy; each
// row's icon opens the client's engagement services dialog.

#include "reports/CRvForm.h"
#include "reports/PagedList.h"

#include "db/Schema.h"
#include "db/TableOps.h"

#include <optional>
#include <vector>

class CMyADODataBase;

class CAVTALADEUPPDRAG_1 : public CRvForm {
public:
    // How the records of a client filter become rows.
    enum class Selection { AllClients, WithServices, WithoutServices, LetterFilter };
    enum class RowKind { Full, Short, None };

    // The statement of one fill, its values in the order of its marks, and its selection. The
    // statement's columns: client key, name, customer number, the key of the client's REKO1 row
    // (empty without one), then the 23 services in the order of kServiceColumns.
    struct Query {
        RWCString statement;
        BoundValues values;
        Selection selection = Selection::AllClients;
    };

    // The seven client filters of field 900, in the order of its list.
    static const std::vector<RWCString>& clientFilters();
    static constexpr int kServiceCount = 23;

    CAVTALADEUPPDRAG_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;

    // Reads the clients of copy 1's choices and writes the rows over the copies.
    void fillReport();

    // The statement of a client filter and a staff choice ("Alla handläggare", "" for the clients
    // without a staff member, or initials, compared without regard to case) in the dialect, with
    // today and the same day five years back as YYYYMMDD; nothing for a filter not listed.
    static std::optional<Query> buildQuery(const RWCString& clientFilter, const RWCString& staff,
                                           SqlDialect dialect, const RWCString& today,
                                           const RWCString& fiveYearsBack);
    // A record's row: the REKO1 key as read (empty: the client has no REKO1 row) and its 23
    // service texts.
    static RowKind classifyRecord(Selection selection, const RWCString& rekoKey,
                                  const std::vector<RWCString>& services);

private:
    CMyADODataBase* database() const;
    void refill();

    CPagedList list_;
};
