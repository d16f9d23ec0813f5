// The painting of the fields onto the page, on the screen and on paper: the walk over the fields
// with their highlights and fonts, and what some kinds of value need beyond their painter: the
// pictures, texts and bars of graphics fields, the charts of table fields, and the room a text
// too wide for its box takes on paper.

#include "forms/view/CFormInterior.h"

#include "forms/view/CChart.h"
#include "forms/view/CEmfControl.h"
#include "forms/view/PaneFieldValues.h"

#include "forms/model/FieldTypes.h"

#include "core/Dates.h"
#include "core/FieldText.h"
#include "core/NumberText.h"
#include "core/SwedishText.h"

#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr std::uint32_t kNoHighlight = 0x00FFFFFF;

} // namespace

int CFormInterior::paintFields() {
    if (!fonts_[1]) {
        return 1;
    }
    zDisplay& d = *display();
    d.setBackgroundMode(zBackgroundMode::Transparent);
    zBrush white(zColors::white);
    zPen black(0, 0, zColors::black);
    d.pushFont(fonts_[1].get());
    d.pushBrush(&white);
    d.pushPen(&black);
    // The controller answers questions while the fields are painted; should it rebuild the page
    // meanwhile, the walk stops instead of reading a list that is gone.
    const std::uint64_t generation = recordsGeneration_;
    if (records_) {
        for (auto it = records_->begin(); controlsLoaded && it != records_->end(); ++it) {
            const CControlData r = *it;
            const std::uint32_t colour = getHighlight(r.ControlNo);
            std::optional<zBrush> brush;
            if (colour != kNoHighlight) {
                brush.emplace(zColor::fromColorRef(colour));
            } else if (r.Enabled == 0) {
                brush.emplace(d.backgroundColor());
            }
            if (brush) {
                d.pushBrush(&*brush);
            }
            zFont* linkFont = (r.Type & HYPERLINK_FIELD) && !d.isPrinter() ? fonts_[3].get() : nullptr;
            zFont* buttonFont = (r.Type & BUTTON_FIELD) == BUTTON_FIELD ? fonts_[4].get() : nullptr;
            if (linkFont) {
                d.pushFont(linkFont);
            }
            if (buttonFont) {
                d.pushFont(buttonFont);
            }
            paintField(r.X1, r.Y1, r.X2, r.Y2, r.Type, r.ControlNo, r.Enabled, r.Length, r.ShowLength,
                       colour != kNoHighlight ? 1 : 0);
            if (buttonFont) {
                d.popFont();
            }
            if (linkFont) {
                d.popFont();
            }
            if (brush) {
                d.popBrush();
            }
            if (recordsGeneration_ != generation) {
                break;
            }
        }
    }
    d.popPen();
    d.popBrush();
    d.popFont();
    return 1;
}

void CFormInterior::paintGraphicsField(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                       std::uint32_t type, std::int32_t fieldNo) {
    zDisplay& d = *display();
    const RWCString value = fieldText(values_, fieldNo);
    const std::int32_t h = static_cast<std::int32_t>(firstFontCharWidth / 2);
    const std::int32_t b = controlFrameWidth;
    const int kind = fieldTextKind(value);
    if (kind == 2) {
        RWCString text = value;
        removeHashMark(value, text);
        if ((type & LONG_DATE) && d.isPrinter()) {
            text = shortenYearDigits(text);
        }
        if (type & HYPERLINK_FIELD) {
            X1 += b;
            Y1 += b;
            X2 -= b;
            Y2 -= b;
        }
        if (type & BITMAP_FIELD) {
            if (const auto picture = loadFieldPicture(text)) {
                drawBitmapStretched(X1, Y1, X2 - X1 + 1, Y2 - Y1 + 1, *picture, &d);
            }
        } else if (!text.isNull()) {
            const zDimension extent = extentOf(text);
            drawText(X1 + h, Y1, X1 + h + extent.width, Y1 + extent.height, text, 0);
        }
        return;
    }
    if (kind != 1) {
        return;
    }
    const CBarDescription bar = parseBarDescription(value);
    if (bar.direction == 0 || bar.fraction == 0.0) {
        return;
    }
    const std::int32_t W = X2 - X1 + 1, H = Y2 - Y1 + 1;
    const double f = bar.fraction, f2 = bar.secondFraction;
    const std::int32_t A = static_cast<std::int32_t>(W * (1 - f));
    const std::int32_t B = static_cast<std::int32_t>(H * (1 - f));
    const std::int32_t C = static_cast<std::int32_t>(W * (1 - f2) * f);
    const std::int32_t D = static_cast<std::int32_t>(H * (1 - f2) * f);
    std::int32_t l = X1, t = Y1, r = X2, bt = Y2;
    switch (bar.direction) {
    case 1:
        r = X2 - A;
        break;
    case 2:
        l = X1 + A;
        break;
    case 3:
        t = Y1 + B;
        break;
    case 4:
        bt = Y2 - B;
        break;
    default:
        break;
    }
    d.fillRect({l, t, r, bt}, zBrush(zColor::fromColorRef(static_cast<std::uint32_t>(bar.colour))));
    if (f2 != 0.0) {
        switch (bar.direction) {
        case 1:
            l = X1 + C;
            break;
        case 2:
            r = X2 - C;
            break;
        case 3:
            bt = Y2 - D;
            break;
        case 4:
            t = Y1 + D;
            break;
        default:
            break;
        }
        d.fillRect({l, t, r, bt}, zBrush(zColor::fromColorRef(static_cast<std::uint32_t>(bar.secondColour))));
    }
    if (bar.value == 0.0) {
        return;
    }
    const RWCString label = bar.label.isNull() ? formatAmount(doubleToString(bar.value, 0), 0) : bar.label;
    const zDimension extent = extentOf(label);
    const std::int32_t w = extent.width, th = extent.height;
    const std::int32_t dy = std::max((bt - t + 1 - th) / 2, 0);
    switch (bar.direction) {
    case 1:
        drawText(l + std::max((r - l + 1 - w) / 2, 0), t + dy, X2, Y2, label, 0);
        break;
    case 2:
        drawText(r - w - std::max((r - l + 1 - w) / 2, 0), t + dy, X2, Y2, label, 0);
        break;
    case 3:
    case 4:
        if (fonts_[2]) {
            d.pushFont(fonts_[2].get());
            drawText(l, bt - std::max((bt - t + 1 - w) / 2, 0), X2, Y1, label, 1);
            d.popFont();
        }
        break;
    default:
        break;
    }
}

