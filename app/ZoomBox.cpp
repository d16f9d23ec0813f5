/*
 * Converts between zoom percentages, box entries, command numbers and frame factors by plain
 * arithmetic and text comparison, keeping no state between calls.
 */
#include "app/ZoomBox.h"

#include "core/NumberText.h"

#include <cmath>

int zoomCommandEntry(double x) {
    // The list steps by 5 up to 140 and by 20 above it: 100 gives |20 - 28| + 4 = 12, 200 gives
    // |10 - 11| = 1.
    const double raw = x <= 140 ? std::fabs(x / 5 - 28) + 4 : std::fabs(x / 20 - 11);
    const int index = static_cast<int>(roundHalfUp(raw));
    if (x == 0 || index < 0 || index >= kZoomEntries) {
        return kZoomWidthEntry;
    }
    return index;
}

int zoomEntryIndex(double x, double y) {
    const int index = zoomCommandEntry(x);
    // Y = 0 decides alone, whatever entry X gave.
    if (y == 0) {
        return kZoomPageEntry;
    }
    return index;
}

int zoomCommandPercent(int command) {
    constexpr int kPercents[] = {80,  85,  90,  95,  100, 105, 110, 115, 120,
                                 125, 130, 135, 140, 160, 180, 200, 220};
    if (command == 413) {
        return 0;
    }
    if (command >= 414 && command <= 430) {
        // Command 422 takes index 8, which is 120.
        return kPercents[command - 414];
    }
    return -1;
}

CZoomFactors zoomFactorsOfText(const RWCString& text) {
    const RWCString plain = text.strip(RWCString::both);
    if (plain == "Bredd") {
        return {0.0F, 1.0F};
    }
    if (plain == "Sida") {
        return {0.0F, 0.0F};
    }
    const auto factor = static_cast<float>(roundToDecimals(2, stringToDouble(plain) / 100.0));
    return {factor, factor};
}

CZoomStored zoomStoredValues(const RWCString& text, float frameX, float frameY) {
    const RWCString plain = text.strip(RWCString::both);
    if (plain == "Bredd") {
        return {0, 1};
    }
    if (plain == "Sida") {
        return {0, 0};
    }
    // The number comes from the frame, not the text. 1.15F times 100 lies just under 115, so a
    // bare cast would store 114.
    return {static_cast<int>(roundHalfUp(frameX * 100.0)), static_cast<int>(roundHalfUp(frameY * 100.0))};
}
