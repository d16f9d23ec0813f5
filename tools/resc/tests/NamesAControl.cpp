// Names a control of the basic-data page's layout by its generated constant; the build's check
// compiles it with a control the layout has and with one it lacks (KELMO_CONTROL).
#include "data/dialogs/DialogControls.h"

static_assert(dlg752::KELMO_CONTROL > 0);
