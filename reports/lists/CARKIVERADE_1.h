#pragma once
// The controller of form 133, the archived clients: 35 a copy in the chosen order, and the clients
// marked on a page returned to the active register.

#include "reports/CRvForm.h"
#include "reports/PagedList.h"

class CARKIVERADE_1 : public CRvForm {
public:
    CARKIVERADE_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    // The sort choice of copy 1 and, when copy 1 runs it and is not marked computed, the list read
    // anew; the marks of the own copy are emptied and enabled on the rows that hold a client.
    std::int32_t recalculate() override;
    // The sort choice reads the list anew; the restore field restores the marked clients.
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    // The restore field is a link: its click is reported as its change.
    std::int32_t fieldHover(std::int32_t fieldId) override;

    // Returns the clients marked "X" on the own copy to the active register; a failure shows the
    // error box and ends the restore at that row, the earlier rows staying restored.
    void resetArkiverad();

private:
    CPagedList list_;
};
