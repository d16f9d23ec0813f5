#pragma once
// Which entries of a sibling program's document folder the import of base data reads as document
// files: not the folder's own entries "." and "..", and no file whose extension marks it as a
// program, library, picture, text, help, backup or other file that is never a document.

#include "platform/rw/RWCString.h"

// True when the entry (its name as found in the folder) may be a document file. The extension is
// compared whole and without regard to case; a name without one passes.
bool isDocumentFileCandidate(const RWCString& name);
