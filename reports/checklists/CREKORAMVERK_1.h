#pragma once
// The controller of form 801, the page about the framework of the quality routines: its texts and
// links are the page's own; a click on field n opens the document "Reko n.pdf" of the program
// folder.

#include "reports/CRvForm.h"

class CREKORAMVERK_1 : public CRvForm {
public:
    CREKORAMVERK_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    // Opens the field's document when the program folder has it; always 1.
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    // The path of the document of a field: "Reko <field number>.pdf" in the program folder.
    static RWCString documentOfField(std::int32_t fieldId);
};
