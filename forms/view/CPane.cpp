/*
 * Draws lines, shapes, texts, numbers and bitmaps on the pane's current display. Most drawing
 * methods take page coordinates, turn them into device coordinates with transformX and transformY,
 * skip what lies outside clipRect and return 1 when something was drawn. prepareDisplay computes
 * the scale and the choice between pattern rectangles and ordinary lines for the current display,
 * so it has to run again whenever the display is exchanged, as renderOn does. Two free functions
 * at the end format a number's digits and scale a bitmap.
 */
#include "forms/view/CPane.h"

#include "core/NumberText.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <string>

CPane::CPane(QWidget* parent, const zRect& placement, std::uint32_t style)
    : zPane(parent, placement, style) {}

CPane::~CPane() = default;

// The empty body leaves the coordinate as it is, so with this transform and transformY page and
// device coordinates are the same.
void CPane::transformX(std::int32_t&) {}

void CPane::transformY(std::int32_t&) {}

void CPane::layoutPage() {}

void CPane::computeScale() {
    const zDisplay& d = *display();
    // At 96 dpi and zoom 1 this gives 96 / 240 = 0.4; at zoom 2 it gives 0.8.
    unitsPerPointX = static_cast<float>(d.dpiX()) * zoomX / 240.0f;
    unitsPerPointY = static_cast<float>(d.dpiY()) * zoomY / 240.0f;
    // A display without a physical size has no millimetres.
    unitsPerMmX =
        d.sizeMmX() > 0 ? static_cast<float>(d.resX()) * zoomX / static_cast<float>(d.sizeMmX()) : 0.0f;
    unitsPerMmY =
        d.sizeMmY() > 0 ? static_cast<float>(d.resY()) * zoomY / static_cast<float>(d.sizeMmY()) : 0.0f;
}

int CPane::prepareDisplay() {
    computeScale();
    zDisplay& d = *display();
    // The display keeps its mode until someone changes it, so texts stay transparent.
    if (d.hasDevice()) {
        d.setBackgroundMode(zBackgroundMode::Transparent);
    }
    patternRules = d.supportsEscape(kEscapeDrawPatternRect) ? 1 : 0;
    return 0;
}

int CPane::renderOn(zDisplay& target, const zRect& rect) {
    // Called before the push, so it reaches the pane's own display and not the target.
    display()->invalidate(rect, true);
    pushDisplay(target);
    prepareDisplay();
    draw(nullptr);
    popDisplay();
    // The scale and patternRules still belong to the target here; they are computed again for the
    // display that is back in place.
    prepareDisplay();
    return 0;
}

bool CPane::meetsClip(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const {
    // The corners may come in either order because the box is normalized first. They are expected
    // in device coordinates, so callers transform before they ask.
    return zRect{left, top, right, bottom}.normalized().meets(clipRect);
}

void CPane::transformPair(std::int32_t& x1, std::int32_t& y1, std::int32_t& x2, std::int32_t& y2) {
    transformX(x1);
    transformY(y1);
    transformX(x2);
    transformY(y2);
}

int CPane::drawFrameRules(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // The corners must still be page coordinates, since drawLine transforms them itself. The
    // result is 1 even when each side falls outside the clip.
    drawLine(x1, y1, x2, y1);
    drawLine(x2, y1, x2, y2);
    drawLine(x1, y1, x1, y2);
    drawLine(x1, y2, x2, y2);
    return 1;
}

int CPane::drawRule(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // The points are already transformed. The pen width gives the rule its thickness: with a pen
    // of 3, a line from (10, 20) to (110, 20) fills 100 x 3 pixels, and one from (10, 20) to (10,
    // 80) fills 3 x 60.
    const std::int32_t w = display()->pen().desc().width;
    if (x1 == x2) {
        return display()->patternRect(x1, y1, w, y2 - y1, 0, 0) ? 1 : 0;
    }
    return display()->patternRect(x1, y1, x2 - x1, y2 - y1 + w, 0, 0) ? 1 : 0;
}

int CPane::drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    transformPair(x1, y1, x2, y2);
    // A line's box holds its last pixel. Lines drawn from right to left or upwards count the
    // same as the other way round.
    const zRect box = zRect{x1, y1, x2, y2}.normalized();
    // Without the added 1 a horizontal line's box would have no height and a vertical line's no
    // width.
    if (!meetsClip(box.left, box.top, box.right + 1, box.bottom + 1)) {
        return 0;
    }
    if (patternRules) {
        return drawRule(x1, y1, x2, y2);
    }
    return display()->line(x1, y1, x2, y2) ? 1 : 0;
}

