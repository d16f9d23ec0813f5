#pragma once
// The steps on one control that the client dialogs and the pages of the client data notebook
// share: a value kept in the field's bound member and shown, a control shown or hidden, enabled or
// disabled, and the focus given back to a field.

#include "platform/kit/qt/zControlHost.h"
#include "platform/rw/RWCString.h"

namespace controlstep {

// Stores the text in the field's bound member and shows it in the field.
void showValue(zControlHost& host, int id, RWCString& member, const RWCString& text);
void setShown(zControlHost& host, int id, bool shown);
void setEnabled(zControlHost& host, int id, bool enabled);
// Gives the field the focus back once the focus change under way has ended, its text selected.
void keepFocusIn(zControlHost& host, int id);

} // namespace controlstep
