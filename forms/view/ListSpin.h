#pragma once
// The arrows of an up-down control beside a list box of a dialog step the list's selection.

#include "forms/view/CWindowMessage.h"

class zListBox;

// For the vertical scroll message: line up selects the entry above, line down the one below,
// never past either end, and answers 1 (at an end too). Any other message or scroll code: 0.
int handleSpinScroll(zListBox* list, const CWindowMessage& message);
