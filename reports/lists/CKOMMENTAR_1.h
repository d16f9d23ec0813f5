#pragma once
// The controller of form 150, the comments list: the active clients with the general comment of
// their basic data or the comment of one program, optionally only those that have one, 33 a copy;
// an edit from a row's "Ändra" fills the list anew.

#include "reports/lists/ProgramClientList.h"

class CKOMMENTAR_1 : public CProgramClientList {
public:
    CKOMMENTAR_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

protected:
    RWCString statement(bool basicMode) const override;
    // On copy 1 the whole list is filled anew, so that an edited client that no longer matches
    // the choices leaves it.
    void afterRowEdit() override;
};
