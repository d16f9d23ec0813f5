#pragma once
// The controller of form 112, deferral application 2604 on paper: filled by the guide, printed,
// and afterwards the application dates of its clients recorded.

#include "reports/deferral/C2604_1.h"

class C2604_SEMI_1 : public C2604_1 {
public:
    using C2604_1::C2604_1;
};
