#pragma once
// Where the start-up looks for the data folder beside the settings: the settings export file, and
// the folder a new installation gets when nothing names one.

#include "platform/rw/RWCString.h"

// The data folder that the settings export file at `path` names (the value of its key ending in
// "\mappar\data"); the empty text when it names none or cannot be read.
RWCString readRegFileDataFolder(const RWCString& path);
// The data folder of a user who has none yet: "Kelmo/Kelmo Dizoro" in the user's data folder.
RWCString defaultDataFolder();
