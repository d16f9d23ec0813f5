#pragma once
// The controller of the VAT periods of one client (form 816): the shared work sheet of CPeriodSheet.

#include "reports/status/CPeriodSheet.h"

class CREDOVISNINGMOMS_1 : public CPeriodSheet {
public:
    CREDOVISNINGMOMS_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
        : CPeriodSheet(collection, formKey, copyNo, Kind::Vat) {}
};
