#pragma once
// The main window's place from one run to the next, kept in twelve settings keys of `huvudFonster`
// as the window's placement record: flags, show command, the minimised and maximised positions
// and the normal rectangle (right and bottom outside).

class CProgramSettings;

// Show commands of the placement record.
enum : int {
    kShowHide = 0,
    kShowNormal = 1,
    kShowMinimized = 2,
    kShowMaximized = 3,
    kShowMinimize = 6,
    kShowMinNoActive = 7,
    kShowRestore = 9,
};

struct CWindowPlacement {
    int flags = 0;
    int showCommand = 0;
    int minX = 0, minY = 0;
    int maxX = 0, maxY = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const CWindowPlacement&) const = default;
    bool allZero() const { return *this == CWindowPlacement(); }
};

// The placement the start-up reads: `alternativ`, `visaSom`, `minX1`, `minY1`, `maxX1`, `maxY1`,
// `x1`, `y1`, `x2`, `y2`.
CWindowPlacement readWindowPlacement(CProgramSettings& settings);
// The show command the start-up uses: a stored one other than 0 as it is; for 0, maximised when
// nothing at all is stored, else maximised when `huvudFonster\maximerad` is set, minimised when
// `huvudFonster\minimerad` is, maximised otherwise. A process started minimised (show command 2
// or 7) keeps that.
int startShowCommand(const CWindowPlacement& stored, int maximised, int minimised, int processShowCommand);

// What the end of a run stores of the window's placement (none when it could not be read: then a
// maximised window with zero positions): the flags value 2 for a maximised window, 1 for a
// minimised one, else 0, and the placement's show command, positions and normal rectangle.
CWindowPlacement placementToStore(const CWindowPlacement* current);
// Writes the twelve keys: the ten of readWindowPlacement, and `maximerad` and `minimerad`
// (1 when the show command is 3, respectively 2).
void storeWindowPlacement(CProgramSettings& settings, const CWindowPlacement& placement);
