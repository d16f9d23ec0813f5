#pragma once
// The controller of form 453, the notes of one client: the notes list of form 452 with the
// client of field 3 as its condition.

#include "reports/notes/CNOTERINGSLISTA_1.h"

class CNOTLISTAKLIENT_1 : public CNOTERINGSLISTA_1 {
public:
    using CNOTERINGSLISTA_1::CNOTERINGSLISTA_1;
};
