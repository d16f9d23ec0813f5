#pragma once
// The controller of form 191, the own form: a free page for the document's client, headed by the
// client's name and number and by its enclosure number or, for a client that numbers its
// enclosures itself, a field of its own.

#include "reports/CRvForm.h"

class CEGEN_1 : public CRvForm {
public:
    CEGEN_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t recalculate() override;
};
