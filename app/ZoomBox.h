#pragma once
// The zoom box of the main toolbar: its 19 entries ("220 %" ... " 80 %", "Bredd", "Sida"), the entry
// that shows a stored or commanded zoom, the frame's factors a chosen entry gives, and the values
// stored for an entry. Zoom values are per cent (100 = 100 %); the frame's factors are fractions
// (1.0 = 100 %). X = 0 with Y = 1 is the page width ("Bredd"), X = 0 with Y = 0 the whole page
// ("Sida").

#include "platform/rw/RWCString.h"

inline constexpr int kZoomEntries = 19;
inline constexpr int kZoomWidthEntry = 17;
inline constexpr int kZoomPageEntry = 18;

// The entry of the stored values X and Y.
int zoomEntryIndex(double x, double y);
// The entry of a zoom command's X alone: the page width for X = 0 or a value the box does not list.
int zoomCommandEntry(double x);
// The per cent a zoom command of the form windows sets (413 the width: 0; 414 ... 430: 80 ... 220);
// -1 for any other command.
int zoomCommandPercent(int command);

struct CZoomFactors {
    float x = 0.0F;
    float y = 0.0F;
};
// The frame's factors of an entry's text: a percentage's number divided by 100, to two decimals.
CZoomFactors zoomFactorsOfText(const RWCString& text);
// The per-cent values stored for the entry's text: the frame's factors times 100, rounded half up,
// for a percentage.
struct CZoomStored {
    int x = 0;
    int y = 0;
};
CZoomStored zoomStoredValues(const RWCString& text, float frameX, float frameY);
