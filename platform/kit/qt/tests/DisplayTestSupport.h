#pragma once
// Pixel classes and ink boxes for the display tests.

#include "platform/kit/qt/zGeometry.h"

#include <QImage>

#include <optional>
#include <string>

namespace displaytest {

// 'k' black, 'w' white, 'r' red, 'b' blue, 'g' green, '?' anything else.
inline char pixelClass(const QImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
        return '-';
    }
    const QRgb c = image.pixel(x, y);
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    auto near = [](int v, int want) { return v >= want - 40 && v <= want + 40; };
    if (near(r, 0) && near(g, 0) && near(b, 0)) {
        return 'k';
    }
    if (near(r, 255) && near(g, 255) && near(b, 255)) {
        return 'w';
    }
    if (near(r, 255) && near(g, 0) && near(b, 0)) {
        return 'r';
    }
    if (near(r, 0) && near(g, 0) && near(b, 255)) {
        return 'b';
    }
    if (near(r, 0) && near(g, 255) && near(b, 0)) {
        return 'g';
    }
    return '?';
}

// The smallest rectangle (right and bottom outside) holding every pixel that is not white within
// the area; none when the area is white.
inline std::optional<zRect> inkBox(const QImage& image, const zRect& area) {
    std::optional<zRect> box;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, image.height()); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, image.width()); ++x) {
            if (pixelClass(image, x, y) != 'w') {
                if (!box) {
                    box = zRect{x, y, x + 1, y + 1};
                } else {
                    box->left = std::min(box->left, x);
                    box->top = std::min(box->top, y);
                    box->right = std::max(box->right, x + 1);
                    box->bottom = std::max(box->bottom, y + 1);
                }
            }
        }
    }
    return box;
}

} // namespace displaytest
