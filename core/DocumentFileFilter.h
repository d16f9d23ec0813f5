#pragma once
// Which names may be document files of a sibling program: the entries of a document folder that
// the import of base data reads, and the files that the deletion of a client moves to the trash.
// Not the folder's own entries "." and "..", and no file whose extension marks it as a program,
// library, picture, text, help, backup or other file that is never a document.

#include "platform/rw/RWCString.h"

// True when the entry (its name as found in the folder) may be a document file. The extension is
// compared whole and without regard to case; a name without one passes.
bool isDocumentFileCandidate(const RWCString& name);
