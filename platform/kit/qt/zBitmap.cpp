/*
 * Turns a picture file into a bitmap object, or into a null pointer when no image could be read.
 */
#include "platform/kit/qt/zBitmap.h"

#include "platform/kit/qt/QtFiles.h"
#include "platform/kit/qt/QtText.h"

zBitmap::zBitmap(QImage image) : image_(std::move(image)) {}

std::unique_ptr<zBitmap> zBitmap::fromFile(const RWCString& path) {
    RWCString name = path;
    // The whole path is searched: "logo" becomes "logo.bmp", but "v1.2/logo" stays as it is.
    if (name.first('.') == RW_NPOS) {
        name += ".bmp";
    }
    const QImage image = name.isNull() ? QImage() : readImageFile(toQString(name));
    if (image.isNull()) {
        return nullptr;
    }
    return std::make_unique<zBitmap>(std::move(image));
}
