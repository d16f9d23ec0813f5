#pragma once
// The controller of form 910, the user's own details: thirteen fields, each the mirror of a setting
// under the key the programs of the family share, the password of the online service among them
// (stored only in the settings store's protected form, shown as dots).

#include "reports/CRvForm.h"

#include <array>

class CANVANDARINFO_1 : public CRvForm {
public:
    CANVANDARINFO_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    // Shows the stored details.
    std::int32_t recalculate() override;
    // Stores the details the user changed here, and only those, so that what another program of
    // the family stored meanwhile stays; a setting that could not be stored is named.
    std::int32_t closing() override;

    static constexpr std::size_t kFields = 13;

private:
    // What the fields showed when they were filled: the values this form did not change.
    std::array<RWCString, kFields> shown_;
    bool filled_ = false;
};
