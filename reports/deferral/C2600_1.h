#pragma once
// The controller of form 100, deferral application 2600 for one client: the client of the client
// register fetched into the form, the firm's date of the application, and six lines of reasons that
// the settings keep for the next application.

#include "reports/CRvForm.h"

class C2600_1 : public CRvForm {
public:
    C2600_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t closing() override;

    // The current client of the settings into the form.
    void fetchCurrentClient();

private:
    void storeReasons();
};
