#pragma once
// The wording of the cover letter and of the feedback sheet that the firm keeps itself: the text
// file "texts/brevtexter.txt" of the program folder, one "name = text" line each (UTF-8, "#" begins
// a comment line), read at each use so that an edit shows on the next letter.

#include "platform/rw/RWCString.h"

// The text of that name, "" when the file or the name is missing.
RWCString letterText(const char* name);
