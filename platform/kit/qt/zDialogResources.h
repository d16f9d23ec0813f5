#pragma once
// The dialog layouts of the program: the folder of layout sources ("<resource id>.dlg"), each read
// the first time a dialog asks for it and kept for the rest of the run. A missing or malformed
// layout is reported once, in the system's words, and the dialog is built without controls.

#include "platform/kit/qt/zDialogLayout.h"

#include <string>

namespace zDialogResources {

// The folder of the layout sources (UTF-8 path). The program sets it at start.
void setFolder(const std::string& folder);
const std::string& folder();
// The layout of a resource id, or none (after a message) when it cannot be had.
const zDialogLayout* find(int resourceId);
// Adds a layout made by the program itself, or replaces one (tests build dialogs this way); it
// stays when the folder changes.
void add(const zDialogLayout& layout);
// Forgets every layout read from the folder, so that the next request reads the sources again.
void forget();

} // namespace zDialogResources
