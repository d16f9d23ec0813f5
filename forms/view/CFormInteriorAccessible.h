#pragma once
// What a screen reader reads of a page pane: the page is one accessible pane (named by the page's
// caption) whose children are the page's fixed texts and its fields in reading order, each with its
// role (text, field, link, button), its name (a field's is the fixed text beside it), its value and
// its place; a link or button presses as a click on it would, a field takes the focus. The field
// being edited is its live control itself.

// Installs the factory of the pane's accessible interfaces once; every pane calls it.
void installPaneAccessibility();
