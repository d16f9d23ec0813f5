#pragma once
// What the kit tells the desktop's screen readers beyond Qt's own interfaces: a combo box is named
// by its label (Qt names it by its current entry on this platform) and keeps its entry as value; a
// check box or radio button toggled by a screen reader is clicked, as a person clicks it (Qt only
// toggles it, so that what a click runs would not run).

// Installs the kit's accessibility factories once; every control that needs them calls it.
void zInstallAccessibility();
