#pragma once
// The program's main frame until the program's own main window takes its place: the document
// framework's main frame with the program's identity, texts and menu ids, the caption, the menu
// bar, the keys, the toolbar and the status line from the resource tables. Its commands are those of
// the framework and "Avsluta"; every other command is shown greyed.

#include "framework/TQMain.h"

class CMainFrame : public TQMain {
public:
    explicit CMainFrame(const zResources& resources = kitResources());

    // "&Avsluta": closes the frame, which ends the program.
    std::int32_t onExit(RequestRecord& event);

    RWCString getText(int n) override;
    int getMenuId(int n) override;
    std::unique_ptr<CFrameDocumentEngine> createSaveRetrieveEngine() override;
};