int CPane::drawRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // The transformed corners go into copies because drawFrameRules needs the untransformed ones;
    // passing l, t, r, b there would transform them twice.
    std::int32_t l = x1, t = y1, r = x2, b = y2;
    transformPair(l, t, r, b);
    if (!meetsClip(l, t, r, b)) {
        return 0;
    }
    if (patternRules) {
        return drawFrameRules(x1, y1, x2, y2);
    }
    return display()->rectangle(l, t, r, b) ? 1 : 0;
}

int CPane::drawRoundRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                         std::int32_t cornerWidth, std::int32_t cornerHeight) {
    std::int32_t l = x1, t = y1, r = x2, b = y2, cw = cornerWidth, ch = cornerHeight;
    transformPair(l, t, r, b);
    transformX(cw);
    transformY(ch);
    if (!meetsClip(l, t, r, b)) {
        return 0;
    }
    if (patternRules) {
        // With pattern rules the frame has square corners, as it is made of four straight lines.
        return drawFrameRules(x1, y1, x2, y2);
    }
    return display()->roundRect(l, t, r, b, cw, ch) ? 1 : 0;
}

int CPane::fillRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    transformPair(x1, y1, x2, y2);
    if (!meetsClip(x1, y1, x2, y2)) {
        return 0;
    }
    zDisplay& d = *display();
    d.pushBrush(zBrush::stock(zBrush::Stock::LightGray));
    // The result is kept so that the brush is popped before returning; otherwise the grey brush
    // would stay on the display for later drawing.
    const bool drawn = d.rectangle(x1, y1, x2, y2);
    d.popBrush();
    return drawn ? 1 : 0;
}

int CPane::drawShadowRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const int drawn = drawRectangle(x1, y1, x2, y2);
    // The offset of 2 is in page coordinates, so it passes through the transform with the corner.
    // Only the rectangle's result is returned, not that of the two shadow lines.
    drawLine(x1, y2 + 2, x2, y2 + 2);
    drawLine(x2 + 2, y1, x2 + 2, y2);
    return drawn;
}

int CPane::drawCircle(std::int32_t centreX, std::int32_t centreY, std::int32_t radius) {
    transformX(centreX);
    transformY(centreY);
    // Only the centre is transformed; the radius is taken in device units. A centre that lands on
    // (100, 80) with radius 10 gives the box 90, 70 to 110, 90.
    const std::int32_t l = centreX - radius, t = centreY - radius, r = centreX + radius, b = centreY + radius;
    if (!meetsClip(l, t, r, b)) {
        return 0;
    }
    return display()->ellipse(l, t, r, b) ? 1 : 0;
}

int CPane::drawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    transformPair(x1, y1, x2, y2);
    if (!meetsClip(x1, y1, x2, y2)) {
        return 0;
    }
    return display()->ellipse(x1, y1, x2, y2) ? 1 : 0;
}

int CPane::drawPie(std::int32_t x, std::int32_t y, std::int32_t radius, float startAngle, float sweepAngle) {
    transformX(x);
    transformY(y);
    // There is no clip test here, so the call reaches the display wherever the pie lies.
    return display()->pie(x, y, radius, startAngle, sweepAngle) ? 1 : 0;
}

