#pragma once
// The main window's form factory: which report class computes each form of the catalogue (by form
// key: form number × 1000, and × 1000 + 5 for the second sheets of the two REKO checklists), and
// the controller of a key made through the reports' factory. The forms and their classes are the
// rows of the reports' factory table (reports/ReportFactory.h), read from there. A form whose
// class is named but cannot be made has no controller; the main window then opens nothing for it
// and says so.

#include "forms/model/CFormControl.h"

#include <cstdint>
#include <memory>
#include <span>

class CFormCollection;

struct CFormClassEntry {
    std::int32_t formKey;
    const char* className;
};

// Every form key of the factory, in ascending order.
std::span<const CFormClassEntry> formClassTable();
// The factory's key for a page of a form: the form key of its second sheet for page 5 of a form
// with one (220 and 230), else form number × 1000.
std::int32_t formKeyOfPage(std::int32_t pageKey);
// The class of the form key (a page key is taken to its form key); null when the factory has none.
const char* formClassName(std::int32_t formKey);
// The controller of the page's form for the copy: a new object the caller owns, or null for a key
// outside the table (form 300 among them) and for a class the program does not have yet.
std::unique_ptr<CFormControl> createFormController(CFormCollection& collection, std::int32_t pageKey,
                                                   std::int32_t copyNo);
// True when the factory names a class for the form (number) but the program cannot make it yet.
bool isFormClassMissing(std::int32_t formNo);
