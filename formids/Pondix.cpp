// The family's shared library: the key of a form number from the form catalogue. Loading it needs
// no set-up of its own.

#include "reports/catalogue/FormTable.h"

#include <cstdint>

extern "C" __attribute__((visibility("default"))) const char* formNoToString(const std::int32_t* formNo) {
    return formNo ? catalogueKey(*formNo) : "";
}
