#pragma once
// A text list's texts as the drop-down lists of the client dialogs and pages take them.

#include "platform/rw/RWCString.h"

#include <vector>

class CTextList;

// The list's texts in its order; none for no list.
std::vector<RWCString> textsOf(const CTextList& list);
std::vector<RWCString> textsOf(const CTextList* list);
