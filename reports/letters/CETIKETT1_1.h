#pragma once
// The controller of form 200, the address labels: 24 labels a copy of the clients that client-list
// tab 1 or 2 shows (ticked in 901 or 902), written into copies of form 200 and of its print
// variant 201 alike; 950 prints.

#include "reports/CRvForm.h"

class CETIKETT1_1 : public CRvForm {
public:
    CETIKETT1_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    // Writes the labels while copy 1 is not marked computed.
    std::int32_t recalculate() override;
    // A change of 901 or 902 keeps one of them ticked and writes the labels anew.
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;

    // The four lines of a client's label: name, care-of line or street, street or postcode and
    // town, postcode and town or country.
    static std::vector<RWCString> labelLines(const RWCString& name, const RWCString& careOf,
                                             const RWCString& street, const RWCString& zipCode,
                                             const RWCString& city, const RWCString& country);
};