void CFormInterior::paintChart(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                               std::int32_t fieldNo) {
    zDisplay& d = *display();
    const std::int32_t w = X2 - X1 + 1, h = Y2 - Y1 + 1;
    const CFieldTable* table = values_.at(static_cast<std::uint32_t>(fieldNo)).table;
    if (!table || w <= 0 || h <= 0) {
        return;
    }
    // The chart's bitmap holds the page picture under the field as its background; a page without
    // picture gives the chart a white one.
    zBitmapDisplay bitmap(w, h, &d);
    if (picturePresent_ && picture_) {
        if (pageBitmap_) {
            bitmap.bitBlt(0, 0, w, h, *pageBitmap_, X1, Y1);
        } else {
            CEmfControl& picture = *picture_;
            const zRect target{picture.targetLeft, picture.targetTop, picture.targetRight,
                               picture.targetBottom};
            zDisplay* targetDisplay = picture.targetDisplay;
            picture.targetDisplay = &bitmap;
            picture.targetLeft -= X1;
            picture.targetRight -= X1;
            picture.targetTop -= Y1;
            picture.targetBottom -= Y1;
            picture.play(0);
            picture.targetLeft = target.left;
            picture.targetTop = target.top;
            picture.targetRight = target.right;
            picture.targetBottom = target.bottom;
            picture.targetDisplay = targetDisplay;
        }
    }
    drawFieldTableChart(*table, bitmap, w, h, false);
    bitmap.finish();
    d.bitBlt(X1, Y1, w, h, bitmap, 0, 0);
}

std::int32_t CFormInterior::paperRoom(std::int32_t fieldNo, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                      std::int32_t y2) const {
    // The room of a field on paper reaches to what stands next on its right in its row: a fixed
    // text or another field that paper shows, less a blank's width; never less than the box.
    const std::int32_t gap = static_cast<std::int32_t>(firstFontCharWidth);
    std::int32_t room = std::numeric_limits<std::int32_t>::max();
    auto consider = [&](std::int32_t left, std::int32_t top, std::int32_t bottom) {
        if (left > x1 && top < y2 && y1 < bottom) {
            room = std::min(room, left - gap);
        }
    };
    if (items_ && graphicsLoaded) {
        for (const CGraphicItem& item : *items_) {
            if (item.getKind() == CGraphicItem::TEXT || item.getKind() == CGraphicItem::TEXT_BY_NUMBER) {
                consider(std::min(item.getX1(), item.getX2()), std::min(item.getY1(), item.getY2()),
                         std::max(item.getY1(), item.getY2()));
            }
        }
    }
    if (records_) {
        for (const CControlData& record : *records_) {
            if (record.ControlNo != fieldNo && !(record.Type & HYPERLINK_FIELD)) {
                consider(record.X1, record.Y1, record.Y2);
            }
        }
    }
    if (room == std::numeric_limits<std::int32_t>::max()) {
        room = x2;
    }
    if (display()->resX() > 0) {
        room = std::min(room, display()->resX() - gap);
    }
    return std::max(room, x2);
}

