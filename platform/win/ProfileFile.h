#pragma once
// Profile (INI) files in the role of the platform's profile-string functions: "[section]" lines and
// "key=value" entries, names matched without regard to case. A bare file name such as "win.ini"
// names a file in the settings folder; any other name is a path. Writes replace the file
// atomically under an advisory lock, keeping every other line as it was.

#include "platform/rw/RWCString.h"

#include <optional>
#include <string>

namespace win {

// The file-system path a profile file name stands for.
std::string profileFilePath(const RWCString& fileName);

// The entry's text (blanks around it removed, and one pair of enclosing double quotes);
// std::nullopt when the file, the section or the entry is missing.
std::optional<RWCString> getPrivateProfileString(const RWCString& section, const RWCString& key,
                                                 const RWCString& fileName);

// Sets the entry, adding the section and the entry when missing. False when the file cannot be read
// or written, or when a name or the value could not stand on one line of the file (line breaks, a
// key with "=", a section with "]", an empty key).
bool writePrivateProfileString(const RWCString& section, const RWCString& key, const RWCString& value,
                               const RWCString& fileName);

} // namespace win
