/*
 * Carries the window placement between the settings and the window: readWindowPlacement and
 * startShowCommand serve the start, placementToStore and storeWindowPlacement the end. Reading and
 * writing name the same ten keys field by field, so a new field has to be added to both.
 */
#include "framework/main/core/FrameWindowPlacement.h"

#include "framework/main/core/FrameSettings.h"

using namespace framesettings;

CWindowPlacement readWindowPlacement(CProgramSettings& s) {
    CWindowPlacement p;
    p.flags = readInt(s, keys::kHuvudFonsterAlternativ);
    p.showCommand = readInt(s, keys::kHuvudFonsterVisaSom);
    p.minX = readInt(s, keys::kHuvudFonsterMinX1);
    p.minY = readInt(s, keys::kHuvudFonsterMinY1);
    p.maxX = readInt(s, keys::kHuvudFonsterMaxX1);
    p.maxY = readInt(s, keys::kHuvudFonsterMaxY1);
    p.left = readInt(s, keys::kHuvudFonsterX1);
    p.top = readInt(s, keys::kHuvudFonsterY1);
    p.right = readInt(s, keys::kHuvudFonsterX2);
    p.bottom = readInt(s, keys::kHuvudFonsterY2);
    return p;
}

int startShowCommand(const CWindowPlacement& stored, int maximised, int minimised, int processShowCommand) {
    int command = stored.showCommand;
    if (command == 0) {
        // A stored command of 0 may come with positions: with a rectangle kept and only minimised
        // set, the result is kShowMinimize (6), not kShowMinimized (2). When both marks are set,
        // maximised wins.
        if (stored.allZero() || maximised != 0) {
            command = kShowMaximized;
        } else if (minimised != 0) {
            command = kShowMinimize;
        } else {
            command = kShowMaximized;
        }
    }
    // Checked last, so it overrides even a stored maximised command.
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
    // The flags of the live placement are dropped and worked out anew from its show command.
    p.flags = current->showCommand == kShowMaximized ? 2 : current->showCommand == kShowMinimized ? 1 : 0;
    return p;
}

void storeWindowPlacement(CProgramSettings& s, const CWindowPlacement& p) {
    writeInt(s, keys::kHuvudFonsterAlternativ, p.flags);
    writeInt(s, keys::kHuvudFonsterVisaSom, p.showCommand);
    // These two are derived from the show command and are not read back by readWindowPlacement;
    // startShowCommand takes them as arguments.
    writeInt(s, keys::kHuvudFonsterMaximerad, p.showCommand == kShowMaximized ? 1 : 0);
    writeInt(s, keys::kHuvudFonsterMinimerad, p.showCommand == kShowMinimized ? 1 : 0);
    writeInt(s, keys::kHuvudFonsterMinX1, p.minX);
    writeInt(s, keys::kHuvudFonsterMinY1, p.minY);
    writeInt(s, keys::kHuvudFonsterMaxX1, p.maxX);
    writeInt(s, keys::kHuvudFonsterMaxY1, p.maxY);
    writeInt(s, keys::kHuvudFonsterX1, p.left);
    writeInt(s, keys::kHuvudFonsterY1, p.top);
    writeInt(s, keys::kHuvudFonsterX2, p.right);
    writeInt(s, keys::kHuvudFonsterY2, p.bottom);
}
