#pragma once
// The controller of form 830, one note on a page for printing; the notes lists and the
// firm-routines page write its fields (NoteActions.h).

#include "reports/CRvForm.h"

class CNOTERINGPRINT_1 : public CRvForm {
public:
    using CRvForm::CRvForm;
};
