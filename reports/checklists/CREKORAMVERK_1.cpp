/*
 * Turns a click on the page into the opening of a PDF whose name is built from the clicked field's
 * number.
 */
#include "reports/checklists/CREKORAMVERK_1.h"

#include "core/FilesAndPaths.h"
#include "platform/services/CServices.h"

#include <string>

CREKORAMVERK_1::CREKORAMVERK_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

RWCString CREKORAMVERK_1::documentOfField(std::int32_t fieldId) {
    // The last three digits of the id are the field number: 801000012 gives "Reko 12".
    return joinFolderAndName(getProgramFolder(), "Reko " + std::to_string(fieldId % 1000), ".pdf");
}

std::int32_t CREKORAMVERK_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    CRvForm::fieldClicked(fieldId, x, y);
    // A field without a document of its own opens nothing.
    const RWCString document = documentOfField(fieldId);
    if (isPdfDocument(document)) {
        openDocumentOrTell(document);
    }
    return 1;
}