int CPane::drawText(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const RWCString& text,
                    std::int32_t upward) {
    transformPair(x1, y1, x2, y2);
    if (!meetsClip(x1, y1, x2, y2) && !(upward && meetsClip(x1, y2, x2, y1))) {
        return 0;
    }
    // The second corner serves only the clip test; the text is placed by the first one.
    return display()->textOut(x1, y1, text) ? 1 : 0;
}

int CPane::drawTextAt(std::int32_t x, std::int32_t y, const RWCString& text) {
    const zDimension extent = display()->textExtent(text);
    transformX(x);
    transformY(y);
    // The extent is measured on the display, so it is added after the point has been transformed.
    if (!meetsClip(x, y, x + extent.width, y + extent.height)) {
        return 0;
    }
    return display()->textOut(x, y, text) ? 1 : 0;
}

int CPane::drawTwoTexts(std::int32_t x1, std::int32_t x2, std::int32_t y, const RWCString& text1,
                        const RWCString& text2) {
    const int first = drawTextAt(x1, y, text1);
    const int second = drawTextAt(x2, y, text2);
    // Both texts are attempted even when the first is clipped; the result is 1 if at least one was
    // drawn.
    return first | second;
}

int CPane::drawBitmapStretched(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                               const zBitmap& bitmap, zDisplay* target) {
    // Width and height take the places of a second point, so they too go through transformX and
    // transformY and are device sizes afterwards.
    transformPair(x, y, width, height);
    if (!meetsClip(x, y, x + width, y + height)) {
        return 0;
    }
    // A given target changes only where the bitmap goes; the transform and the clip remain the
    // pane's.
    zDisplay& d = target ? *target : *display();
    return d.stretchBitmap(x, y, width, height, bitmap) ? 1 : 0;
}

int CPane::drawBitmap(std::int32_t x, std::int32_t y, const zBitmap& bitmap) {
    transformX(x);
    transformY(y);
    // Unlike in drawBitmapStretched, the bitmap keeps its own pixel size and only its position is
    // transformed.
    if (!meetsClip(x, y, x + bitmap.width(), y + bitmap.height())) {
        return 0;
    }
    return display()->drawBitmap(x, y, bitmap) ? 1 : 0;
}

int CPane::drawMarkText(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t kind,
                        std::int32_t upward) {
    if (!meetsClip(x1, y1, x2, y2) || kind < 1 || kind > 4) {
        return 0;
    }
    // Kinds 1 to 4 select entries 0 to 3; the range check above keeps the index valid.
    const RWCString& text = markTexts[static_cast<std::size_t>(kind - 1)];
    if (text.isNull()) {
        return 0;
    }
    return drawText(x1, y1, x2, y2, text, upward);
}

int CPane::drawNumber(std::int32_t x, std::int32_t y, double value, std::int32_t decimalsFlag,
                      std::int32_t decimals) {
    double rounded = 0;
    std::int32_t shown = 0;
    if (decimalsFlag) {
        // Rounding comes before the zero test, so 0.004 with two decimals counts as zero. Without
        // decimalsFlag the number of decimals is ignored.
        rounded = roundToDecimals(decimals, value);
        shown = decimals;
    } else {
        rounded = roundHalfUp(value);
    }
    RWCString text;
    if (rounded != 0.0) {
        text = groupDigits(doubleToStringDecimals(rounded, shown));
    } else {
        if (!showZeros) {
            return 0;
        }
        text = "0";
        // With two decimals a zero reads "0,00"; a count outside 1 to 5 leaves the plain "0".
        if (decimalsFlag && decimals >= 1 && decimals <= 5) {
            text = "0," + RWCString('0', static_cast<std::size_t>(decimals));
        }
    }
    const zDimension extent = display()->textExtent(text);
    transformX(x);
    transformY(y);
    // x is the right end of the number: a text 60 wide at 300 starts at 240, which lines up
    // columns of figures on the right.
    if (!meetsClip(x - extent.width, y, x, y + extent.height)) {
        return 0;
    }
    return display()->textOut(x - extent.width, y, text) ? 1 : 0;
}

