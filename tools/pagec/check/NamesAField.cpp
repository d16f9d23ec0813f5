// Names a field of the firm's routines page by its generated constant; the build's check compiles
// it with a field the page's names have and with one they lack (KELMO_FIELD).
#include "data/pages/PageFields.h"

static_assert(page701000::KELMO_FIELD > 701000000);
