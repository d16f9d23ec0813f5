#pragma once
// What a screen reader reads of a page pane: the page is one accessible pane (named by the page's
// caption) whose children are the page's fixed texts and its fields in reading order, each with its
// role (text, field, link, button), its name (a field's is the fixed text beside it), its value and
// its place; a link or button presses as a click on it would, a field takes the focus. The field
// being edited is its live control itself.

#include <cstdint>

class CFormInterior;
class QWidget;

// Names the live control of a field by the label a person sees beside the field; the pane calls it
// each time the control takes a field, since one control serves field after field of its kind.
void nameLiveControl(const CFormInterior& pane, std::int32_t fieldNo, QWidget* widget);

// Installs the factory of the pane's accessible interfaces once; every pane calls it.
void installPaneAccessibility();
