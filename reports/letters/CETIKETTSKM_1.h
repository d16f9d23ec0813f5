#pragma once
// The controller of form 205, a page of 24 labels addressed to a tax office: the office of the
// settings, or the one picked in the tax offices' table through 900, written into form 205 and its
// print variant 206 alike; 950 prints.

#include "reports/CRvForm.h"

#include <array>

class CETIKETTSKM_1 : public CRvForm {
public:
    CETIKETTSKM_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t recalculate() override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t fieldHover(std::int32_t fieldId) override;
    // Field 900 (whatever the command) runs the tax offices' table.
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override;
    // The office picked for the document's labels is let go with the window.
    std::int32_t closing() override;

private:
    void writeLabels();

    std::array<RWCString, 3> addressLines_;
};
