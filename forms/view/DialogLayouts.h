#pragma once
// Where the dialogs of the program find their layouts: the "dialogs" folder of the program folder.

// Points the kit at the program folder's layouts, unless the program has named a folder already;
// answers the resource id, so that a dialog can call it before its kit part reads the layout.
int withProgramLayouts(int resourceId);
// Points the kit at the program folder's layouts (at start).
void useProgramDialogLayouts();
