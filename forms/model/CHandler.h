#pragma once
// The common base of the program's event handlers that are not windows: form controllers and the
// page picture control.

#include "platform/kit/zEvH.h"

class CHandler : public zEvH {};
