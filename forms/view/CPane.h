#pragma once
// The base of every window of the system that draws a page (the page pane of a form window, the
// report and print panes): zoom and resolution factors, a clip rectangle, and drawing primitives
// that work the same on the screen and on paper. Derived panes convert their own coordinates
// through transformX and transformY, which are the identity here. Every primitive runs its x
// values through transformX and its y values through transformY, draws only when its box meets the
// clip rectangle, and draws on the pane's current display.

#include "platform/kit/qt/zBitmap.h"
#include "platform/kit/qt/zDisplay.h"
#include "platform/kit/qt/zPane.h"

#include "platform/rw/RWCString.h"

#include <array>
#include <cstdint>
#include <memory>

class CPane : public zPane {
public:
    explicit CPane(QWidget* parent = nullptr, const zRect& placement = {}, std::uint32_t style = 0);
    ~CPane() override;

    // 1 when the current display draws rules by the printer escape; set by prepareDisplay.
    std::int32_t patternRules = 0;
    // When 0, drawNumber draws nothing for a value that rounds to zero; set by the owner.
    std::int32_t showZeros = 0;
    // Device units per 1/240 inch at the zoom: logical pixels per inch × zoom / 240.
    float unitsPerPointX = 0.0f;
    float unitsPerPointY = 0.0f;
    float zoomX = 1.0f;
    float zoomY = 1.0f;
    // The texts of drawMarkText for the kinds 1 to 4; set by the owner.
    std::array<RWCString, 4> markTexts;
    // Device units per millimetre at the zoom: pixels × zoom / size in millimetres.
    float unitsPerMmX = 0.0f;
    float unitsPerMmY = 0.0f;
    // The area being painted; a primitive draws only when its box overlaps it (touching is not
    // enough). All zero until the derived pane fills it from its display.
    zRect clipRect;

    // The factors and the rule flag for the current display; the display's text background
    // becomes transparent.
    int prepareDisplay() override;
    // Paints the pane once onto another display and comes back to the current one.
    int renderOn(zDisplay& display, const zRect& rect) override;
    virtual void transformX(std::int32_t& x);
    virtual void transformY(std::int32_t& y);
    virtual void layoutPage();
    void computeScale();

    // The primitives; each answers 1 when it drew, else 0.
    int drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    int drawRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    int drawRoundRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      std::int32_t cornerWidth, std::int32_t cornerHeight);
    // The rectangle with the stock light-grey brush.
    int fillRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // The rectangle with a shadow two units below and to the right.
    int drawShadowRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // Only the centre is transformed, not the radius.
    int drawCircle(std::int32_t centreX, std::int32_t centreY, std::int32_t radius);
    int drawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // Angles in degrees; only the centre is transformed, and nothing is tested against the clip.
    int drawPie(std::int32_t x, std::int32_t y, std::int32_t radius, float startAngle, float sweepAngle);
    // The text at (x1, y1). An upward text whose box (x1, y1, x2, y2) runs from its bottom to its
    // top is tested as (x1, y2, x2, y1).
    int drawText(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const RWCString& text,
                 std::int32_t upward);
    // The box is the text's extent, measured before the transform, from the transformed point.
    int drawTextAt(std::int32_t x, std::int32_t y, const RWCString& text);
    int drawTwoTexts(std::int32_t x1, std::int32_t x2, std::int32_t y, const RWCString& text1,
                     const RWCString& text2);
    // The whole bitmap stretched into the box, on the given display or the pane's own.
    int drawBitmapStretched(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                            const zBitmap& bitmap, zDisplay* display = nullptr);
    int drawBitmap(std::int32_t x, std::int32_t y, const zBitmap& bitmap);
    // Mark text 1 to 4 for the kinds 1 to 4; another kind or an empty mark text draws nothing.
    int drawMarkText(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t kind,
                     std::int32_t upward);
    // The value rounded (to an integer, or with the flag to the decimals), its digits grouped, drawn
    // so that it ends at x.
    int drawNumber(std::int32_t x, std::int32_t y, double value, std::int32_t decimalsFlag,
                   std::int32_t decimals);
    int drawLabelNumber(std::int32_t x1, std::int32_t x2, std::int32_t y, const RWCString& label,
                        double value, std::int32_t decimalsFlag);
    int drawLabelNumberUnit(std::int32_t x1, std::int32_t x2, std::int32_t x3, std::int32_t y,
                            const RWCString& label, double value, const RWCString& secondText,
                            std::int32_t decimalsFlag);
    // The text's extent less the space before its first character's ink and after its last's.
    zDimension textWidthWithOverhang(const RWCString& text);
    // The same from the text's extent, measured before.
    zDimension textWidthWithOverhang(const RWCString& text, zDimension extent);

protected:
    // Whether a box (in either corner order) overlaps the clip rectangle.
    bool meetsClip(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const;

private:
    // Runs two x values and two y values through the transforms, in the order x1, y1, x2, y2.
    void transformPair(std::int32_t& x1, std::int32_t& y1, std::int32_t& x2, std::int32_t& y2);
    // The four sides of the box drawn as lines (each transformed and clipped by drawLine): the
    // rectangles of a display that draws rules by the printer escape. Answers 1.
    int drawFrameRules(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // A line as a printer rule: the rectangle its end points span, thickened by the pen's width.
    int drawRule(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
};

// The number text with a blank between each group of three digits of its integer part and ',' for
// its decimal separator ('.' or ','), filled from the right into at least 5 more characters than it
// had, blanks on the left: "1234567.50" gives "   1 234 567,50". The sign is never parted from
// the digits by a blank.
RWCString groupDigits(const RWCString& text);

// A new bitmap of the new size holding the old bitmap's area (0, 0, old width, old height)
// stretched, at the resolution of the window (96 dpi without one); the caller owns it.
std::unique_ptr<zBitmap> scaleBitmap(QWidget* window, const zBitmap& bitmap, std::int32_t newWidth,
                                     std::int32_t newHeight, std::int32_t oldWidth, std::int32_t oldHeight);
