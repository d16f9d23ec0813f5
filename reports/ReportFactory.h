#pragma once
// The report classes by form: what the main window's form factory creates for the forms whose
// classes this library has.

#include "reports/CRvForm.h"

#include <memory>

// The controller of the form key's form (number × 1000) for the copy; null for forms without a
// class here.
std::unique_ptr<CRvForm> createReportForm(CFormCollection& collection, std::int32_t formKey,
                                          std::int32_t copyNo);
