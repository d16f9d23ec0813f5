#pragma once
// The report classes by form: what the main window's form factory creates for the forms whose
// classes this library has, as one table beside the form catalogue (a row a form).

#include "reports/CRvForm.h"

#include <cstdint>
#include <memory>
#include <span>

// The page of the forms with a second sheet (the two engagement letters) that has a class of its own.
inline constexpr std::int32_t kSecondSheetPage = 5;

struct CReportFormEntry {
    using Maker = std::unique_ptr<CRvForm> (*)(CFormCollection& collection, std::int32_t formKey,
                                               std::int32_t copyNo);
    std::int32_t formNo;
    // The controller of the form's pages.
    Maker make;
    // The controller of its second sheet (page kSecondSheetPage), or null when the form has none.
    Maker makeSecondSheet;
    // The names of the two classes (null without a second sheet).
    const char* className;
    const char* secondSheetClassName;
};

// Every form with a class here, in ascending number.
std::span<const CReportFormEntry> reportFormTable();
// The row of a form number, or null.
const CReportFormEntry* reportFormEntry(std::int32_t formNo);

// The controller of the form key's form (number × 1000, or + kSecondSheetPage for a second sheet)
// for the copy; null for forms without a class here.
std::unique_ptr<CRvForm> createReportForm(CFormCollection& collection, std::int32_t formKey,
                                          std::int32_t copyNo);
