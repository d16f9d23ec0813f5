#pragma once
// COM initialisation for the calling thread and the program's Start-menu entry: a desktop entry
// (.desktop file) in the user's applications folder.

#include "platform/rw/RWCString.h"

class CShellLinkMaker {
public:
    void comInitialize();
    void comUninitialize();
    // Makes the entry "ostvall-<groupFolder>-<link title>.desktop" that starts `target` in
    // `workingFolder`; linkName carries the ".lnk" of the original shortcuts, which is dropped.
    // Needs COM initialised on the thread. Nothing is reported: without COM, or without the
    // applications folder (it is not created), no entry is made.
    void createShortcut(RWCString target, RWCString linkName, RWCString workingFolder, RWCString description,
                        RWCString groupFolder);
};
