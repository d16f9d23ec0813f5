#pragma once
// Raising the layer's COM errors: the code, a description in words the user understands and the
// source (the object or engine that failed).

#include "platform/ado/AdoEnums.h"
#include "platform/com/ComError.h"

[[noreturn]] void adoRaise(HRESULT hr, const RWCString& description, const char* source);
[[noreturn]] void adoRaise(ErrorValueEnum e, const RWCString& description, const char* source);

// Registers the message texts of the layer's codes with the COM layer (once).
void adoRegisterErrorMessages();
