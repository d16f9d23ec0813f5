/*
 * Builds the path of a sound file, bare or below the program folder, and passes playback to the
 * services.
 */
#include "core/SoundFiles.h"

#include "core/FilesAndPaths.h"
#include "platform/services/CServices.h"

RWCString makeSoundPath(const RWCString& name, std::int32_t inProgramFolder) {
    if (!inProgramFolder) {
        return name;
    }
    return getProgramFolder() + "/" + name;
}

void playSoundFile(const RWCString& path) {
    services().playSoundFile(path);
}
