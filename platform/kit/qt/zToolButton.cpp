/*
 * Cuts the button's picture from the strip, places the button and turns each click into a command
 * id, passed first to the handler, if one is set, and then to the signal.
 */
#include "platform/kit/qt/zToolButton.h"

#include "platform/kit/qt/zBitmap.h"

#include <QPixmap>

zToolButton::zToolButton(QWidget* toolbar, const zRect& placement, std::int32_t style, std::int32_t id,
                         const zBitmap* strip, const zRect& pictureRect)
    : QToolButton(toolbar), id_(id) {
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    if (strip && !pictureRect.isEmpty()) {
        const zRect r = pictureRect.normalized();
        const QPixmap picture = QPixmap::fromImage(strip->image().copy(r.left, r.top, r.width(), r.height()));
        setIcon(QIcon(picture));
        setIconSize(picture.size());
    }
    if (!placement.isEmpty()) {
        setGeometry(placement.left, placement.top, placement.width(), placement.height());
    }
    setFaceStyle(style);
    connect(this, &QToolButton::clicked, this, &zToolButton::issue);
}

void zToolButton::setFaceStyle(std::int32_t style) {
    // Just the flat bit counts: 0x4001 is stored as 0x4000, and 0x0001 as raised.
    faceStyle_ = (style & zTOOLBUTTON_FLAT) ? zTOOLBUTTON_FLAT : zTOOLBUTTON_RAISED;
    setAutoRaise(faceStyle_ == zTOOLBUTTON_FLAT);
    update();
}

void zToolButton::issue() {
    if (handler_) {
        handler_(id_);
    }
    Q_EMIT command(id_);
}
