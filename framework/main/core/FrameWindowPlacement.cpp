#include "framework/main/core/FrameWindowPlacement.h"

#include "framework/main/core/FrameSettings.h"

using namespace framesettings;

CWindowPlacement readWindowPlacement(CProgramSettings& s) {
    CWindowPlacement p;
    p.flags = readInt(s, "huvudFonster\\alternativ");
    p.showCommand = readInt(s, "huvudFonster\\visaSom");
    p.minX = readInt(s, "huvudFonster\\minX1");
    p.minY = readInt(s, "huvudFonster\\minY1");
    p.maxX = readInt(s, "huvudFonster\\maxX1");
    p.maxY = readInt(s, "huvudFonster\\maxY1");
    p.left = readInt(s, "huvudFonster\\x1");
    p.top = readInt(s, "huvudFonster\\y1");
    p.right = readInt(s, "huvudFonster\\x2");
    p.bottom = readInt(s, "huvudFonster\\y2");
    return p;
}

int startShowCommand(const CWindowPlacement& stored, int maximised, int minimised, int processShowCommand) {
    int command = stored.showCommand;
    if (command == 0) {
        if (stored.allZero() || maximised != 0) {
            command = kShowMaximized;
        } else if (minimised != 0) {
            command = kShowMinimize;
        } else {
            command = kShowMaximized;
        }
    }
    if (processShowCommand == kShowMinimized || processShowCommand == kShowMinNoActive) {
        command = processShowCommand;
    }
    return command;
}

CWindowPlacement placementToStore(const CWindowPlacement* current) {
    CWindowPlacement p;
    if (!current) {
        p.showCommand = kShowMaximized;
        return p;
    }
    p = *current;
    p.flags = current->showCommand == kShowMaximized ? 2 : current->showCommand == kShowMinimized ? 1 : 0;
    return p;
}

void storeWindowPlacement(CProgramSettings& s, const CWindowPlacement& p) {
    writeInt(s, "huvudFonster\\alternativ", p.flags);
    writeInt(s, "huvudFonster\\visaSom", p.showCommand);
    writeInt(s, "huvudFonster\\maximerad", p.showCommand == kShowMaximized ? 1 : 0);
    writeInt(s, "huvudFonster\\minimerad", p.showCommand == kShowMinimized ? 1 : 0);
    writeInt(s, "huvudFonster\\minX1", p.minX);
    writeInt(s, "huvudFonster\\minY1", p.minY);
    writeInt(s, "huvudFonster\\maxX1", p.maxX);
    writeInt(s, "huvudFonster\\maxY1", p.maxY);
    writeInt(s, "huvudFonster\\x1", p.left);
    writeInt(s, "huvudFonster\\y1", p.top);
    writeInt(s, "huvudFonster\\x2", p.right);
    writeInt(s, "huvudFonster\\y2", p.bottom);
}
