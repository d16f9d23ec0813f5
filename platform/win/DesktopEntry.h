#pragma once
// The desktop's menu and file-type registration in the role of the shell's shortcuts and file
// types: freedesktop desktop entries (.desktop files) and shared-mime-info type entries. Texts come
// in as code page 1252 and are written as UTF-8, as those formats require. Nothing here runs the
// desktop's cache tools; the desktop reads the files when it next updates.

#include "platform/rw/RWCString.h"

#include <string>

namespace win {

struct DesktopEntry {
    RWCString name;          // the menu text
    RWCString target;        // the program to start, started without arguments
    RWCString workingFolder; // may be empty
    RWCString comment;       // may be empty
};

// The text of an application entry for `entry`.
std::string formatDesktopEntry(const DesktopEntry& entry);
// Writes the entry into the file (a file-system path), replacing it atomically. The folder is not
// created: without it nothing is written and the result is false.
bool writeDesktopEntry(const std::string& file, const DesktopEntry& entry);

// The text of a shared-mime-info package that defines one type by its file name extension
// (".mdb"). The glob has a low weight, so a type that other programs already define for the
// same extension keeps its place.
std::string formatMimeTypeEntry(const RWCString& mimeType, const RWCString& comment,
                                const RWCString& extension);
// Writes that package as xdgDataHome() + "/mime/packages/" + `packageName` + ".xml", creating the
// folders; false when it could not be written.
bool registerMimeType(const RWCString& packageName, const RWCString& mimeType, const RWCString& comment,
                      const RWCString& extension);

} // namespace win
