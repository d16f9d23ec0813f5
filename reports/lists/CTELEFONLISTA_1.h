#pragma once
// The controller of form 140, the telephone list: the active clients of one program with their
// staff member and two telephone numbers, 33 a copy, each row's client editable from its "Ändra".

#include "reports/lists/ProgramClientList.h"

class CTELEFONLISTA_1 : public CProgramClientList {
public:
    CTELEFONLISTA_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

protected:
    RWCString statement(bool basicMode) const override;
};
