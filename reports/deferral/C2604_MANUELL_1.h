#pragma once
// The controller of form 111, deferral application 2604 typed by hand: the user types the clients
// and the counts of the header, and the form is sent as SRU files after the count check.

#include "reports/deferral/C2604_1.h"

class C2604_MANUELL_1 : public C2604_1 {
public:
    using C2604_1::C2604_1;
};
