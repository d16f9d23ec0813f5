#pragma once
// The program's main frame until the document framework's main window takes its place: the
// caption, the menu bar, the keys, the toolbar and the status line from the resource tables.
// Only "Avsluta" has a handler yet; every other command is shown greyed.

#include "platform/kit/qt/zMDIAppFrame.h"

class CMainFrame : public zMDIAppFrame {
public:
    explicit CMainFrame(const zResources& resources = kitResources());

    // "&Avsluta": closes the frame, which ends the program.
    std::int32_t onExit(RequestRecord& event);
};
