#pragma once
// Dialog units and the fonts of dialogs. A dialog unit is a quarter of the dialog font's average
// character width across and an eighth of its character height down, so a layout keeps its
// proportions whatever the font and the screen: x pixels = x * baseX / 4, y pixels = y * baseY / 8,
// rounded to the nearest pixel.

#include "platform/kit/qt/zDialogLayout.h"

#include <QFont>
#include <QRect>

// The font of a face at a size in tenths of a point, for the screen. Faces of the old dialog
// fonts ("Helv", "MS Sans Serif", "MS Shell Dlg") become Arial; the font configuration of the
// system maps Arial, Times New Roman and Courier New to their metric twins.
QFont zDialogFont(const std::string& faceUtf8, int tenthsOfPoint, bool bold = false, bool italic = false);
QFont zDialogFont(const zLayoutFont& desc);
// The font of a dialog whose layout names none: Arial 8 points.
QFont zDefaultDialogFont();

// a * b / c rounded to the nearest whole number, halves away from zero.
int zMulDiv(int a, int b, int c);

class zDialogUnits {
public:
    zDialogUnits() = default;
    zDialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}
    // The base units of a font: its average width over the 52 letters, and its height.
    static zDialogUnits of(const QFont& font);

    int baseX() const { return baseX_; }
    int baseY() const { return baseY_; }
    int toPixelsX(int x) const { return zMulDiv(x, baseX_, 4); }
    int toPixelsY(int y) const { return zMulDiv(y, baseY_, 8); }
    QRect toPixels(int x, int y, int cx, int cy) const {
        return {toPixelsX(x), toPixelsY(y), toPixelsX(cx), toPixelsY(cy)};
    }

private:
    int baseX_ = 6;
    int baseY_ = 13;
};
