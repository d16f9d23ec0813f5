#pragma once
// The system's sounds: "ding.wav", "click.wav", "trash.wav" and "print.wav" in the program folder,
// played through the services without waiting for them.

#include "platform/rw/RWCString.h"

#include <cstdint>

// The name unchanged when the flag is 0; else the program folder, a '/' and the name.
RWCString makeSoundPath(const RWCString& name, std::int32_t inProgramFolder);
// Plays the file without waiting; a missing file plays nothing and shows nothing.
void playSoundFile(const RWCString& path);