std::int32_t CFormInterior::paperFloor(std::int32_t fieldNo, std::int32_t x1, std::int32_t y1,
                                       std::int32_t x2, std::int32_t y2) const {
    // The room of a field on paper reaches down to what stands next below it in its columns, less
    // a tenth of a line; never less than the box.
    const std::int32_t gap = static_cast<std::int32_t>(firstFontLineHeight / 10);
    std::int32_t floor = std::numeric_limits<std::int32_t>::max();
    auto consider = [&](std::int32_t left, std::int32_t right, std::int32_t top) {
        if (top >= y2 && left < x2 && x1 < right) {
            floor = std::min(floor, top - gap);
        }
    };
    if (items_ && graphicsLoaded) {
        for (const CGraphicItem& item : *items_) {
            if (item.getKind() == CGraphicItem::TEXT || item.getKind() == CGraphicItem::TEXT_BY_NUMBER ||
                item.getKind() == CGraphicItem::LINE) {
                consider(std::min(item.getX1(), item.getX2()), std::max(item.getX1(), item.getX2()),
                         std::min(item.getY1(), item.getY2()));
            }
        }
    }
    if (records_) {
        for (const CControlData& record : *records_) {
            if (record.ControlNo != fieldNo && !(record.Type & HYPERLINK_FIELD)) {
                consider(record.X1, record.X2, record.Y1);
            }
        }
    }
    if (floor == std::numeric_limits<std::int32_t>::max()) {
        return y2;
    }
    // No further than a second line.
    return std::max(y2, std::min(floor, y2 + (y2 - y1)));
}

void CFormInterior::drawFittedOnPaper(std::int32_t left, std::int32_t top, std::int32_t right,
                                      std::int32_t bottom, const RWCString& text) {
    // A text wider than its room is printed whole: in the largest size down to half the field's
    // font at which it fits on one line, or else broken at its blanks into the lines the box's
    // height holds; what still does not fit ends with whole letters at the room's edge.
    zDisplay& d = *display();
    const zFontDesc base = d.font().desc();
    const std::int32_t width = std::max<std::int32_t>(1, right - left);
    const std::int32_t height = std::max<std::int32_t>(1, bottom - top);
    const std::int32_t fullLine = std::max<std::int32_t>(1, d.textExtent("Ag").height);
    auto wrap = [&](std::vector<RWCString>& lines) {
        lines.clear();
        RWCString line;
        std::size_t start = 0;
        const std::string& all = text.std();
        while (start <= all.size()) {
            std::size_t end = all.find(' ', start);
            if (end == std::string::npos) {
                end = all.size();
            }
            const RWCString word(all.substr(start, end - start));
            const RWCString joined = line.isNull() ? word : line + " " + word;
            if (!line.isNull() && d.textExtent(joined).width > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = joined;
            }
            start = end + 1;
        }
        if (!line.isNull()) {
            lines.push_back(line);
        }
    };
    std::unique_ptr<zFont> font;
    std::vector<RWCString> lines;
    std::int32_t lineHeight = fullLine;
    for (int percent = 95; percent >= 50; percent -= 5) {
        zFontDesc smaller = base;
        smaller.height = base.height * percent / 100;
        smaller.width = base.width * percent / 100;
        font = zFontFactory::make(smaller);
        d.pushFont(font.get());
        lineHeight = std::max<std::int32_t>(1, d.textExtent("Ag").height);
        const bool oneLine = d.textExtent(text).width <= width;
        if (oneLine) {
            lines = {text};
        } else {
            wrap(lines);
        }
        bool fits = static_cast<std::int32_t>(lines.size()) * lineHeight <= std::max(height, lineHeight);
        for (const RWCString& line : lines) {
            fits = fits && d.textExtent(line).width <= width;
        }
        if (fits || percent == 50) {
            break;
        }
        d.popFont();
    }
    // Only the lines the box holds (at least one), each cut to whole letters.
    const std::size_t held = static_cast<std::size_t>(std::max<std::int32_t>(1, height / lineHeight));
    if (lines.size() > held) {
        lines.resize(held);
    }
    // A single line keeps the baseline of the field's font.
    std::int32_t y = lines.size() == 1 ? top + (fullLine - lineHeight) * 3 / 4 : top;
    for (RWCString line : lines) {
        while (line.length() > 1 && d.textExtent(line).width > width) {
            line = RWCString(line.std().substr(0, line.length() - 1));
        }
        const zDimension extent = d.textExtent(line);
        drawText(left, y, left + extent.width, y + extent.height, line, 0);
        y += lineHeight;
    }
    d.popFont();
}
