#pragma once
// A bitmap of the kit: pixels that a display copies or stretches onto itself. Loaded from a picture
// file, or made by the kit (a stretched copy, a display's contents).

#include "platform/rw/RWCString.h"

#include <QImage>

#include <cstdint>
#include <memory>

class zBitmap {
public:
    explicit zBitmap(QImage image);
    zBitmap(const zBitmap&) = delete;
    zBitmap& operator=(const zBitmap&) = delete;

    // The picture file at the path; ".bmp" is added to a path that holds no "." at all. None when
    // the file does not exist or is not a picture.
    static std::unique_ptr<zBitmap> fromFile(const RWCString& path);

    std::int32_t width() const { return image_.width(); }
    std::int32_t height() const { return image_.height(); }
    const QImage& image() const { return image_; }

private:
    QImage image_;
};
