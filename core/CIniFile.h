#pragma once
// Single entries of an INI file through the platform's profile-string functions; a bare file
// name such as "win.ini" names the profile file in the settings folder.

#include "platform/rw/RWCString.h"

class CIniFile {
public:
    // The running program's module title + ".ini".
    CIniFile();
    explicit CIniFile(RWCString name);

    // Nonzero when the entry was written.
    int writeString(RWCString section, RWCString key, RWCString value);
    // The entry's text, at most 79 characters (a longer one is cut); the empty text when the entry
    // or the file is missing.
    RWCString readString(RWCString section, RWCString key);

    RWCString fileName;
};