int CPane::drawLabelNumber(std::int32_t x1, std::int32_t x2, std::int32_t y, const RWCString& label,
                           double value, std::int32_t decimalsFlag) {
    const int first = drawTextAt(x1, y, label);
    const int second = drawNumber(x2, y, value, decimalsFlag, 2);
    return first | second;
}

int CPane::drawLabelNumberUnit(std::int32_t x1, std::int32_t x2, std::int32_t x3, std::int32_t y,
                               const RWCString& label, double value, const RWCString& secondText,
                               std::int32_t decimalsFlag) {
    const int first = drawLabelNumber(x1, x2, y, label, value, decimalsFlag);
    const int second = drawTextAt(x3, y, secondText);
    return first | second;
}

zDimension CPane::textWidthWithOverhang(const RWCString& text) {
    if (text.isNull()) {
        return {0, 0};
    }
    return textWidthWithOverhang(text, display()->textExtent(text));
}

zDimension CPane::textWidthWithOverhang(const RWCString& text, zDimension extent) {
    if (text.isNull()) {
        return {0, 0};
    }
    zDisplay& d = *display();
    const zABC first = d.abcWidths(static_cast<unsigned char>(text[0]));
    const zABC last = d.abcWidths(static_cast<unsigned char>(text[text.length() - 1]));
    // The a and c widths are the blank space before and after a character, negative where it
    // overhangs. A width of 50 with a = 1 and c = -2 becomes 50 - (1 - 2) = 51.
    extent.width -= first.a + last.c;
    return extent;
}

RWCString groupDigits(const RWCString& text) {
    const std::string& s = text.std();
    // The last comma or point counts as the decimal separator and comes out as a comma:
    // "1234567.50" becomes "1 234 567,50" before padding.
    const std::size_t separator = s.find_last_of(",.");
    const std::string integer = separator == std::string::npos ? s : s.substr(0, separator);
    const std::string decimals =
        separator == std::string::npos ? std::string() : "," + s.substr(separator + 1);
    std::string reversed;
    std::size_t count = 0;
    for (auto it = integer.rbegin(); it != integer.rend(); ++it) {
        ++count;
        // The digits are walked from the right, with a space before the 4th, 7th and so on. The
        // sign is exempt, so "-123" does not become "- 123".
        if (count > 1 && (count - 1) % 3 == 0 && *it != '-') {
            reversed.push_back(' ');
        }
        reversed.push_back(*it);
    }
    std::string grouped(reversed.rbegin(), reversed.rend());
    grouped += decimals;
    // At least five characters more than the text, filled from the right; a number too long for
    // that keeps every digit.
    const std::size_t width = s.size() + 5;
    // The test also keeps the unsigned subtraction from wrapping round when the grouped text is
    // longer than the width.
    if (grouped.size() < width) {
        grouped.insert(0, width - grouped.size(), ' ');
    }
    return RWCString(grouped);
}

std::unique_ptr<zBitmap> scaleBitmap(QWidget* window, const zBitmap& bitmap, std::int32_t newWidth,
                                     std::int32_t newHeight, std::int32_t oldWidth, std::int32_t oldHeight) {
    // Sizes below 1 are raised to 1 because scaling to an empty size would give a null image.
    const int width = std::max(newWidth, 1), height = std::max(newHeight, 1);
    QImage scaled = bitmap.image()
                        .copy(0, 0, std::max(oldWidth, 1), std::max(oldHeight, 1))
                        .scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                        .convertToFormat(QImage::Format_RGB32);
    const int dpiX = window ? window->logicalDpiX() : 96;
    const int dpiY = window ? window->logicalDpiY() : 96;
    // The image stores dots per metre: 96 / 0.0254 is about 3779.5, and adding 0.5 before the cut
    // gives 3780.
    scaled.setDotsPerMeterX(static_cast<int>(dpiX / 0.0254 + 0.5));
    scaled.setDotsPerMeterY(static_cast<int>(dpiY / 0.0254 + 0.5));
    return std::make_unique<zBitmap>(std::move(scaled));
}
