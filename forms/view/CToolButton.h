#pragma once
// The system's tool-bar button: a kit tool button drawn flat, that shows its raised frame only
// while the mouse is over it.

#include "platform/kit/qt/zToolButton.h"

#include <cstdint>

class CToolButton : public zToolButton {
public:
    // Whatever style the caller gives, the button starts flat.
    CToolButton(QWidget* toolbar, const zRect& placement, std::int32_t style, std::int32_t id,
                const zBitmap* strip, const zRect& pictureRect);

    bool hovered() const { return hover_ != 0; }

protected:
    // A move keeps the hover while the point is within the button, its right and bottom edge
    // included.
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setHover(bool on);

    std::uint8_t hover_ = 0;
};
