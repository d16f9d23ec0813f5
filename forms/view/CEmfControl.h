#pragma once
// The picture of one form page, drawn behind its fields. A page's picture file (the page key and
// ".rgb" in the program folder) holds a vector picture in SVG; its width and height give the page's
// physical size. The picture is played into a display within a placement rectangle, either whole
// or through the colour filter of black-and-white printing, which leaves out the picture's
// background colour and every fill that is not black (lines, texts and black fills stay).

#include "forms/model/CHandler.h"

#include "platform/kit/qt/zGeometry.h"
#include "platform/rw/RWCString.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <optional>

class QSvgRenderer;
class zDisplay;

class CEmfControl : public CHandler {
public:
    // Opens the picture file (a CP1252 path). A file that cannot be read or holds no picture gives
    // a control without a picture: width and height 0, and playing draws nothing.
    explicit CEmfControl(const RWCString& fileName);
    ~CEmfControl() override;
    CEmfControl(const CEmfControl&) = delete;
    CEmfControl& operator=(const CEmfControl&) = delete;

    bool hasPicture() const { return renderer_ != nullptr; }
    // The picture's size in whole millimetres (halves upwards).
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    // The picture's frame in hundredths of a millimetre.
    std::int32_t frameWidth() const { return frameWidth_; }
    std::int32_t frameHeight() const { return frameHeight_; }
    // The left and top of the area the picture draws on, in pixels of a 96-dpi reference device
    // (0, 0 for a picture without ink or without picture).
    zPoint bounds();

    // Where the picture goes: device units of the target display, page coordinates.
    std::int32_t targetLeft = 0;
    std::int32_t targetTop = 0;
    std::int32_t targetRight = 0;
    std::int32_t targetBottom = 0;
    // The display the picture is played into (not owned).
    zDisplay* targetDisplay = nullptr;
    // 0 lets the filter of a play with enumeration leave out the colours; 1 is its normal value.
    std::uint8_t keepColours = 1;

    // Plays the picture into the target display, stretched to the target rectangle: whole, or with
    // enumeration through the colour filter (which, while keep colours is 0, drops the background
    // colour and every fill that is not black). 1 when the picture was played, else 0 (no picture,
    // no display, or a display that cannot draw now).
    int play(int enumerate);

    // The picture's text with the colour filter applied: fills other than black and the picture's
    // background colour removed. Texts keep their colour, as their fill is the text colour.
    static QByteArray filterColours(const QByteArray& svg);

private:
    QSvgRenderer* rendererFor(bool filtered);

    QByteArray source_;
    std::unique_ptr<QSvgRenderer> renderer_;
    std::unique_ptr<QSvgRenderer> filtered_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t frameWidth_ = 0;
    std::int32_t frameHeight_ = 0;
    std::optional<zPoint> bounds_;
};
