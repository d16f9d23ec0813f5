#include "platform/kit/qt/zBitmap.h"

#include "platform/kit/qt/QtText.h"

zBitmap::zBitmap(QImage image) : image_(std::move(image)) {}

std::unique_ptr<zBitmap> zBitmap::fromFile(const RWCString& path) {
    RWCString name = path;
    if (name.first('.') == RW_NPOS) {
        name += ".bmp";
    }
    QImage image;
    if (name.isNull() || !image.load(toQString(name))) {
        return nullptr;
    }
    return std::make_unique<zBitmap>(std::move(image));
}
