#pragma once
// The path texts, the temporary names and the program's title that the platform's own writers
// need as well as the program: taking a path apart, whether a file is there, a temporary name and
// the text of the last error. Paths are POSIX paths; the normal form is absolute, keeps its case and
// has no trailing '/' (the root stays "/"). core/FilesAndPaths.h gives the rest of the file functions.

#include "platform/rw/RWCString.h"

// The full path against the current folder ("" gives the current folder); empty when it cannot be
// formed.
RWCString normalizePath(const RWCString& path);
// Splits the path as given into folder (up to and including the last '/'), title and extension
// (from the title's last '.', with the point; a leading point starts no extension). The drive is
// always empty: POSIX paths have none. All four are empty for an empty path.
void splitPath(const RWCString& path, RWCString& drive, RWCString& folder, RWCString& title,
               RWCString& extension);
// The parts of the normalised path.
RWCString driveOfPath(const RWCString& path);
RWCString folderPartOfPath(const RWCString& path); // begins and ends with '/'
RWCString fileTitleOfPath(const RWCString& path);
RWCString extensionOfPath(const RWCString& path);
// The normalised folder that holds the file.
RWCString folderOfPath(const RWCString& path);
int fileExists(const RWCString& path);
// The running program's file title, lower-cased (rovantak).
RWCString getModuleFileTitle();
// A name no file has yet, beginning with the prefix, in $TMPDIR or $TMP when that is a folder,
// else in the user's cache folder for the program. The random part cannot be guessed.
RWCString makeTempFileName(const RWCString& prefix);
// The system's message for the last error of the calling thread.
RWCString getLastErrorText();
