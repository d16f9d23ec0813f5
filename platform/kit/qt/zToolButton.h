#pragma once
// The kit's tool-bar button: a picture cut from the tool bar's image strip, drawn in one of two
// face styles (flat, or raised with a frame), that issues its command id when clicked.

#include "platform/kit/qt/zGeometry.h"

#include <QToolButton>

#include <cstdint>
#include <functional>

class zBitmap;

enum : std::int32_t {
    // The face without a frame, as tool bars show their buttons at rest.
    zTOOLBUTTON_FLAT = 0x4000,
    // The framed face.
    zTOOLBUTTON_RAISED = 0,
};

class zToolButton : public QToolButton {
    Q_OBJECT
public:
    // The placement is in the tool bar's coordinates (an empty one leaves the button to a layout);
    // the picture is the part of the strip within the picture rectangle (none: no picture).
    zToolButton(QWidget* toolbar, const zRect& placement, std::int32_t style, std::int32_t id,
                const zBitmap* strip, const zRect& pictureRect);

    std::int32_t id() const { return id_; }
    // The face style (zTOOLBUTTON_FLAT or zTOOLBUTTON_RAISED); setting it redraws the face.
    std::int32_t faceStyle() const { return faceStyle_; }
    void setFaceStyle(std::int32_t style);
    // Called with the id on every click, beside the signal.
    void setCommandHandler(std::function<void(std::int32_t)> handler) { handler_ = std::move(handler); }

Q_SIGNALS:
    void command(int id);

private:
    void issue();

    std::int32_t id_;
    std::int32_t faceStyle_ = zTOOLBUTTON_RAISED;
    std::function<void(std::int32_t)> handler_;
};
