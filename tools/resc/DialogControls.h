#pragma once
// The header of the dialogs' control names: a namespace per layout of a folder ("dlg752") with a
// constant per named control ("kPersonOrgNr = 146"), so that code naming a control that its
// layout lacks does not compile.

#include <string>

// Reads every layout of the folder as the program does and writes the header, leaving the file
// untouched when it would not change. A layout that does not read, a control with an id but no
// name, or two names that make one constant stop it: the answer is 1 after a message on stderr.
int writeDialogControls(const std::string& folder, const std::string& header);
